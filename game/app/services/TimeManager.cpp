/*
 * Splits Unix seconds into local calendar fields by adding the device's UTC offset and separating
 * whole days from the seconds within the day. The formatter builds on that conversion, and both
 * the current time and the offset come from the host clock.
 */
#include "game/app/services/TimeManager.h"

#include <chrono>
#include <cstdio>
#include <limits>

#include "host/engine/Clock.h"

namespace Wamelo {

namespace {

// Floor division, so that instants before 1970 fall on the right day.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    // Built-in division rounds towards zero: -1 / 86400 gives 0, which is lowered to -1 here,
    // leaving 86399 seconds, or 23:59:59 of the day before.
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

TimeManager::LocalDateTime TimeManager::UnixTimeToLocalTime(std::int64_t unixTime) {
    // The offset is asked for the converted instant, not for now, so times across a
    // daylight-saving change keep their own offset.
    const int offset = host::Clock::LocalOffsetSecondsAt(unixTime);
    const std::int64_t local = unixTime + offset;
    const std::int64_t days = FloorDiv(local, 86400);
    const std::int64_t secs = local - days * 86400;
    const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{days}}};
    LocalDateTime out;
    out.Year = static_cast<int>(ymd.year());
    out.Month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    out.Day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    out.Hour = static_cast<int>(secs / 3600);
    out.Minute = static_cast<int>(secs / 60 % 60);
    out.Second = static_cast<int>(secs % 60);
    out.OffsetSeconds = offset;
    return out;
}

std::string TimeManager::UnixTimeToLocalTimeStringLong(std::int64_t unixTime) {
    const LocalDateTime t = UnixTimeToLocalTime(unixTime);
    char text[48];
    // Month and day are not padded and seconds are dropped, as in "2024/3/5 09:07".
    std::snprintf(text, sizeof text, "%d/%d/%d %02d:%02d", t.Year, t.Month, t.Day, t.Hour, t.Minute);
    return text;
}

std::int64_t TimeManager::GetSecondsToNowFromUnixTimeUTC(std::int64_t unixtime) {
    std::int64_t result = 0;
    // Subtracting a positive instant can only overflow downwards and a negative one only upwards,
    // so the argument's sign picks the limit.
    if (__builtin_sub_overflow(GetUnixTimeNow(), unixtime, &result))
        return unixtime > 0 ? std::numeric_limits<std::int64_t>::min()
                            : std::numeric_limits<std::int64_t>::max();
    return result;
}

std::int64_t TimeManager::GetUnixTimeNow() { return host::Clock::UnixTimeSeconds(); }

}  // namespace Wamelo
