// The start-up bootstrap: the server choice, the metadata with the master data it names and
// the asset catalog, run once until it is marked undone (after a long pause or a language
// change). Main thread.
#pragma once

#include <optional>
#include <string>

#include "framework/platform/web/IWebView.h"
#include "game/session/APIServer.h"
#include "host/tasks/Task.h"

namespace Pallex {
class ILogger;
}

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

    // Selects ServerId, reads the metadata (installing its master data) and starts the asset
    // catalog; done at once when already initialised. A metadata server error ends it
    // without marking it done (its dialog has sent the player to the title), and so does a
    // run after which no master data is installed at all. Fails with the failure of a step.
    static host::Task<void> InitServer();
    // Selects the server and reads the metadata: the asset catalog URL (empty when the server
    // names none), or none after a server error. A user-defined server keeps its address.
    static host::Task<std::optional<std::string>> InitializeServer(APIServer::WameloServerID serverid);
    // Starts the asset catalog at `url` on the loader's one instance.
    static host::Task<void> InitializeResource(std::string url);

    static Pallex::ILogger& Logger();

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
