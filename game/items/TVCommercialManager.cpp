#include "game/items/TVCommercialManager.h"

#include <chrono>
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
// reading whose UTC moment takes time zone look-ups to find, so that moment is worked out once
// per start and each frame reads only the clock.
struct StartMoment {
    std::optional<Records::DateTime> start;
    std::chrono::microseconds utc{0};
};

StartMoment& TheStartMoment() {
    static StartMoment moment;
    return moment;
}

double SecondsSinceStart(const Records::DateTime& start) {
    StartMoment& moment = TheStartMoment();
    if (moment.start != start) {
        moment.start = start;
        moment.utc = Pallex::UnixEpoch::UtcSinceEpoch(start);
    }
    const std::chrono::microseconds now = std::chrono::milliseconds(host::Clock::UnixTimeMilliseconds());
    return std::chrono::duration<double>(now - moment.utc).count();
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
    const double elapsed = SecondsSinceStart(data.StartTime());
    if (elapsed - data.RevisionCMCountTime() <= COMMERCIAL_UPDATE_TIME) return;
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
    TheStartMoment() = StartMoment{};
    Badge() = 0;
}

}  // namespace Wamelo
