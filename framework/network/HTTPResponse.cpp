#include "framework/network/HTTPResponse.h"

#include <charconv>

#include "framework/core/Exceptions.h"
#include "framework/network/JsonCollectionSerializer.h"

namespace Pallex::Network {

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// A decimal int with optional sign and blanks around it.
int ParseStatus(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    if (begin < end && text[begin] == '+' && end - begin > 1 && text[begin + 1] != '-') ++begin;
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text.data() + begin, text.data() + end, value, 10);
    if (begin == end || ec != std::errc() || ptr != text.data() + end) {
        throw FormatException("The header \"" + std::string(HTTPResponse::StatusKey) +
                              "\" holds no integer: " + text);
    }
    return value;
}

template <class Map>
ResponseHeaderMap Copy(const Map* headers) {
    ResponseHeaderMap copy;
    if (!headers) return copy;
    copy.Reserve(headers->Count());
    for (const auto& [name, value] : *headers) copy.Set(name, value);
    return copy;
}

}  // namespace

std::size_t CaseInsensitiveHash::operator()(const std::string& text) const noexcept {
    std::size_t hash = 1469598103934665603ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(Lower(c));
        hash *= 1099511628211ull;
    }
    return hash;
}

bool CaseInsensitiveEqual::operator()(const std::string& a, const std::string& b) const noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

HTTPResponse::HTTPResponse() = default;

HTTPResponse::HTTPResponse(HTTPStatus status) : Status(status) {}

HTTPResponse::HTTPResponse(HTTPStatus status, std::string errorText) : Status(status), ErrorText(std::move(errorText)) {}

HTTPResponse::HTTPResponse(HTTPStatus status, std::string errorText, const std::optional<std::string>& headersJson)
    : Status(status), ErrorText(std::move(errorText)), responseHeaders_(ConvertHeaderTextToHeader(headersJson)) {
    SetStatusHeader();
}

HTTPResponse::HTTPResponse(HTTPStatus status, std::string errorText, const char* headersJson)
    : HTTPResponse(status, std::move(errorText),
                   headersJson ? std::optional<std::string>(headersJson) : std::optional<std::string>()) {}

HTTPResponse::HTTPResponse(HTTPStatus status, std::string errorText, const HeaderMap* headers)
    : Status(status), ErrorText(std::move(errorText)), responseHeaders_(Copy(headers)) {
    SetStatusHeader();
}

HTTPResponse::HTTPResponse(HTTPStatus status, std::string errorText, const ResponseHeaderMap* headers)
    : Status(status), ErrorText(std::move(errorText)), responseHeaders_(Copy(headers)) {
    SetStatusHeader();
}

HTTPResponse::HTTPResponse(const HeaderMap* headers) : HTTPResponse(headers, std::string()) {}

HTTPResponse::HTTPResponse(const HeaderMap* headers, std::string errorText)
    : ErrorText(std::move(errorText)), responseHeaders_(Copy(headers)) {
    StatusFromHeaders();
}

HTTPResponse::HTTPResponse(const ResponseHeaderMap* headers) : HTTPResponse(headers, std::string()) {}

HTTPResponse::HTTPResponse(const ResponseHeaderMap* headers, std::string errorText)
    : ErrorText(std::move(errorText)), responseHeaders_(Copy(headers)) {
    StatusFromHeaders();
}

void HTTPResponse::SetStatusHeader() { responseHeaders_.Set(StatusKey, std::to_string(static_cast<int>(Status))); }

void HTTPResponse::StatusFromHeaders() {
    Status = HeaderContains(StatusKey) ? static_cast<HTTPStatus>(ParseStatus(*responseHeaders_.Find(StatusKey)))
                                       : HTTPStatus::OK;
}

void HTTPResponse::SetHeaders(const HeaderMap* headers) {
    if (headers) responseHeaders_ = Copy(headers);
}

void HTTPResponse::SetHeaders(const ResponseHeaderMap* headers) {
    if (headers) responseHeaders_ = Copy(headers);
}

std::string HTTPResponse::GetHeader(const std::string& key, const std::string& defaultValue) const {
    return HeaderContains(key) ? *responseHeaders_.Find(key) : defaultValue;
}

bool HTTPResponse::HeaderContains(const std::string& key) const {
    const std::string* value = responseHeaders_.Find(key);
    return value && !value->empty();
}

ResponseHeaderMap HTTPResponse::ConvertHeaderTextToHeader(const std::optional<std::string>& headersJson) {
    if (!headersJson || headersJson->empty()) return {};
    const auto headers = JsonCollectionSerializer<std::string, std::string>::Read(*headersJson);
    return Copy(&headers);
}

}  // namespace Pallex::Network
