#include "framework/core/UnixEpoch.h"

#include "framework/core/Exceptions.h"
#include "host/engine/Clock.h"

namespace Pallex {

std::int64_t UnixEpoch::LocalOffsetSecondsAt(std::int64_t unixSeconds) {
    return host::Clock::LocalOffsetSecondsAt(unixSeconds);
}

UnixEpoch::DateTime UnixEpoch::ToDateTime(std::int64_t unixTimeStamp) {
    if (unixTimeStamp < MinSeconds || unixTimeStamp > MaxSeconds) {
        throw ArgumentOutOfRangeException("unixTimeStamp");
    }
    const std::int64_t local = unixTimeStamp + LocalOffsetSecondsAt(unixTimeStamp);
    if (local < MinSeconds || local > MaxSeconds) throw ArgumentOutOfRangeException("unixTimeStamp");
    return DateTime{std::chrono::seconds(local), DateTimeKind::Local};
}

std::chrono::microseconds UnixEpoch::UtcSinceEpoch(const DateTime& dateTime) {
    if (dateTime.kind == DateTimeKind::Utc) return dateTime.sinceEpoch;
    // The offset depends on the UTC moment sought: guess from the wall clock, then correct
    // once with the offset in force at the guess.
    const auto wallSeconds = std::chrono::floor<std::chrono::seconds>(dateTime.sinceEpoch).count();
    std::int64_t offset = LocalOffsetSecondsAt(wallSeconds);
    offset = LocalOffsetSecondsAt(wallSeconds - offset);
    return dateTime.sinceEpoch - std::chrono::seconds(offset);
}

std::int64_t UnixEpoch::FromDateTime(const DateTime& dateTime) {
    return std::chrono::duration_cast<std::chrono::seconds>(UtcSinceEpoch(dateTime)).count();
}

}  // namespace Pallex
