// Conversion between Unix seconds and date-times. A date-time is a wall-clock reading with
// its kind: a UTC reading, a local one, or one of unspecified kind (taken as local).
#pragma once

#include <chrono>
#include <cstdint>

namespace Pallex {

class UnixEpoch {
public:
    enum class DateTimeKind { Unspecified, Utc, Local };

    // Ticks of the wall clock counted from 1970-01-01 00:00:00 of that clock.
    struct DateTime {
        std::chrono::microseconds sinceEpoch{0};
        DateTimeKind kind = DateTimeKind::Unspecified;

        friend bool operator==(const DateTime&, const DateTime&) = default;
    };

    // The earliest and latest representable wall-clock seconds (years 1 to 9999).
    static constexpr std::int64_t MinSeconds = -62135596800LL;
    static constexpr std::int64_t MaxSeconds = 253402300799LL;

    // 1970-01-01 00:00:00 UTC.
    static DateTime EpochTime() { return DateTime{std::chrono::microseconds(0), DateTimeKind::Utc}; }

    // The local date-time that many seconds after the epoch; ArgumentOutOfRangeException
    // outside the representable years.
    static DateTime ToDateTime(std::int64_t unixTimeStamp);

    // Whole seconds since the epoch, truncated toward zero; a local or unspecified value is
    // converted from local time first.
    static std::int64_t FromDateTime(const DateTime& dateTime);

    // The UTC reading of the same moment, to the microsecond: a UTC value as it is, a local or
    // unspecified one converted from local time.
    static std::chrono::microseconds UtcSinceEpoch(const DateTime& dateTime);

    // The device's offset from UTC, in seconds, at that UTC moment (the host clock's zone).
    static std::int64_t LocalOffsetSecondsAt(std::int64_t unixSeconds);
};

}  // namespace Pallex
