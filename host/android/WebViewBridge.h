// The Android half's web view: the classes com.drovik.pallex.web.WebViewAdapter (one native
// web view over the game) and com.drovik.pallex.web.Config (settings of all web views).
// A load records what it would send (address, headers, user agent, cookies) and reports
// its start and end as engine messages to the receiver object from the Android thread.
// Default headers carry the player's session, so they go only to allowed sites, matched
// on scheme, host and port. Pages are fetched for real only when a test turns fetching on.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace host::android {

struct PageLoad {
    std::string url;
    std::map<std::string, std::string> headers;  // what was sent
    std::string userAgent;
    std::string cookies;  // the Cookie header, empty without one
};

struct WebViewState {
    std::string receiverName;
    bool isCache = false;
    bool destroyed = false;
    bool visible = false;
    bool scaleToFit = false;
    std::int32_t margins[4] = {0, 0, 0, 0};  // left, top, right, bottom
    std::map<std::string, std::string> defaultHeaders;
    std::vector<PageLoad> loads;
    std::vector<std::string> scripts;     // evaluateJs
    std::vector<std::int16_t> keys;       // fireKeyDownEvent (Android key codes are short)
    std::vector<std::string> navigation;  // goBack, goForward, reload, ClearCache
};

struct WebConfigState {
    std::optional<std::string> userAgent;
    std::optional<std::string> userAgentPrefix;
    std::optional<std::string> pluginScript;
    std::optional<std::string> pluginScheme;
    std::vector<std::string> allowingUrls;
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> cookies;
    bool debugging = false;
};

class WebViewBridge {
public:
    // Registers both classes (again) with the runtime; registered classes survive resets.
    static void Install();
    static void ResetForTests();

    // Every adapter made since the reset, in order of construction.
    static std::vector<WebViewState> WebViews();
    static WebConfigState Config();

    // Whether a load fetches the page (loopback tests); otherwise every load succeeds.
    static void SetFetchPages(bool fetch);
    // The page in web view `index` sends a message through the page script.
    static bool PageSends(std::size_t index, const std::string& message);
    // Whether a site may receive the default headers.
    static bool IsAllowed(const std::string& url);
};

}  // namespace host::android
