// The device behind the Android half: what it reports (package, version, directories,
// locale, memory, disk, battery, network, store services), what the bridge classes have
// been asked to do (toasts, notifications, shares, permission requests), and the events a
// device raises on its own (a URL-scheme link, a notification, a permission answer).
// Listener callbacks and engine messages leave from the Android half's own thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/android/JavaValue.h"

namespace host::android {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

struct DeviceDescription {
    std::string packageName = "com.drovik.wamelo";
    std::string versionName = "1.0.0";
    std::string osVersion = "14";
    // Root of the application's directories: internal files in "<root>/internal", the
    // external ones in "<root>/external", the cache in "<root>/cache", each made at its
    // first query. Empty: "device" under the engine's persistent data path.
    std::string dataDirectory;
    bool externalStorageMounted = true;  // false: the external directory is answered empty
    bool externalStorageWritable = true;
    std::string localeLanguage = "ja";
    std::string localeCountry = "JP";
    std::string timeZone = "Asia/Tokyo";
    std::int64_t diskFreeSpace = 8LL * 1024 * 1024 * 1024;
    std::int64_t diskTotalSpace = 64LL * 1024 * 1024 * 1024;
    std::int64_t usedMemory = 512 * 1024;  // kilobytes
    std::int64_t freeMemory = 1536 * 1024;
    std::int64_t totalMemory = 4096 * 1024;
    std::int32_t batteryStatus = 1;  // 0 unknown, 1 discharging, 2 charging, 3 full
    std::int32_t batteryLevel = 80;
    float batteryTemperature = 30.5f;
    std::int32_t batteryVoltage = 4100;
    NetworkReachability network = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::string carrierCode = "44010";
    std::string carrierName = "Drovik Mobile";
    std::int32_t mobileSignal = 3;
    std::int32_t wifiStrength = 4;
    std::int64_t playServicesVersion = 240000000;
    std::string marketInfo = "play";
    std::optional<std::string> advertisingId =
        "38400000-8cf0-11bd-b23e-10b96e40000d";  // none: the query fails
    bool notificationsEnabled = true;
    // What the engine reports of the graphics device.
    std::string graphicsDeviceName = "Adreno (TM) 640";
    std::string graphicsDeviceVersion = "OpenGL ES 3.2 V@415.0";
    std::vector<std::string> installedPackages;  // what LaunchApp can open
    // The store's review service: the error name a request or a launch fails with, if any.
    std::optional<std::string> reviewRequestError;
    std::optional<std::string> reviewLaunchError;
};

// A notification the Android half was asked to schedule.
struct ScheduledNotification {
    bool repeatable = false;
    std::int32_t id = 0;
    std::string title;
    std::string message;
    std::int32_t delaySeconds = 0;  // one-shot
    std::int32_t dayOfWeek = 0;     // weekly: Sunday 1 to Saturday 7
    std::int32_t hour = 0;
    std::int32_t minutes = 0;
    std::string soundName;
    std::string attachmentName;
    std::vector<std::string> userInfoKeys;
    std::vector<std::string> userInfoValues;
    std::int32_t summaryNotificationId = -1;
};

struct Toast {
    std::string message;
    bool isLong = false;
};

struct ShareRequest {
    std::string message;
    std::string imagePath;
    std::string previewTitle;
    bool ignoreTwitter = false;
    bool ignoreFacebook = false;
    bool ignoreWeibo = false;
};

struct EngineMessage {
    std::string objectName;
    std::string method;
    std::string argument;
    bool operator==(const EngineMessage&) const = default;
};

class Device {
public:
    static DeviceDescription Description();
    static void SetDescription(DeviceDescription description);
    static void Update(const std::function<void(DeviceDescription&)>& change);
    // The directories the bridge answers (the external one "" when not mounted).
    static std::string InternalFilesDirectory();
    static std::string ExternalFilesDirectory();
    static std::string CacheDirectory();

    // Engine messages go to the engine's message dispatch (Engine::SendMessage), or to the
    // sink while one is set; every message is also recorded.
    using EngineMessageSink = std::function<void(const EngineMessage&)>;
    static void SetEngineMessageSink(EngineMessageSink sink);
    static std::vector<EngineMessage> SentMessages();

    // Runs work on the Android half's own thread, in order. WaitIdle blocks until all
    // queued work has run.
    static void RunOnAndroidThread(std::function<void()> work);
    static void WaitIdle();

    // URL-scheme links: the link becomes the last open link; once the platform messages
    // were initialised it is delivered at once, otherwise when they are.
    static void OpenWithLink(const std::string& url);
    static bool PlatformMessagesInitialized();
    // The player confirms the ID-service page the application opened last (a recorded
    // "<endpoint>/auth?..." address): its redirect URI arrives as a link with the code and
    // the page's state. False when no such page was opened.
    static bool ConfirmAuthorization(const std::string& code);

    // Notifications: a JSON text the device hands over as it would when the user taps a
    // notification (launched) or one arrives while the application runs.
    static void DeliverNotification(const std::string& json, bool launchedApplication);
    // Fires a scheduled notification: its JSON (id, title, message, user_info strings) is
    // delivered as arriving while the application runs. False when none has that id.
    static bool FireNotification(std::int32_t id);
    static std::vector<ScheduledNotification> ScheduledNotifications();
    static int NotificationInitializeCount();

    // Runtime permissions: the listener of the running request answers on the Android
    // thread. False when no request was started.
    static bool AnswerPermissionGranted();
    static bool AnswerPermissionDenied();
    static bool AnswerPermissionNeedExplain(std::int32_t kind, const std::string& permission);
    static std::optional<std::string> RequestedPermission();
    static bool PermissionRequestRunning();

    static std::vector<Toast> Toasts();
    static std::vector<ShareRequest> Shares();
    static std::vector<std::string> LaunchedApps();
    static int ReviewFlowsLaunched();

    // A device as it is at start-up: default description, nothing
    // asked, messages to the engine, the Android thread idle (queued work has run), the
    // runtime reset (the calling thread is its main thread) and every bridge class installed.
    static void ResetForTests();
    // Registers the bridge classes of the Android half (also done at the first use).
    static void InstallBridges();
};

}  // namespace host::android
