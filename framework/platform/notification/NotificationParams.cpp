/*
 * Builds the description of a notification through chained setters, each returning the same
 * object, and supplies the local clock that its dates are measured against. The setters store what
 * they are given without range checks, so hours, minutes and ids reach the scheduling code as
 * passed.
 */
#include "framework/platform/notification/NotificationParams.h"

#include <cmath>

#include "host/engine/Clock.h"

namespace Pallex {

LocalDateTime LocalNow() {
    // Shifts UTC to wall-clock time: an offset of 32400 seconds adds 32,400,000 ms. The offset is
    // widened to 64 bits before it is multiplied.
    const std::int64_t ms =
        host::Clock::UnixTimeMilliseconds() + std::int64_t{host::Clock::LocalOffsetSeconds()} * 1000;
    return LocalDateTime(std::chrono::milliseconds(ms));
}

LocalDateTime NotificationParams::MinDate() {
    using namespace std::chrono;
    return time_point_cast<milliseconds>(local_days(year(1) / January / 1));
}

NotificationParams::NotificationParams(std::int32_t id, std::string title, std::string message)
    : id(id),
      title(std::move(title)),
      message(std::move(message)),
      badge(-1),
      userInfo(std::make_shared<UserInfo>()),
      summaryNotificationId(-1) {}

NotificationParams::NotificationParams(const NotificationParams* source) {
    // With a null source the in-class defaults remain: badge and summary id are 0 and userInfo is
    // null, whereas the main constructor gives -1, -1 and an empty map.
    if (source) *this = *source;
}

NotificationParams& NotificationParams::SetAfterSeconds(double seconds) {
    // Counted from this call, not from the later scheduling; 0.25 becomes 250 ms, and a negative
    // number gives a past date.
    fireDate = LocalNow() + std::chrono::milliseconds(std::llround(seconds * 1000.0));
    return *this;
}

NotificationParams& NotificationParams::SetFireDate(LocalDateTime value) {
    fireDate = value;
    return *this;
}

NotificationParams& NotificationParams::SetDayOfWeek(DayOfWeek day) {
    dayOfWeek = day;
    return *this;
}

NotificationParams& NotificationParams::SetHour(std::int32_t value) {
    hour = value;
    return *this;
}

NotificationParams& NotificationParams::SetMinutes(std::int32_t value) {
    minutes = value;
    return *this;
}

NotificationParams& NotificationParams::SetBadge(std::int32_t value) {
    badge = value;
    return *this;
}

NotificationParams& NotificationParams::SetSoundName(std::string value) {
    soundName = std::move(value);
    return *this;
}

NotificationParams& NotificationParams::SetAttachmentName(std::string value) {
    attachmentName = std::move(value);
    return *this;
}

NotificationParams& NotificationParams::SetUserInfo(std::shared_ptr<UserInfo> value) {
    userInfo = std::move(value);
    return *this;
}

NotificationParams& NotificationParams::SetSummaryNotificationId(std::int32_t value) {
    summaryNotificationId = value;
    return *this;
}

}  // namespace Pallex
