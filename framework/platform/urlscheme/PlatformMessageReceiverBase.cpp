/*
 * Parses each link arriving as an engine message and passes valid ones to the subclass.
 */
#include "framework/platform/urlscheme/PlatformMessageReceiverBase.h"

#include "framework/core/Logger.h"

namespace Pallex {

PlatformMessageReceiverBase::PlatformMessageReceiverBase() {
    RegisterMessage(kMessageName, [this](const std::string& url) { OnLaunchWithUrlScheme(url); });
}

void PlatformMessageReceiverBase::OnLaunchWithUrlScheme(const std::string& urlString) {
    // Declared outside the try block so that the override runs after it, and its exceptions are
    // not taken for parse errors.
    std::optional<Uri> uri;
    try {
        uri.emplace(urlString);
    } catch (const UriFormatException& e) {
        Logger::Get<PlatformMessageReceiverBase>().Error(e.what());
        return;
    }
    OnUrlSchemeReceived(*uri);
}

}  // namespace Pallex
