// Local notifications of the device.
#pragma once

namespace Wamelo {

class NotificationManager {
public:
    NotificationManager() = delete;

    // The application icon carries no badge on this platform: nothing to set.
    static void SetApplicationIconBadgeNumber(int number) { (void)number; }
};

}  // namespace Wamelo
