/*
 * Builds the receiver object once, keeps its handle in a function-local static and asks the Java
 * bridge for links.
 */
#include "framework/platform/urlscheme/PlatformMessageSetting.h"

#include "host/android/JavaClass.h"

namespace Pallex {

host::Ref<host::GameObject>& PlatformMessageSetting::ReceiverRef() {
    static host::Ref<host::GameObject> receiver;
    return receiver;
}

bool PlatformMessageSetting::Initialized() { return static_cast<bool>(ReceiverRef()); }

host::Ref<host::GameObject> PlatformMessageSetting::Receiver() {
    return Initialized() ? ReceiverRef() : host::Ref<host::GameObject>();
}

void PlatformMessageSetting::Init(const std::vector<ReceiverType>* types) {
    if (Initialized()) return;
    auto receiver = host::GameObject::Create(ReceiverName);
    // Stored before the components are added, so an Init call made while adding them returns at
    // once.
    ReceiverRef() = receiver;
    if (types) {
        for (const auto& add : *types) {
            if (add) add(*receiver.Get());
        }
    }
    // Follows the components, so that delivery starts when they can already receive.
    InitializePlatform();
    host::GameObject::DontDestroyOnLoad(receiver);
}

std::optional<Uri> PlatformMessageSetting::LastOpenUrl() {
    const std::string text = GetLastOpenUrlString();
    if (text.empty()) return std::nullopt;
    // Text that is not an absolute URI raises UriFormatException to the caller.
    return Uri(text);
}

std::string PlatformMessageSetting::GetLastOpenUrlString() {
    host::android::JavaClass bridge(BridgeClassName);
    return bridge.CallStatic<std::string>("getLastOpenUrlString");
}

void PlatformMessageSetting::InitializePlatform() {
    host::android::JavaClass bridge(BridgeClassName);
    bridge.CallStatic("initializePlatform");
}

}  // namespace Pallex
