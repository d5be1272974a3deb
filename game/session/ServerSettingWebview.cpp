#include "game/session/ServerSetting.h"

#include <string>

#include "game/foundation/language/LanguageManager.h"

namespace Wamelo {

Pallex::Web::HeaderMap ServerSetting::GetWebviewHeaders() {
    const APIServer::String& token = APIServer::SessionToken();
    Pallex::Web::HeaderMap headers;
    headers[APIServer::KEY_SESSION_TOKEN] = token && !token->empty() ? *token : "unknown";
    headers[APIServer::KEY_PLATFORM] = std::to_string(static_cast<std::int32_t>(APIServer::ApplicationPlatform));
    headers[APIServer::KEY_IDENTIFIER] = APIServer::X_Zell_Identifier.value_or("");
    headers[APIServer::KEY_LOCALE] = std::to_string(static_cast<std::int32_t>(LanguageManager::CurrentLocaleCode()));
    return headers;
}

}  // namespace Wamelo
