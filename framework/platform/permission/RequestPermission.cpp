/*
 * Runs a permission request as a flow that lasts from launch until it is granted, cancelled or
 * disposed. LaunchGrantFlow subscribes a flow to three process-wide events, stores it in the
 * Running slot and starts the Android side with a listener proxy. The proxy posts each answer to
 * the main thread, where the events reach the flow and the flow calls the application's delegates.
 * A denial or a need to explain leaves the flow running; the delegates get actions to ask again or
 * to end it.
 */
#include "framework/platform/permission/RequestPermission.h"

#include "framework/core/MainThreadDispatcher.h"
#include "host/android/JavaClass.h"

namespace Pallex {

namespace {

// The framework's implementation of the listener interface: each call moves to the main
// thread before anything else happens.
class AndroidRequestPermissionListener : public host::android::JavaProxy {
public:
    AndroidRequestPermissionListener() : JavaProxy(AndroidRequestPermission::ListenerInterfaceName) {}

protected:
    host::android::JavaValue OnInvoke(const std::string& method,
                                      const host::android::JavaArgs& args) override {
        if (method == "requestPermissionGranted") {
            MainThreadDispatcher::Post([] {
                auto& e = AndroidRequestPermission::GrantedRequestPermission();
                if (e.HasHandlers()) e.Raise();
            });
        } else if (method == "requestPermissionDenied") {
            MainThreadDispatcher::Post([] {
                auto& e = AndroidRequestPermission::DeniedRequestPermission();
                if (e.HasHandlers()) e.Raise();
            });
        } else if (method == "requestPermissionNeedExplain" && args.size() == 2) {
            // Both arguments are converted now and captured by value, because the posted action
            // runs later, when the argument list may be gone.
            const auto kind = host::android::FromJava<std::int32_t>(args[0]);
            const auto permission = host::android::FromJava<std::string>(args[1]);
            MainThreadDispatcher::Post([kind, permission] {
                auto& e = AndroidRequestPermission::NeedExplainRequestPermission();
                if (e.HasHandlers()) e.Raise(kind, permission);
            });
        } else {
            // Reached for an unknown method name, and also for requestPermissionNeedExplain with
            // an argument count other than two.
            throw host::android::JavaException("java.lang.AbstractMethodError: " + method);
        }
        return {};
    }
};

}  // namespace

void AndroidRequestPermission::StartRequestPermission(const std::string& permission) {
    host::android::JavaClass plugin(BridgeClassName);
    plugin.CallStatic("startRequestPermission", permission,
                      host::android::JavaObjectPtr(std::make_shared<AndroidRequestPermissionListener>()));
}

void AndroidRequestPermission::RequestPermission(const std::string& permission) {
    host::android::JavaClass(BridgeClassName).CallStatic("requestPermission", permission);
}

void AndroidRequestPermission::OpenSettings() {
    host::android::JavaClass(BridgeClassName).CallStatic("openSettings");
}

void AndroidRequestPermission::Finish() { host::android::JavaClass(BridgeClassName).CallStatic("finish"); }

// Created on first use and shared by all flows, so a flow must remove its handlers when it ends or
// it would hear the answers meant for the next one.
CopyOnWriteEvent<>& AndroidRequestPermission::GrantedRequestPermission() {
    static CopyOnWriteEvent<> event;
    return event;
}

CopyOnWriteEvent<>& AndroidRequestPermission::DeniedRequestPermission() {
    static CopyOnWriteEvent<> event;
    return event;
}

CopyOnWriteEvent<std::int32_t, const std::string&>& AndroidRequestPermission::NeedExplainRequestPermission() {
    static CopyOnWriteEvent<std::int32_t, const std::string&> event;
    return event;
}

RequestPermissionAndroid::RequestPermissionAndroid(std::string permission, GrantedPermissionDelegate granted,
                                                   NeedExplainPermissionDelegate needExplain,
                                                   DeniedPermissionDelegate denied)
    : permission_(std::move(permission)),
      defaultGrantedPermission_(std::move(granted)),
      defaultNeedExplainPermission_(std::move(needExplain)),
      defaultDeniedPermission_(std::move(denied)) {}

RequestPermissionAndroid::~RequestPermissionAndroid() {
    // Dispose and Detach both set this flag, so a flow already ended does not send a second finish
    // call.
    if (disposed_) return;
    try {
        Dispose();
    } catch (...) {
        // A failing finish call while the flow goes away has no one to tell.
    }
}

// Kept apart from the constructor because weak_from_this yields an empty pointer until a
// shared_ptr owns the object. The handlers hold weak pointers, so a subscription does not keep the
// flow alive.
void RequestPermissionAndroid::Attach() {
    std::weak_ptr<RequestPermissionAndroid> self = weak_from_this();
    grantedToken_ = AndroidRequestPermission::GrantedRequestPermission().Add([self] {
        if (auto flow = self.lock()) flow->OnGranted();
    });
    deniedToken_ = AndroidRequestPermission::DeniedRequestPermission().Add([self] {
        if (auto flow = self.lock()) flow->OnDenied();
    });
    needExplainToken_ = AndroidRequestPermission::NeedExplainRequestPermission().Add(
        [self](std::int32_t kind, const std::string&) {
            if (auto flow = self.lock()) flow->OnNeedExplain(kind);
        });
}

void RequestPermissionAndroid::Detach() {
    // Set before the handlers are removed, so a later Dispose returns at once. Detach by itself
    // makes no call to Android.
    disposed_ = true;
    AndroidRequestPermission::GrantedRequestPermission().Remove(grantedToken_);
    AndroidRequestPermission::DeniedRequestPermission().Remove(deniedToken_);
    AndroidRequestPermission::NeedExplainRequestPermission().Remove(needExplainToken_);
}

void RequestPermissionAndroid::Dispose() {
    if (disposed_) return;
    Detach();
    AndroidRequestPermission::Finish();
}

// The running flow is ended through the service so that the Running slot is emptied too. A flow
// that is not in the slot disposes just itself and leaves the slot's flow alone.
void RequestPermissionAndroid::End() {
    if (RequestPermissionService::Running().get() == this) {
        RequestPermissionService::Dispose();
    } else {
        Dispose();
    }
}

PermissionAction RequestPermissionAndroid::AskAgain() {
    // Captures a copy of the permission name and not the flow, so the action does not depend on
    // the flow's lifetime.
    return [permission = permission_] { AndroidRequestPermission::RequestPermission(permission); };
}

// The action may be kept by the application for any time: it does not prolong the flow's life, and
// it does nothing once the flow is gone.
PermissionAction RequestPermissionAndroid::Ender() {
    std::weak_ptr<RequestPermissionAndroid> self = weak_from_this();
    return [self] {
        if (auto flow = self.lock()) flow->End();
    };
}

void RequestPermissionAndroid::OnGranted() {
    // End drops the service's reference, which may be the last one elsewhere; this one keeps the
    // members valid until the method returns.
    auto keep = shared_from_this();
    const auto granted = defaultGrantedPermission_;
    // Ended before the callback runs, so that the callback can launch the next request; with the
    // slot still taken, LaunchGrantFlow would throw.
    End();
    if (granted) granted();
}

void RequestPermissionAndroid::OnDenied() {
    auto keep = shared_from_this();
    const auto needExplain = defaultNeedExplainPermission_;
    // Nothing is explained yet: the application decides whether to run this action, which then
    // asks for an explanation of type AppFinish with "ask again" and "end" as its two choices. The
    // delegate is copied in, so the action works without the flow.
    PermissionAction deniedAfter = [needExplain, ok = AskAgain(), cancel = Ender()] {
        if (needExplain) needExplain(PermissionExplainType::AppFinish, ok, cancel);
    };
    if (defaultDeniedPermission_) defaultDeniedPermission_(std::move(deniedAfter), Ender());
}

void RequestPermissionAndroid::OnNeedExplain(std::int32_t kind) {
    auto keep = shared_from_this();
    PermissionAction ok;
    PermissionExplainType type;
    // Kinds 1 and 2 differ in the explanation type alone, as both ask again on ok. Kind 3 opens
    // the settings instead, and that action does not end the flow.
    switch (kind) {
        case 1:
            type = PermissionExplainType::Normal;
            ok = AskAgain();
            break;
        case 2:
            type = PermissionExplainType::AppFinish;
            ok = AskAgain();
            break;
        case 3:
            type = PermissionExplainType::OpenSettings;
            ok = [] { AndroidRequestPermission::OpenSettings(); };
            break;
        default:
            // An unknown kind calls no delegate and leaves the flow running.
            return;
    }
    if (defaultNeedExplainPermission_) defaultNeedExplainPermission_(type, std::move(ok), Ender());
}

std::shared_ptr<RequestPermissionAndroid>& RequestPermissionService::Running() {
    static std::shared_ptr<RequestPermissionAndroid> running;
    return running;
}

void RequestPermissionService::LaunchGrantFlow(GrantedPermissionDelegate grantedPermission,
                                               NeedExplainPermissionDelegate needExplainPermission,
                                               DeniedPermissionDelegate deniedPermission,
                                               const std::string& permission) {
    // The delegates are checked before any state changes, so a refused launch leaves no
    // subscription and no occupied slot.
    if (!grantedPermission) throw ArgumentNullException("grantedPermission");
    if (!needExplainPermission) throw ArgumentNullException("needExplainPermission");
    if (!deniedPermission) throw ArgumentNullException("deniedPermission");
    // One flow at a time, because the shared events do not say which flow an answer belongs to.
    // The slot has no lock; answers arrive on the main thread, so launches belong there as well.
    if (Running()) throw PermissionException(kAlreadyStartedMessage);
    auto flow = std::make_shared<RequestPermissionAndroid>(permission, std::move(grantedPermission),
                                                           std::move(needExplainPermission),
                                                           std::move(deniedPermission));
    // Subscribed and stored before Android is called, so that an answer finds its flow however
    // early it comes.
    flow->Attach();
    Running() = flow;
    try {
        AndroidRequestPermission::StartRequestPermission(permission);
    } catch (...) {
        // Nothing was started on the Android side: no flow runs, and none needs finishing.
        if (Running() == flow) Running().reset();
        // Detach and not Dispose: it marks the flow as disposed, so neither this path nor the
        // destructor sends a finish call. The slot is free again when the caller sees the
        // exception.
        flow->Detach();
        throw;
    }
}

void RequestPermissionService::Dispose() {
    // The slot is emptied before the flow is disposed, so a new launch stays possible even if the
    // finish call throws. With no flow running, nothing happens.
    auto flow = std::move(Running());
    Running().reset();
    if (flow && !flow->IsDisposed()) flow->Dispose();
}

bool RequestPermissionService::IsRunning() { return Running() != nullptr; }

}  // namespace Pallex
