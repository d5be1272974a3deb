// The time limit of one request to the game server, as the settings give it: one value for
// the API client's configurations and the master data download.
#pragma once

namespace Wamelo::OpenApi::Client {

inline constexpr const char* kRequestTimeLimitSetting = "WAMELO_HTTP_TIMEOUT_MS";

// In milliseconds: the setting, else 100000; 0 or less means no limit. Read anew on each
// call. Throws host::SettingsError for a value that is not a whole number.
int RequestTimeLimit();

}  // namespace Wamelo::OpenApi::Client
