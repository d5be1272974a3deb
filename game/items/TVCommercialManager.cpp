#include "game/items/TVCommercialManager.h"

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>

#include "framework/core/Logger.h"
#include "game/api/model/records/ReadException.h"
#include "game/app/services/TimeManager.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/home/room/BGTVManager.h"
#include "host/engine/Clock.h"

namespace Wamelo {

namespace {

using SaveId = SaveDataManager::SaveId;
using Kind = Pallex::UnixEpoch::DateTimeKind;

Pallex::ILogger& Logger() {
    static Pallex::ILogger& logger = Pallex::Logger::Get("TVCommercialManager");
    return logger;
}

int& Badge() { return BGTVManager::newsCount; }

// The refill to a full badge: the next regain period starts now, on today's date.
void RefillReset(TVCommercialManager::CommercialData& data) {
    data.SetRevisionCMCountTime(0.0f);
    data.SetStartTime(TVCommercialManager::LocalNow());
    data.SetCountDay(TVCommercialManager::DayOfMonth(data.StartTime()));
}

// The regain check runs every frame while the badge is short of full. Its start is a local
// reading whose UTC moment takes time zone look-ups to find, and the seconds since then are
// compared with the record's revision: so for each start and revision the first millisecond
// on the clock at which a point comes back is worked out once, and each frame compares the
// frame's clock reading with it.
struct RegainMoment {
    std::optional<Records::DateTime> start;
    float revision = 0;
    std::chrono::microseconds utc{0};
    // None when it cannot be told in advance: then each frame makes the comparison itself.
    std::optional<std::int64_t> dueMillis;
};

RegainMoment& TheRegainMoment() {
    static RegainMoment moment;
    return moment;
}

double SecondsSince(std::chrono::microseconds utc, std::int64_t nowMillis) {
    return std::chrono::duration<double>(std::chrono::microseconds(std::chrono::milliseconds(nowMillis)) -
                                         utc)
        .count();
}

// A point comes back once more than COMMERCIAL_UPDATE_TIME seconds past the revision have
// gone since the start (a revision that is not a number lets it come back at once).
bool RegainDue(std::chrono::microseconds utc, float revision, std::int64_t nowMillis) {
    return !(SecondsSince(utc, nowMillis) - revision <= TVCommercialManager::COMMERCIAL_UPDATE_TIME);
}

// The first millisecond at which RegainDue holds: for a finite revision the test only turns
// true as time goes on, and it turns within a millisecond or two of the estimate.
[[gnu::noinline]] std::optional<std::int64_t> FirstDueMillis(std::chrono::microseconds utc, float revision) {
    constexpr double kFarMillis = 1e15;  // some 30000 years either side of 1970
    const double after = static_cast<double>(revision) + TVCommercialManager::COMMERCIAL_UPDATE_TIME;
    const double estimate = std::floor(static_cast<double>(utc.count()) / 1000.0 + after * 1000.0);
    if (!std::isfinite(estimate) || std::fabs(estimate) > kFarMillis) return std::nullopt;
    std::int64_t ms = static_cast<std::int64_t>(estimate);
    for (int step = 0; step < 4 && RegainDue(utc, revision, ms - 1); ++step) --ms;
    for (int step = 0; step < 4 && !RegainDue(utc, revision, ms); ++step) ++ms;
    if (RegainDue(utc, revision, ms - 1) || !RegainDue(utc, revision, ms)) return std::nullopt;
    return ms;
}

// A new start or revision: its UTC moment and first due millisecond.
[[gnu::noinline]] void Rework(RegainMoment& moment, const Records::DateTime& start, float revision) {
    if (moment.start != start) moment.utc = Pallex::UnixEpoch::UtcSinceEpoch(start);
    moment.start = start;
    moment.revision = revision;
    moment.dueMillis = FirstDueMillis(moment.utc, revision);
}

bool RegainDueNow(const Records::DateTime& start, float revision) {
    RegainMoment& moment = TheRegainMoment();
    // Compared bit for bit, so that a revision that is not a number is not worked out anew
    // every frame.
    if (moment.start != start ||
        std::bit_cast<std::uint32_t>(moment.revision) != std::bit_cast<std::uint32_t>(revision)) [[unlikely]]
        Rework(moment, start, revision);
    const std::int64_t now = host::Clock::FrameUnixTimeMilliseconds();
    return moment.dueMillis ? now >= *moment.dueMillis : RegainDue(moment.utc, revision, now);
}

}  // namespace

Records::DateTime TVCommercialManager::LocalNow() {
    const std::int64_t ms = host::Clock::UnixTimeMilliseconds();
    const std::int64_t offset = host::Clock::LocalOffsetSecondsAt(ms / 1000);
    return Records::DateTime{std::chrono::milliseconds(ms + offset * 1000), Kind::Local};
}

int TVCommercialManager::DayOfMonth(const Records::DateTime& moment) {
    const auto utc = std::chrono::floor<std::chrono::seconds>(Pallex::UnixEpoch::UtcSinceEpoch(moment)).count();
    return TimeManager::UnixTimeToLocalTime(utc).Day;
}

double TVCommercialManager::SecondsBetween(const Records::DateTime& from, const Records::DateTime& to) {
    const auto micros = Pallex::UnixEpoch::UtcSinceEpoch(to) - Pallex::UnixEpoch::UtcSinceEpoch(from);
    return std::chrono::duration<double>(micros).count();
}

TVCommercialManager::CommercialData TVCommercialManager::CommercialData::New() {
    CommercialData data;
    data.SetStartTime(LocalNow());
    data.SetCountDay(DayOfMonth(data.StartTime()));
    data.SetCommercialViewCount(0);
    data.SetCommercialCountStock(COMMERCIAL_MAX_VIEW_STOCK);
    data.SetRevisionCMCountTime(0.0f);
    return data;
}

bool TVCommercialManager::CommercialData::Load() {
    std::shared_ptr<CommercialData> saved;
    try {
        saved = SaveDataManager::Load<std::shared_ptr<CommercialData>>(SaveId::CLS_COMMERCIAL_DATA, nullptr);
    } catch (const Records::ReadException& e) {
        // A damaged record must not stop the home: it counts as none and is replaced.
        Logger().Warn(std::string("CommercialData: the saved record cannot be read, a new one is started: ") +
                      e.what());
        saved = nullptr;
    }
    if (saved) {
        *this = *saved;
        return true;
    }
    const auto fresh = std::make_shared<CommercialData>(New());
    SaveDataManager::Save(SaveId::CLS_COMMERCIAL_DATA, fresh);
    *this = *fresh;
    return false;
}

void TVCommercialManager::CommercialData::Save(bool update_starttime) {
    if (update_starttime) SetStartTime(LocalNow());
    SaveDataManager::Save(SaveId::CLS_COMMERCIAL_DATA, std::make_shared<CommercialData>(*this));
}

void TVCommercialManager::Initialized() {
    if (!commercialData) commercialData = std::make_shared<CommercialData>(CommercialData::New());
    CommercialData& data = *commercialData;
    if (!data.Load()) {
        Badge() = COMMERCIAL_MAX_VIEW_STOCK;
        return;
    }
    if (DayOfMonth(data.StartTime()) != data.CountDay()) {
        data.SetCountDay(DayOfMonth(LocalNow()));
        data.SetRevisionCMCountTime(0.0f);
        data.SetCommercialViewCount(0);
        data.SetCommercialCountStock(COMMERCIAL_MAX_VIEW_STOCK);
        data.Save(true);
        Badge() = COMMERCIAL_MAX_VIEW_STOCK;
        return;
    }
    Badge() = data.CommercialCountStock();
    while (Badge() <= COMMERCIAL_MAX_VIEW_STOCK - 1 &&
           Badge() + data.CommercialViewCount() <= COMMERCIAL_MAX_COUNT - 1) {
        const double elapsed = SecondsBetween(data.StartTime(), LocalNow());
        const double revision = data.RevisionCMCountTime();
        if (elapsed - revision <= COMMERCIAL_UPDATE_TIME) break;
        const int before = Badge();
        Badge() = before + 1;
        data.SetRevisionCMCountTime(static_cast<float>(revision + COMMERCIAL_UPDATE_TIME));
        if (Badge() >= COMMERCIAL_MAX_VIEW_STOCK) {
            RefillReset(data);
        } else if (elapsed - (revision + COMMERCIAL_UPDATE_TIME) > COMMERCIAL_UPDATE_TIME) {
            Badge() = before + 2;
            RefillReset(data);
        }
    }
    data.Save(false);
}

void TVCommercialManager::CMUpdate() {
    // A full badge gains nothing (as UpNewCount would answer): the home's frame stops here.
    if (Badge() > COMMERCIAL_MAX_VIEW_STOCK - 1) return;
    if (!commercialData) return;
    if (commercialData->CommercialViewCount() + Badge() <= COMMERCIAL_MAX_COUNT - 1) UpNewCount();
}

void TVCommercialManager::UpNewCount() {
    if (!commercialData) return;
    CommercialData& data = *commercialData;
    if (Badge() > COMMERCIAL_MAX_VIEW_STOCK - 1) return;
    if (!RegainDueNow(data.StartTime(), data.RevisionCMCountTime())) return;
    ++Badge();
    if (Badge() >= COMMERCIAL_MAX_VIEW_STOCK) {
        data.SetStartTime(LocalNow());
        data.SetRevisionCMCountTime(0.0f);
    } else {
        data.SetRevisionCMCountTime(static_cast<float>(data.RevisionCMCountTime() + COMMERCIAL_UPDATE_TIME));
    }
    data.Save(false);
}

void TVCommercialManager::CMViewCount() {
    // A view before the home has ever run still counts against the saved day.
    if (!commercialData) Initialized();
    CommercialData& data = *commercialData;
    data.SetCommercialViewCount(data.CommercialViewCount() + 1);
    data.SetCommercialCountStock(data.CommercialCountStock() - 1);
    --Badge();
    data.Save(true);
}

std::int32_t TVCommercialManager::CommercialViewCount() {
    return commercialData ? commercialData->CommercialViewCount() : COMMERCIAL_MAX_COUNT;
}

void TVCommercialManager::ResetForTests() {
    commercialData.reset();
    TheRegainMoment() = RegainMoment{};
    Badge() = 0;
}

}  // namespace Wamelo
