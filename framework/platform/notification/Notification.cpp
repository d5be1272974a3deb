/*
 * Turns notification requests into static calls on a Java bridge class. Notification unpacks a
 * NotificationParams and passes its fields to AndroidNotification, which converts them to what the
 * bridge takes: a delay in seconds instead of a date, a weekday counted from 1, and two string
 * lists instead of a map. The boolean answers come straight from the bridge, and no state is kept
 * here between calls.
 */
#include "framework/platform/notification/Notification.h"

#include <cmath>
#include <limits>
#include <vector>

#include "framework/core/MainThreadDispatcher.h"
#include "host/android/JavaClass.h"

namespace Pallex {

namespace {

// Parallel lists: the value at an index belongs to the key at the same index, so both must grow
// together.
struct Pairs {
    std::vector<std::string> keys;
    std::vector<std::string> values;
};

// A null map gives two empty lists, so callers can pass the payload pointer on unchecked.
// Otherwise the pairs come out in the map's key order.
Pairs Split(const UserInfo* userInfo) {
    Pairs pairs;
    if (!userInfo) return pairs;
    for (const auto& [key, value] : *userInfo) {
        pairs.keys.push_back(key);
        pairs.values.push_back(value);
    }
    return pairs;
}

}  // namespace

// Each flag has a bit of its own (1, 2, 4), which lets combined values be taken apart again; a new
// flag would need the next free bit, 8.
const IosNotificationType IosNotificationType::None(0, "None");
const IosNotificationType IosNotificationType::Badge(1, "Badge");
const IosNotificationType IosNotificationType::Sound(2, "Sound");
const IosNotificationType IosNotificationType::Alert(4, "Alert");

std::int32_t AndroidNotification::ConvertFirstDayOfTheWeekSunday(DayOfWeek dayOfWeek) {
    // The enumeration counts from Sunday as 0, so Sunday becomes 1 and Saturday, 6, becomes 7.
    return static_cast<std::int32_t>(dayOfWeek) + 1;
}

std::int32_t AndroidNotification::DelaySeconds(LocalDateTime fireDate) {
    const auto now = LocalNow();
    // Also covers a fire date that was never set: the minimum date lies in the past and gives 0.
    // Below this line the difference is positive.
    if (fireDate <= now) return 0;
    const auto ms = (fireDate - now).count();
    // Rounding up keeps the notification from firing early: 1500 ms gives 1 + 1 = 2 seconds, and
    // 2000 ms gives exactly 2.
    const std::int64_t seconds = ms / 1000 + (ms % 1000 != 0 ? 1 : 0);
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    // Clamped while still 64-bit, since narrowing a larger number first could turn a far date into
    // a negative delay.
    return static_cast<std::int32_t>(seconds > kMax ? kMax : seconds);
}

void AndroidNotification::RegisterNotification(const IosNotificationType&) {
    host::android::JavaClass bridge(BridgeClassName);
    bridge.CallStatic("initialize");
}

bool AndroidNotification::IsEnabledByUser() {
    // Stays true if the bridge call throws before assigning. The lambda writes to this local by
    // reference, which relies on SendAndWait not returning before the action is over.
    bool enabled = true;
    MainThreadDispatcher::SendAndWait([&enabled] {
        host::android::JavaClass bridge(BridgeClassName);
        enabled = bridge.CallStatic<bool>("isEnabledNotificationByUser");
    });
    return enabled;
}

bool AndroidNotification::SetLocalNotification(std::int32_t id, const std::string& title,
                                               const std::string& message, LocalDateTime fireDate,
                                               std::int32_t, const std::string& soundName,
                                               const std::string& attachmentName, const UserInfo* userInfo,
                                               std::int32_t summaryNotificationId) {
    const std::int32_t delay = DelaySeconds(fireDate);
    auto pairs = Split(userInfo);
    host::android::JavaClass bridge(BridgeClassName);
    return bridge.CallStatic<bool>("setLocalNotification", id, title, message, delay, soundName,
                                   attachmentName, std::move(pairs.keys), std::move(pairs.values),
                                   summaryNotificationId);
}

bool AndroidNotification::SetLocalNotificationRepeatable(std::int32_t id, const std::string& title,
                                                         const std::string& message, DayOfWeek dayOfWeek,
                                                         std::int32_t hour, std::int32_t minutes,
                                                         std::int32_t, const std::string& soundName,
                                                         const std::string& attachmentName,
                                                         const UserInfo* userInfo) {
    auto pairs = Split(userInfo);
    host::android::JavaClass bridge(BridgeClassName);
    // The trailing -1 takes the place of the summary id of the one-shot call; it is spelled as a
    // 32-bit integer to match the type passed there.
    return bridge.CallStatic<bool>(
        "setLocalNotificationRepeatable", id, title, message, ConvertFirstDayOfTheWeekSunday(dayOfWeek), hour,
        minutes, soundName, attachmentName, std::move(pairs.keys), std::move(pairs.values), std::int32_t{-1});
}

void AndroidNotification::CancelLocalNotification(std::int32_t id) {
    host::android::JavaClass bridge(BridgeClassName);
    bridge.CallStatic("cancelLocalNotification", id);
}

void AndroidNotification::CancelAllLocalNotifications() {
    host::android::JavaClass bridge(BridgeClassName);
    bridge.CallStatic("cancelAllLocalNotifications");
}

bool Notification::SetLocalNotification(const NotificationParams& p) {
    // The payload is lent as a raw pointer for the length of the call; the params object keeps its
    // share, and a null payload is accepted.
    return AndroidNotification::SetLocalNotification(p.id, p.title, p.message, p.fireDate, p.badge,
                                                     p.soundName, p.attachmentName, p.userInfo.get(),
                                                     p.summaryNotificationId);
}

bool Notification::SetLocalNotificationRepeatable(const NotificationParams& p) {
    return AndroidNotification::SetLocalNotificationRepeatable(p.id, p.title, p.message, p.dayOfWeek, p.hour,
                                                               p.minutes, p.badge, p.soundName,
                                                               p.attachmentName, p.userInfo.get());
}

void Notification::CancelLocalNotification(std::int32_t id) {
    AndroidNotification::CancelLocalNotification(id);
}
void Notification::CancelAllLocalNotifications() { AndroidNotification::CancelAllLocalNotifications(); }
bool Notification::IsEnabledByUser() { return AndroidNotification::IsEnabledByUser(); }

}  // namespace Pallex
