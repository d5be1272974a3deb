#include "game/session/ServerSetting.h"

#include <utility>

#include "framework/core/Logger.h"
#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/masterdata/WameloMasterData.h"

namespace Wamelo {

Pallex::ILogger& ServerSetting::Logger() { return Pallex::Logger::Get("ServerSetting"); }

host::Task<void> ServerSetting::InitServer() {
    if (isInitialize_) {
        Logger().Debug("InitServer: already initialized.  ServerId=" + APIServer::ServerIDName(serverId_));
        co_return;
    }
    Logger().Debug("InitializeServer : " + APIServer::ServerIDName(serverId_));
    auto server = InitializeServer(serverId_);
    const std::optional<std::string> url = co_await server;
    if (!url) co_return;
    Logger().Debug("InitializeResource : " + *url);
    auto resource = InitializeResource(*url);
    co_await resource;
    // The screens after the bootstrap read the catalogue; without any, the next start of the
    // title runs the bootstrap again.
    if (!WameloMasterData::MasterData()) {
        Logger().Warn("InitServer: no master data is installed; the bootstrap is not done.");
        co_return;
    }
    isInitialize_ = true;
}

host::Task<std::optional<std::string>> ServerSetting::InitializeServer(APIServer::WameloServerID serverid) {
    // Selecting the user-defined server again keeps the address it was given.
    const APIServer::String address = serverid == APIServer::WameloServerID::UserDefined
                                          ? APIServer::UserDefinedServerIP()
                                          : std::nullopt;
    APIServer::Init(serverid, address);
    auto metadata = APIServer::MetaData();
    const std::optional<APIServer::MetaDataUrls> urls = co_await metadata;
    if (!urls) co_return std::nullopt;
    co_return (*urls)[1].value_or("");
}

host::Task<void> ServerSetting::InitializeResource(std::string url) {
    host::Ref<ResourceLoader> loader = ResourceLoader::Instance();
    auto started = loader->InitAssetCatalog(std::move(url));
    co_await started;
}

}  // namespace Wamelo
