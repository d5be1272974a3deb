#include "framework/platform/Uri.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace Pallex {

namespace {

using UrlHandle = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::optional<std::string> Part(CURLU* handle, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(handle, part, &text, 0) != CURLUE_OK || text == nullptr) return std::nullopt;
    std::string value(text);
    curl_free(text);
    return value;
}

bool HasSchemeAndAuthority(const std::string& text) {
    // libcurl guesses a scheme for texts without one; an absolute URI names its own.
    const auto colon = text.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    if (!std::isalpha(static_cast<unsigned char>(text[0]))) return false;
    for (std::size_t i = 1; i < colon; ++i) {
        const char c = text[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    }
    return text.compare(colon, 3, "://") == 0;
}

}  // namespace

std::optional<Uri> Uri::Parse(const std::string& text, std::string* error) {
    if (!HasSchemeAndAuthority(text)) {
        if (error) *error = "Invalid URI: The format of the URI could not be determined.";
        return std::nullopt;
    }
    UrlHandle handle(curl_url(), &curl_url_cleanup);
    if (!handle) {
        if (error) *error = "Invalid URI: out of memory";
        return std::nullopt;
    }
    const CURLUcode code = curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME);
    if (code != CURLUE_OK) {
        if (error) *error = std::string("Invalid URI: ") + curl_url_strerror(code);
        return std::nullopt;
    }
    Uri uri;
    uri.scheme_ = Lower(Part(handle.get(), CURLUPART_SCHEME).value_or(""));
    uri.host_ = Lower(Part(handle.get(), CURLUPART_HOST).value_or(""));
    const auto user = Part(handle.get(), CURLUPART_USER);
    const auto password = Part(handle.get(), CURLUPART_PASSWORD);
    if (user) uri.userInfo_ = *user + (password ? ":" + *password : "");
    if (const auto port = Part(handle.get(), CURLUPART_PORT)) uri.port_ = std::stoi(*port);
    uri.path_ = Part(handle.get(), CURLUPART_PATH).value_or("/");
    if (uri.path_.empty()) uri.path_ = "/";
    uri.query_ = Part(handle.get(), CURLUPART_QUERY);
    uri.fragment_ = Part(handle.get(), CURLUPART_FRAGMENT);
    return uri;
}

Uri::Uri(const std::string& text) {
    std::string error;
    auto parsed = Parse(text, &error);
    if (!parsed) throw UriFormatException(error);
    *this = std::move(*parsed);
}

std::optional<Uri> Uri::TryCreate(const std::string& text) { return Parse(text, nullptr); }

std::vector<std::string> Uri::Segments() const {
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start < path_.size()) {
        const auto slash = path_.find('/', start);
        const auto end = slash == std::string::npos ? path_.size() : slash + 1;
        segments.push_back(path_.substr(start, end - start));
        start = end;
    }
    return segments;
}

std::string Uri::WithoutQuery() const {
    std::string text = scheme_ + "://";
    if (!userInfo_.empty()) text += userInfo_ + "@";
    text += host_;
    if (port_) text += ":" + std::to_string(*port_);
    return text + path_;
}

std::string Uri::AbsoluteUri() const { return WithoutQuery() + Query() + Fragment(); }

}  // namespace Pallex
