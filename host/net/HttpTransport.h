// The host's HTTP/1.1 client: one request in, one whole response out, over libcurl.
// It sends exactly the headers it is given (plus Host and, with a body, Content-Length),
// keeps connections alive across calls and refuses anything that could split a request.
// A response is held in memory whole, so its body and headers have size limits.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/core/Errors.h"

namespace host::net {

struct HttpHeader {
    std::string Name;
    std::string Value;

    bool operator==(const HttpHeader&) const = default;
};

struct HttpProxy {
    std::string Address;  // e.g. "http://proxy.example:3128"
    std::string Username;
    std::string Password;
};

struct ClientCertificate {
    std::string CertificateFile;  // PEM
    std::string KeyFile;          // PEM; empty when the certificate file holds the key
    std::string KeyPassword;
};

struct HttpRequest {
    std::string Method = "GET";
    std::string Url;
    // Sent in this order, with these exact names. A header with an empty value goes out empty.
    std::vector<HttpHeader> Headers;
    // No body at all when absent. A POST without a body still says Content-Length: 0.
    std::optional<std::string> Body;
    // Written after Headers when there is a body and the text is not empty.
    std::string ContentType;
    // Whole exchange: connect, upload, wait and download. Zero or less: no limit.
    std::chrono::milliseconds Timeout{0};
    std::optional<HttpProxy> Proxy;
    std::optional<ClientCertificate> Certificate;
    // Replaces the transport's body size limit for this request.
    std::optional<std::size_t> MaxResponseBodyBytes;
};

// Limits on what one response may bring; going over fails the request.
struct HttpTransportOptions {
    // Well above the largest document the game downloads (the master data, tens of MB).
    static constexpr std::size_t DefaultMaxResponseBodyBytes = std::size_t{256} << 20;
    static constexpr std::size_t DefaultMaxResponseHeaderCount = 256;
    static constexpr std::size_t DefaultMaxResponseHeaderBytes = std::size_t{256} << 10;

    std::size_t MaxResponseBodyBytes = DefaultMaxResponseBodyBytes;
    // Header fields of the final response, and bytes of every header line received
    // (status lines and informational answers included).
    std::size_t MaxResponseHeaderCount = DefaultMaxResponseHeaderCount;
    std::size_t MaxResponseHeaderBytes = DefaultMaxResponseHeaderBytes;

    // The defaults, with the body limit taken from the setting when it is given (a whole
    // number of bytes above zero). Throws host::SettingsError naming the setting otherwise.
    static constexpr const char* MaxResponseBodyBytesSetting = "WAMELO_HTTP_MAX_RESPONSE_BODY_BYTES";
    static HttpTransportOptions FromSettings();
};

struct HttpResponse {
    int StatusCode = 0;
    std::string ReasonPhrase;
    std::string Version;  // "1.1"
    // As received, in order, names exactly as the server wrote them; repeated names stay repeated.
    std::vector<HttpHeader> Headers;
    std::string Body;
};

// A request that could not be carried out: refused before sending, or a transport failure
// (no connection, name resolution, TLS, reset).
class HttpRequestException : public std::runtime_error {
public:
    explicit HttpRequestException(const std::string& message) : std::runtime_error(message) {}
};

// The response went over one of the transport's limits; nothing of it is kept.
class HttpResponseTooLargeException : public HttpRequestException {
public:
    using HttpRequestException::HttpRequestException;
};

// The request's own time limit ran out; a kind of cancellation, as the callers expect.
class HttpTimeoutException : public host::OperationCanceledException {
public:
    explicit HttpTimeoutException(std::chrono::milliseconds limit);
};

// A transfer watched as it goes: the head of the final answer as soon as it is in, the body
// handed on in pieces instead of kept, and byte counts that any thread may read.
struct HttpStream {
    // Status, reason, version and headers of the final answer (its Body empty), before its body.
    std::function<void(const HttpResponse& head)> OnHead;
    // When set, the body goes here piece by piece and the response's Body stays empty; the
    // body size limit still counts it.
    std::function<void(const char* data, std::size_t length)> OnBody;
    std::atomic<std::int64_t> BytesReceived{0};
    std::atomic<std::int64_t> BytesSent{0};
};

// Polled while a request is in flight; answering true abandons it with OperationCanceledException.
using CancelCheck = std::function<bool()>;

class HttpTransport {
public:
    explicit HttpTransport(HttpTransportOptions options = {});
    ~HttpTransport();
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    // The process-wide transport whose idle connections every caller shares, made with the
    // options of the settings (FromSettings).
    static HttpTransport& Shared();

    HttpTransportOptions Options() const;
    // Applies to requests sent from now on.
    void SetOptions(const HttpTransportOptions& options);

    // Blocks the calling thread until the whole response has arrived. Thread-safe.
    HttpResponse Send(const HttpRequest& request, const CancelCheck& cancelled = {});
    // The same, reporting through the stream while it runs. An error of a stream callback
    // ends the transfer and is raised here.
    HttpResponse Send(const HttpRequest& request, HttpStream& stream, const CancelCheck& cancelled = {});

    // Drops every kept-alive connection (tests, or after a network change).
    void CloseIdleConnections();

    // Checks the rules Send applies before anything goes on the wire; throws HttpRequestException.
    static void Validate(const HttpRequest& request);

private:
    HttpResponse SendCore(const HttpRequest& request, HttpStream* stream, const CancelCheck& cancelled);

    struct Session;
    struct Pool;
    class Lease;
    std::unique_ptr<Pool> pool_;
    mutable std::mutex optionsMutex_;
    HttpTransportOptions options_;
};

}  // namespace host::net
