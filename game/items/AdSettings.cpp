/*
 * Reads one setting per accessor through the shared Read, which passes it through three gates:
 * readable, present and well formed. Each failure logs its own message and gives nullopt, so
 * callers test only for a value.
 */
#include "game/items/AdSettings.h"

#include "framework/core/ILogger.h"
#include "host/ads/AttributionService.h"
#include "host/ads/MediationService.h"
#include "host/settings/Settings.h"

namespace Wamelo::AdSettings {

namespace {

// The name goes into each message but the value never does; form is the text that completes "it
// must be".
std::optional<std::string> Read(Pallex::ILogger& logger, const char* name, bool (*wellFormed)(const std::string&),
                                const char* form) {
    std::optional<std::string> value;
    try {
        value = host::Settings::Get(name);
    } catch (const host::SettingsError& error) {
        logger.Error(std::string("The setting ") + name + " could not be read: " + error.what());
        return std::nullopt;
    }
    // A setting that is present but empty counts as not set, so it is reported as missing and not
    // as malformed.
    if (!value || value->empty()) {
        logger.Error(std::string("The setting ") + name + " is not set.");
        return std::nullopt;
    }
    if (!wellFormed(*value)) {
        logger.Error(std::string("The setting ") + name + " is malformed: it must be " + form + ".");
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<std::string> SdkKey(Pallex::ILogger& logger) {
    return Read(logger, SdkKeySetting, host::ads::IsWellFormedSdkKey,
                "86 characters of A-Z, a-z, 0-9, '_' and '-'");
}

std::optional<std::string> RewardedAdUnitId(Pallex::ILogger& logger) {
    return Read(logger, RewardedAdUnitIdSetting, host::ads::IsWellFormedAdUnitId, "16 hexadecimal digits");
}

std::optional<std::string> AttributionDevKey(Pallex::ILogger& logger) {
    return Read(logger, AttributionDevKeySetting, host::ads::IsWellFormedDevKey, "22 letters and digits");
}

}  // namespace Wamelo::AdSettings
