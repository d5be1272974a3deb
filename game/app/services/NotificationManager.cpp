/*
 * Keeps the notification switch and registers the app once notifying is allowed. Both
 * InitializePushMessaging and switching on lead to SuccessPermission, at once or after the user's
 * answer. Initialize has to come first: both outcomes of the permission step set the same
 * initialized mark, and Initialize then returns without reading the saved switch. CheckNotify
 * combines the switch with the current permission for the journey calls.
 */
#include "game/app/services/NotificationManager.h"

#include <chrono>
#include <cstdio>

#include "framework/core/Logger.h"
#include "framework/platform/Platform.h"
#include "framework/platform/notification/Notification.h"
#include "framework/platform/notification/NotificationReceiver.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/save/SaveDataManager.h"
#include "host/screen/DeviceDialogs.h"

namespace Wamelo {

Pallex::ILogger& NotificationManager::logger() { return Pallex::Logger::Get<NotificationManager>(); }

void NotificationManager::SetIsNotify(bool value) {
    // Cancelling comes before the new value is stored, because CancelTravelNotify asks
    // CheckNotify, which reads the old switch; with false already stored it would return at once.
    if (!value)
        CancelTravelNotify();
    else if (CheckRequestPermission())
        RequestPermission();
    else
        SuccessPermission();
    // Stored without waiting for the user's answer: a refusal leaves the switch on, and
    // CheckNotify reports false instead.
    _isNotify = value;
    SaveDataManager::Save(SaveDataManager::SaveId::BOOL_PUSH_NOTIFY, value);
}

void NotificationManager::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    _isNotify = SaveDataManager::Load(SaveDataManager::SaveId::BOOL_PUSH_NOTIFY, true);
}

void NotificationManager::InitializePushMessaging() {
    // The listeners are added before the registration, so a notification that arrives right after
    // it already finds them.
    auto& receiver = Pallex::NotificationReceiver::Instance();
    receiver.LaunchedWithNotification.Add([](const std::string& message, const Pallex::UserInfo&) {
        logger().Debug("Launched With Notification:" + message);
    });
    receiver.ReceiveNotification.Add([](const std::string& message, const Pallex::UserInfo&) {
        logger().Debug("Receive Notification:" + message);
    });
    if (CheckRequestPermission()) {
        logger().Debug("Permission Request.");
        RequestPermission();
    } else {
        SuccessPermission();
        logger().Debug("Permission Success.");
    }
}

bool NotificationManager::CheckRequestPermission() {
    // Version 12 gives false and 13 gives true; off Android the result is false, so no permission
    // is requested there.
    return Pallex::Platform::IsAndroid() && Pallex::Platform::GetOSVersion().Major() > 12;
}

void NotificationManager::RequestPermission() {
    if (host::Permissions::HasUserAuthorizedPermission(requestPermission)) {
        logger().Debug("HasUserAuthorizedPermission = true");
        // Granted at an earlier start: the app registers with the receiver all the same, as
        // on the path where the user grants it now.
        SuccessPermission();
        return;
    }
    logger().Debug("HasUserAuthorizedPermission = false");
    // The answer arrives in the callback. A grant is checked against the system once more, and the
    // app registers only if both agree; otherwise it counts as a failure.
    host::Permissions::RequestUserPermission(
        requestPermission, [](const std::string& permission, host::Permissions::Result result) {
            if (result != host::Permissions::Result::Granted) {
                FailurePermission(permission);
                return;
            }
            logger().Debug("RequestedPermission");
            if (host::Permissions::HasUserAuthorizedPermission(requestPermission)) {
                logger().Debug("RequestedSuccessPermission");
                SuccessPermission();
            } else {
                FailurePermission(permission);
                logger().Debug("failureRequestedPermission");
            }
        });
}

void NotificationManager::SuccessPermission() {
    logger().Debug("Permission Granted.");
    Pallex::NotificationReceiver::Instance().Register(Pallex::IosNotificationType::Badge |
                                                      Pallex::IosNotificationType::Sound |
                                                      Pallex::IosNotificationType::Alert);
    _isInitialized = true;
}

void NotificationManager::FailurePermission(const std::string& error) {
    (void)error;
    // A refusal completes the set-up as well; only the registration is left out.
    _isInitialized = true;
}

bool NotificationManager::CheckNotify() {
    // On Android 12 the first test already decides and the switch is returned; on 13 without the
    // permission the result is false even with the switch on.
    if (!CheckRequestPermission() || host::Permissions::HasUserAuthorizedPermission(requestPermission))
        return _isNotify;
    return false;
}

void NotificationManager::CancelTravelNotify() {
    if (!CheckNotify() || !_isSet) return;
    _isSet = false;
    Pallex::Notification::CancelAllLocalNotifications();
    logger().Debug("Cancel All Notifications");
}

void NotificationManager::SetTravelNotify(Pallex::LocalDateTime dt) {
    (void)dt;
    if (CheckNotify() && _isSet) CancelTravelNotify();
}

void NotificationManager::SetNotify(Pallex::LocalDateTime dateTime, std::int32_t id, const std::string& massage) {
    Pallex::NotificationParams params(id, WameloMasterData::GetMessage(NotifyTitleMessageId), massage);
    params.SetFireDate(dateTime);
    Pallex::Notification::SetLocalNotification(params);
    // Flooring to days leaves the time since midnight, which is then cut to whole seconds: 25689.5
    // seconds become 25689, logged as 07:08:09.
    const auto day = std::chrono::floor<std::chrono::days>(dateTime);
    const std::chrono::year_month_day date(day);
    const std::chrono::hh_mm_ss time(std::chrono::floor<std::chrono::seconds>(dateTime - day));
    // A four-digit year gives 19 characters and the terminator, 20 of the 32 bytes; snprintf would
    // cut a longer text short.
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02u/%02u %02lld:%02lld:%02lld", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long long>(time.hours().count()), static_cast<long long>(time.minutes().count()),
                  static_cast<long long>(time.seconds().count()));
    logger().Debug("ID" + std::to_string(id) + ":dateTime" + text);
}

void NotificationManager::ResetForTests() {
    _isNotify = true;
    _isSet = false;
    _isInitialized = false;
}

}  // namespace Wamelo
