/*
 * Carries out one HTTP exchange in two halves. Prepare builds the message with NewRequest, puts
 * proxy, certificates and cookies on the handler, signs the message and validates the result.
 * CompleteWith sends it, decodes the answer and attaches the cookies. Execute runs both halves on
 * the calling thread, while ExecuteAsync hands the second to a worker that holds its own
 * references. The handler is shared state: without one, a call that needs a proxy, certificates or
 * cookies is refused.
 */
#include "game/api/client/ApiClient.h"

#include <openssl/rand.h>
#include <strings.h>

#include <algorithm>
#include <array>

#include "game/api/client/ClientUtils.h"

namespace Wamelo::OpenApi::Client {

namespace {

// Compares without regard to case. The sizes must match first, because strncasecmp over a.size()
// characters would also accept a longer b that merely starts with a.
bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

// Headers that describe a body rather than a request; they never go among the request headers.
bool IsContentHeader(const std::string& name) {
    static const std::array<const char*, 11> names = {
        "Allow", "Content-Disposition", "Content-Encoding", "Content-Language", "Content-Length", "Content-Location",
        "Content-MD5", "Content-Range", "Content-Type", "Expires", "Last-Modified"};
    // Since case is ignored, "content-length" is recognised as well as "Content-Length".
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return SameName(name, n); });
}

// Makes a random version 4 UUID in upper-case hex behind nine dashes, 45 characters in all, so
// that the boundary is very unlikely to occur inside a part.
std::string NewBoundary() {
    std::array<unsigned char, 16> bytes{};
    // RAND_bytes returns 1 only on success. Going on after a failure could leave the array at its
    // zeros and give a predictable boundary.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw Pallex::InvalidOperationException("No random bytes for the multipart boundary.");
    }
    // Sets the version nibble to 4 and the top two bits of byte 8 to binary 10, as a version 4
    // UUID requires: 0xAB becomes 0x4B here, and 0xFF becomes 0xBF on the next line.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    static const char* hex = "0123456789ABCDEF";
    std::string guid;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give the usual groups of 8, 4, 4, 4 and 12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) guid += '-';
        guid += hex[bytes[i] >> 4];
        guid += hex[bytes[i] & 0x0F];
    }
    return "---------" + guid;
}

// Form encoding writes a space as a plus sign, so each %20 in the escaped text is replaced:
// "a%20b" comes out as "a+b".
std::string FormEncode(const std::string& text) {
    std::string escaped = ClientUtils::EscapeDataString(text);
    std::string out;
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        if (escaped.compare(i, 3, "%20") == 0) {
            out += '+';
            // Together with the loop's own increment this skips the three characters of %20.
            i += 2;
        } else {
            out += escaped[i];
        }
    }
    return out;
}

// Writes the form fields first and the files after them, each part opened by two dashes and the
// boundary.
void WriteMultipart(const RequestOptions& options, HttpRequestMessage& message) {
    const std::string boundary = NewBoundary();
    std::string body;
    for (const auto& [name, value] : options.FormParameters) {
        body += "--" + boundary + "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Disposition: form-data; name=" +
                name + "\r\n\r\n" + value + "\r\n";
    }
    for (const auto& [name, files] : options.FileParameters) {
        // One name can carry several files; each becomes a part of its own under that same name.
        for (const FileParameter& file : *files) {
            body += "--" + boundary + "\r\nContent-Type: " + file.ContentType +
                    "\r\nContent-Disposition: form-data; name=" + name + "; filename=" + file.Name + "\r\n\r\n" +
                    file.Content + "\r\n";
        }
    }
    // The two trailing dashes mark the end of the body. Without fields or files, this line is the
    // whole body.
    body += "--" + boundary + "--\r\n";
    message.Content = std::move(body);
    // Names the boundary without the two leading dashes that the delimiter lines add. It must be
    // the same string, or the receiver cannot split the body.
    message.ContentType = "multipart/form-data; boundary=\"" + boundary + "\"";
}

}  // namespace

