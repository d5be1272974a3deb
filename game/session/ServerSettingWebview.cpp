#include "game/session/ServerSetting.h"

#include <string>

#include "game/foundation/language/LanguageManager.h"

namespace Wamelo {

Pallex::Web::HeaderMap ServerSetting::GetWebviewHeaders() {
    const APIServer::String& token = APIServer::SessionToken();
    return {
        {APIServer::KEY_SESSION_TOKEN, token && !token->empty() ? *token : "unknown"},
        {APIServer::KEY_PLATFORM, std::to_string(static_cast<std::int32_t>(APIServer::ApplicationPlatform))},
        {APIServer::KEY_IDENTIFIER, APIServer::X_Zell_Identifier.value_or("")},
        {APIServer::KEY_LOCALE, std::to_string(static_cast<std::int32_t>(LanguageManager::CurrentLocaleCode()))},
    };
}

}  // namespace Wamelo
