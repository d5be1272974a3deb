// The build's settings of the advertising services: the mediation service's SDK key, the
// rewarded ad unit id and the attribution developer key. Each is read when needed and checked
// for its form; a missing or malformed one gives nothing and an Error line naming the setting
// (never its value), so that service stays unstarted.
#pragma once

#include <optional>
#include <string>

namespace Pallex {
class ILogger;
}

namespace Wamelo::AdSettings {

inline constexpr const char* SdkKeySetting = "WAMELO_AD_SDK_KEY";
inline constexpr const char* RewardedAdUnitIdSetting = "WAMELO_REWARDED_AD_UNIT_ID";
inline constexpr const char* AttributionDevKeySetting = "WAMELO_ATTRIBUTION_DEV_KEY";

// 86 of A-Z, a-z, 0-9, '_' and '-'.
std::optional<std::string> SdkKey(Pallex::ILogger& logger);
// 16 hexadecimal digits.
std::optional<std::string> RewardedAdUnitId(Pallex::ILogger& logger);
// 22 letters and digits.
std::optional<std::string> AttributionDevKey(Pallex::ILogger& logger);

}  // namespace Wamelo::AdSettings
