// The game server's metadata: where the master data and the asset catalog are.
#pragma once

#include <optional>

#include "game/api/endpoints/ApiDeclaration.h"
#include "game/api/endpoints/ApiRecords.h"

namespace Wamelo::OpenApi::Api {

class IMetadataApiSync : public virtual Client::IApiAccessor {
public:
    virtual std::shared_ptr<Model::GetMetadata200Response> GetMetadata(std::optional<int> localeId = std::nullopt) = 0;
    virtual Client::ApiResponse<Model::GetMetadata200Response> GetMetadataWithHttpInfo(
        std::optional<int> localeId = std::nullopt) = 0;
};

class IMetadataApiAsync : public virtual Client::IApiAccessor {
public:
    virtual host::Task<std::shared_ptr<Model::GetMetadata200Response>> GetMetadataAsync(
        std::optional<int> localeId = std::nullopt, WAMELO_API_TOKEN) = 0;
    virtual host::Task<Client::ApiResponse<Model::GetMetadata200Response>> GetMetadataWithHttpInfoAsync(
        std::optional<int> localeId = std::nullopt, WAMELO_API_TOKEN) = 0;
};

class IMetadataApi : public IMetadataApiSync, public IMetadataApiAsync {};

class MetadataApi : public Client::ApiAccessorBase, public IMetadataApi {
public:
    using Client::ApiAccessorBase::ApiAccessorBase;

    std::shared_ptr<Model::GetMetadata200Response> GetMetadata(std::optional<int> localeId = std::nullopt) override {
        return GetMetadataWithHttpInfo(localeId).Data();
    }
    Client::ApiResponse<Model::GetMetadata200Response> GetMetadataWithHttpInfo(
        std::optional<int> localeId = std::nullopt) override {
        return Invoke<Model::GetMetadata200Response>(GetMetadataOperation(), std::monostate{}, MetadataQuery(localeId));
    }
    host::Task<std::shared_ptr<Model::GetMetadata200Response>> GetMetadataAsync(std::optional<int> localeId = std::nullopt,
                                                                              WAMELO_API_TOKEN) override {
        return DataOf(GetMetadataWithHttpInfoAsync(localeId, std::move(cancellationToken)));
    }
    host::Task<Client::ApiResponse<Model::GetMetadata200Response>> GetMetadataWithHttpInfoAsync(
        std::optional<int> localeId = std::nullopt, WAMELO_API_TOKEN) override {
        return InvokeAsync<Model::GetMetadata200Response>(GetMetadataOperation(), std::monostate{}, MetadataQuery(localeId),
                                                          std::move(cancellationToken));
    }

private:
    // The path ends with its slash: the resource has no second word.
    static Client::OperationInfo GetMetadataOperation() {
        return WAMELO_API_OPERATION(GetMetadata, "GET", "/metadata/", false, true, false);
    }
    static Client::HeaderMultimap MetadataQuery(std::optional<int> localeId) {
        Client::HeaderMultimap query;
        if (localeId) query.Add(Client::ClientUtils::ParameterToMultiMap("", "locale_id", *localeId));
        return query;
    }
};

}  // namespace Wamelo::OpenApi::Api
