// Scheduling and cancelling local notifications. On Android the facade forwards to
// AndroidNotification (the notification bridge of the Android half); EditorNotification
// stands in where there is no device.
#pragma once

#include <cstdint>

#include "framework/platform/notification/IosNotificationType.h"
#include "framework/platform/notification/NotificationParams.h"

namespace Pallex {

class AndroidNotification {
public:
    static constexpr const char* BridgeClassName = "com.drovik.pallex.notification.EngineBridge";

    // Starts the bridge; the types are not passed on.
    static void RegisterNotification(const IosNotificationType& types);
    // Any thread; answers true when the Android side fails (the failure goes to the
    // dispatcher's exception callback).
    static bool IsEnabledByUser();
    // One-shot: the delay is the whole seconds (rounded up) from now to the fire date, 0
    // when it has passed, and at most the largest 32-bit integer. The badge is not passed.
    static bool SetLocalNotification(std::int32_t id, const std::string& title, const std::string& message,
                                     LocalDateTime fireDate, std::int32_t badge, const std::string& soundName,
                                     const std::string& attachmentName, const UserInfo* userInfo,
                                     std::int32_t summaryNotificationId);
    // Weekly: the day goes as Sunday 1 to Saturday 7; the summary id is always -1.
    static bool SetLocalNotificationRepeatable(std::int32_t id, const std::string& title,
                                               const std::string& message, DayOfWeek dayOfWeek,
                                               std::int32_t hour, std::int32_t minutes, std::int32_t badge,
                                               const std::string& soundName,
                                               const std::string& attachmentName, const UserInfo* userInfo);
    static void CancelLocalNotification(std::int32_t id);
    static void CancelAllLocalNotifications();

    static std::int32_t ConvertFirstDayOfTheWeekSunday(DayOfWeek dayOfWeek);
    // The delay passed for a fire date.
    static std::int32_t DelaySeconds(LocalDateTime fireDate);
};

class EditorNotification {
public:
    static bool IsEnabledByUser() { return false; }
    static void RegisterNotification(const IosNotificationType&) {}
    static void SetApplicationIconBadgeNumber(std::int32_t) {}
    static void CancelLocalNotification(std::int32_t) {}
    static void CancelAllLocalNotifications() {}
    static bool SetLocalNotification(const NotificationParams&) { return true; }
    static bool SetLocalNotificationRepeatable(const NotificationParams&) { return true; }
};

class Notification {
public:
    static bool SetLocalNotification(const NotificationParams& params);
    static bool SetLocalNotificationRepeatable(const NotificationParams& params);
    static void CancelLocalNotification(std::int32_t id);
    static void CancelAllLocalNotifications();
    static bool IsEnabledByUser();
};

}  // namespace Pallex
