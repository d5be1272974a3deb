#include "framework/network/HTTPRequest.h"

#include "framework/core/Exceptions.h"
#include "framework/network/Config.h"
#include "framework/network/JsonCollectionSerializer.h"

namespace Pallex::Network {

namespace {

Pallex::Uri ParseUrl(const std::string& url) {
    try {
        return Pallex::Uri(url);
    } catch (const UriFormatException& e) {
        throw ArgumentException(std::string("The URL is not absolute: ") + e.what(), "url");
    }
}

// Only http and https are sent.
Pallex::Uri CheckedScheme(Pallex::Uri uri) {
    if (uri.Scheme() != "http" && uri.Scheme() != "https") {
        throw ArgumentException("Only http and https URLs can be requested, not \"" + uri.Scheme() + "\".", "uri");
    }
    return uri;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string Trim(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

bool HoldsLineBreakOrNul(const std::string& text) {
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

}  // namespace

HTTPRequest::HTTPRequest(const std::string& url, HTTPMethod method, HTTPRequestType type)
    : HTTPRequest(ParseUrl(url), method, type) {}

HTTPRequest::HTTPRequest(const std::string& url, HTTPRequestType type, HTTPMethod method)
    : HTTPRequest(ParseUrl(url), method, type) {}

HTTPRequest::HTTPRequest(Pallex::Uri uri, HTTPRequestType type, HTTPMethod method)
    : HTTPRequest(std::move(uri), method, type) {}

HTTPRequest::HTTPRequest(Pallex::Uri uri, HTTPMethod method, HTTPRequestType type)
    : uri_(CheckedScheme(std::move(uri))), method_(method), type_(type) {
    Sync = Config::SyncRequest();
    Stub = Config::StubRequest();
    SetTimeout(Config::Timeout());
    SetRetryCount(Config::RetryCount());
    SetProgressInterval(Config::ProgressInterval());
    SetBundleVersion(Config::BundleVersion());
}

void HTTPRequest::SetTimeout(float value) { timeout_ = value < 0 ? Config::Timeout() : value; }

void HTTPRequest::SetRetryCount(int value) {
    if (value > Config::MaxRetryCount()) value = Config::MaxRetryCount();
    retryCount_ = value < 0 ? Config::RetryCount() : value;
}

void HTTPRequest::SetBundleVersion(int value) { bundleVersion_ = value < 0 ? Config::BundleVersion() : value; }

void HTTPRequest::SetHeader(const std::string& name, const std::string& value) {
    const std::string trimmedName = Trim(name);
    const std::string trimmedValue = Trim(value);
    if (HoldsLineBreakOrNul(trimmedName)) throw ArgumentException("A header name must not hold CR, LF or NUL.", "name");
    if (HoldsLineBreakOrNul(trimmedValue)) {
        throw ArgumentException("A header value must not hold CR, LF or NUL.", "value");
    }
    headers_.Remove(trimmedName);
    headers_.Set(trimmedName, trimmedValue);
}

std::string HTTPRequest::GetHeader(const std::string& name) const {
    const std::string* value = headers_.Find(Trim(name));
    return value ? *value : std::string();
}

std::string HTTPRequest::GetHeadersJson() const {
    if (headers_.Empty()) return "";
    return JsonCollectionSerializer<std::string, std::string>::Write(headers_);
}

void HTTPRequest::AddBody(const std::string& name, const std::string& value) {
    if (std::vector<std::string>* values = body_.Find(name)) {
        values->push_back(value);
    } else {
        body_.Set(name, {value});
    }
}

void HTTPRequest::AddBody(const std::string& name, const std::string& value,
                          std::initializer_list<std::string> moreValues) {
    AddBody(name, value);
    for (const std::string& more : moreValues) AddBody(name, more);
}

void HTTPRequest::AddBody(const HeaderMap* values) {
    if (!values) return;
    for (const auto& [name, value] : *values) AddBody(name, value);
}

std::string HTTPRequest::GetBody(const std::string& name) const {
    const std::vector<std::string>* values = body_.Find(name);
    return values && !values->empty() ? values->front() : std::string();
}

std::vector<std::string> HTTPRequest::GetBodies(const std::string& name) const {
    const std::vector<std::string>* values = body_.Find(name);
    return values ? *values : std::vector<std::string>();
}

std::string HTTPRequest::GetUrlRemovedQuery(const Pallex::Uri& uri) {
    return uri.WithoutQuery() + uri.Fragment();
}

Get::Get(const std::string& url, HTTPRequestType type) : HTTPRequest(url, HTTPMethod::Get, type) {
    const std::string query = Uri().Query();
    if (!query.empty()) {
        parameters_.AddParam(QueryParameter::ParseQuery(query));
        SetUri(Pallex::Uri(GetUrlRemovedQuery(Uri())));
    }
}

void Get::AddParam(const std::string& name, const std::string& value, std::initializer_list<std::string> moreValues) {
    parameters_.AddParam(name, value, std::vector<std::string>(moreValues));
}

void Get::OnBeforeSend() {
    if (parameters_.IsEmpty()) return;
    SetUri(Pallex::Uri(Uri().AbsoluteUri() + parameters_.ToQuery()));
}

}  // namespace Pallex::Network