std::shared_ptr<HeaderMultimap> ResponseHeaders(const host::net::HttpResponse& response) {
    auto headers = std::make_shared<HeaderMultimap>();
    // The first pass takes the response headers and the second the content headers, which gives
    // the promised order.
    for (const bool content : {false, true}) {
        std::vector<std::pair<std::string, std::string>> grouped;
        for (const auto& header : response.Headers) {
            if (IsContentHeader(header.Name) != content) continue;
            // A vector with a linear search keeps the order of arrival, which a sorted map would
            // lose. The first spelling of a name wins: "Vary: A" followed by "vary: B" becomes one
            // entry, Vary with "A,B".
            auto it = std::find_if(grouped.begin(), grouped.end(),
                                   [&](const auto& entry) { return SameName(entry.first, header.Name); });
            if (it == grouped.end()) {
                grouped.emplace_back(header.Name, header.Value);
            } else {
                it->second += "," + header.Value;
            }
        }
        for (const auto& [name, value] : grouped) headers->Add(name, value);
    }
    return headers;
}

// The global base path is read once, here. A later change to it does not reach this client, which
// keeps its own copy in baseUrl_.
ApiClient::ApiClient() : ApiClient(GlobalConfiguration::Instance()->BasePath()) {}

ApiClient::ApiClient(const std::optional<std::string>& basePath) {
    if (!basePath || basePath->empty()) throw Pallex::ArgumentException("basePath cannot be empty");
    // This client makes its own handler and keeps it, so proxy, certificates and cookies all work.
    // It also owns the HttpClient, hence the dispose flag.
    handler_ = std::make_shared<HttpClientHandler>();
    httpClient_ = std::make_shared<HttpClient>(handler_);
    baseUrl_ = *basePath;
    disposeClient_ = true;
}

ApiClient::ApiClient(std::shared_ptr<HttpClient> client, std::shared_ptr<HttpClientHandler> handler)
    : ApiClient(std::move(client), GlobalConfiguration::Instance()->BasePath(), std::move(handler)) {}

ApiClient::ApiClient(std::shared_ptr<HttpClient> client, const std::optional<std::string>& basePath,
                     std::shared_ptr<HttpClientHandler> handler) {
    if (!client) throw Pallex::ArgumentNullException("client cannot be null");
    if (!basePath || basePath->empty()) throw Pallex::ArgumentException("basePath cannot be empty");
    httpClient_ = std::move(client);
    baseUrl_ = *basePath;
    // May be null, in which case Prepare throws as soon as a call needs the handler.
    // disposeClient_ keeps its default of false, as the HttpClient belongs to the caller.
    handler_ = std::move(handler);
}

void ApiClient::Dispose() {
    if (disposeClient_ && httpClient_) httpClient_->Dispose();
}

