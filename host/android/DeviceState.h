// The device's shared state, for the stand-in's own source files (bridges and device).
#pragma once

#include <mutex>

#include "host/android/Device.h"

namespace host::android::detail {

struct DeviceState {
    // Back to a device at start-up, sending to the engine. Under the lock.
    void Clear();

    std::mutex lock;
    DeviceDescription description;
    std::vector<EngineMessage> messages;
    Device::EngineMessageSink sink;
    bool platformMessagesInitialized = false;
    std::optional<std::string> pendingLink;
    std::string lastOpenUrl;
    std::vector<ScheduledNotification> notifications;
    int notificationInitializeCount = 0;
    JavaObjectPtr permissionListener;
    std::optional<std::string> requestedPermission;
    std::vector<Toast> toasts;
    std::vector<ShareRequest> shares;
    std::vector<std::string> launchedApps;
    int reviewFlowsLaunched = 0;
};

DeviceState& State();

// Sends an engine message from the Android thread (recorded, then through the sink).
void SendEngineMessage(EngineMessage message);

// Registers every bridge class of the Android half with the runtime.
void RegisterBridgeClasses();
void RegisterReviewBridge();

}  // namespace host::android::detail
