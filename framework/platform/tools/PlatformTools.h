// Network and store facts of the device (carrier, network type, signal strength, store
// services, market information), the advertising identifier, CPU usage and the system
// share sheet. On Android they come from the device tools bridge of the Android half;
// the Mac and Windows variants answer what those builds can.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "host/engine/Component.h"

namespace Pallex::PlatformTools {

struct Enums {
    enum class IgnoreShareApplication : std::int32_t { None = 0, Twitter = 1, Facebook = 2, Weibo = 4 };
};

constexpr Enums::IgnoreShareApplication operator|(Enums::IgnoreShareApplication a,
                                                  Enums::IgnoreShareApplication b) {
    return static_cast<Enums::IgnoreShareApplication>(static_cast<std::int32_t>(a) |
                                                      static_cast<std::int32_t>(b));
}

class ShareData {
public:
    const std::optional<std::string>& Message() const { return message_; }
    void SetMessage(std::optional<std::string> v) { message_ = std::move(v); }
    const std::optional<std::string>& ImagePath() const { return imagePath_; }
    void SetImagePath(std::optional<std::string> v) { imagePath_ = std::move(v); }
    const std::optional<std::string>& PreviewTitle() const { return previewTitle_; }
    void SetPreviewTitle(std::optional<std::string> v) { previewTitle_ = std::move(v); }
    const std::optional<std::string>& PreviewIconPath() const { return previewIconPath_; }
    void SetPreviewIconPath(std::optional<std::string> v) { previewIconPath_ = std::move(v); }
    Enums::IgnoreShareApplication IgnoreApplications() const { return ignoreApplications_; }
    void SetIgnoreApplications(Enums::IgnoreShareApplication v) { ignoreApplications_ = v; }

private:
    std::optional<std::string> message_;
    std::optional<std::string> imagePath_;
    std::optional<std::string> previewTitle_;
    std::optional<std::string> previewIconPath_;
    Enums::IgnoreShareApplication ignoreApplications_ = Enums::IgnoreShareApplication::None;
};

using GetAdInfoResultDelegate = std::function<void(bool tracking, const std::string& adId)>;

// Receives the advertising identifier's answer on the object "AdInfoResultReceiver".
class AdInfoResultReceiver : public host::Component {
public:
    static constexpr const char* ObjectName = "AdInfoResultReceiver";

    // Main thread: makes the receiver on first use and keeps the callback (replacing one).
    static void Init(GetAdInfoResultDelegate resultDelegate);
    static bool Exists();

    AdInfoResultReceiver();
    void OnSuccessGetAdInfo(const std::string& adId);
    void OnFailureGetAdInfo(const std::string& reason);
};

class AndroidPlatform {
public:
    static constexpr const char* BridgeClassName = "com.drovik.pallex.platformtools.EngineBridge";

    static float GetCpuUsage() { return 0; }
    // Any thread, by blocking send; "" when the Android side fails.
    static std::string GetCarrierCode();
    static std::string GetCarrierName();
    static std::string GetMobileNetworkType() { return ""; }
    // The calling thread (attached); 0 without a network, with no call.
    static std::int32_t GetSignalStrength();
    static bool IsGooglePlayServicesAvailable(std::int32_t version);
    static std::int64_t GetGooglePlayServicesVersion();
    static std::string GetMarketInfo();
    // Any thread, by blocking send: keeps the callback and asks; true once asked.
    static bool GetAdInfo(GetAdInfoResultDelegate resultDelegate);
};

class Platform {
public:
    static float GetCpuUsage() { return 0; }
    static std::string GetCarrierCode() { return AndroidPlatform::GetCarrierCode(); }
    static std::string GetCarrierName() { return AndroidPlatform::GetCarrierName(); }
    // "WiFi" on a local area network, otherwise "".
    static std::string GetMobileNetworkType();
    static std::int32_t GetSignalStrength() { return AndroidPlatform::GetSignalStrength(); }
    static bool IsGooglePlayServicesAvailable() { return IsGooglePlayServicesAvailable(0); }
    static bool IsGooglePlayServicesAvailable(std::int32_t version) {
        return AndroidPlatform::IsGooglePlayServicesAvailable(version);
    }
    static std::int64_t GetGooglePlayServicesVersion() {
        return AndroidPlatform::GetGooglePlayServicesVersion();
    }
    static std::string GetMarketInfo() { return AndroidPlatform::GetMarketInfo(); }
    // Asks nothing and never calls the callback.
    static bool GetAdInfo(const GetAdInfoResultDelegate&) { return false; }
};

class MacPlatform {
public:
    static float GetCpuUsage() { return 0; }
    static std::string GetCarrierCode() { return ""; }
    static std::string GetCarrierName() { return ""; }
    static std::string GetMobileNetworkType() { return ""; }
    static std::string GetMarketInfo() { return ""; }
    static std::int32_t GetSignalStrength() { return 0; }
    static bool IsGooglePlayServicesAvailable(std::int32_t) { return false; }
    static std::int64_t GetGooglePlayServicesVersion() { return -1; }
    static bool GetAdInfo(const GetAdInfoResultDelegate&) { return false; }
};

class MacEditorPlatform : public MacPlatform {};

class WindowsPlatform : public MacPlatform {
public:
    // The native function getCpuUsage of the framework's Windows library, resolved at the
    // first call; raises NotSupportedException where the library is missing.
    static float GetCpuUsage();
};

class ShareUtility {
public:
    static constexpr const char* BridgeClassName = AndroidPlatform::BridgeClassName;
    // Nothing for a missing share or one with neither message nor image path.
    static void Execute(const ShareData* data);
    static void Execute(const ShareData& data) { Execute(&data); }
};

}  // namespace Pallex::PlatformTools
