// The start-up bootstrap's state: whether it has completed and which server it selects.
#pragma once

#include "framework/platform/web/IWebView.h"
#include "game/session/APIServer.h"

namespace Wamelo {

class ServerSetting {
public:
    ServerSetting() = delete;

    // True once a bootstrap has completed; cleared so that the title's start runs it again.
    static bool IsInitialize() { return isInitialize_; }
    static void SetIsInitialize(bool value) { isInitialize_ = value; }

    // The headers of the in-app web pages, made anew on each call: the session token
    // ("unknown" before a login), the platform, the build identifier and the interface
    // language's number. The web view sends them only to the sites it allows.
    static Pallex::Web::HeaderMap GetWebviewHeaders();

    static APIServer::WameloServerID ServerId() { return serverId_; }
    static void SetServerId(APIServer::WameloServerID value) { serverId_ = value; }

    // Back to a fresh process: not initialised, no server.
    static void ResetForTests() {
        isInitialize_ = false;
        serverId_ = APIServer::WameloServerID::NoServer;
    }

private:
    static inline bool isInitialize_ = false;
    static inline APIServer::WameloServerID serverId_ = APIServer::WameloServerID::NoServer;
};

}  // namespace Wamelo
