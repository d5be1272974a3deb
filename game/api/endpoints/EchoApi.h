// The game server's echo: a message sent and read back, by query or as a body.
#pragma once

#include <optional>
#include <string>

#include "game/api/endpoints/ApiDeclaration.h"
#include "game/api/endpoints/ApiRecords.h"

#define WAMELO_ECHO_API_RECORD_OPERATIONS(OP) \
    OP(RECORD, PostEchoPost, "POST", "/echo/post", PostEchoPostRequest, GetEchoGet200Response, false)

namespace Wamelo::OpenApi::Api {

class IEchoApiSync : public virtual Client::IApiAccessor {
public:
    virtual std::shared_ptr<Model::GetEchoGet200Response> GetEchoGet(std::optional<std::string> message = std::nullopt,
                                                                     std::optional<int> status = std::nullopt) = 0;
    virtual Client::ApiResponse<Model::GetEchoGet200Response> GetEchoGetWithHttpInfo(
        std::optional<std::string> message = std::nullopt, std::optional<int> status = std::nullopt) = 0;
    WAMELO_ECHO_API_RECORD_OPERATIONS(WAMELO_API_SYNC)
};

class IEchoApiAsync : public virtual Client::IApiAccessor {
public:
    virtual host::Task<std::shared_ptr<Model::GetEchoGet200Response>> GetEchoGetAsync(
        std::optional<std::string> message = std::nullopt, std::optional<int> status = std::nullopt,
        WAMELO_API_TOKEN) = 0;
    virtual host::Task<Client::ApiResponse<Model::GetEchoGet200Response>> GetEchoGetWithHttpInfoAsync(
        std::optional<std::string> message = std::nullopt, std::optional<int> status = std::nullopt,
        WAMELO_API_TOKEN) = 0;
    WAMELO_ECHO_API_RECORD_OPERATIONS(WAMELO_API_ASYNC)
};

class IEchoApi : public IEchoApiSync, public IEchoApiAsync {};

class EchoApi : public Client::ApiAccessorBase, public IEchoApi {
public:
    using Client::ApiAccessorBase::ApiAccessorBase;

    std::shared_ptr<Model::GetEchoGet200Response> GetEchoGet(std::optional<std::string> message = std::nullopt,
                                                             std::optional<int> status = std::nullopt) override {
        return GetEchoGetWithHttpInfo(std::move(message), status).Data();
    }
    Client::ApiResponse<Model::GetEchoGet200Response> GetEchoGetWithHttpInfo(
        std::optional<std::string> message = std::nullopt, std::optional<int> status = std::nullopt) override {
        return Invoke<Model::GetEchoGet200Response>(GetEchoGetOperation(), std::monostate{}, EchoQuery(message, status));
    }
    host::Task<std::shared_ptr<Model::GetEchoGet200Response>> GetEchoGetAsync(
        std::optional<std::string> message = std::nullopt, std::optional<int> status = std::nullopt,
        WAMELO_API_TOKEN) override {
        return DataOf(GetEchoGetWithHttpInfoAsync(std::move(message), status, std::move(cancellationToken)));
    }
    host::Task<Client::ApiResponse<Model::GetEchoGet200Response>> GetEchoGetWithHttpInfoAsync(
        std::optional<std::string> message = std::nullopt, std::optional<int> status = std::nullopt,
        WAMELO_API_TOKEN) override {
        return InvokeAsync<Model::GetEchoGet200Response>(GetEchoGetOperation(), std::monostate{}, EchoQuery(message, status),
                                                         std::move(cancellationToken));
    }
    WAMELO_ECHO_API_RECORD_OPERATIONS(WAMELO_API_IMPL)

private:
    static Client::OperationInfo GetEchoGetOperation() { return WAMELO_API_OPERATION(GetEchoGet, "GET", "/echo/get", false, true, false); }
    // "message" when given (an empty one too), then "status" when it has a value.
    static Client::HeaderMultimap EchoQuery(const std::optional<std::string>& message, std::optional<int> status) {
        Client::HeaderMultimap query;
        if (message) query.Add(Client::ClientUtils::ParameterToMultiMap("", "message", *message));
        if (status) query.Add(Client::ClientUtils::ParameterToMultiMap("", "status", *status));
        return query;
    }
};

}  // namespace Wamelo::OpenApi::Api
