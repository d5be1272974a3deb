// The HTTP client an ApiClient sends with, and the handler settings under it: proxy, client
// certificates and the cookie store. Both are thin: the sending is the host's transport.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "game/api/client/ApiResponse.h"
#include "host/net/HttpTransport.h"

namespace Wamelo::OpenApi::Client {

// Cookies kept across the requests of one handler, matched by host and path.
class CookieContainer {
public:
    void Add(const Cookie& cookie);
    std::vector<Cookie> GetCookies(const std::string& uri) const;
    // Keeps the cookies that a response sets ("Set-Cookie" header values) for the request's URI.
    void SetCookies(const std::string& uri, const std::string& setCookieHeader);

private:
    mutable std::mutex mutex_;
    std::vector<Cookie> cookies_;
};

class HttpClientHandler {
public:
    std::optional<host::net::HttpProxy> Proxy;
    std::vector<host::net::ClientCertificate> ClientCertificates;
    CookieContainer Cookies;
};

class HttpClient {
public:
    explicit HttpClient(std::shared_ptr<HttpClientHandler> handler = nullptr,
                        host::net::HttpTransport* transport = &host::net::HttpTransport::Shared());

    host::net::HttpResponse Send(host::net::HttpRequest request, const host::net::CancelCheck& cancelled);
    void Dispose() { disposed_ = true; }
    bool IsDisposed() const { return disposed_; }
    const std::shared_ptr<HttpClientHandler>& Handler() const { return handler_; }

private:
    std::shared_ptr<HttpClientHandler> handler_;
    host::net::HttpTransport* transport_;
    std::atomic<bool> disposed_{false};
};

}  // namespace Wamelo::OpenApi::Client
