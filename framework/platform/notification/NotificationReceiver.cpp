/*
 * Receives JSON messages by name, reads the payload strings out of them and raises the matching
 * event. Instance creates the component on first use, and its constructor ties the two message
 * names to the handler methods. Callers add a handler to at least one event before Register, which
 * then starts the Android bridge.
 */
#include "framework/platform/notification/NotificationReceiver.h"

#include <rapidjson/document.h>

#include "framework/core/Exceptions.h"
#include "framework/core/Logger.h"
#include "framework/platform/notification/Notification.h"
#include "host/engine/GameObject.h"

namespace Pallex {

namespace {

host::Ref<NotificationReceiver>& InstanceRef() {
    static host::Ref<NotificationReceiver> instance;
    return instance;
}

ILogger& Log() { return Logger::Get("NotificationReceiver"); }

}  // namespace

NotificationReceiver& NotificationReceiver::Instance() {
    auto& instance = InstanceRef();
    if (!instance) {
        auto object = host::GameObject::Create(ObjectName);
        instance = object->AddComponent<NotificationReceiver>();
        // Keeps the object, and with it the subscribed handlers, through scene changes.
        host::GameObject::DontDestroyOnLoad(object);
    }
    return *instance.Get();
}

NotificationReceiver::NotificationReceiver() {
    RegisterMessage("OnLaunchedWithNotification",
                    [this](const std::string& m) { OnLaunchedWithNotification(m); });
    RegisterMessage("OnReceiveNotification", [this](const std::string& m) { OnReceiveNotification(m); });
}

void NotificationReceiver::Register(const IosNotificationType& types) {
    // One handler on either event is enough. Messages for an event without handlers are dropped,
    // not stored, so subscribing has to come first.
    if (!LaunchedWithNotification.HasHandlers() && !ReceiveNotification.HasHandlers()) {
        throw InvalidOperationException();
    }
    AndroidNotification::RegisterNotification(types);
}

UserInfo NotificationReceiver::ParseUserInfo(const std::string& message) {
    UserInfo userInfo;
    rapidjson::Document document;
    document.Parse(message.c_str(), message.size());
    // Empty or malformed text ends here with an empty map instead of an exception, so the event is
    // still raised with the raw message.
    if (document.HasParseError() || !document.IsObject()) return userInfo;
    const auto member = document.FindMember("user_info");
    if (member == document.MemberEnd() || !member->value.IsObject()) return userInfo;
    for (const auto& entry : member->value.GetObject()) {
        // Other value types are skipped, not converted: {"user_info":{"a":"1","b":2}} yields just
        // a = "1". If a name occurs twice, the later string wins.
        if (!entry.value.IsString()) continue;
        userInfo[std::string(entry.name.GetString(), entry.name.GetStringLength())] =
            std::string(entry.value.GetString(), entry.value.GetStringLength());
    }
    return userInfo;
}

void NotificationReceiver::OnLaunchedWithNotification(const std::string& message) {
    Log().Debug("OnLaunchedWithNotification:" + message);
    // Spares the parsing when nobody listens; the message has been logged by then.
    if (!LaunchedWithNotification.HasHandlers()) return;
    LaunchedWithNotification.Raise(message, ParseUserInfo(message));
}

void NotificationReceiver::OnReceiveNotification(const std::string& message) {
    Log().Debug("OnReceiveNotification:" + message);
    if (!ReceiveNotification.HasHandlers()) return;
    ReceiveNotification.Raise(message, ParseUserInfo(message));
}

}  // namespace Pallex
