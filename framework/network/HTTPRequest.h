// A request of the framework's HTTP client: target, method, what the body of the answer
// becomes, handlers, per-request settings (defaults from Config when it is made), headers,
// form parameters or a raw body, and attributes the caller attaches by key.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Memory.h"
#include "framework/core/QueryParameter.h"
#include "framework/network/HTTPEnums.h"
#include "framework/network/HTTPProgress.h"
#include "framework/network/HTTPResponse.h"
#include "framework/network/OrderedDictionary.h"
#include "framework/platform/Uri.h"

namespace Pallex::Network {

class HTTPRequest;

// Status and headers of a download as they arrive, on the transport's thread.
using ReceivedDelegate = std::function<void(HTTPStatus status, const ResponseHeaderMap& headers)>;
using ResponseDelegate = std::function<void(HTTPRequest& sender, std::shared_ptr<HTTPResponse> response)>;
using ErrorDelegate = std::function<void(HTTPRequest& sender, std::shared_ptr<HTTPResponse> response)>;
using ProgressDelegate = std::function<void(HTTPRequest& sender, const HTTPProgress& progress)>;

// Form parameters: several values per name, in the order added.
using BodyMap = OrderedDictionary<std::string, std::vector<std::string>>;

// Requests are held in a shared_ptr: Send hands the request itself to the service.
class HTTPRequest : public std::enable_shared_from_this<HTTPRequest> {
public:
    // The URL must be an absolute http or https URL; anything else is an ArgumentException.
    HTTPRequest(const std::string& url, HTTPMethod method, HTTPRequestType type);
    HTTPRequest(Pallex::Uri uri, HTTPMethod method, HTTPRequestType type);
    HTTPRequest(const std::string& url, HTTPRequestType type, HTTPMethod method);
    HTTPRequest(Pallex::Uri uri, HTTPRequestType type, HTTPMethod method);
    virtual ~HTTPRequest() = default;
    HTTPRequest(const HTTPRequest&) = delete;
    HTTPRequest& operator=(const HTTPRequest&) = delete;

    // OnBeforeSend, then the service queues the request (the service is made on first
    // use), then OnAfterSend. Main thread.
    void Send();
    // The worker running this request is told to stop; a queued request stays queued.
    void Cancel();

    // Hooks around sending; nothing here.
    virtual void OnBeforeSend() {}
    virtual void OnAfterSend() {}

    const Pallex::Uri& Uri() const noexcept { return uri_; }
    HTTPMethod Method() const noexcept { return method_; }
    HTTPRequestType Type() const noexcept { return type_; }

    ReceivedDelegate ReceivedHandler;
    ResponseDelegate ResponseHandler;
    ErrorDelegate ErrorHandler;
    ProgressDelegate ProgressHandler;
    // The worker waits for the transfer inside the frame.
    bool Sync = false;
    // The stub provider is asked first.
    bool Stub = false;
    // Its host and port go to the transport.
    std::optional<Pallex::Uri> Proxy;
    // Target of a Download request.
    std::optional<std::string> FileName;

    // Seconds for one attempt; a negative value takes Config::Timeout().
    float Timeout() const noexcept { return timeout_; }
    void SetTimeout(float value);
    // Further attempts after a failed one, at most Config::MaxRetryCount(); a negative
    // value takes Config::RetryCount().
    int RetryCount() const noexcept { return retryCount_; }
    void SetRetryCount(int value);
    // Seconds between two progress reports.
    float ProgressInterval() const noexcept { return progressInterval_; }
    void SetProgressInterval(float value) { progressInterval_ = value; }
    // A negative value takes Config::BundleVersion().
    int BundleVersion() const noexcept { return bundleVersion_; }
    void SetBundleVersion(int value);

