// Creates, once, the hidden "PlatformMessageReceiver" object with the receiver components
// its first caller names, and starts the Android side's delivery of URL-scheme links.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/platform/Uri.h"
#include "framework/platform/urlscheme/PlatformMessageReceiverBase.h"
#include "host/engine/GameObject.h"

namespace Pallex {

class PlatformMessageSetting {
public:
    static constexpr const char* ReceiverName = "PlatformMessageReceiver";
    static constexpr const char* BridgeClassName = "com.drovik.pallex.platformmessage.EngineBridge";

    // Adds one receiver component type to an object.
    using ReceiverType = std::function<void(host::GameObject&)>;
    template <class T>
    static ReceiverType TypeOf() {
        static_assert(std::is_base_of_v<PlatformMessageReceiverBase, T>);
        return [](host::GameObject& object) { object.AddComponent<T>(); };
    }

    // Main thread. The first call wins: later calls add nothing and start nothing again.
    // Components are added in list order; a missing list adds none.
    static void Init(const std::vector<ReceiverType>* types);
    static void Init(const std::vector<ReceiverType>& types) { Init(&types); }
    template <class... T>
    static void Init() {
        const std::vector<ReceiverType> types{TypeOf<T>()...};
        Init(&types);
    }

    static bool Initialized();
    // The receiver object, or an empty handle.
    static host::Ref<host::GameObject> Receiver();

    // The link the application was last opened with; none when the Android side has none.
    static std::optional<Uri> LastOpenUrl();
    static std::string GetLastOpenUrlString();
    static void InitializePlatform();

private:
    static host::Ref<host::GameObject>& ReceiverRef();
};

}  // namespace Pallex
