/*
 * Turns incoming URL-scheme links into at most one action, handing the sign-in callback to the ID
 * service's authorization. Each link is first written to the debug log with its query passed
 * through the redaction helper, so ignored links leave a trace too. The class keeps no state
 * between links.
 */
#include "game/app/services/PlatformMessageManager.h"

#include <algorithm>
#include <cctype>

#include "framework/core/Logger.h"
#include "framework/platform/idservice/DrovikId.h"

namespace Wamelo {

namespace {

Pallex::ILogger& logger() { return Pallex::Logger::Get<PlatformMessageManager>(); }

bool IsSecretName(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name == "code" || name == "state";
}

}  // namespace

void PlatformMessageManager::OnWake() { logger().Debug("PlatformMessageManager"); }

std::string PlatformMessageManager::RedactedQuery(const std::string& query) {
    std::string out;
    size_t begin = 0;
    if (!query.empty() && query[0] == '?') {
        out = "?";
        begin = 1;
    }
    // Runs once more when begin equals the size, so a trailing '&' survives: "?code=abc&x=1&"
    // becomes "?code=***&x=1&".
    while (begin <= query.size()) {
        size_t end = query.find('&', begin);
        if (end == std::string::npos) end = query.size();
        const std::string pair = query.substr(begin, end - begin);
        const size_t equals = pair.find('=');
        // Only the first '=' splits a pair, so "code=a=b" becomes "code=***".
        if (equals != std::string::npos && IsSecretName(pair.substr(0, equals)))
            out += pair.substr(0, equals) + "=***";
        else
            out += pair;
        if (end == query.size()) break;
        out += '&';
        begin = end + 1;
    }
    return out;
}

void PlatformMessageManager::OnUrlSchemeReceived(const Pallex::Uri& uri) {
    logger().Debug("PlatformMessageManager.OnUrlSchemeReceived(" + RedactedQuery(uri.Query()) + ")");
    // Either the host or the path is enough to select the callback.
    if (uri.Host() == "drovik_id" || uri.AbsolutePath() == "/callback") Pallex::DrovikId::Authorization::HandleUriScheme(&uri);
}

}  // namespace Wamelo
