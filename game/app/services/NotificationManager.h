// The player's notification switch, the notification permission of Android 13 and later,
// the registration with the local-notification receiver, and the journey notification
// calls. The game records no journey notification, so those calls schedule and cancel
// nothing. Static; main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "framework/platform/notification/NotificationParams.h"

namespace Pallex {
class ILogger;
}

namespace Wamelo {

class NotificationManager {
public:
    NotificationManager() = delete;

    static constexpr const char* requestPermission = "android.permission.POST_NOTIFICATIONS";
    // Title of the journey notification.
    static constexpr std::int32_t NotifyTitleMessageId = 10047;

    static bool IsInitialized() { return _isInitialized; }
    static bool IsNotify() { return _isNotify; }
    // Switching off cancels the journey notification; switching on asks for the permission
    // where one is needed. The value is saved either way.
    static void SetIsNotify(bool value);

    // Once per process: marks the set-up done and reads the saved switch (on when unset).
    static void Initialize();
    // Listens to notifications that launched or reached the app, then asks for the
    // permission where one is needed, else registers at once. Each call listens again.
    static void InitializePushMessaging();

    // Android 13 and later ask the user before the app may notify.
    static bool CheckRequestPermission();
    static void RequestPermission();
    static void SuccessPermission();
    static void FailurePermission(const std::string& error = {});
    // The switch, when the app may notify; false while a needed permission is missing.
    static bool CheckNotify();

    static void CancelTravelNotify();
    static void SetTravelNotify(Pallex::LocalDateTime dt);
    static void SetNotify(Pallex::LocalDateTime dateTime, std::int32_t id, const std::string& massage);

    // The application icon carries no badge on this platform: nothing to set.
    static void SetApplicationIconBadgeNumber(int number) { (void)number; }

    static void ResetForTests();

private:
    static Pallex::ILogger& logger();

    static inline bool _isNotify = true;
    static inline bool _isSet = false;
    static inline bool _isInitialized = false;
};

}  // namespace Wamelo
