// The transport of one API object: turns RequestOptions into an HTTP request, has the session
// sign it, sends it under the configured time limit, decodes a 2xx answer and wraps every
// answer in an ApiResponse. An HTTP error status is no failure here; the operation decides.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/api/client/ApiHooks.h"
#include "game/api/client/ApiResponse.h"
#include "game/api/client/Configuration.h"
#include "game/api/client/CustomJsonCodec.h"
#include "game/api/client/HttpClient.h"
#include "game/api/client/RequestOptions.h"
#include "host/tasks/CancellationToken.h"
#include "host/tasks/Task.h"

namespace Wamelo::OpenApi::Client {

// Decodes an answer into the ApiResponse<T> an operation asked for.
using ResponseDecoder =
    std::function<std::shared_ptr<IApiResponse>(const host::net::HttpResponse& response, const ReadableConfigurationPtr& configuration)>;

// The headers of an answer as one multimap: each name once (its values joined by ","), the
// response headers first and then the content headers, each in the order they arrived.
std::shared_ptr<HeaderMultimap> ResponseHeaders(const host::net::HttpResponse& response);

template <class T>
std::shared_ptr<IApiResponse> ToApiResponse(const host::net::HttpResponse& response, std::shared_ptr<T> data) {
    auto wrapped = std::make_shared<ApiResponse<T>>(response.StatusCode, ResponseHeaders(response), std::move(data),
                                                    response.Body);
    wrapped->SetErrorText(response.ReasonPhrase);
    wrapped->SetCookies(std::vector<Cookie>{});
    return wrapped;
}

// Decodes a 2xx answer with the codec; any other status comes back without data.
template <class T>
std::shared_ptr<IApiResponse> DecodeResponse(const host::net::HttpResponse& response,
                                             const ReadableConfigurationPtr& configuration) {
    std::shared_ptr<T> data;
    if (response.StatusCode >= 200 && response.StatusCode <= 299) {
        data = CustomJsonCodec(configuration).Deserialize<T>(response);
    }
    return ToApiResponse<T>(response, std::move(data));
}

template <class T>
ApiResponse<T> AsTyped(const std::shared_ptr<IApiResponse>& response) {
    auto typed = std::dynamic_pointer_cast<ApiResponse<T>>(response);
    if (!typed) throw Pallex::InvalidCastException("The response does not hold the requested type.");
    return *typed;
}

// Blocking verbs: each builds, signs, sends and decodes on the calling thread.
class ISynchronousClient {
public:
    virtual ~ISynchronousClient() = default;

    virtual std::shared_ptr<IApiResponse> Execute(const std::string& method, const std::string& path,
                                                  const RequestOptions& options, ReadableConfigurationPtr configuration,
                                                  const ResponseDecoder& decode) = 0;

    template <class T>
    ApiResponse<T> Get(const std::string& path, const RequestOptions& options, ReadableConfigurationPtr configuration) {
        return AsTyped<T>(Execute("GET", path, options, std::move(configuration), &DecodeResponse<T>));
    }
    template <class T>
    ApiResponse<T> Post(const std::string& path, const RequestOptions& options, ReadableConfigurationPtr configuration) {
        return AsTyped<T>(Execute("POST", path, options, std::move(configuration), &DecodeResponse<T>));
    }
    template <class T>
    ApiResponse<T> Put(const std::string& path, const RequestOptions& options, ReadableConfigurationPtr configuration) {
        return AsTyped<T>(Execute("PUT", path, options, std::move(configuration), &DecodeResponse<T>));
    }
    template <class T>
    ApiResponse<T> Delete(const std::string& path, const RequestOptions& options, ReadableConfigurationPtr configuration) {
        return AsTyped<T>(Execute("DELETE", path, options, std::move(configuration), &DecodeResponse<T>));
    }
    template <class T>
    ApiResponse<T> Head(const std::string& path, const RequestOptions& options, ReadableConfigurationPtr configuration) {
        return AsTyped<T>(Execute("HEAD", path, options, std::move(configuration), &DecodeResponse<T>));
    }
    template <class T>
    ApiResponse<T> Options(const std::string& path, const RequestOptions& options, ReadableConfigurationPtr configuration) {
        return AsTyped<T>(Execute("OPTIONS", path, options, std::move(configuration), &DecodeResponse<T>));
    }
    template <class T>
    ApiResponse<T> Patch(const std::string& path, const RequestOptions& options, ReadableConfigurationPtr configuration) {
        return AsTyped<T>(Execute("PATCH", path, options, std::move(configuration), &DecodeResponse<T>));
    }
};

// Asynchronous verbs: the request is built and signed on the caller's thread, then sent and
// decoded on a worker; the task continues on the main loop. Every failure ends the task.
class IAsynchronousClient {
public:
    virtual ~IAsynchronousClient() = default;

