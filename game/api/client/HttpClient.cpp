/*
 * Wraps a transport call with cookie handling. Send adds the handler's proxy, certificate and
 * matching cookies to the request, passes it to the transport, then stores the cookies the
 * response sets, so a later request can carry them. The container guards its list with a mutex,
 * while the helpers decide which hosts and paths a cookie applies to. Without a handler the
 * request goes out as given and no cookie is stored.
 */
#include "game/api/client/HttpClient.h"

#include <strings.h>

#include <algorithm>

#include "framework/core/Exceptions.h"

namespace Wamelo::OpenApi::Client {

namespace {

struct UriParts {
    std::string host;
    std::string path;
};

// Yields a lower-case host without port and a path without query: "Host:8443/a/b?c=1" gives "host"
// and "/a/b".
UriParts SplitUri(const std::string& uri) {
    UriParts parts;
    const auto scheme = uri.find("://");
    const auto hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    const auto pathStart = uri.find_first_of("/?#", hostStart);
    std::string authority = uri.substr(hostStart, pathStart == std::string::npos ? std::string::npos : pathStart - hostStart);
    const auto at = authority.rfind('@');
    // User info goes first because it may contain a colon: in "user:pw@host" the port cut below
    // would otherwise leave "user".
    if (at != std::string::npos) authority = authority.substr(at + 1);
    const auto colon = authority.rfind(':');
    // A bracketed IPv6 address has colons of its own, so it is not cut.
    if (colon != std::string::npos && authority.find(']') == std::string::npos) authority = authority.substr(0, colon);
    std::transform(authority.begin(), authority.end(), authority.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    parts.host = authority;
    if (pathStart != std::string::npos && uri[pathStart] == '/') {
        const auto pathEnd = uri.find_first_of("?#", pathStart);
        parts.path = uri.substr(pathStart, pathEnd == std::string::npos ? std::string::npos : pathEnd - pathStart);
    }
    // Lets a URI without a path match a cookie whose path is "/".
    if (parts.path.empty()) parts.path = "/";
    return parts;
}

// Expects host in lower case already, as SplitUri returns it. The dot test keeps matches on label
// borders: "game.test" matches "api.game.test" but not "mygame.test".
bool DomainMatches(const std::string& host, std::string domain) {
    if (!domain.empty() && domain.front() == '.') domain.erase(domain.begin());
    std::transform(domain.begin(), domain.end(), domain.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (host == domain) return true;
    return host.size() > domain.size() && host.compare(host.size() - domain.size(), domain.size(), domain) == 0 &&
           host[host.size() - domain.size() - 1] == '.';
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

// A cookie is identified by name, domain and path together. Erasing and appending under one lock
// means no reader sees the old and new cookie side by side, or neither.
void CookieContainer::Add(const Cookie& cookie) {
    std::lock_guard lock(mutex_);
    std::erase_if(cookies_, [&](const Cookie& c) {
        return c.Name == cookie.Name && c.Domain == cookie.Domain && c.Path == cookie.Path;
    });
    cookies_.push_back(cookie);
}

std::vector<Cookie> CookieContainer::GetCookies(const std::string& uri) const {
    const UriParts parts = SplitUri(uri);
    std::lock_guard lock(mutex_);
    std::vector<Cookie> matching;
    for (const Cookie& cookie : cookies_) {
        // With start position 0, rfind can match only at the beginning, which makes this a prefix
        // test.
        if (DomainMatches(parts.host, cookie.Domain) && parts.path.rfind(cookie.Path, 0) == 0) matching.push_back(cookie);
    }
    return matching;
}

// The first part is the cookie itself, the rest are attributes. "sid=a=b; Path=/v1" gives name
// "sid", value "a=b" and path "/v1", since only the first equals sign splits.
void CookieContainer::SetCookies(const std::string& uri, const std::string& setCookieHeader) {
    const UriParts parts = SplitUri(uri);
    Cookie cookie;
    cookie.Domain = parts.host;
    std::size_t start = 0;
    bool first = true;
    // Less-or-equal lets an empty header run one pass, where the missing name ends the method.
    // After the last part, start is size + 1 and the loop stops.
    while (start <= setCookieHeader.size()) {
        auto end = setCookieHeader.find(';', start);
        if (end == std::string::npos) end = setCookieHeader.size();
        const std::string part = Trim(setCookieHeader.substr(start, end - start));
        const auto equals = part.find('=');
        const std::string name = Trim(part.substr(0, equals));
        const std::string value = equals == std::string::npos ? "" : Trim(part.substr(equals + 1));
        if (first) {
            if (name.empty()) return;
            cookie.Name = name;
            cookie.Value = value;
            first = false;
        } else {
            std::string lower = name;
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            // Only the server's own host or a parent domain of it.
            if (lower == "domain" && !value.empty() && DomainMatches(parts.host, value)) cookie.Domain = value;
            if (lower == "path" && !value.empty() && value.front() == '/') cookie.Path = value;
        }
        start = end + 1;
    }
    Add(cookie);
}

// The handler may be null, but Send uses the transport unchecked, so that must not be.
HttpClient::HttpClient(std::shared_ptr<HttpClientHandler> handler, host::net::HttpTransport* transport)
    : handler_(std::move(handler)), transport_(transport) {}

// The request is taken by value, so the additions below do not reach the caller's object.
host::net::HttpResponse HttpClient::Send(host::net::HttpRequest request, const host::net::CancelCheck& cancelled) {
    if (disposed_) throw Pallex::ObjectDisposedException("HttpClient");
    if (handler_) {
        // A handler proxy replaces the request's own.
        if (handler_->Proxy) request.Proxy = handler_->Proxy;
        if (!handler_->ClientCertificates.empty()) request.Certificate = handler_->ClientCertificates.front();
        const std::vector<Cookie> cookies = handler_->Cookies.GetCookies(request.Url);
        if (!cookies.empty()) {
            std::string line;
            for (const Cookie& cookie : cookies) line += (line.empty() ? "" : "; ") + cookie.Name + "=" + cookie.Value;
            request.Headers.push_back({"Cookie", line});
        }
    }
    host::net::HttpResponse response = transport_->Send(request, cancelled);
    if (handler_) {
        for (const auto& header : response.Headers) {
            // The length test rules out longer names such as "Set-Cookie2", which strncasecmp
            // alone would accept.
            if (header.Name.size() == 10 && strncasecmp(header.Name.c_str(), "set-cookie", 10) == 0) {
                handler_->Cookies.SetCookies(request.Url, header.Value);
            }
        }
    }
    return response;
}

}  // namespace Wamelo::OpenApi::Client
