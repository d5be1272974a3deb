// Settings of every web view of the process: user agent, page script, allowed sites,
// cookies and debugging, forwarded to the platform's back-end (the Android half, the
// desktop variant, or nothing). The default user agent and page script are applied once,
// at the first page load of the process, unless the game set its own before. Main thread.
#pragma once

#include <string>
#include <vector>

#include "framework/core/UnixEpoch.h"

namespace Pallex::Web {

class Config {
public:
    static const std::string& DefaultUserAgentPrefix();
    static const std::string& DefaultUserAgent();
    static const std::string& DefaultPluginScheme();
    static const std::string& DefaultPluginScript();

    static void SetUserAgent(const std::string& userAgent, const std::string& userAgentPrefix);
    static void SetPluginScript(const std::string& js, const std::string& scheme);
    static void AddAllowingUrl(const std::string& url, const std::vector<std::string>& moreUrls = {});
    static void SetCookie(const std::string& url, const std::string& name, const std::string& value);
    static void SetCookie(const std::string& url, const std::string& name, const std::string& value,
                          const UnixEpoch::DateTime& expires);
    static void EnableDebugging();
    // No effect on Android.
    static void SetScrollDelta(float delta);
    static void AddPredeterminedDomain(const std::string& url, const std::vector<std::string>& moreUrls = {});

    // Applies the defaults the first time it runs; nothing afterwards.
    static void BootStrap();

    // A process that has not used the web view yet.
    static void ResetForTests();

private:
    static void BootStrapCore();
};

// RFC 1123 date of HTTP ("Sun, 06 Nov 1994 08:49:37 GMT") of a moment, in UTC.
std::string HttpDate(const UnixEpoch::DateTime& moment);

}  // namespace Pallex::Web
