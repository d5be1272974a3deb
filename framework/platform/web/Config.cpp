#include "framework/platform/web/Config.h"

#include <sys/utsname.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <optional>

#include "framework/core/Exceptions.h"
#include "framework/core/Logger.h"
#include "framework/platform/Uri.h"
#include "framework/platform/web/BrowserSession.h"
#include "framework/platform/web/ConfigBackends.h"
#include "host/android/JavaClass.h"
#include "host/android/WebViewBridge.h"
#include "host/engine/Application.h"

namespace Pallex::Web {

namespace {

struct Defaults {
    std::string prefix;
    std::string userAgent;
    std::string scheme;
    std::string script;
};

struct ConfigState {
    std::optional<Defaults> defaults;
    bool isCustomizedUserAgent = false;
    bool isCustomizedPluginScript = false;
    std::function<void()> bootStrap;
};

ConfigState& State() {
    static ConfigState state;
    return state;
}

// The version of this engine host, as the user agent reports it.
constexpr const char* kEngineVersion = "2026.1.0";

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
        text.replace(at, from.size(), to);
    }
    return text;
}

Defaults MakeDefaults() {
    Defaults d;
    const std::string package = host::Application::Identifier();
    d.prefix = "/" + package;
    utsname name{};
    std::string os = "Linux";
    std::string model = "unknown";
    if (::uname(&name) == 0) {
        os = std::string(name.sysname) + " " + name.release;
        model = name.machine;
    }
    d.userAgent = d.prefix + "/v:" + host::Application::Version() + "/u:" + kEngineVersion + "/o:" + os +
                  "/d:" + model + "/e:s/";
    std::string compact = package;
    compact.erase(std::remove(compact.begin(), compact.end(), '.'), compact.end());
    d.scheme = "engine://" + compact + "/";
    // One line: window.engine with send(message), then onEngineReady when the page has one.
    const std::string pieces[] = {
        "window.engine=(function(){var ua=navigator.userAgent;",
        "var android=ua.indexOf('Android')>=0||ua.indexOf('Windows')>=0;"
        "var apple=ua.indexOf('iPhone')>=0||ua.indexOf('iPad')>=0||ua.indexOf('iPod')>=0||ua.indexOf('Mac OS "
        "X')>=0;",
        "return{send:function(message){if(android){alert('{scheme}'+encodeURIComponent(message));}",
        "else if(apple){location.href='{scheme}'+encodeURIComponent(message);}}};})();",
        "if(window.onEngineReady){window.onEngineReady();}",
    };
    for (const auto& piece : pieces) d.script += Replace(piece, "{scheme}", d.scheme);
    return d;
}

const Defaults& DefaultsOnce() {
    ConfigState& state = State();
    if (!state.defaults) {
        state.defaults = MakeDefaults();
        state.bootStrap = [] { Config::BootStrap(); };
    }
    return *state.defaults;
}

// Runs the operation of this platform's back-end.
template <class AndroidCall, class DesktopCall>
void Forward(AndroidCall android, DesktopCall desktop) {
    switch (CurrentWebViewKind()) {
        case WebViewKind::Android:
            android();
            break;
        case WebViewKind::Desktop:
            desktop();
            break;
        case WebViewKind::None:
            break;
    }
}

// A java.util.HashMap of the entries, released when the handle goes.
host::android::JavaInstance HashMapOf(const std::vector<std::pair<std::string, std::string>>& entries) {
    auto map = host::android::JavaInstance::New("java.util.HashMap");
    for (const auto& [key, value] : entries) map.CallWith("put", {key, value});
    return map;
}

ILogger& AndroidLogger() {
    static ILogger& logger = Logger::Get("Pallex.Web.ConfigAndroid");
    return logger;
}

ILogger& Win32Logger() {
    static ILogger& logger = Logger::Get("Pallex.Web.ConfigWin32");
    return logger;
}

void AndroidStatic(const char* method, const host::android::JavaArgs& args) {
    host::android::WebViewBridge::Install();
    const host::android::JavaClass config(ConfigAndroid::ConfigClass);
    config.CallStaticWith(method, args);
}

}  // namespace

