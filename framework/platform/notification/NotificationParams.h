// One local notification to schedule: id, texts, when it fires (once at a local date and
// time, or weekly at a day, hour and minute), sound and attachment resources, payload
// strings and the summary notification of its group.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Pallex {

using LocalDateTime = std::chrono::local_time<std::chrono::milliseconds>;
using UserInfo = std::map<std::string, std::string>;

enum class DayOfWeek : std::int32_t { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// The local time now, from the engine's clock and time zone.
LocalDateTime LocalNow();

class NotificationParams {
public:
    // The minimum date: January 1 of year 1, midnight.
    static LocalDateTime MinDate();

    NotificationParams(std::int32_t id, std::string title, std::string message);
    // A copy sharing the source's userInfo dictionary; a missing source leaves every field
    // zero or missing.
    explicit NotificationParams(const NotificationParams* source);

    std::int32_t id = 0;
    std::string title;
    std::string message;
    LocalDateTime fireDate = MinDate();
    DayOfWeek dayOfWeek = DayOfWeek::Sunday;
    std::int32_t hour = 0;
    std::int32_t minutes = 0;
    std::int32_t badge = 0;
    std::string soundName;
    std::string attachmentName;
    std::shared_ptr<UserInfo> userInfo;
    std::int32_t summaryNotificationId = 0;

    NotificationParams& SetAfterSeconds(double seconds);
    NotificationParams& SetFireDate(LocalDateTime fireDate);
    NotificationParams& SetDayOfWeek(DayOfWeek day);
    NotificationParams& SetHour(std::int32_t hour);
    NotificationParams& SetMinutes(std::int32_t minutes);
    NotificationParams& SetBadge(std::int32_t badge);
    NotificationParams& SetSoundName(std::string soundName);
    NotificationParams& SetAttachmentName(std::string attachmentName);
    // Held, not copied.
    NotificationParams& SetUserInfo(std::shared_ptr<UserInfo> userInfo);
    NotificationParams& SetSummaryNotificationId(std::int32_t id);
};

}  // namespace Pallex
