// The back-ends of Config: the Android half's Config class, the desktop variant's shared
// browser settings, and nothing.
#pragma once

#include <string>

#include "framework/core/UnixEpoch.h"

namespace Pallex::Web {

class ConfigAndroid {
public:
    static constexpr const char* ConfigClass = "com.drovik.pallex.web.Config";
    static constexpr const char* SetUserAgentMethod = "setUserAgent";
    static constexpr const char* SetPluginScriptMethod = "setPluginScript";
    static constexpr const char* AddAllowingUrlMethod = "addAllowingUrl";
    static constexpr const char* EnableDebuggingMethod = "enableDebugging";
    static constexpr const char* SetCookieMethod = "setCookie";

    static void SetUserAgent(const std::string& userAgent, const std::string& prefix);
    static void SetPluginScript(const std::string& js, const std::string& scheme);
    static void AddAllowingUrl(const std::string& url);
    static void EnableDebugging();
    static void SetCookie(const std::string& url, const std::string& name, const std::string& value);
    // The expiry goes as an HTTP date in UTC.
    static void SetCookie(const std::string& url, const std::string& name, const std::string& value,
                          const UnixEpoch::DateTime& expires);
    static void AddPredeterminedDomain(const std::string& url);
};

class ConfigWin32 {
public:
    // Keeps the text from the prefix on (if it occurs) and appends the user agent.
    static void SetUserAgent(const std::string& userAgent, const std::string& prefix);
    static void SetPluginScript(const std::string& js, const std::string& scheme);
    static void AddAllowingUrl(const std::string& url);
    static void EnableDebugging();
    // Domain: the URL's host. FormatException for a URL that does not parse.
    static void SetCookie(const std::string& url, const std::string& name, const std::string& value);
    // Domain: host and port; expiry: Unix seconds of the UTC moment.
    static void SetCookie(const std::string& url, const std::string& name, const std::string& value,
                          const UnixEpoch::DateTime& expires);
    static void AddPredeterminedDomain(const std::string& url);
};

class ConfigStub {
public:
    static void SetUserAgent(const std::string&, const std::string&) {}
    static void SetPluginScript(const std::string&, const std::string&) {}
    static void AddAllowingUrl(const std::string&) {}
    static void EnableDebugging() {}
    static void SetCookie(const std::string&, const std::string&, const std::string&) {}
    static void SetCookie(const std::string&, const std::string&, const std::string&,
                          const UnixEpoch::DateTime&) {}
    static void EnableWkwebview() {}
    static void AddPredeterminedDomain(const std::string&) {}
};

// Which web view this platform has.
enum class WebViewKind { Android, Desktop, None };
WebViewKind CurrentWebViewKind();

}  // namespace Pallex::Web
