// What a client in the same process needs to talk to a running local server: every server
// entry's API and web base, the review pages, the movie host, and the server's own settings
// file for the shared secrets and the sample's settings (the support address). Plain http is allowed only
// because the server listens on loopback.
#pragma once

#include <filesystem>
#include <string>

#include "devserver/DevServer.h"

namespace devserver {

// Points this process's settings at `server` (in-process overrides, and the settings file).
void PointClientAt(const DevServer& server);
// The same for a local server running elsewhere, at `baseUrl` ("http://127.0.0.1:PORT"),
// whose keys are in `settingsFile`.
void PointClientAt(const std::filesystem::path& settingsFile, const std::string& baseUrl);
// Drops the overrides PointClientAt made.
void ClearClientPointing();

}  // namespace devserver
