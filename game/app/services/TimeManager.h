// Conversions between the server's times (UTC Unix seconds) and the device's local time,
// and elapsed seconds against the device clock; whole seconds throughout.
#pragma once

#include <cstdint>
#include <string>

namespace Wamelo {

class TimeManager {
public:
    // A local date and time of the device.
    struct LocalDateTime {
        int Year = 1970;
        int Month = 1;  // 1..12
        int Day = 1;    // 1..31
        int Hour = 0;
        int Minute = 0;
        int Second = 0;
        int OffsetSeconds = 0;  // east of UTC, at that instant
        bool operator==(const LocalDateTime&) const = default;
    };

    TimeManager() = delete;

    static LocalDateTime UnixTimeToLocalTime(std::int64_t unixTime);
    // "yyyy/M/d HH:mm".
    static std::string UnixTimeToLocalTimeStringLong(std::int64_t unixTime);
    // Now minus the argument; negative for an instant ahead. Never overflows: the result
    // saturates at the ends of the 64-bit range.
    static std::int64_t GetSecondsToNowFromUnixTimeUTC(std::int64_t unixtime);
    static std::int64_t GetUnixTimeNow();
};

}  // namespace Wamelo
