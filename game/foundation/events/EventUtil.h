// Which event and which title logo of the master data are current, and the title logo the
// main header found last, kept for the title screen. A row is current while the device's
// local time lies between its start and its end, both included. Main thread only.
#pragma once

#include <cstdint>

namespace Wamelo {

class EventUtil {
public:
    EventUtil() = delete;

    // The id of the last current event in list order; 0 when none is current.
    static std::int32_t GetNowEventId();
    // The id of the first current title logo in list order, or 0; saved under INT_TITLE_ID
    // either way.
    static std::int32_t GetNowTitleLogoId();
    // The title logo id saved last; 0 when nothing was saved.
    static std::int32_t GetSaveEventId();

    // Whether now lies within [startTime, endTime] (UTC Unix seconds), both compared as
    // local date-times of the device.
    static bool IsCurrent(std::int64_t startTime, std::int64_t endTime);
};

}  // namespace Wamelo