WebViewKind CurrentWebViewKind() {
    switch (host::Application::Platform()) {
        case host::RuntimePlatform::Android:
            return WebViewKind::Android;
        case host::RuntimePlatform::WindowsPlayer:
        case host::RuntimePlatform::WindowsEditor:
        case host::RuntimePlatform::LinuxPlayer:
        case host::RuntimePlatform::LinuxEditor:
            return WebViewKind::Desktop;
        default:
            return WebViewKind::None;
    }
}

std::string HttpDate(const UnixEpoch::DateTime& moment) {
    static constexpr const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t seconds = static_cast<std::time_t>(UnixEpoch::FromDateTime(moment));
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", days[utc.tm_wday], utc.tm_mday,
                  months[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

// --- Config -----------------------------------------------------------------------------

const std::string& Config::DefaultUserAgentPrefix() { return DefaultsOnce().prefix; }
const std::string& Config::DefaultUserAgent() { return DefaultsOnce().userAgent; }
const std::string& Config::DefaultPluginScheme() { return DefaultsOnce().scheme; }
const std::string& Config::DefaultPluginScript() { return DefaultsOnce().script; }

void Config::SetUserAgent(const std::string& userAgent, const std::string& userAgentPrefix) {
    DefaultsOnce();
    State().isCustomizedUserAgent = true;
    Forward([&] { ConfigAndroid::SetUserAgent(userAgent, userAgentPrefix); },
            [&] { ConfigWin32::SetUserAgent(userAgent, userAgentPrefix); });
}

void Config::SetPluginScript(const std::string& js, const std::string& scheme) {
    DefaultsOnce();
    State().isCustomizedPluginScript = true;
    Forward([&] { ConfigAndroid::SetPluginScript(js, scheme); },
            [&] { ConfigWin32::SetPluginScript(js, scheme); });
}

void Config::AddAllowingUrl(const std::string& url, const std::vector<std::string>& moreUrls) {
    Forward([&] { ConfigAndroid::AddAllowingUrl(url); }, [&] { ConfigWin32::AddAllowingUrl(url); });
    for (const auto& more : moreUrls) {
        Forward([&] { ConfigAndroid::AddAllowingUrl(more); }, [&] { ConfigWin32::AddAllowingUrl(more); });
    }
}

void Config::SetCookie(const std::string& url, const std::string& name, const std::string& value) {
    Forward([&] { ConfigAndroid::SetCookie(url, name, value); },
            [&] { ConfigWin32::SetCookie(url, name, value); });
}

void Config::SetCookie(const std::string& url, const std::string& name, const std::string& value,
                       const UnixEpoch::DateTime& expires) {
    Forward([&] { ConfigAndroid::SetCookie(url, name, value, expires); },
            [&] { ConfigWin32::SetCookie(url, name, value, expires); });
}

void Config::EnableDebugging() {
    Forward([] { ConfigAndroid::EnableDebugging(); }, [] { ConfigWin32::EnableDebugging(); });
}

void Config::SetScrollDelta(float) {}

void Config::AddPredeterminedDomain(const std::string& url, const std::vector<std::string>& moreUrls) {
    Forward([&] { ConfigAndroid::AddPredeterminedDomain(url); },
            [&] { ConfigWin32::AddPredeterminedDomain(url); });
    for (const auto& more : moreUrls) {
        Forward([&] { ConfigAndroid::AddPredeterminedDomain(more); },
                [&] { ConfigWin32::AddPredeterminedDomain(more); });
    }
}

void Config::BootStrap() {
    DefaultsOnce();
    ConfigState& state = State();
    if (!state.bootStrap) return;
    state.bootStrap = nullptr;
    BootStrapCore();
}

void Config::BootStrapCore() {
    const Defaults& defaults = DefaultsOnce();
    if (!State().isCustomizedUserAgent) {
        Forward([&] { ConfigAndroid::SetUserAgent(defaults.userAgent, defaults.prefix); },
                [&] { ConfigWin32::SetUserAgent(defaults.userAgent, defaults.prefix); });
    }
    if (!State().isCustomizedPluginScript) {
        Forward([&] { ConfigAndroid::SetPluginScript(defaults.script, defaults.scheme); },
                [&] { ConfigWin32::SetPluginScript(defaults.script, defaults.scheme); });
    }
}

void Config::ResetForTests() { State() = ConfigState(); }

// --- ConfigAndroid ----------------------------------------------------------------------

void ConfigAndroid::SetUserAgent(const std::string& userAgent, const std::string& prefix) {
    AndroidStatic(SetUserAgentMethod, {userAgent, prefix});
}

void ConfigAndroid::SetPluginScript(const std::string& js, const std::string& scheme) {
    AndroidStatic(SetPluginScriptMethod, {js, scheme});
}

void ConfigAndroid::AddAllowingUrl(const std::string& url) { AndroidStatic(AddAllowingUrlMethod, {url}); }

void ConfigAndroid::EnableDebugging() { AndroidStatic(EnableDebuggingMethod, {}); }

void ConfigAndroid::SetCookie(const std::string& url, const std::string& name, const std::string& value) {
    host::android::WebViewBridge::Install();
    const auto map = HashMapOf({{"name", name}, {"value", value}});
    AndroidStatic(SetCookieMethod, {url, map.Object()});
}

void ConfigAndroid::SetCookie(const std::string& url, const std::string& name, const std::string& value,
                              const UnixEpoch::DateTime& expires) {
    host::android::WebViewBridge::Install();
    const auto map = HashMapOf({{"name", name}, {"value", value}, {"expires", HttpDate(expires)}});
    AndroidStatic(SetCookieMethod, {url, map.Object()});
}

void ConfigAndroid::AddPredeterminedDomain(const std::string&) {
    AndroidLogger().Warn("AddPredeterminedDomain Not supported on platform.");
}

// --- ConfigWin32 ------------------------------------------------------------------------

void ConfigWin32::SetUserAgent(const std::string& userAgent, const std::string& prefix) {
    std::string& current = BrowserSession::Settings().DefaultUserAgent;
    if (const auto at = current.find(prefix); !prefix.empty() && at != std::string::npos)
        current.erase(0, at);
    current += userAgent;
}

void ConfigWin32::SetPluginScript(const std::string& js, const std::string& scheme) {
    BrowserSession::Settings().PluginScript = js;
    BrowserSession::Settings().PluginScheme = scheme;
}

void ConfigWin32::AddAllowingUrl(const std::string& url) {
    auto& urls = BrowserSession::Settings().AllowingUrls;
    if (std::find(urls.begin(), urls.end(), url) == urls.end()) urls.push_back(url);
}

void ConfigWin32::EnableDebugging() {
    Win32Logger().Warn("EnableDebugging: Not supported on Win32 platform.");
}

namespace {

// The browser keeps cookies as Cookie-header pairs in a line-per-cookie file: a name or value
// that could end a pair or a line is refused before it reaches it.
void CheckCookie(const std::string& name, const std::string& value) {
    const auto control = [](const std::string& text) {
        return std::any_of(text.begin(), text.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte < 0x20 || byte == 0x7f;
        });
    };
    if (name.empty() || control(name) || name.find_first_of(";=") != std::string::npos) {
        throw ArgumentException("A cookie name needs text without control characters, ';' or '='.", "name");
    }
    if (control(value) || value.find(';') != std::string::npos) {
        throw ArgumentException("A cookie value needs text without control characters or ';'.", "value");
    }
}

}  // namespace

void ConfigWin32::SetCookie(const std::string& url, const std::string& name, const std::string& value) {
    CheckCookie(name, value);
    const Uri uri(url);
    BrowserSession::Settings().Cookies.push_back(
        {{"name", name}, {"value", value}, {"domain", uri.Host()}, {"path", uri.AbsolutePath()}});
}

void ConfigWin32::SetCookie(const std::string& url, const std::string& name, const std::string& value,
                            const UnixEpoch::DateTime& expires) {
    CheckCookie(name, value);
    const Uri uri(url);
    const int port = uri.Port().value_or(uri.Scheme() == "https" ? 443 : uri.Scheme() == "http" ? 80 : -1);
    BrowserSession::Settings().Cookies.push_back(
        {{"name", name},
         {"value", value},
         {"domain", uri.Host() + ":" + std::to_string(port)},
         {"path", uri.AbsolutePath()},
         {"expires", std::to_string(UnixEpoch::FromDateTime(expires))}});
}

void ConfigWin32::AddPredeterminedDomain(const std::string&) {
    Win32Logger().Warn("AddPredeterminedDomain Not supported on platform.");
}

}  // namespace Pallex::Web
