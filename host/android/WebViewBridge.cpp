#include "host/android/WebViewBridge.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "host/android/Device.h"
#include "host/android/DeviceState.h"
#include "host/android/Runtime.h"
#include "host/net/HttpTransport.h"

namespace host::android {

namespace {

// Scheme, host and port (the scheme's own when none is written), as sites are told apart.
struct Origin {
    std::string scheme;
    std::string host;
    int port = -1;
    bool operator==(const Origin&) const = default;
    bool SameHost(const Origin& other) const { return scheme == other.scheme && host == other.host; }
};

std::optional<Origin> OriginOf(const std::string& url) {
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos || schemeEnd == 0) return std::nullopt;
    Origin origin;
    origin.scheme = url.substr(0, schemeEnd);
    std::size_t end = url.find_first_of("/?#", schemeEnd + 3);
    std::string authority =
        url.substr(schemeEnd + 3, end == std::string::npos ? std::string::npos : end - schemeEnd - 3);
    if (const auto at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    std::string port;
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string::npos) return std::nullopt;
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':') return std::nullopt;
            port = authority.substr(close + 2);
        }
        authority = authority.substr(0, close + 1);
    } else if (const auto colon = authority.find(':'); colon != std::string::npos) {
        port = authority.substr(colon + 1);
        authority = authority.substr(0, colon);
    }
    if (authority.empty()) return std::nullopt;
    origin.host = authority;
    for (auto* text : {&origin.scheme, &origin.host}) {
        std::transform(text->begin(), text->end(), text->begin(),
                       [](unsigned char c) { return std::tolower(c); });
    }
    if (port.empty()) {
        origin.port = origin.scheme == "https" ? 443 : origin.scheme == "http" ? 80 : -1;
    } else {
        if (port.size() > 5 ||
            !std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); }))
            return std::nullopt;
        origin.port = std::stoi(port);
        if (origin.port > 65535) return std::nullopt;
    }
    return origin;
}

struct BridgeState {
    std::mutex lock;
    std::vector<std::shared_ptr<WebViewState>> views;
    WebConfigState config;
    bool fetch = false;
};

BridgeState& Bridge() {
    static BridgeState state;
    return state;
}

template <typename T>
T Arg(const JavaArgs& args, std::size_t index, std::size_t count, const char* method) {
    if (args.size() != count) {
        throw JavaException(std::string("java.lang.NoSuchMethodError: ") + method + " takes " +
                            std::to_string(count) + " arguments, got " + std::to_string(args.size()));
    }
    return FromJava<T>(args[index]);
}

std::map<std::string, std::string> MapOf(const JavaValue& value) {
    const auto object = FromJava<JavaObjectPtr>(value);
    const auto* map = dynamic_cast<const JavaHashMap*>(object.get());
    if (map == nullptr) throw JavaException("java.lang.ClassCastException: not a java.util.HashMap");
    return map->Entries();
}

bool AllowedLocked(const BridgeState& state, const std::string& url) {
    const auto origin = OriginOf(url);
    if (!origin) return false;
    return std::any_of(state.config.allowingUrls.begin(), state.config.allowingUrls.end(),
                       [&](const std::string& allowed) { return OriginOf(allowed) == origin; });
}

void Send(const std::string& object, const char* method, const std::string& argument) {
    detail::SendEngineMessage({object, method, argument});
}

class WebViewAdapter : public JavaObject {
public:
    WebViewAdapter()
        : JavaObject("com.drovik.pallex.web.WebViewAdapter"), state_(std::make_shared<WebViewState>()) {
        auto& bridge = Bridge();
        std::lock_guard guard(bridge.lock);
        bridge.views.push_back(state_);
    }

