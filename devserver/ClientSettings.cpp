/*
 * Redirects the API, web, review and movie addresses to one local server through in-process
 * setting overrides, and takes those overrides away again. Both directions walk the same id range
 * and the same setting names, so a name added to one must be added to the other.
 */
#include "devserver/ClientSettings.h"

#include <string>

#include "host/settings/Settings.h"

namespace devserver {

namespace {

// The server ids that name a fixed server (local, development, staging, production).
constexpr int kFirstServerId = 1;
constexpr int kLastServerId = 4;
constexpr const char* kMovieSetting = "WAMELO_MOVIE_URL";

}  // namespace

void PointClientAt(const DevServer& server) { PointClientAt(server.SettingsFile(), server.BaseUrl()); }

// One trailing slash is cut first, so a base ending in "PORT/" gives "PORT/web" and not
// "PORT//web".
void PointClientAt(const std::filesystem::path& settingsFile, const std::string& baseUrl) {
    // The same bases DevServer::WebBaseUrl, ReviewBaseUrl and MovieBaseUrl name.
    const std::string base = baseUrl.ends_with('/') ? baseUrl.substr(0, baseUrl.size() - 1) : baseUrl;
    // This choice of file is no override, so ClearClientPointing does not undo it.
    host::Settings::UseFile(settingsFile);
    for (int id = kFirstServerId; id <= kLastServerId; ++id) {
        host::Settings::Override("WAMELO_API_URL_" + std::to_string(id), base);
        host::Settings::Override("WAMELO_WEB_URL_" + std::to_string(id), base + "/web");
    }
    host::Settings::Override("WAMELO_REVIEW_WEB_URL", base + "/review/");
    host::Settings::Override(kMovieSetting, base + "/movie/");
}

void ClearClientPointing() {
    for (int id = kFirstServerId; id <= kLastServerId; ++id) {
        host::Settings::ClearOverride("WAMELO_API_URL_" + std::to_string(id));
        host::Settings::ClearOverride("WAMELO_WEB_URL_" + std::to_string(id));
    }
    host::Settings::ClearOverride("WAMELO_REVIEW_WEB_URL");
    host::Settings::ClearOverride(kMovieSetting);
}

}  // namespace devserver
