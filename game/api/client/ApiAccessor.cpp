/*
 * Turns the fixed facts of an operation into request options, and gives each API object its
 * configuration, transports and exception factory. Most constructors first merge what they are
 * given with the global configuration and then build an ApiClient from the merged base path, so
 * the configuration must be set before the transport. The constructor that takes client interfaces
 * skips both steps. When an operation runs, the options built here go to the transport, and the
 * answer then passes through CheckResponse.
 */
#include "game/api/client/ApiAccessor.h"

namespace Wamelo::OpenApi::Client {

namespace {

// The API-key headers, in the order every operation adds them.
constexpr const char* kApiKeyHeaders[] = {"X-Zell-Identifier", "X-Zell-Version", "X-Zell-Authorization",
                                          "X-Zell-Signature", "X-Zell-Timestamp", "X-Zell-Platform"};

// Wraps a lone base path in a configuration of its own, so that it goes through the same merge as
// a full configuration.
ReadableConfigurationPtr MergedOverGlobal(const std::optional<std::string>& basePath) {
    auto own = std::make_shared<Client::Configuration>();
    own->SetBasePath(basePath);
    return Client::Configuration::MergeConfigurations(GlobalConfiguration::Instance(), own);
}

}  // namespace

// Takes the data by value and moves it into the options, so a body writer is handed on and not run
// here.
RequestOptions BuildOperationOptions(const OperationInfo& operation, const IReadableConfiguration& configuration,
                                     RequestData data, const HeaderMultimap& query) {
    RequestOptions options;
    const std::vector<std::string> json = {"application/json"};
    // An empty list stands for an operation that sends no record. The header is added only if the
    // selection returns a type.
    if (const auto type = ClientUtils::SelectHeaderContentType(operation.SendsRecord ? json : std::vector<std::string>{})) {
        options.HeaderParameters.Add("Content-Type", *type);
    }
    if (const auto accept = ClientUtils::SelectHeaderAccept(operation.HasResponse ? json : std::vector<std::string>{})) {
        options.HeaderParameters.Add("Accept", *accept);
    }
    for (const auto& [name, values] : query) options.QueryParameters.Add(name, *values);
    options.Data = std::move(data);
    for (const char* name : kApiKeyHeaders) {
        // The string_view makes this a comparison of characters; comparing two const char pointers
        // would compare addresses.
        if (!operation.Authorized && std::string_view(name) == "X-Zell-Authorization") continue;
        // Looked up on every call, not cached. A missing or empty key leaves its header out
        // instead of sending it blank.
        const std::optional<std::string> value = configuration.GetApiKeyWithPrefix(name);
        if (value && !value->empty()) options.HeaderParameters.Add(name, *value);
    }
    return options;
}

// An empty factory switches the check off, and a null exception_ptr means the response is
// accepted. Rethrowing through the pointer keeps the concrete exception type for the caller's
// catch clauses.
void CheckResponse(const Client::ExceptionFactory& factory, const std::string& operation, const IApiResponse& response) {
    if (!factory) return;
    if (const std::exception_ptr error = factory(operation, response)) std::rethrow_exception(error);
}

ApiAccessorBase::ApiAccessorBase() : ApiAccessorBase(std::optional<std::string>()) {}

ApiAccessorBase::ApiAccessorBase(const std::optional<std::string>& basePath) {
    configuration_ = MergedOverGlobal(basePath);
    UseOwnTransport(std::make_shared<Client::ApiClient>(configuration_->BasePath()));
}

ApiAccessorBase::ApiAccessorBase(std::shared_ptr<Client::Configuration> configuration) {
    if (!configuration) throw Pallex::ArgumentNullException("configuration");
    configuration_ = Client::Configuration::MergeConfigurations(GlobalConfiguration::Instance(), std::move(configuration));
    UseOwnTransport(std::make_shared<Client::ApiClient>(configuration_->BasePath()));
}

// The handler may be null, but the ApiClient then refuses a proxy, client certificates or cookies
// when a request is prepared.
ApiAccessorBase::ApiAccessorBase(std::shared_ptr<HttpClient> client, std::shared_ptr<HttpClientHandler> handler)
    : ApiAccessorBase(std::move(client), std::optional<std::string>(), std::move(handler)) {}

ApiAccessorBase::ApiAccessorBase(std::shared_ptr<HttpClient> client, const std::optional<std::string>& basePath,
                                 std::shared_ptr<HttpClientHandler> handler) {
    if (!client) throw Pallex::ArgumentNullException("client");
    configuration_ = MergedOverGlobal(basePath);
    // An ApiClient made from a given HttpClient does not dispose it, so the caller still has to.
    UseOwnTransport(std::make_shared<Client::ApiClient>(std::move(client), configuration_->BasePath(), std::move(handler)));
}

ApiAccessorBase::ApiAccessorBase(std::shared_ptr<HttpClient> client, std::shared_ptr<Client::Configuration> configuration,
                                 std::shared_ptr<HttpClientHandler> handler) {
    // Checked before the client, so when both are null the exception names the configuration.
    if (!configuration) throw Pallex::ArgumentNullException("configuration");
    if (!client) throw Pallex::ArgumentNullException("client");
    configuration_ = Client::Configuration::MergeConfigurations(GlobalConfiguration::Instance(), std::move(configuration));
    UseOwnTransport(std::make_shared<Client::ApiClient>(std::move(client), configuration_->BasePath(), std::move(handler)));
}

ApiAccessorBase::ApiAccessorBase(std::shared_ptr<ISynchronousClient> client,
                                 std::shared_ptr<IAsynchronousClient> asyncClient,
                                 ReadableConfigurationPtr configuration) {
    if (!client) throw Pallex::ArgumentNullException("client");
    if (!asyncClient) throw Pallex::ArgumentNullException("asyncClient");
    if (!configuration) throw Pallex::ArgumentNullException("configuration");
    // The configuration is kept exactly as passed, and apiClient_ stays null because no transport
    // is created here.
    client_ = std::move(client);
    asyncClient_ = std::move(asyncClient);
    configuration_ = std::move(configuration);
    exceptionFactory_ = Client::Configuration::DefaultExceptionFactory;
}

// Puts one ApiClient behind all three members, so blocking and asynchronous calls share its
// handler and cookies. Replacing client_ or asyncClient_ later does not change apiClient_, which
// is the one Dispose releases.
void ApiAccessorBase::UseOwnTransport(std::shared_ptr<Client::ApiClient> client) {
    apiClient_ = client;
    client_ = client;
    asyncClient_ = client;
    exceptionFactory_ = Client::Configuration::DefaultExceptionFactory;
}

}  // namespace Wamelo::OpenApi::Client
