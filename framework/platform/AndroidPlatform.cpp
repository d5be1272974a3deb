#include "framework/platform/AndroidPlatform.h"

#include <filesystem>
#include <functional>
#include <mutex>

#include "framework/core/ApplicationCache.h"
#include "framework/core/Logger.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/platform/AndroidUtility.h"
#include "framework/platform/StoreReviewRoutine.h"

namespace Pallex::AndroidPlatform {

namespace {

using host::android::JavaClass;
using host::android::JavaInstance;

std::mutex bridgeLock;
std::shared_ptr<JavaClass> bridge;

std::string ReadCache(const char* key) {
    const auto cache = ApplicationCache::Instance();
    if (!cache) return "";
    const auto value = cache->Find(key);
    if (!value) return "";
    return value->As<std::string>().value_or("");
}

void WriteCache(const char* key, const std::string& value) {
    if (const auto cache = ApplicationCache::Instance()) cache->SetValue(key, MemoryValue::Of(value));
}

// Runs the query on the main thread; `result` keeps its initial value when it fails.
template <typename T>
T Blocking(T initial, const std::function<T()>& query) {
    T result = initial;
    MainThreadDispatcher::SendAndWait([&result, &query] { result = query(); });
    return result;
}

// A cached directory query: the bridge's answer is stored right after the call.
std::string CachedBridgeText(const char* key, const char* method) {
    std::string text = ReadCache(key);
    if (!text.empty()) return text;
    return Blocking<std::string>("", [key, method] {
        const auto answer = JavaClass(BridgeClassName).CallStatic<std::string>(method);
        WriteCache(key, answer);
        return answer;
    });
}

std::string BridgeText(const char* method) {
    return Blocking<std::string>(
        "", [method] { return JavaClass(BridgeClassName).CallStatic<std::string>(method); });
}

std::int64_t BridgeLong(const char* method) {
    return Blocking<std::int64_t>(
        0, [method] { return JavaClass(BridgeClassName).CallStatic<std::int64_t>(method); });
}

std::string PackageField(const char* key, const char* field) {
    std::string text = ReadCache(key);
    if (!text.empty()) return text;
    return Blocking<std::string>("", [key, field] {
        std::string value;
        AndroidUtility::UsingPackageInfo([&](JavaInstance& info) { value = info.Get<std::string>(field); });
        WriteCache(key, value);
        return value;
    });
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The sub directory step: blanks trimmed, then slashes; nothing left adds nothing.
std::string WithSubDirectory(const std::string& base, const std::optional<std::string>& suffix) {
    std::string rest = suffix.value_or("");
    std::size_t begin = 0;
    std::size_t end = rest.size();
    while (begin < end && IsBlank(rest[begin])) ++begin;
    while (end > begin && IsBlank(rest[end - 1])) --end;
    while (begin < end && rest[begin] == '/') ++begin;
    while (end > begin && rest[end - 1] == '/') --end;
    rest = rest.substr(begin, end - begin);
    return rest.empty() ? base : base + "/" + rest;
}

std::string Finish(const std::string& base, const std::optional<std::string>& suffix) {
    // Without a base the path would land under the file system's root.
    if (base.empty()) return "";
    const std::string path = WithSubDirectory(base, suffix);
    CreateDirectoryIfNeeded(path);
    return path;
}

}  // namespace

std::string GetBundleIdentifier() { return PackageField(BundleIdentifierKey, "packageName"); }
std::string GetBundleVersion() { return PackageField(BundleVersionKey, "versionName"); }

Version GetOSVersion() {
    Version version(0);
    MainThreadDispatcher::SendAndWait([&version] {
        version = Version::Of(JavaClass(BridgeClassName).CallStatic<std::string>("getOsVersion"));
    });
    return version;
}

std::string GetPersistentDirectoryPath(const std::optional<std::string>& suffix) {
    std::string base = ReadCache(PersistentDirectoryPathKey);
    if (base.empty()) {
        base = Blocking<std::string>("", [] {
            std::string directory = GetExternalPersistentDirectoryPath();
            const bool writable = IsWritable(directory);
            if (directory.empty() || !writable) directory = GetInternalPersistentDirectoryPath();
            if (directory.empty()) return std::string();
            directory += "/files";
            WriteCache(PersistentDirectoryPathKey, directory);
            return directory;
        });
    }
    return Finish(base, suffix);
}

std::string GetInternalPersistentDirectoryPath() {
    return CachedBridgeText(InternalPersistentDirectoryPathKey, "getInternalPersistentDirectoryPath");
}

std::string GetExternalPersistentDirectoryPath() {
    return CachedBridgeText(ExternalPersistentDirectoryPathKey, "getExternalPersistentDirectoryPath");
}

std::string GetCacheDirectoryPath(const std::optional<std::string>& suffix) {
    std::string base = ReadCache(CacheDirectoryPathKey);
    if (base.empty()) {
        base = Blocking<std::string>("", [] {
            const auto directory = JavaClass(BridgeClassName).CallStatic<std::string>("getCacheDirectory");
            if (directory.empty()) return std::string();
            const std::string files = directory + "/files";
            WriteCache(CacheDirectoryPathKey, files);
            return files;
        });
    }
    return Finish(base, suffix);
}

std::string GetLocaleIdentifier() { return BridgeText("getDefaultLocaleString"); }
std::string GetLocaleCountryCode() { return BridgeText("getDefaultLocaleCountry"); }
std::string GetLocaleLanguageCode() { return BridgeText("getDefaultLocaleLanguage"); }
std::string GetDeviceTimeZone() { return BridgeText("getDeviceTimeZone"); }
std::int64_t GetDiskFreeSpace() { return BridgeLong("getDiskFreeSpace"); }
std::int64_t GetDiskTotalSpace() { return BridgeLong("getDiskTotalSpace"); }
double GetUsedMemory() { return static_cast<double>(BridgeLong("getUsedMemory")) / 1024.0; }
double GetFreeMemory() { return static_cast<double>(BridgeLong("getFreeMemory")) / 1024.0; }
double GetTotalMemory() { return static_cast<double>(BridgeLong("getTotalMemory")) / 1024.0; }

bool IsWritable(const std::string& path) {
    return Blocking<bool>(false, [&path] {
        auto instance = JavaInstance::New(BridgeClassName);
        return instance.Call<bool>("isWritable", path);
    });
}

BatteryStatusKind GetBatteryStatus() {
    return static_cast<BatteryStatusKind>(CallStatic<std::int32_t>("getBatteryStatus"));
}
std::int32_t GetBatteryLevel() { return CallStatic<std::int32_t>("getBatteryLevel"); }
float GetBatteryTemperature() { return CallStatic<float>("getBatteryTemperature"); }
std::int32_t GetBatteryVoltage() { return CallStatic<std::int32_t>("getBatteryVoltage"); }

void ShowToastMessage(const std::string& message, bool isLong) {
    MainThreadDispatcher::Post([message, isLong] { CallStatic("showToastMessage", message, isLong); });
}

bool LaunchApp(const std::string& urlScheme, const std::string& appIdOrPackageName) {
    return Blocking<bool>(false, [&] {
        return JavaClass(BridgeClassName).CallStatic<bool>("LaunchApp", urlScheme, appIdOrPackageName);
    });
}

bool StoreReview() {
    if (GetOSVersion() < Version::Of("5.0")) {
        Logger::Get("AndroidPlatform").Warn("unsupported android version");
        return false;
    }
    MainThreadDispatcher::Post(RequestReview());
    return true;
}

void Log(const std::string& message, const std::string& tag) {
    const std::string effectiveTag = tag.empty() ? GetBundleIdentifier() : tag;
    UsingLog([&](host::android::SystemLog& log) { log.d(effectiveTag, message); });
}

std::shared_ptr<JavaClass> GetNativeBridge() {
    {
        std::lock_guard guard(bridgeLock);
        if (bridge) return bridge;
    }
    std::shared_ptr<JavaClass> made;
    // Made on the main thread; a failure there leaves no handle, and the call below raises.
    MainThreadDispatcher::SendAndWait([&made] { made = std::make_shared<JavaClass>(BridgeClassName); });
    if (!made)
        throw host::android::JavaException("java.lang.ClassNotFoundException: " +
                                           std::string(BridgeClassName));
    std::lock_guard guard(bridgeLock);
    bridge = made;
    return bridge;
}

host::android::JavaValue CallStaticWith(const std::string& method, const host::android::JavaArgs& args) {
    JniAttachSection section;
    struct Release {
        JniAttachSection& section;
        ~Release() {
            try {
                section.Dispose();
            } catch (...) {
            }
        }
    } release{section};
    return GetNativeBridge()->CallStaticWith(method, args);
}

void CreateDirectoryIfNeeded(const std::string& directoryPath) {
    if (directoryPath.empty()) return;
    std::filesystem::create_directories(directoryPath);
}

void ResetForTests() {
    std::lock_guard guard(bridgeLock);
    bridge.reset();
}

}  // namespace Pallex::AndroidPlatform
