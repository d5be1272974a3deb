/*
 * Picks the current event and title logo by comparing the present time with each row's period.
 * IsCurrent decides for both lookups. The logo lookup also saves its result, which GetSaveEventId
 * reads back without touching the master data.
 */
#include "game/foundation/events/EventUtil.h"

#include <tuple>

#include "game/app/services/TimeManager.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/save/SaveDataManager.h"

namespace Wamelo {

namespace {

// Tuples compare from the year down to the second, so their order is the order in time.
auto Key(const TimeManager::LocalDateTime& t) {
    return std::tuple(t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second);
}

}  // namespace

bool EventUtil::IsCurrent(std::int64_t startTime, std::int64_t endTime) {
    const auto now = Key(TimeManager::UnixTimeToLocalTime(TimeManager::GetUnixTimeNow()));
    return Key(TimeManager::UnixTimeToLocalTime(startTime)) <= now &&
           now <= Key(TimeManager::UnixTimeToLocalTime(endTime));
}

std::int32_t EventUtil::GetNowEventId() {
    std::int32_t id = 0;
    const auto events = WameloMasterData::Event();
    // There is no break, so a later row wins: if rows 3 and 7 are both current, in that order, the
    // result is 7.
    for (const auto& row : *events)
        if (row && IsCurrent(row->StartTime(), row->EndTime())) id = row->Id();
    return id;
}

std::int32_t EventUtil::GetNowTitleLogoId() {
    std::int32_t id = 0;
    const auto& md = WameloMasterData::MasterData();
    if (const auto logos = md ? md->TitleLogo() : nullptr) {
        for (const auto& row : *logos) {
            if (row && IsCurrent(row->StartTime(), row->EndTime())) {
                id = row->Id();
                break;
            }
        }
    }
    // Saving 0 as well clears a logo whose period has ended.
    SaveDataManager::Save(SaveDataManager::SaveId::INT_TITLE_ID, id);
    return id;
}

std::int32_t EventUtil::GetSaveEventId() {
    return SaveDataManager::Load(SaveDataManager::SaveId::INT_TITLE_ID, std::int32_t{0});
}

}  // namespace Wamelo