    JavaValue Invoke(const std::string& method, const JavaArgs& args) override {
        auto& bridge = Bridge();
        std::unique_lock guard(bridge.lock);
        if (state_->destroyed && method != "destroy") {
            throw JavaException("java.lang.IllegalStateException: the web view was destroyed");
        }
        if (method == "initialize") {
            state_->receiverName = Arg<std::string>(args, 0, 2, "initialize");
            state_->isCache = Arg<bool>(args, 1, 2, "initialize");
            return {};
        }
        if (method == "loadUrl") {
            const std::string url = Arg<std::string>(args, 0, 1, "loadUrl");
            PageLoad load;
            load.url = url;
            if (AllowedLocked(bridge, url)) load.headers = state_->defaultHeaders;
            load.userAgent = bridge.config.userAgent.value_or("");
            const auto origin = OriginOf(url);
            // Cookies belong to a host whatever its port.
            for (const auto& [cookieUrl, cookie] : bridge.config.cookies) {
                const auto cookieOrigin = OriginOf(cookieUrl);
                if (!origin || !cookieOrigin || !cookieOrigin->SameHost(*origin)) continue;
                if (!load.cookies.empty()) load.cookies += "; ";
                load.cookies += cookie.at("name") + "=" + cookie.at("value");
            }
            state_->loads.push_back(load);
            const bool fetch = bridge.fetch;
            const std::string receiver = state_->receiverName;
            guard.unlock();
            Device::RunOnAndroidThread([receiver, load, fetch] {
                Send(receiver, "HandleStartLoad", load.url);
                bool ok = OriginOf(load.url).has_value();
                if (ok && fetch) {
                    net::HttpRequest request;
                    request.Url = load.url;
                    request.Timeout = std::chrono::seconds(20);
                    for (const auto& [name, value] : load.headers) request.Headers.push_back({name, value});
                    if (!load.userAgent.empty()) request.Headers.push_back({"User-Agent", load.userAgent});
                    if (!load.cookies.empty()) request.Headers.push_back({"Cookie", load.cookies});
                    try {
                        const auto response = net::HttpTransport::Shared().Send(request);
                        ok = response.StatusCode >= 200 && response.StatusCode < 400;
                    } catch (const std::exception&) {
                        ok = false;
                    }
                }
                Send(receiver, ok ? "HandleSuccessLoad" : "HandleFailureLoad", load.url);
            });
            return {};
        }
        if (method == "canGoBack" || method == "canGoForward") return false;
        if (method == "goBack" || method == "goForward" || method == "reload" || method == "ClearCache") {
            state_->navigation.push_back(method);
            return {};
        }
        if (method == "setMargins") {
            for (std::size_t i = 0; i < 4; ++i)
                state_->margins[i] = Arg<std::int32_t>(args, i, 4, "setMargins");
            return {};
        }
        if (method == "setScaleToFit") {
            state_->scaleToFit = Arg<bool>(args, 0, 1, "setScaleToFit");
            return {};
        }
        if (method == "setVisibility") {
            state_->visible = Arg<bool>(args, 0, 1, "setVisibility");
            return {};
        }
        if (method == "evaluateJs") {
            state_->scripts.push_back(Arg<std::string>(args, 0, 1, "evaluateJs"));
            return {};
        }
        if (method == "setDefaultHeaders") {
            if (args.size() != 1)
                throw JavaException("java.lang.NoSuchMethodError: setDefaultHeaders takes 1 argument");
            state_->defaultHeaders = MapOf(args[0]);
            return {};
        }
        if (method == "fireKeyDownEvent") {
            state_->keys.push_back(Arg<std::int16_t>(args, 0, 1, "fireKeyDownEvent"));
            return {};
        }
        if (method == "destroy") {
            state_->destroyed = true;
            return {};
        }
        guard.unlock();
        return JavaObject::Invoke(method, args);
    }

    std::shared_ptr<WebViewState> state_;
};