// Builds the message without touching the handler or signing. Prepare passes addresses of its own
// arguments, so the checks for null path and options matter only to callers that use this method
// directly.
HttpRequestMessage ApiClient::NewRequest(const std::string& method, const std::string* path,
                                         const RequestOptions* options,
                                         const IReadableConfiguration* configuration) const {
    if (path == nullptr) throw Pallex::ArgumentNullException("path");
    if (options == nullptr) throw Pallex::ArgumentNullException("options");
    if (configuration == nullptr) throw Pallex::ArgumentNullException("configuration");

    WebRequestPathBuilder builder(baseUrl_, *path);
    builder.AddPathParameters(options->PathParameters);
    builder.AddQueryParameters(options->QueryParameters);

    HttpRequestMessage message;
    message.Method = method;
    message.RequestUri = builder.GetFullUri();

    if (configuration->UserAgent()) message.AddHeader("User-Agent", *configuration->UserAgent());
    if (configuration->DefaultHeaders()) {
        for (const auto& [name, value] : configuration->DefaultHeaders()->Snapshot()) {
            if (IsContentHeader(name)) {
                throw Pallex::InvalidOperationException("Misused header name, '" + name +
                                                        "'. Make sure request headers are used with request messages "
                                                        "and content headers with content objects.");
            }
            // Tries each default header alone in a throwaway request, so a malformed one is
            // reported as a FormatException that says the default header is at fault. The loopback
            // URL only fills the probe.
            host::net::HttpRequest probe;
            probe.Url = "http://127.0.0.1/";
            probe.Headers = {{name, value}};
            try {
                host::net::HttpTransport::Validate(probe);
            } catch (const host::net::HttpRequestException& e) {
                throw Pallex::FormatException(std::string("The default header is malformed: ") + e.what());
            }
            message.AddHeader(name, value);
        }
    }
    for (const auto& [name, values] : options->HeaderParameters) {
        // Content headers among the operation's own headers are skipped here, whereas among the
        // defaults they throw. Content-Type is read again below to choose the body.
        if (IsContentHeader(name)) continue;
        for (const std::string& value : *values) message.AddHeader(name, value);
    }

    std::optional<std::string> contentType;
    // Only the first Content-Type value counts. Without one, contentType stays empty and matches
    // neither form type.
    if (HeaderMultimap::ListPtr list; options->HeaderParameters.TryGetValue("Content-Type", list) && !list->empty()) {
        contentType = list->front();
    }

    // The match is exact, so a value with parameters after the type does not select this branch.
    // Both form branches come before Data and build the body from the form parameters.
    if (contentType == "multipart/form-data") {
        WriteMultipart(*options, message);
    } else if (contentType == "application/x-www-form-urlencoded") {
        std::string body;
        for (const auto& [name, value] : options->FormParameters) {
            // The body is empty only before the first pair, so the separator goes between pairs:
            // a=1 and b="x y" give "a=1&b=x+y".
            body += (body.empty() ? "" : "&") + FormEncode(name) + "=" + FormEncode(value);
        }
        message.Content = std::move(body);
        message.ContentType = "application/x-www-form-urlencoded";
    } else if (const auto* file = std::get_if<FileParameter>(&options->Data)) {
        message.Content = file->Content;
        message.ContentType = contentType.value_or("application/octet-stream");
    } else if (const auto* json = std::get_if<JsonBody>(&options->Data)) {
        // The record is serialized here, before signing. An empty Write function stands for JSON
        // null, since calling it would throw. When Data holds neither a file nor JSON, the message
        // gets no content.
        message.Content = json->Write ? json->Write() : std::string("null");
        message.ContentType = "application/json; charset=utf-8";
    }
    return message;
}

ApiClient::PreparedRequest ApiClient::Prepare(const std::string& method, const std::string& path,
                                              const RequestOptions& options, ReadableConfigurationPtr configuration) {
    if (!configuration) configuration = GlobalConfiguration::Instance();
    // Comes before the handler is changed, so a request that cannot be built leaves the handler
    // alone. The cookie step below also needs the finished URI.
    HttpRequestMessage message = NewRequest(method, &path, &options, configuration.get());

    if (configuration->Proxy()) {
        // Throws rather than sending the request without the configured proxy.
        if (!handler_) {
            throw Pallex::InvalidOperationException(
                "Configuration `Proxy` not supported when the client is explicitly created without an HttpClientHandler, "
                "use the proper constructor.");
        }
        handler_->Proxy = configuration->Proxy();
    }
    if (configuration->ClientCertificates()) {
        if (!handler_) {
            throw Pallex::InvalidOperationException(
                "Configuration `ClientCertificates` not supported when the client is explicitly created without an "
                "HttpClientHandler, use the proper constructor.");
        }
        for (const auto& certificate : *configuration->ClientCertificates()) {
            handler_->ClientCertificates.push_back(certificate);
        }
    }
    if (!options.Cookies.empty()) {
        if (!handler_) {
            throw Pallex::InvalidOperationException(
                "Request property `CookieContainer` not supported when the client is explicitly created without an "
                "HttpClientHandler, use the proper constructor.");
        }
        for (const Cookie& cookie : options.Cookies) {
            Cookie stored = cookie;
            // A cookie without a domain gets the host of this request. If "host:8443/a" follows
            // the scheme, the search stops at the colon and leaves "host". With no delimiter
            // found, hostEnd is npos and substr takes the rest.
            if (stored.Domain.empty()) {
                const auto start = message.RequestUri.find("://");
                const auto hostStart = start == std::string::npos ? 0 : start + 3;
                const auto hostEnd = message.RequestUri.find_first_of(":/?#", hostStart);
                stored.Domain = message.RequestUri.substr(hostStart, hostEnd - hostStart);
            }
            handler_->Cookies.Add(stored);
        }
    }

    // Signing has to wait until method, URI, headers and body are set, and has to come before they
    // are moved out of the message below.
    ApiHooks::Sign(message);

    PreparedRequest prepared;
    prepared.request.Method = message.Method;
    prepared.request.Url = message.RequestUri;
    prepared.request.Headers = std::move(message.Headers);
    prepared.request.Body = std::move(message.Content);
    prepared.request.ContentType = std::move(message.ContentType);
    // The value is in milliseconds. Zero or less leaves the request's default time limit in place.
    if (configuration->Timeout() > 0) prepared.request.Timeout = std::chrono::milliseconds(configuration->Timeout());
    // Runs after signing, so it sees the request in its final form, and a malformed one fails
    // before any send begins.
    host::net::HttpTransport::Validate(prepared.request);
    // Moved last, because the timeout above is still read through this pointer.
    prepared.configuration = std::move(configuration);
    return prepared;
}

