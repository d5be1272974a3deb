// The Android answers of the platform facade: constants, values cached for the process
// in ApplicationCache, and calls of the core bridge class of the Android half.
//
// Queries that run on the main thread by blocking send (any thread may ask) answer their
// neutral value (empty text, 0, false, version 0) when the Android side fails; the failure
// goes to the dispatcher's exception callback. The CallStatic family and the battery
// figures run on the calling thread and let failures reach the caller.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/Version.h"
#include "framework/platform/AndroidPlatformLog.h"
#include "framework/platform/JniAttachSection.h"
#include "host/android/JavaClass.h"

namespace Pallex {

enum class BatteryStatusKind : std::int32_t { Unknown = 0, Discharging = 1, Charging = 2, Full = 3 };

}  // namespace Pallex

namespace Pallex::AndroidPlatform {

inline constexpr const char* BridgeClassName = "com.drovik.pallex.EngineBridge";
inline constexpr const char* BundleIdentifierKey = "Pallex.Android.BundleIdentifier";
inline constexpr const char* BundleVersionKey = "Pallex.Android.BundleVersion";
inline constexpr const char* PersistentDirectoryPathKey = "Pallex.Android.PersistentDirectoryPath";
inline constexpr const char* InternalPersistentDirectoryPathKey =
    "Pallex.Android.InternalPersistentDirectoryPath";
inline constexpr const char* ExternalPersistentDirectoryPathKey =
    "Pallex.Android.ExternalPersistentDirectoryPath";
inline constexpr const char* CacheDirectoryPathKey = "Pallex.Android.CacheDirectoryPath";

inline bool IsAndroid() { return true; }
inline bool IsIos() { return false; }
inline bool IsWindows() { return false; }
inline bool IsSteam() { return false; }
inline bool IsPs4() { return false; }

std::string GetBundleIdentifier();
std::string GetBundleVersion();
Version GetOSVersion();
// The persistent base ("/files" under the external directory when it is writable, else
// under the internal one) plus the trimmed sub directory, which is made when missing.
// Answers "" when the base cannot be found (nothing is cached or made then).
std::string GetPersistentDirectoryPath(const std::optional<std::string>& suffix = std::nullopt);
std::string GetInternalPersistentDirectoryPath();
std::string GetExternalPersistentDirectoryPath();
std::string GetCacheDirectoryPath(const std::optional<std::string>& suffix = std::nullopt);
std::string GetLocaleIdentifier();
std::string GetLocaleCountryCode();
std::string GetLocaleLanguageCode();
std::string GetDeviceTimeZone();
std::int64_t GetDiskFreeSpace();
std::int64_t GetDiskTotalSpace();
double GetUsedMemory();
double GetFreeMemory();
double GetTotalMemory();
bool IsWritable(const std::string& path);
BatteryStatusKind GetBatteryStatus();
std::int32_t GetBatteryLevel();
float GetBatteryTemperature();
std::int32_t GetBatteryVoltage();
inline std::int32_t GetThermalState() { return -1; }
inline std::int32_t GetMaximumFramesPerSecond() { return -1; }
// Queued to the main thread; never waits.
void ShowToastMessage(const std::string& message, bool isLong = false);
bool LaunchApp(const std::string& urlScheme, const std::string& appIdOrPackageName);
// False below Android 5.0; otherwise the review prompt runs on the main thread and the
// answer is true at once.
bool StoreReview();
// An empty tag is replaced by the package name.
void Log(const std::string& message, const std::string& tag);

// The kept handle of the bridge class; the first call makes it on the main thread.
std::shared_ptr<host::android::JavaClass> GetNativeBridge();

host::android::JavaValue CallStaticWith(const std::string& method, const host::android::JavaArgs& args);

template <typename R = void, typename... A>
R CallStatic(const std::string& method, A&&... args) {
    const auto result =
        CallStaticWith(method, host::android::JavaArgs{host::android::ToJava(std::forward<A>(args))...});
    if constexpr (!std::is_void_v<R>) return host::android::FromJava<R>(result);
}

void CreateDirectoryIfNeeded(const std::string& directoryPath);

// Forgets the kept bridge handle.
void ResetForTests();

}  // namespace Pallex::AndroidPlatform