    // Names and values are trimmed; a name or value holding CR, LF or NUL is refused with
    // ArgumentException. A header set again replaces the old value.
    void SetHeader(const std::string& name, const std::string& value);
    // The value of the trimmed name, the empty text when absent.
    std::string GetHeader(const std::string& name) const;
    // Removes exactly that name (not trimmed).
    void RemoveHeader(const std::string& name) { headers_.Remove(name); }
    HeaderMap GetAllHeaders() const { return headers_; }
    bool HeaderIsEmpty() const noexcept { return headers_.Empty(); }
    // {"keys":[...],"values":[...]} of the headers in their order; empty without headers.
    std::string GetHeadersJson() const;

    void AddBody(const std::string& name, const std::string& value);
    void AddBody(const std::string& name, const std::string& value, std::initializer_list<std::string> moreValues);
    // Every entry's value under its name; no map adds nothing.
    void AddBody(const HeaderMap* values);
    void AddBody(const HeaderMap& values) { AddBody(&values); }
    // The first value of the name, the empty text when absent.
    std::string GetBody(const std::string& name) const;
    std::vector<std::string> GetBodies(const std::string& name) const;
    BodyMap GetAllBodies() const { return body_; }
    // No form parameters (a raw body does not count).
    bool BodyIsEmpty() const noexcept { return body_.Empty(); }

    // Sent instead of the form parameters when present.
    void SetRawBody(const std::string& text) { rawBody_ = std::vector<std::uint8_t>(text.begin(), text.end()); }
    void SetRawBody(std::vector<std::uint8_t> bytes) { rawBody_ = std::move(bytes); }
    const std::optional<std::vector<std::uint8_t>>& GetRawBody() const noexcept { return rawBody_; }

    template <class T>
    T GetAttribute(const MemoryKey& key) {
        return attributes_.Get<T>(key);
    }
    template <class T>
    T GetAttribute(const MemoryKey& key, T defaultValue) {
        return attributes_.Get<T>(key, std::move(defaultValue));
    }
    template <class T>
    void SetAttribute(const MemoryKey& key, T value) {
        attributes_.Set<T>(key, std::move(value));
    }
    bool ContainsAttribute(const MemoryKey& key) { return attributes_.Contains(key); }
    void RemoveAttribute(const MemoryKey& key) { attributes_.Remove(key); }
    void RemoveAllAttributes() { attributes_.RemoveAll(); }

    // The URI's text without its query (the fragment stays).
    static std::string GetUrlRemovedQuery(const Pallex::Uri& uri);

protected:
    void SetUri(Pallex::Uri uri) { uri_ = std::move(uri); }

private:
    Pallex::Uri uri_;
    HTTPMethod method_;
    HTTPRequestType type_;
    float timeout_ = 0;
    int retryCount_ = 0;
    float progressInterval_ = 0;
    int bundleVersion_ = 0;
    HeaderMap headers_;
    BodyMap body_;
    Memory attributes_;
    std::optional<std::vector<std::uint8_t>> rawBody_;
};

// A GET whose query parameters are kept apart and put back onto the URI when it is sent.
class Get : public HTTPRequest {
public:
    explicit Get(const std::string& url, HTTPRequestType type = HTTPRequestType::Text);

    // The URI followed by "?" and the escaped parameters, when there are any.
    void OnBeforeSend() override;

    void AddParam(const std::string& name, const std::string& value) { parameters_.AddParam(name, value); }
    void AddParam(const std::string& name, const std::string& value, std::initializer_list<std::string> moreValues);
    void AddParam(const std::map<std::string, std::string>& values) { parameters_.AddParam(values); }
    void AddParam(const std::map<std::string, std::vector<std::string>>& values) { parameters_.AddParam(values); }
    std::string GetParam(const std::string& name) const { return parameters_.GetParam(name); }
    std::vector<std::string> GetParams(const std::string& name) const { return parameters_.GetParams(name); }
    QueryParameter::Dictionary GetAllParams() const { return parameters_.GetAllParams(); }
    bool ParamsIsEmpty() const { return parameters_.IsEmpty(); }

private:
    QueryParameter parameters_;
};

class Post : public HTTPRequest {
public:
    explicit Post(const std::string& url) : HTTPRequest(url, HTTPMethod::Post, HTTPRequestType::Text) {}
};

}  // namespace Pallex::Network
