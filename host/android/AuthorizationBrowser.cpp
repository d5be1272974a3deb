// The system browser's part in an ID-service authorization: the player confirms on the
// page the application opened, and the service sends the browser on to the redirect URI
// with a code and the request's state, which reaches the application as a link.
#include <curl/curl.h>

#include <memory>
#include <optional>

#include "host/android/Device.h"
#include "host/engine/Application.h"

namespace host::android {

namespace {

std::string Unescape(const std::string& text) {
    int length = 0;
    std::unique_ptr<char, decltype(&curl_free)> decoded(
        curl_easy_unescape(nullptr, text.c_str(), static_cast<int>(text.size()), &length), &curl_free);
    return decoded ? std::string(decoded.get(), static_cast<std::size_t>(length)) : std::string();
}

std::string Escape(const std::string& text) {
    std::unique_ptr<char, decltype(&curl_free)> encoded(
        curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size())), &curl_free);
    return encoded ? std::string(encoded.get()) : std::string();
}

// The decoded value of a query parameter of an address.
std::optional<std::string> Parameter(const std::string& url, const std::string& name) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), &curl_url_cleanup);
    if (!handle ||
        curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        return std::nullopt;
    }
    char* raw = nullptr;
    if (curl_url_get(handle.get(), CURLUPART_QUERY, &raw, 0) != CURLUE_OK || raw == nullptr)
        return std::nullopt;
    const std::string query(raw);
    curl_free(raw);
    std::size_t start = 0;
    while (start <= query.size()) {
        const auto end = std::min(query.find('&', start), query.size());
        const std::string pair = query.substr(start, end - start);
        const auto equals = pair.find('=');
        if (Unescape(pair.substr(0, equals)) == name) {
            return equals == std::string::npos ? std::string() : Unescape(pair.substr(equals + 1));
        }
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace

bool Device::ConfirmAuthorization(const std::string& code) {
    const auto opened = host::Application::OpenedUrls();
    for (auto it = opened.rbegin(); it != opened.rend(); ++it) {
        const auto redirect = Parameter(*it, "redirect_uri");
        if (!redirect || redirect->empty() || it->find("/auth?") == std::string::npos) continue;
        const auto state = Parameter(*it, "state").value_or("");
        OpenWithLink(*redirect + "?code=" + Escape(code) + "&state=" + Escape(state));
        return true;
    }
    return false;
}

}  // namespace host::android
