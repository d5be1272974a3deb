// The one receiver of notification messages from the Android half, on the hidden object
// "NotificationReceiver" that lasts across scene loads. It raises an event when a
// notification launched the application or arrived while it runs, with the raw JSON text
// and the payload's "user_info" strings.
#pragma once

#include <string>

#include "framework/platform/CopyOnWriteEvent.h"
#include "framework/platform/notification/IosNotificationType.h"
#include "framework/platform/notification/NotificationParams.h"
#include "host/engine/Component.h"

namespace Pallex {

class NotificationReceiver : public host::Component {
public:
    static constexpr const char* ObjectName = "NotificationReceiver";
    using LaunchedWithNotificationDelegate =
        std::function<void(const std::string& message, const UserInfo& userInfo)>;
    using ReceiveNotificationDelegate =
        std::function<void(const std::string& message, const UserInfo& userInfo)>;

    // Main thread; the first use makes the receiver object.
    static NotificationReceiver& Instance();

    CopyOnWriteEvent<const std::string&, const UserInfo&> LaunchedWithNotification;
    CopyOnWriteEvent<const std::string&, const UserInfo&> ReceiveNotification;

    // Starts the bridge; raises InvalidOperationException when neither event has a handler.
    void Register(const IosNotificationType& types);

    void OnLaunchedWithNotification(const std::string& message);
    void OnReceiveNotification(const std::string& message);

    // The string members of the message's "user_info" object; empty for anything else.
    static UserInfo ParseUserInfo(const std::string& message);

    NotificationReceiver();
};

}  // namespace Pallex
