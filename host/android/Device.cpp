#include "host/android/Device.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <thread>

#include "host/android/DeviceState.h"
#include "host/android/FakePlayStore.h"
#include "host/android/Runtime.h"
#include "host/core/JsonText.h"
#include "host/engine/Application.h"
#include "host/engine/Engine.h"

namespace host::android {

namespace {

// The Android half's own thread: work runs there in order.
class AndroidThread {
public:
    ~AndroidThread() { Stop(); }

    void Post(std::function<void()> work) {
        std::unique_lock guard(lock_);
        queue_.push_back(std::move(work));
        if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
        changed_.notify_all();
    }

    void WaitIdle() {
        std::unique_lock guard(lock_);
        changed_.wait(guard, [this] { return queue_.empty() && !busy_; });
    }

    void Stop() {
        {
            std::unique_lock guard(lock_);
            changed_.wait(guard, [this] { return queue_.empty() && !busy_; });
            stopping_ = true;
            changed_.notify_all();
        }
        if (thread_.joinable()) thread_.join();
        std::lock_guard guard(lock_);
        stopping_ = false;
    }

private:
    void Loop() {
        std::unique_lock guard(lock_);
        for (;;) {
            changed_.wait(guard, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            auto work = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
            guard.unlock();
            try {
                work();
            } catch (const std::exception& e) {
                // An uncaught exception on an Android thread: reported, the thread goes on.
                std::fprintf(stderr, "android thread: uncaught exception: %s\n", e.what());
            }
            guard.lock();
            busy_ = false;
            changed_.notify_all();
        }
    }

    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

AndroidThread& Thread() {
    static AndroidThread thread;
    return thread;
}

// The data directory in use: the description's, else one under the application's own.
std::filesystem::path Root(const detail::DeviceState& state) {
    if (!state.description.dataDirectory.empty()) return state.description.dataDirectory;
    return std::filesystem::path(host::Application::PersistentDataPath()) / "device";
}

// A directory under the root, made when missing.
std::string Directory(const detail::DeviceState& state, const char* name) {
    const auto path = Root(state) / name;
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
    return path.string();
}

std::string NotificationJson(const ScheduledNotification& n) {
    return JsonText([&](JsonWriter& writer) {
        writer.StartObject();
        writer.Key("id");
        writer.Int(n.id);
        writer.Key("title");
        writer.String(n.title);
        writer.Key("message");
        writer.String(n.message);
        writer.Key("user_info");
        writer.StartObject();
        for (std::size_t i = 0; i < n.userInfoKeys.size() && i < n.userInfoValues.size(); ++i) {
            writer.Key(n.userInfoKeys[i].c_str(), static_cast<rapidjson::SizeType>(n.userInfoKeys[i].size()));
            writer.String(n.userInfoValues[i]);
        }
        writer.EndObject();
        writer.EndObject();
    });
}

bool AnswerPermission(const std::string& method, JavaArgs args) {
    JavaObjectPtr listener;
    {
        auto& state = detail::State();
        std::lock_guard guard(state.lock);
        listener = state.permissionListener;
    }
    if (!listener) return false;
    Device::RunOnAndroidThread(
        [listener, method, args = std::move(args)] { listener->Invoke(method, args); });
    return true;
}

}  // namespace

namespace detail {

void DeviceState::Clear() {
    description = DeviceDescription{};
    messages.clear();
    sink = nullptr;
    platformMessagesInitialized = false;
    pendingLink.reset();
    lastOpenUrl.clear();
    notifications.clear();
    notificationInitializeCount = 0;
    permissionListener.reset();
    requestedPermission.reset();
    toasts.clear();
    shares.clear();
    launchedApps.clear();
    reviewFlowsLaunched = 0;
}

DeviceState& State() {
    static DeviceState state;
    return state;
}

void SendEngineMessage(EngineMessage message) {
    Device::EngineMessageSink sink;
    {
        auto& state = State();
        std::lock_guard guard(state.lock);
        state.messages.push_back(message);
        sink = state.sink;
    }
    if (sink) {
        sink(message);
    } else {
        host::Engine::Instance().SendMessage(message.objectName, message.method, message.argument);
    }
}

}  // namespace detail

DeviceDescription Device::Description() {
    auto& state = detail::State();
    std::lock_guard guard(state.lock);
    return state.description;
}

void Device::SetDescription(DeviceDescription description) {
    auto& state = detail::State();
    std::lock_guard guard(state.lock);
    state.description = std::move(description);
}

void Device::Update(const std::function<void(DeviceDescription&)>& change) {
    DeviceDescription description = Description();
    change(description);
    SetDescription(std::move(description));
}

std::string Device::InternalFilesDirectory() {
    auto& state = detail::State();
    std::lock_guard guard(state.lock);
    return Directory(state, "internal");
}

std::string Device::ExternalFilesDirectory() {
    auto& state = detail::State();
    std::lock_guard guard(state.lock);
    if (!state.description.externalStorageMounted) return "";
    return Directory(state, "external");
}

std::string Device::CacheDirectory() {
    auto& state = detail::State();
    std::lock_guard guard(state.lock);
    return Directory(state, "cache");
}

void Device::SetEngineMessageSink(EngineMessageSink sink) {
    auto& state = detail::State();
    std::lock_guard guard(state.lock);
    state.sink = std::move(sink);
}

std::vector<EngineMessage> Device::SentMessages() {
    auto& state = detail::State();
    std::lock_guard guard(state.lock);
    return state.messages;
}

void Device::RunOnAndroidThread(std::function<void()> work) { Thread().Post(std::move(work)); }

void Device::WaitIdle() { Thread().WaitIdle(); }

void Device::OpenWithLink(const std::string& url) {
    bool deliver = false;
    {
        auto& state = detail::State();
        std::lock_guard guard(state.lock);
        state.lastOpenUrl = url;
        deliver = state.platformMessagesInitialized;
        if (!deliver) state.pendingLink = url;
    }
    if (deliver) {
        RunOnAndroidThread([url] {
            detail::SendEngineMessage({"PlatformMessageReceiver", "OnLaunchWithUrlScheme", url});
        });
    }
}

bool Device::PlatformMessagesInitialized() {
    auto& state = detail::State();
    std::lock_guard guard(state.lock);
    return state.platformMessagesInitialized;
}

void Device::DeliverNotification(const std::string& json, bool launchedApplication) {
    const std::string method = launchedApplication ? "OnLaunchedWithNotification" : "OnReceiveNotification";
    RunOnAndroidThread([json, method] { detail::SendEngineMessage({"NotificationReceiver", method, json}); });
}

bool Device::FireNotification(std::int32_t id) {
    std::optional<ScheduledNotification> found;
    {
        auto& state = detail::State();
        std::lock_guard guard(state.lock);
        for (const auto& n : state.notifications) {
            if (n.id == id) found = n;
        }
    }
    if (!found) return false;
    DeliverNotification(NotificationJson(*found), false);
    return true;
}

std::vector<ScheduledNotification> Device::ScheduledNotifications() {
    auto& state = detail::State();
    std::lock_guard guard(state.lock);
    return state.notifications;
}

int Device::NotificationInitializeCount() {
    auto& state = detail::State();
    std::lock_guard guard(state.lock);
    return state.notificationInitializeCount;
}

bool Device::AnswerPermissionGranted() { return AnswerPermission("requestPermissionGranted", {}); }
bool Device::AnswerPermissionDenied() { return AnswerPermission("requestPermissionDenied", {}); }
bool Device::AnswerPermissionNeedExplain(std::int32_t kind, const std::string& permission) {
    return AnswerPermission("requestPermissionNeedExplain", {kind, permission});
}

std::optional<std::string> Device::RequestedPermission() {
    auto& state = detail::State();
    std::lock_guard guard(state.lock);
    return state.requestedPermission;
}

bool Device::PermissionRequestRunning() {
    auto& state = detail::State();
    std::lock_guard guard(state.lock);
    return state.permissionListener != nullptr;
}

std::vector<Toast> Device::Toasts() {
    auto& state = detail::State();
    std::lock_guard guard(state.lock);
    return state.toasts;
}

std::vector<ShareRequest> Device::Shares() {
    auto& state = detail::State();
    std::lock_guard guard(state.lock);
    return state.shares;
}

std::vector<std::string> Device::LaunchedApps() {
    auto& state = detail::State();
    std::lock_guard guard(state.lock);
    return state.launchedApps;
}

int Device::ReviewFlowsLaunched() {
    auto& state = detail::State();
    std::lock_guard guard(state.lock);
    return state.reviewFlowsLaunched;
}

void Device::ResetForTests() {
    Thread().Stop();
    Runtime::ResetForTests();
    {
        auto& state = detail::State();
        std::lock_guard guard(state.lock);
        state.Clear();
    }
    FakePlayStore::ResetForTests();
    InstallBridges();
}

void Device::InstallBridges() { detail::RegisterBridgeClasses(); }

}  // namespace host::android
