// The game's receiver of URL-scheme links: the ID service's sign-in callback goes to the
// framework's authorization, every other link is ignored.
#pragma once

#include <string>

#include "framework/platform/urlscheme/PlatformMessageReceiverBase.h"

namespace Wamelo {

class PlatformMessageManager : public Pallex::PlatformMessageReceiverBase {
public:
    void OnWake() override;
    void OnUrlSchemeReceived(const Pallex::Uri& uri) override;

    // The query with the values of "code" and "state" replaced: an authorization code and
    // its state must not reach the log.
    static std::string RedactedQuery(const std::string& query);
};

}  // namespace Wamelo
