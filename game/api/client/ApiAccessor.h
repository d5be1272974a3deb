// What every API class shares: its configuration (a private snapshot merged over the global
// one), its transports, its exception factory, and the one way an operation is carried out:
// request options with the operation's content and accepted types, query, body and API-key
// headers in their fixed order; then the transport; then the factory check.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "game/api/client/ApiClient.h"
#include "game/api/client/ApiException.h"
#include "game/api/client/ClientUtils.h"
#include "game/api/client/Configuration.h"
#include "game/api/client/CustomJsonCodec.h"
#include "game/api/client/JsonValue.h"
#include "game/api/client/RequestOptions.h"

namespace Wamelo::OpenApi::Client {

class IApiAccessor {
public:
    virtual ~IApiAccessor() = default;
    virtual const ReadableConfigurationPtr& Configuration() const = 0;
    virtual void SetConfiguration(ReadableConfigurationPtr configuration) = 0;
    virtual std::string GetBasePath() const = 0;
    virtual const Client::ExceptionFactory& ExceptionFactory() const = 0;
    virtual void SetExceptionFactory(Client::ExceptionFactory factory) = 0;
};

// The fixed facts of one operation.
struct OperationInfo {
    const char* Name;    // also the name handed to the exception factory
    const char* Method;  // "GET" or "POST"
    const char* Path;
    bool SendsRecord;    // content type application/json
    bool HasResponse;    // accepts application/json; false for an operation without a response record
    bool Authorized;     // sends X-Zell-Authorization
};

// The body of a request: the record as compact JSON, or no body for none.
template <class T>
RequestData RecordBody(std::shared_ptr<const T> record) {
    if (!record) return std::monostate{};
    return JsonBody{[record] { return CustomJsonCodec::Serialize(record.get()); }};
}

// Request options of one call (steps before the transport). The query is merged in as given.
RequestOptions BuildOperationOptions(const OperationInfo& operation, const IReadableConfiguration& configuration,
                                     RequestData data, const HeaderMultimap& query = {});

// Raises what the factory makes of the response, if anything.
void CheckResponse(const Client::ExceptionFactory& factory, const std::string& operation, const IApiResponse& response);

class ApiAccessorBase : public virtual IApiAccessor {
public:
    const ReadableConfigurationPtr& Configuration() const override { return configuration_; }
    void SetConfiguration(ReadableConfigurationPtr configuration) override { configuration_ = std::move(configuration); }
    std::string GetBasePath() const override { return configuration_->BasePath().value_or(""); }
    const Client::ExceptionFactory& ExceptionFactory() const override { return exceptionFactory_; }
    void SetExceptionFactory(Client::ExceptionFactory factory) override { exceptionFactory_ = std::move(factory); }

    const std::shared_ptr<Client::ApiClient>& ApiClient() const { return apiClient_; }
    void SetApiClient(std::shared_ptr<Client::ApiClient> client) { apiClient_ = std::move(client); }
    const std::shared_ptr<ISynchronousClient>& Client() const { return client_; }
    void SetClient(std::shared_ptr<ISynchronousClient> client) { client_ = std::move(client); }
    const std::shared_ptr<IAsynchronousClient>& AsynchronousClient() const { return asyncClient_; }
    void SetAsynchronousClient(std::shared_ptr<IAsynchronousClient> client) { asyncClient_ = std::move(client); }

    // Releases the transport this object made; nothing after the client-interface constructor.
    virtual void Dispose() {
        if (apiClient_) apiClient_->Dispose();
    }

    ApiAccessorBase();
    explicit ApiAccessorBase(const std::optional<std::string>& basePath);
    explicit ApiAccessorBase(std::shared_ptr<Client::Configuration> configuration);
    ApiAccessorBase(std::shared_ptr<HttpClient> client, std::shared_ptr<HttpClientHandler> handler);
    ApiAccessorBase(std::shared_ptr<HttpClient> client, const std::optional<std::string>& basePath,
                    std::shared_ptr<HttpClientHandler> handler);
    ApiAccessorBase(std::shared_ptr<HttpClient> client, std::shared_ptr<Client::Configuration> configuration,
                    std::shared_ptr<HttpClientHandler> handler);
    ApiAccessorBase(std::shared_ptr<ISynchronousClient> client, std::shared_ptr<IAsynchronousClient> asyncClient,
                    ReadableConfigurationPtr configuration);

protected:
    template <class TResponse>
    ApiResponse<TResponse> Invoke(const OperationInfo& operation, RequestData data, const HeaderMultimap& query = {}) {
        RequestOptions options = BuildOperationOptions(operation, *configuration_, std::move(data), query);
        const std::shared_ptr<IApiResponse> response =
            client_->Execute(operation.Method, operation.Path, options, configuration_, &DecodeResponse<TResponse>);
        CheckResponse(exceptionFactory_, operation.Name, *response);
        return AsTyped<TResponse>(response);
    }

    template <class TResponse>
    host::Task<ApiResponse<TResponse>> InvokeAsync(const OperationInfo& operation, RequestData data, HeaderMultimap query,
                                                   host::CancellationToken cancellationToken) {
        return RunAsync<TResponse>(asyncClient_, configuration_, exceptionFactory_, operation, std::move(data),
                                   std::move(query), std::move(cancellationToken));
    }

    template <class TResponse>
    static host::Task<std::shared_ptr<TResponse>> DataOf(host::Task<ApiResponse<TResponse>> pending) {
        ApiResponse<TResponse> response = co_await std::move(pending);
        co_return response.Data();
    }

    static host::Task<void> Dropped(host::Task<ApiResponse<JsonValue>> pending) {
        ApiResponse<JsonValue> response = co_await std::move(pending);
        (void)response;
    }

private:
    // Holds its own references, so the task runs on when the API object is gone.
    template <class TResponse>
    static host::Task<ApiResponse<TResponse>> RunAsync(std::shared_ptr<IAsynchronousClient> client,
                                                       ReadableConfigurationPtr configuration,
                                                       Client::ExceptionFactory factory, OperationInfo operation,
                                                       RequestData data, HeaderMultimap query,
                                                       host::CancellationToken cancellationToken) {
        RequestOptions options = BuildOperationOptions(operation, *configuration, std::move(data), query);
        auto pending = client->ExecuteAsync(operation.Method, operation.Path, std::move(options), configuration,
                                            &DecodeResponse<TResponse>, std::move(cancellationToken));
        std::shared_ptr<IApiResponse> response = co_await std::move(pending);
        CheckResponse(factory, operation.Name, *response);
        co_return AsTyped<TResponse>(response);
    }

    void UseOwnTransport(std::shared_ptr<Client::ApiClient> client);

    Client::ExceptionFactory exceptionFactory_;
    std::shared_ptr<Client::ApiClient> apiClient_;
    std::shared_ptr<IAsynchronousClient> asyncClient_;
    std::shared_ptr<ISynchronousClient> client_;
    ReadableConfigurationPtr configuration_;
};

}  // namespace Wamelo::OpenApi::Client
