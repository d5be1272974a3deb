// Base of the components on the "PlatformMessageReceiver" object: the Android half sends
// each link of the application's URL scheme there as the engine message
// "OnLaunchWithUrlScheme"; the base parses it and hands the URI to the override.
#pragma once

#include <string>

#include "framework/platform/Uri.h"
#include "host/engine/Component.h"

namespace Pallex {

class PlatformMessageReceiverBase : public host::Component {
public:
    static constexpr const char* kMessageName = "OnLaunchWithUrlScheme";

    PlatformMessageReceiverBase();

    void OnWake() override {}
    virtual void OnUrlSchemeReceived(const Uri& uri) = 0;

    // A text that is not an absolute URI is logged at Error (the parser's message, never
    // the link itself) and goes no further.
    void OnLaunchWithUrlScheme(const std::string& urlString);
};

}  // namespace Pallex
