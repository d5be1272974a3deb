#include "game/api/client/RequestTimeLimit.h"

#include <charconv>
#include <optional>
#include <string>

#include "host/settings/Settings.h"

namespace Wamelo::OpenApi::Client {

int RequestTimeLimit() {
    const std::optional<std::string> value = host::Settings::Get(kRequestTimeLimitSetting);
    if (!value) return 100000;
    int milliseconds = 0;
    const char* end = value->data() + value->size();
    const auto [at, error] = std::from_chars(value->data(), end, milliseconds);
    if (error != std::errc() || at != end)
        throw host::SettingsError(std::string(kRequestTimeLimitSetting) +
                                  " is not a whole number of milliseconds");
    return milliseconds;
}

}  // namespace Wamelo::OpenApi::Client