void RegisterClasses() {
    ClassDefinition adapter;
    adapter.constructor = [](const JavaArgs& args) -> JavaObjectPtr {
        if (!args.empty())
            throw JavaException("java.lang.NoSuchMethodError: WebViewAdapter takes no arguments");
        return std::make_shared<WebViewAdapter>();
    };
    Runtime::RegisterClass("com.drovik.pallex.web.WebViewAdapter", std::move(adapter));

    ClassDefinition config;
    auto& m = config.staticMethods;
    m["setUserAgent"] = [](const JavaArgs& a) -> JavaValue {
        auto& bridge = Bridge();
        std::lock_guard guard(bridge.lock);
        bridge.config.userAgent = Arg<std::string>(a, 0, 2, "setUserAgent");
        bridge.config.userAgentPrefix = Arg<std::string>(a, 1, 2, "setUserAgent");
        return {};
    };
    m["setPluginScript"] = [](const JavaArgs& a) -> JavaValue {
        auto& bridge = Bridge();
        std::lock_guard guard(bridge.lock);
        bridge.config.pluginScript = Arg<std::string>(a, 0, 2, "setPluginScript");
        bridge.config.pluginScheme = Arg<std::string>(a, 1, 2, "setPluginScript");
        return {};
    };
    m["addAllowingUrl"] = [](const JavaArgs& a) -> JavaValue {
        auto& bridge = Bridge();
        std::lock_guard guard(bridge.lock);
        bridge.config.allowingUrls.push_back(Arg<std::string>(a, 0, 1, "addAllowingUrl"));
        return {};
    };
    m["enableDebugging"] = [](const JavaArgs& a) -> JavaValue {
        if (!a.empty())
            throw JavaException("java.lang.NoSuchMethodError: enableDebugging takes no arguments");
        auto& bridge = Bridge();
        std::lock_guard guard(bridge.lock);
        bridge.config.debugging = true;
        return {};
    };
    m["setCookie"] = [](const JavaArgs& a) -> JavaValue {
        const std::string url = Arg<std::string>(a, 0, 2, "setCookie");
        auto cookie = MapOf(a[1]);
        if (!cookie.count("name") || !cookie.count("value")) {
            throw JavaException("java.lang.IllegalArgumentException: a cookie needs a name and a value");
        }
        auto& bridge = Bridge();
        std::lock_guard guard(bridge.lock);
        bridge.config.cookies.emplace_back(url, std::move(cookie));
        return {};
    };
    Runtime::RegisterClass("com.drovik.pallex.web.Config", std::move(config));
}

}  // namespace

void WebViewBridge::Install() { RegisterClasses(); }

void WebViewBridge::ResetForTests() {
    Install();
    auto& bridge = Bridge();
    std::lock_guard guard(bridge.lock);
    bridge.views.clear();
    bridge.config = WebConfigState();
    bridge.fetch = false;
}

std::vector<WebViewState> WebViewBridge::WebViews() {
    auto& bridge = Bridge();
    std::lock_guard guard(bridge.lock);
    std::vector<WebViewState> out;
    for (const auto& view : bridge.views) out.push_back(*view);
    return out;
}

WebConfigState WebViewBridge::Config() {
    auto& bridge = Bridge();
    std::lock_guard guard(bridge.lock);
    return bridge.config;
}

void WebViewBridge::SetFetchPages(bool fetch) {
    auto& bridge = Bridge();
    std::lock_guard guard(bridge.lock);
    bridge.fetch = fetch;
}

bool WebViewBridge::PageSends(std::size_t index, const std::string& message) {
    std::string receiver;
    {
        auto& bridge = Bridge();
        std::lock_guard guard(bridge.lock);
        if (index >= bridge.views.size() || bridge.views[index]->destroyed) return false;
        receiver = bridge.views[index]->receiverName;
    }
    Device::RunOnAndroidThread([receiver, message] { Send(receiver, "HandleReceiveMessage", message); });
    return true;
}

bool WebViewBridge::IsAllowed(const std::string& url) {
    auto& bridge = Bridge();
    std::lock_guard guard(bridge.lock);
    return AllowedLocked(bridge, url);
}

}  // namespace host::android
