// The bridge classes of the Android half, as this host's device answers them.
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "host/android/DeviceState.h"
#include "host/android/FakePlayStore.h"
#include "host/android/NetworkBridge.h"
#include "host/android/Runtime.h"

namespace host::android::detail {

namespace {

template <typename T>
T Arg(const JavaArgs& args, std::size_t index) {
    if (index >= args.size())
        throw JavaException("java.lang.NoSuchMethodError: missing argument " + std::to_string(index));
    return FromJava<T>(args[index]);
}

void Arity(const JavaArgs& args, std::size_t count, const char* method) {
    if (args.size() != count) {
        throw JavaException(std::string("java.lang.NoSuchMethodError: ") + method + " takes " +
                            std::to_string(count) + " arguments, got " + std::to_string(args.size()));
    }
}

template <typename F>
auto Read(F&& read) {
    auto& state = State();
    std::lock_guard guard(state.lock);
    return read(state.description);
}

bool IsWritable(const std::string& path) {
    if (path.empty()) return false;
    const auto description = Read([](const DeviceDescription& d) { return d; });
    const std::string external = Device::ExternalFilesDirectory();
    if (!external.empty() && path.rfind(external, 0) == 0 && !description.externalStorageWritable)
        return false;
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return std::filesystem::is_directory(path) && ::access(path.c_str(), W_OK) == 0;
}

void RegisterEngineBridge() {
    ClassDefinition c;
    auto& m = c.staticMethods;
    m["getOsVersion"] = [](const JavaArgs&) -> JavaValue {
        return Read([](auto& d) { return d.osVersion; });
    };
    m["getInternalPersistentDirectoryPath"] = [](const JavaArgs&) -> JavaValue {
        return Device::InternalFilesDirectory();
    };
    m["getExternalPersistentDirectoryPath"] = [](const JavaArgs&) -> JavaValue {
        return Device::ExternalFilesDirectory();
    };
    m["getCacheDirectory"] = [](const JavaArgs&) -> JavaValue { return Device::CacheDirectory(); };
    m["getDefaultLocaleString"] = [](const JavaArgs&) -> JavaValue {
        return Read([](auto& d) { return d.localeLanguage + "_" + d.localeCountry; });
    };
    m["getDefaultLocaleCountry"] = [](const JavaArgs&) -> JavaValue {
        return Read([](auto& d) { return d.localeCountry; });
    };
    m["getDefaultLocaleLanguage"] = [](const JavaArgs&) -> JavaValue {
        return Read([](auto& d) { return d.localeLanguage; });
    };
    m["getDeviceTimeZone"] = [](const JavaArgs&) -> JavaValue {
        return Read([](auto& d) { return d.timeZone; });
    };
    m["getDiskFreeSpace"] = [](const JavaArgs&) -> JavaValue {
        return Read([](auto& d) { return d.diskFreeSpace; });
    };
    m["getDiskTotalSpace"] = [](const JavaArgs&) -> JavaValue {
        return Read([](auto& d) { return d.diskTotalSpace; });
    };
    m["getUsedMemory"] = [](const JavaArgs&) -> JavaValue {
        return Read([](auto& d) { return d.usedMemory; });
    };
    m["getFreeMemory"] = [](const JavaArgs&) -> JavaValue {
        return Read([](auto& d) { return d.freeMemory; });
    };
    m["getTotalMemory"] = [](const JavaArgs&) -> JavaValue {
        return Read([](auto& d) { return d.totalMemory; });
    };
    m["isWritable"] = [](const JavaArgs& a) -> JavaValue {
        Arity(a, 1, "isWritable");
        return IsWritable(Arg<std::string>(a, 0));
    };
    m["getBatteryStatus"] = [](const JavaArgs&) -> JavaValue {
        return Read([](auto& d) { return d.batteryStatus; });
    };
    m["getBatteryLevel"] = [](const JavaArgs&) -> JavaValue {
        return Read([](auto& d) { return d.batteryLevel; });
    };
    m["getBatteryTemperature"] = [](const JavaArgs&) -> JavaValue {
        return Read([](auto& d) { return d.batteryTemperature; });
    };
    m["getBatteryVoltage"] = [](const JavaArgs&) -> JavaValue {
        return Read([](auto& d) { return d.batteryVoltage; });
    };
    m["showToastMessage"] = [](const JavaArgs& a) -> JavaValue {
        Arity(a, 2, "showToastMessage");
        auto& state = State();
        std::lock_guard guard(state.lock);
        state.toasts.push_back({Arg<std::string>(a, 0), Arg<bool>(a, 1)});
        return {};
    };
    m["LaunchApp"] = [](const JavaArgs& a) -> JavaValue {
        Arity(a, 2, "LaunchApp");
        const auto packageName = Arg<std::string>(a, 1);
        auto& state = State();
        std::lock_guard guard(state.lock);
        const auto& installed = state.description.installedPackages;
        if (std::find(installed.begin(), installed.end(), packageName) == installed.end()) return false;
        state.launchedApps.push_back(packageName);
        return true;
    };
    // Static methods may also be reached through an instance.
    const auto statics = m;
    c.constructor = [statics](const JavaArgs&) -> JavaObjectPtr {
        auto object = std::make_shared<ScriptedObject>("com.drovik.pallex.EngineBridge");
        for (const auto& [name, body] : statics) {
            object->Define(name, [body = body](ScriptedObject&, const JavaArgs& a) { return body(a); });
        }
        return object;
    };
    Runtime::RegisterClass("com.drovik.pallex.EngineBridge", std::move(c));
}

void RegisterActivity() {
    ClassDefinition c;
    c.staticMethods["currentActivity"] = [](const JavaArgs&) -> JavaValue {
        auto info = [](const std::string& packageName) -> JavaObjectPtr {
            const auto description = Read([](auto& d) { return d; });
            if (packageName != description.packageName) {
                throw JavaException("android.content.pm.PackageManager$NameNotFoundException: " +
                                    packageName);
            }
            auto object = std::make_shared<JavaObject>("android.content.pm.PackageInfo");
            object->SetField("packageName", description.packageName);
            object->SetField("versionName", description.versionName);
            return object;
        };
        auto manager = std::make_shared<ScriptedObject>("android.content.pm.PackageManager");
        manager->Define("getPackageInfo", [info](ScriptedObject&, const JavaArgs& a) -> JavaValue {
            Arity(a, 2, "getPackageInfo");
            (void)Arg<std::int32_t>(a, 1);
            return info(Arg<std::string>(a, 0));
        });
        auto context = std::make_shared<ScriptedObject>("android.content.Context");
        context->Define("getPackageManager",
                        [manager](ScriptedObject&, const JavaArgs&) -> JavaValue { return manager; });
        context->Define("getPackageName", [](ScriptedObject&, const JavaArgs&) -> JavaValue {
            return Read([](auto& d) { return d.packageName; });
        });
        auto activity = std::make_shared<ScriptedObject>("android.app.Activity");
        activity->Define("getApplicationContext",
                         [context](ScriptedObject&, const JavaArgs&) -> JavaValue { return context; });
        return JavaObjectPtr(activity);
    };
    Runtime::RegisterClass("host.android.EngineActivity", std::move(c));

    ClassDefinition map;
    map.constructor = [](const JavaArgs& a) -> JavaObjectPtr {
        Arity(a, 0, "HashMap");
        return std::make_shared<JavaHashMap>();
    };
    Runtime::RegisterClass("java.util.HashMap", std::move(map));
}

void RegisterNotificationBridge() {
    ClassDefinition c;
    auto& m = c.staticMethods;
    m["initialize"] = [](const JavaArgs& a) -> JavaValue {
        Arity(a, 0, "initialize");
        auto& state = State();
        std::lock_guard guard(state.lock);
        ++state.notificationInitializeCount;
        return {};
    };
    m["isEnabledNotificationByUser"] = [](const JavaArgs&) -> JavaValue {
        return Read([](auto& d) { return d.notificationsEnabled; });
    };
    auto keep = [](ScheduledNotification n) {
        if (n.userInfoKeys.size() != n.userInfoValues.size()) {
            throw JavaException("java.lang.IllegalArgumentException: keys and values differ in length");
        }
        auto& state = State();
        std::lock_guard guard(state.lock);
        std::erase_if(state.notifications, [&](const ScheduledNotification& o) { return o.id == n.id; });
        state.notifications.push_back(std::move(n));
        return true;
    };
    m["setLocalNotification"] = [keep](const JavaArgs& a) -> JavaValue {
        Arity(a, 9, "setLocalNotification");
        ScheduledNotification n;
        n.id = Arg<std::int32_t>(a, 0);
        n.title = Arg<std::string>(a, 1);
        n.message = Arg<std::string>(a, 2);
        n.delaySeconds = Arg<std::int32_t>(a, 3);
        n.soundName = Arg<std::string>(a, 4);
        n.attachmentName = Arg<std::string>(a, 5);
        n.userInfoKeys = Arg<std::vector<std::string>>(a, 6);
        n.userInfoValues = Arg<std::vector<std::string>>(a, 7);
        n.summaryNotificationId = Arg<std::int32_t>(a, 8);
        return keep(std::move(n));
    };
    m["setLocalNotificationRepeatable"] = [keep](const JavaArgs& a) -> JavaValue {
        Arity(a, 11, "setLocalNotificationRepeatable");
        ScheduledNotification n;
        n.repeatable = true;
        n.id = Arg<std::int32_t>(a, 0);
        n.title = Arg<std::string>(a, 1);
        n.message = Arg<std::string>(a, 2);
        n.dayOfWeek = Arg<std::int32_t>(a, 3);
        n.hour = Arg<std::int32_t>(a, 4);
        n.minutes = Arg<std::int32_t>(a, 5);
        n.soundName = Arg<std::string>(a, 6);
        n.attachmentName = Arg<std::string>(a, 7);
        n.userInfoKeys = Arg<std::vector<std::string>>(a, 8);
        n.userInfoValues = Arg<std::vector<std::string>>(a, 9);
        n.summaryNotificationId = Arg<std::int32_t>(a, 10);
        if (n.dayOfWeek < 1 || n.dayOfWeek > 7)
            throw JavaException("java.lang.IllegalArgumentException: day of week");
        return keep(std::move(n));
    };
    m["cancelLocalNotification"] = [](const JavaArgs& a) -> JavaValue {
        Arity(a, 1, "cancelLocalNotification");
        const auto id = Arg<std::int32_t>(a, 0);
        auto& state = State();
        std::lock_guard guard(state.lock);
        std::erase_if(state.notifications, [&](const ScheduledNotification& o) { return o.id == id; });
        return {};
    };
    m["cancelAllLocalNotifications"] = [](const JavaArgs&) -> JavaValue {
        auto& state = State();
        std::lock_guard guard(state.lock);
        state.notifications.clear();
        return {};
    };
    Runtime::RegisterClass("com.drovik.pallex.notification.EngineBridge", std::move(c));
}

void RegisterPlatformMessageBridge() {
    ClassDefinition c;
    c.staticMethods["initializePlatform"] = [](const JavaArgs&) -> JavaValue {
        std::optional<std::string> pending;
        {
            auto& state = State();
            std::lock_guard guard(state.lock);
            state.platformMessagesInitialized = true;
            pending.swap(state.pendingLink);
        }
        if (pending) {
            Device::RunOnAndroidThread([link = *pending] {
                SendEngineMessage({"PlatformMessageReceiver", "OnLaunchWithUrlScheme", link});
            });
        }
        return {};
    };
    c.staticMethods["getLastOpenUrlString"] = [](const JavaArgs&) -> JavaValue {
        auto& state = State();
        std::lock_guard guard(state.lock);
        return state.lastOpenUrl;
    };
    Runtime::RegisterClass("com.drovik.pallex.platformmessage.EngineBridge", std::move(c));
}

void RegisterPermissionBridge() {
    ClassDefinition c;
    auto& m = c.staticMethods;
    m["startRequestPermission"] = [](const JavaArgs& a) -> JavaValue {
        Arity(a, 2, "startRequestPermission");
        auto listener = Arg<JavaObjectPtr>(a, 1);
        if (!listener || listener->ClassName() != "com.drovik.pallex.PermissionListener") {
            throw JavaException(
                "java.lang.IllegalArgumentException: not a com.drovik.pallex.PermissionListener");
        }
        auto& state = State();
        std::lock_guard guard(state.lock);
        state.requestedPermission = Arg<std::string>(a, 0);
        state.permissionListener = std::move(listener);
        return {};
    };
    m["requestPermission"] = [](const JavaArgs& a) -> JavaValue {
        Arity(a, 1, "requestPermission");
        auto& state = State();
        std::lock_guard guard(state.lock);
        state.requestedPermission = Arg<std::string>(a, 0);
        return {};
    };
    m["openSettings"] = [](const JavaArgs&) -> JavaValue { return {}; };
    m["finish"] = [](const JavaArgs&) -> JavaValue {
        auto& state = State();
        std::lock_guard guard(state.lock);
        state.permissionListener.reset();
        return {};
    };
    Runtime::RegisterClass("com.drovik.pallex.EnginePermissionBridge", std::move(c));
}

void RegisterToolsBridge() {
    ClassDefinition c;
    auto& m = c.staticMethods;
    m["getCarrierCode"] = [](const JavaArgs&) -> JavaValue {
        return Read([](auto& d) { return d.carrierCode; });
    };
    m["getCarrierName"] = [](const JavaArgs&) -> JavaValue {
        return Read([](auto& d) { return d.carrierName; });
    };
    m["getMobileSignal"] = [](const JavaArgs&) -> JavaValue {
        return Read([](auto& d) { return d.mobileSignal; });
    };
    m["getWifiStrength"] = [](const JavaArgs&) -> JavaValue {
        return Read([](auto& d) { return d.wifiStrength; });
    };
    m["isGooglePlayServicesAvailable"] = [](const JavaArgs& a) -> JavaValue {
        Arity(a, 1, "isGooglePlayServicesAvailable");
        const std::int64_t wanted = Arg<std::int32_t>(a, 0);
        return Read([&](auto& d) { return d.playServicesVersion > 0 && d.playServicesVersion >= wanted; });
    };
    m["GetGooglePlayServicesVersion"] = [](const JavaArgs&) -> JavaValue {
        return Read([](auto& d) { return d.playServicesVersion; });
    };
    m["GetMarketInfo"] = [](const JavaArgs&) -> JavaValue {
        return Read([](auto& d) { return d.marketInfo; });
    };
    m["getAdInfo"] = [](const JavaArgs&) -> JavaValue {
        const auto id = Read([](auto& d) { return d.advertisingId; });
        Device::RunOnAndroidThread([id] {
            if (id) {
                SendEngineMessage({"AdInfoResultReceiver", "OnSuccessGetAdInfo", *id});
            } else {
                SendEngineMessage(
                    {"AdInfoResultReceiver", "OnFailureGetAdInfo", "advertising id unavailable"});
            }
        });
        return {};
    };
    m["shareContents"] = [](const JavaArgs& a) -> JavaValue {
        Arity(a, 6, "shareContents");
        ShareRequest share{Arg<std::string>(a, 0), Arg<std::string>(a, 1), Arg<std::string>(a, 2),
                           Arg<bool>(a, 3),        Arg<bool>(a, 4),        Arg<bool>(a, 5)};
        auto& state = State();
        std::lock_guard guard(state.lock);
        state.shares.push_back(std::move(share));
        return {};
    };
    Runtime::RegisterClass("com.drovik.pallex.platformtools.EngineBridge", std::move(c));
}

}  // namespace

void RegisterBridgeClasses() {
    RegisterEngineBridge();
    RegisterActivity();
    RegisterNotificationBridge();
    RegisterPlatformMessageBridge();
    RegisterPermissionBridge();
    RegisterToolsBridge();
    RegisterReviewBridge();
    NetworkBridge::Install();
    FakePlayStore::Install();
}

}  // namespace host::android::detail
