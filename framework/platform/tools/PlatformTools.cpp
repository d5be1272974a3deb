/*
 * Calls static methods of the Java bridge class for device and store facts, the advertising
 * identifier and the share sheet. Carrier texts and the identifier request go through a blocking
 * send to the main thread, while the other calls run on the calling thread. The identifier's
 * answer comes back later as an engine message to a receiver object, which passes it to the one
 * stored callback. That callback and the receiver's handle live in a single static state.
 */
#include "framework/platform/tools/PlatformTools.h"

#include <dlfcn.h>

#include <mutex>

#include "framework/core/Exceptions.h"
#include "framework/core/Logger.h"
#include "framework/core/MainThreadDispatcher.h"
#include "host/android/Device.h"
#include "host/android/JavaClass.h"
#include "host/engine/GameObject.h"

namespace Pallex::PlatformTools {

namespace {

using host::android::JavaClass;

struct ReceiverState {
    host::Ref<AdInfoResultReceiver> instance;
    GetAdInfoResultDelegate getAdInfoResultDelegate;
};

// Built at the first call and shared by Init, Exists and the two message handlers.
ReceiverState& Receiver() {
    static ReceiverState state;
    return state;
}

ILogger& Log() { return Logger::Get("AdInfoResultReceiver"); }

std::string BlockingText(const char* method) {
    std::string result;
    // The lambda writes to a local by reference, which holds because the send returns only after
    // the lambda has run.
    MainThreadDispatcher::SendAndWait([&result, method] {
        result = JavaClass(AndroidPlatform::BridgeClassName).CallStatic<std::string>(method);
    });
    return result;
}

host::android::NetworkReachability Reachability() { return host::android::Device::Description().network; }

// With Twitter and Weibo set the value is 5, so 5 & 1 and 5 & 4 are nonzero and 5 & 2 is 0.
bool Has(Enums::IgnoreShareApplication set, Enums::IgnoreShareApplication bit) {
    return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(bit)) != 0;
}

}  // namespace

void AdInfoResultReceiver::Init(GetAdInfoResultDelegate resultDelegate) {
    auto& state = Receiver();
    if (!state.instance) {
        Log().Debug("Receiver初期化");
        auto object = host::GameObject::Create(ObjectName);
        state.instance = object->AddComponent<AdInfoResultReceiver>();
        host::GameObject::DontDestroyOnLoad(object);
    }
    // Runs on repeated calls too, so a new request takes over the answer of one still open.
    state.getAdInfoResultDelegate = std::move(resultDelegate);
}

bool AdInfoResultReceiver::Exists() { return static_cast<bool>(Receiver().instance); }

AdInfoResultReceiver::AdInfoResultReceiver() {
    RegisterMessage("OnSuccessGetAdInfo", [this](const std::string& id) { OnSuccessGetAdInfo(id); });
    RegisterMessage("OnFailureGetAdInfo", [this](const std::string& reason) { OnFailureGetAdInfo(reason); });
}

void AdInfoResultReceiver::OnSuccessGetAdInfo(const std::string& adId) {
    Log().Debug("OnSuccessGetAdInfo");
    // Works on a copy, so a callback that calls Init again does not destroy the function being
    // run.
    const auto callback = Receiver().getAdInfoResultDelegate;
    if (callback) callback(true, adId);
}

void AdInfoResultReceiver::OnFailureGetAdInfo(const std::string& reason) {
    Log().Debug("OnFailureGetAdInfo:" + reason);
    const auto callback = Receiver().getAdInfoResultDelegate;
    // The reason goes to the log only; the callback just learns that there is no identifier.
    if (callback) callback(false, "");
}

std::string AndroidPlatform::GetCarrierCode() { return BlockingText("getCarrierCode"); }
std::string AndroidPlatform::GetCarrierName() { return BlockingText("getCarrierName"); }

std::int32_t AndroidPlatform::GetSignalStrength() {
    // Each kind of network has its own Java method, and the number is returned as it comes,
    // without bringing the two to one scale.
    switch (Reachability()) {
        case host::android::NetworkReachability::ReachableViaCarrierDataNetwork:
            return JavaClass(BridgeClassName).CallStatic<std::int32_t>("getMobileSignal");
        case host::android::NetworkReachability::ReachableViaLocalAreaNetwork:
            return JavaClass(BridgeClassName).CallStatic<std::int32_t>("getWifiStrength");
        case host::android::NetworkReachability::NotReachable:
            break;
    }
    return 0;
}

bool AndroidPlatform::IsGooglePlayServicesAvailable(std::int32_t version) {
    return JavaClass(BridgeClassName).CallStatic<bool>("isGooglePlayServicesAvailable", version);
}

std::int64_t AndroidPlatform::GetGooglePlayServicesVersion() {
    // Java method names are case-sensitive, so the capital first letter here must stay.
    return JavaClass(BridgeClassName).CallStatic<std::int64_t>("GetGooglePlayServicesVersion");
}

std::string AndroidPlatform::GetMarketInfo() {
    return JavaClass(BridgeClassName).CallStatic<std::string>("GetMarketInfo");
}

bool AndroidPlatform::GetAdInfo(GetAdInfoResultDelegate resultDelegate) {
    bool asked = false;
    MainThreadDispatcher::SendAndWait([&asked, &resultDelegate] {
        // The receiver and callback must be in place before the request, or an early answer would
        // find nobody.
        AdInfoResultReceiver::Init(std::move(resultDelegate));
        JavaClass(BridgeClassName).CallStatic("getAdInfo");
        asked = true;
    });
    return asked;
}

std::string Platform::GetMobileNetworkType() {
    return Reachability() == host::android::NetworkReachability::ReachableViaLocalAreaNetwork ? "WiFi" : "";
}

float WindowsPlatform::GetCpuUsage() {
    using Function = float (*)();
    static std::once_flag once;
    static Function function = nullptr;
    // A failed lookup is remembered as well: the pointer stays null and each later call raises the
    // exception.
    std::call_once(once, [] {
        if (void* library = ::dlopen("libQVWEnginePlugins.so", RTLD_NOW | RTLD_LOCAL)) {
            function = reinterpret_cast<Function>(::dlsym(library, "getCpuUsage"));
        }
    });
    if (!function) throw NotSupportedException("QVWEnginePlugins: getCpuUsage is not available");
    return function();
}

void ShareUtility::Execute(const ShareData* data) {
    if (!data) return;
    const std::string message = data->Message().value_or("");
    const std::string imagePath = data->ImagePath().value_or("");
    // An unset text and an empty one count the same.
    if (message.empty() && imagePath.empty()) return;
    const auto ignore = data->IgnoreApplications();
    JavaClass bridge(BridgeClassName);
    bridge.CallStatic("shareContents", message, imagePath, data->PreviewTitle().value_or(""),
                      Has(ignore, Enums::IgnoreShareApplication::Twitter),
                      Has(ignore, Enums::IgnoreShareApplication::Facebook),
                      Has(ignore, Enums::IgnoreShareApplication::Weibo));
}

}  // namespace Pallex::PlatformTools
