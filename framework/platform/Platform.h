// The platform facade: which platform this is, the application's package and version, the
// operating system version, directories, locale, time zone, memory, disk and battery
// figures, and a few actions. On Android (as on this host) it answers through
// AndroidPlatform.
#pragma once

#include "framework/platform/AndroidPlatform.h"

namespace Pallex {

class Platform {
public:
    static bool IsAndroid() { return AndroidPlatform::IsAndroid(); }
    static bool IsIos() { return AndroidPlatform::IsIos(); }
    static bool IsWindows() { return AndroidPlatform::IsWindows(); }
    static bool IsSteam() { return AndroidPlatform::IsSteam(); }
    static bool IsPs4() { return AndroidPlatform::IsPs4(); }

    static std::string GetBundleIdentifier() { return AndroidPlatform::GetBundleIdentifier(); }
    static std::string GetBundleVersion() { return AndroidPlatform::GetBundleVersion(); }
    static Version GetOSVersion() { return AndroidPlatform::GetOSVersion(); }
    static std::string GetPersistentDirectoryPath(const std::optional<std::string>& suffix = std::nullopt) {
        return AndroidPlatform::GetPersistentDirectoryPath(suffix);
    }
    static std::string GetInternalPersistentDirectoryPath() {
        return AndroidPlatform::GetInternalPersistentDirectoryPath();
    }
    static std::string GetExternalPersistentDirectoryPath() {
        return AndroidPlatform::GetExternalPersistentDirectoryPath();
    }
    static std::string GetCacheDirectoryPath(const std::optional<std::string>& suffix = std::nullopt) {
        return AndroidPlatform::GetCacheDirectoryPath(suffix);
    }
    static std::string GetLocaleIdentifier() { return AndroidPlatform::GetLocaleIdentifier(); }
    static std::string GetLocaleCountryCode() { return AndroidPlatform::GetLocaleCountryCode(); }
    static std::string GetLocaleLanguageCode() { return AndroidPlatform::GetLocaleLanguageCode(); }
    static std::string GetDeviceTimeZone() { return AndroidPlatform::GetDeviceTimeZone(); }
    static std::int64_t GetDiskFreeSpace() { return AndroidPlatform::GetDiskFreeSpace(); }
    static std::int64_t GetDiskTotalSpace() { return AndroidPlatform::GetDiskTotalSpace(); }
    static double GetUsedMemory() { return AndroidPlatform::GetUsedMemory(); }
    static double GetFreeMemory() { return AndroidPlatform::GetFreeMemory(); }
    static double GetTotalMemory() { return AndroidPlatform::GetTotalMemory(); }
    static bool IsWritable(const std::string& path) { return AndroidPlatform::IsWritable(path); }
    static BatteryStatusKind GetBatteryStatus() { return AndroidPlatform::GetBatteryStatus(); }
    static std::int32_t GetBatteryLevel() { return AndroidPlatform::GetBatteryLevel(); }
    static float GetBatteryTemperature() { return AndroidPlatform::GetBatteryTemperature(); }
    static std::int32_t GetBatteryVoltage() { return AndroidPlatform::GetBatteryVoltage(); }
    static std::int32_t GetThermalState() { return AndroidPlatform::GetThermalState(); }
    static std::int32_t GetMaximumFramesPerSecond() { return AndroidPlatform::GetMaximumFramesPerSecond(); }
    static void ShowToastMessage(const std::string& message) {
        AndroidPlatform::ShowToastMessage(message, false);
    }
    static void ShowToastMessage(const std::string& message, bool isLong) {
        AndroidPlatform::ShowToastMessage(message, isLong);
    }
    static bool LaunchApp(const std::string& urlScheme, const std::string& appIdOrPackageName) {
        return AndroidPlatform::LaunchApp(urlScheme, appIdOrPackageName);
    }
    static bool StoreReview() { return AndroidPlatform::StoreReview(); }
    static void Log(const std::string& message, const std::string& tag) {
        AndroidPlatform::Log(message, tag);
    }
    static void Log(const LoggerReport* report) { AndroidPlatform::Log(report); }
};

}  // namespace Pallex
