#include "devserver/ClientSettings.h"

#include <string>

#include "host/settings/Settings.h"

namespace devserver {

namespace {

// The server ids that name a fixed server (local, development, staging, production).
constexpr int kFirstServerId = 1;
constexpr int kLastServerId = 4;

}  // namespace

void PointClientAt(const DevServer& server) {
    host::Settings::UseFile(server.SettingsFile());
    for (int id = kFirstServerId; id <= kLastServerId; ++id) {
        host::Settings::Override("WAMELO_API_URL_" + std::to_string(id), server.BaseUrl());
        host::Settings::Override("WAMELO_WEB_URL_" + std::to_string(id), server.WebBaseUrl());
    }
    host::Settings::Override("WAMELO_REVIEW_WEB_URL", server.ReviewBaseUrl());
}

void ClearClientPointing() {
    for (int id = kFirstServerId; id <= kLastServerId; ++id) {
        host::Settings::ClearOverride("WAMELO_API_URL_" + std::to_string(id));
        host::Settings::ClearOverride("WAMELO_WEB_URL_" + std::to_string(id));
    }
    host::Settings::ClearOverride("WAMELO_REVIEW_WEB_URL");
}

}  // namespace devserver