std::shared_ptr<IApiResponse> ApiClient::Complete(const PreparedRequest& prepared, const ResponseDecoder& decode,
                                                  const host::net::CancelCheck& cancelled) {
    // Falls back to the client's own handler when none was passed in, so that cookies can still be
    // read.
    return CompleteWith(*httpClient_, handler_ ? handler_ : httpClient_->Handler(), prepared, decode, cancelled);
}

// Static, so a worker can run it without the ApiClient. The decoder must return a response, as its
// result is used without a null check. An error status still comes back as a result, while a
// failed send throws.
std::shared_ptr<IApiResponse> ApiClient::CompleteWith(HttpClient& client, const std::shared_ptr<HttpClientHandler>& handler,
                                                      const PreparedRequest& prepared, const ResponseDecoder& decode,
                                                      const host::net::CancelCheck& cancelled) {
    const host::net::HttpResponse response = client.Send(prepared.request, cancelled);
    std::shared_ptr<IApiResponse> result = decode(response, prepared.configuration);
    // Read after the send, so that cookies stored during it are included. Replaces the empty list
    // set by ToApiResponse.
    result->SetCookies(handler ? handler->Cookies.GetCookies(prepared.request.Url) : std::vector<Cookie>{});
    return result;
}

host::Task<std::shared_ptr<IApiResponse>> ApiClient::ExecuteAsync(std::string method, std::string path,
                                                                  RequestOptions options,
                                                                  ReadableConfigurationPtr configuration,
                                                                  ResponseDecoder decode,
                                                                  host::CancellationToken cancellationToken) {
    // Built and signed here, on the caller's thread; nothing below touches this object again.
    PreparedRequest prepared = Prepare(method, path, options, std::move(configuration));
    // These copies keep the client and its handler alive until the worker is done, even if the
    // ApiClient is destroyed in the meantime.
    std::shared_ptr<HttpClient> client = httpClient_;
    std::shared_ptr<HttpClientHandler> handler = handler_ ? handler_ : httpClient_->Handler();
    auto send = [prepared = std::move(prepared), decode = std::move(decode), client, handler,
                 token = std::move(cancellationToken)]() {
        // Holding the token by reference is enough, because it lives in the enclosing lambda,
        // which outlasts this call.
        return CompleteWith(*client, handler, prepared, decode, [&token] { return token.IsCancellationRequested(); });
    };
    auto sent = host::RunOnWorker(std::move(send));
    co_return co_await std::move(sent);
}

std::shared_ptr<IApiResponse> ApiClient::Execute(const std::string& method, const std::string& path,
                                                 const RequestOptions& options, ReadableConfigurationPtr configuration,
                                                 const ResponseDecoder& decode) {
    // Runs both halves in turn on the calling thread. The cancel check is empty because this call
    // takes no token.
    return Complete(Prepare(method, path, options, std::move(configuration)), decode, {});
}

}  // namespace Wamelo::OpenApi::Client