    virtual host::Task<std::shared_ptr<IApiResponse>> ExecuteAsync(std::string method, std::string path,
                                                                   RequestOptions options,
                                                                   ReadableConfigurationPtr configuration,
                                                                   ResponseDecoder decode,
                                                                   host::CancellationToken cancellationToken) = 0;

#define WAMELO_API_ASYNC_VERB(Verb, Method)                                                                         \
    template <class T>                                                                                              \
    host::Task<ApiResponse<T>> Verb(std::string path, RequestOptions options, ReadableConfigurationPtr configuration, \
                                    host::CancellationToken cancellationToken = host::CancellationToken::None()) {   \
        return Typed<T>(ExecuteAsync(Method, std::move(path), std::move(options), std::move(configuration),         \
                                     &DecodeResponse<T>, std::move(cancellationToken)));                            \
    }
    WAMELO_API_ASYNC_VERB(GetAsync, "GET")
    WAMELO_API_ASYNC_VERB(PostAsync, "POST")
    WAMELO_API_ASYNC_VERB(PutAsync, "PUT")
    WAMELO_API_ASYNC_VERB(DeleteAsync, "DELETE")
    WAMELO_API_ASYNC_VERB(HeadAsync, "HEAD")
    WAMELO_API_ASYNC_VERB(OptionsAsync, "OPTIONS")
    WAMELO_API_ASYNC_VERB(PatchAsync, "PATCH")
#undef WAMELO_API_ASYNC_VERB

private:
    template <class T>
    static host::Task<ApiResponse<T>> Typed(host::Task<std::shared_ptr<IApiResponse>> pending) {
        std::shared_ptr<IApiResponse> response = co_await std::move(pending);
        co_return AsTyped<T>(response);
    }
};

class ApiClient : public ISynchronousClient, public IAsynchronousClient {
public:
    // A request built, checked and signed on the caller's thread, ready to be sent.
    struct PreparedRequest {
        host::net::HttpRequest request;
        ReadableConfigurationPtr configuration;
    };

    ApiClient();
    explicit ApiClient(const std::optional<std::string>& basePath);
    ApiClient(std::shared_ptr<HttpClient> client, std::shared_ptr<HttpClientHandler> handler);
    ApiClient(std::shared_ptr<HttpClient> client, const std::optional<std::string>& basePath,
              std::shared_ptr<HttpClientHandler> handler);

    // Releases the HTTP client only when this object created it.
    void Dispose();

    const std::string& BaseUrl() const { return baseUrl_; }
    const std::shared_ptr<HttpClient>& Client() const { return httpClient_; }

    HttpRequestMessage NewRequest(const std::string& method, const std::string* path, const RequestOptions* options,
                                  const IReadableConfiguration* configuration) const;

    std::shared_ptr<IApiResponse> Execute(const std::string& method, const std::string& path,
                                          const RequestOptions& options, ReadableConfigurationPtr configuration,
                                          const ResponseDecoder& decode) override;

    host::Task<std::shared_ptr<IApiResponse>> ExecuteAsync(std::string method, std::string path, RequestOptions options,
                                                           ReadableConfigurationPtr configuration, ResponseDecoder decode,
                                                           host::CancellationToken cancellationToken) override;

    // The two halves of one execution: everything up to the send (caller's thread), then the send,
    // decoding and wrapping (any thread).
    PreparedRequest Prepare(const std::string& method, const std::string& path, const RequestOptions& options,
                            ReadableConfigurationPtr configuration);
    std::shared_ptr<IApiResponse> Complete(const PreparedRequest& prepared, const ResponseDecoder& decode,
                                           const host::net::CancelCheck& cancelled);
    static std::shared_ptr<IApiResponse> CompleteWith(HttpClient& client, const std::shared_ptr<HttpClientHandler>& handler,
                                                      const PreparedRequest& prepared, const ResponseDecoder& decode,
                                                      const host::net::CancelCheck& cancelled);

private:
    std::string baseUrl_;
    std::shared_ptr<HttpClientHandler> handler_;
    std::shared_ptr<HttpClient> httpClient_;
    bool disposeClient_ = false;
};

}  // namespace Wamelo::OpenApi::Client
