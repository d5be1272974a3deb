// Asking the user for one Android runtime permission. The caller shows its own
// explanation screens; the flow hands it the actions to go on (ask again, open the
// application's settings) or give up. One flow runs at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/core/Exceptions.h"
#include "framework/core/IDisposable.h"
#include "framework/platform/CopyOnWriteEvent.h"

namespace Pallex {

enum class PermissionExplainType : std::int32_t { Normal = 1, AppFinish = 2, OpenSettings = 3 };

using PermissionAction = std::function<void()>;
using GrantedPermissionDelegate = std::function<void()>;
using DeniedPermissionDelegate =
    std::function<void(PermissionAction deniedAfterAction, PermissionAction finishAction)>;
using NeedExplainPermissionDelegate =
    std::function<void(PermissionExplainType type, PermissionAction okAction, PermissionAction cancelAction)>;

class PermissionException : public Exception {
public:
    explicit PermissionException(const std::string& message) : Exception(message) {}
};

// The permission bridge class of the Android half and its listener. Listener calls arrive
// on the Android half's threads and are raised as events on the main thread.
class AndroidRequestPermission {
public:
    static constexpr const char* BridgeClassName = "com.drovik.pallex.EnginePermissionBridge";
    static constexpr const char* ListenerInterfaceName = "com.drovik.pallex.PermissionListener";

    static void StartRequestPermission(const std::string& permission);
    static void RequestPermission(const std::string& permission);
    static void OpenSettings();
    static void Finish();

    static CopyOnWriteEvent<>& GrantedRequestPermission();
    static CopyOnWriteEvent<>& DeniedRequestPermission();
    static CopyOnWriteEvent<std::int32_t, const std::string&>& NeedExplainRequestPermission();
};

// One running flow; ending it removes its handlers and tells the Android side to finish.
class RequestPermissionAndroid : public IDisposable,
                                 public std::enable_shared_from_this<RequestPermissionAndroid> {
public:
    RequestPermissionAndroid(std::string permission, GrantedPermissionDelegate granted,
                             NeedExplainPermissionDelegate needExplain, DeniedPermissionDelegate denied);
    ~RequestPermissionAndroid() override;

    // Adds the three handlers; called once the flow is owned by a shared pointer.
    void Attach();
    void Dispose() override;
    bool IsDisposed() const { return disposed_; }
    const std::string& Permission() const { return permission_; }

private:
    friend class RequestPermissionService;
    // Removes the three handlers and marks the flow disposed, without telling the Android side.
    void Detach();
    void OnGranted();
    void OnDenied();
    void OnNeedExplain(std::int32_t kind);
    // Ends this flow (and clears it from the service when it is the running one).
    void End();
    PermissionAction AskAgain();
    PermissionAction Ender();

    bool disposed_ = false;
    std::string permission_;
    GrantedPermissionDelegate defaultGrantedPermission_;
    NeedExplainPermissionDelegate defaultNeedExplainPermission_;
    DeniedPermissionDelegate defaultDeniedPermission_;
    std::uint64_t grantedToken_ = 0;
    std::uint64_t deniedToken_ = 0;
    std::uint64_t needExplainToken_ = 0;
};

class RequestPermissionService {
public:
    static constexpr const char* kAlreadyStartedMessage = "StartRequestPermission() started.";

    // Main thread. Raises ArgumentNullException for a missing callback and
    // PermissionException while a flow runs.
    static void LaunchGrantFlow(GrantedPermissionDelegate grantedPermission,
                                NeedExplainPermissionDelegate needExplainPermission,
                                DeniedPermissionDelegate deniedPermission, const std::string& permission);
    // Ends the running flow, if any.
    static void Dispose();
    static bool IsRunning();

private:
    friend class RequestPermissionAndroid;
    static std::shared_ptr<RequestPermissionAndroid>& Running();
};

}  // namespace Pallex
