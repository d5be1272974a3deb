/*
 * Records the transfers and cancels that reach it as Java static calls, and lets a test play the
 * far end by invoking a transfer's listener. The methods registered by Install write into one
 * mutex-guarded record, and the notify calls find the listener there by task id, run it on the
 * Android thread and wait for it. Nothing is called back on its own: a started transfer stays
 * silent until a notify call names it. Install must therefore come first, then the start of the
 * transfer, then its callbacks.
 */
#include "host/android/FakeNetworkBridge.h"

#include <exception>
#include <future>
#include <map>
#include <mutex>

#include "host/android/Device.h"
#include "host/android/Runtime.h"

namespace host::android {

namespace {

// The mutex is not recursive and is held only while the record is read or written, never while a
// listener runs, so a callback may start or cancel another transfer.
struct State {
    std::mutex lock;
    std::vector<FakeNetworkBridge::Transfer> transfers;
    std::vector<std::string> cancels;
    std::map<std::string, std::int64_t> bytes;
};

State& S() {
    static State state;
    return state;
}

std::string TaskIdOf(const JavaArgs& args) {
    if (args.size() < 2) throw JavaException("java.lang.NoSuchMethodError: missing task id");
    return FromJava<std::string>(args[1]);
}

// The returned function keeps the name as a bare pointer, so it has to be a string literal, as in
// Install. The count must match exactly: "download" with 6 arguments throws "download takes 7
// arguments, got 6".
ClassDefinition::StaticMethod Start(const char* method, std::size_t arity) {
    return [method, arity](const JavaArgs& args) -> JavaValue {
        if (args.size() != arity) {
            throw JavaException(std::string("java.lang.NoSuchMethodError: ") + method + " takes " +
                                std::to_string(arity) + " arguments, got " + std::to_string(args.size()));
        }
        // Converted before the lock is taken, so an argument that throws leaves nothing recorded.
        FakeNetworkBridge::Transfer transfer{method, TaskIdOf(args), args, FromJava<JavaObjectPtr>(args[0])};
        std::lock_guard guard(S().lock);
        S().transfers.push_back(std::move(transfer));
        return {};
    };
}

// Only notes the request, for example "cancelUpload 12". The transfer stays in the list and its
// listener hears nothing until a test sends the callback.
ClassDefinition::StaticMethod Cancel(const char* method) {
    return [method](const JavaArgs& args) -> JavaValue {
        const auto taskId = FromJava<std::string>(args.at(0));
        std::lock_guard guard(S().lock);
        S().cancels.push_back(std::string(method) + " " + taskId);
        return {};
    };
}

// One function serves all three getters, since the counts are keyed by the task id alone.
JavaValue CurrentBytes(const JavaArgs& args) {
    const auto taskId = FromJava<std::string>(args.at(0));
    std::lock_guard guard(S().lock);
    const auto found = S().bytes.find(taskId);
    return found == S().bytes.end() ? std::int64_t(-1) : found->second;
}

// When an id was started twice, the first transfer's listener is returned. An unknown id throws in
// the calling thread, before any work is queued.
JavaObjectPtr ListenerOf(const std::string& taskId) {
    std::lock_guard guard(S().lock);
    for (const auto& transfer : S().transfers) {
        if (transfer.taskId == taskId) return transfer.listener;
    }
    throw std::invalid_argument("no transfer has the task id " + taskId);
}

// Runs the call on the Android thread and waits for it, passing its error on.
void OnAndroidThread(const JavaObjectPtr& listener, const std::string& method, JavaArgs args) {
    // Shared because std::function needs a copyable callable and a promise can only be moved.
    auto done = std::make_shared<std::promise<void>>();
    auto finished = done->get_future();
    Device::RunOnAndroidThread([listener, method, args = std::move(args), done] {
        try {
            listener->Invoke(method, args);
            done->set_value();
        } catch (...) {
            done->set_exception(std::current_exception());
        }
    });
    // Blocks until the callback has run and rethrows its exception here. The caller should not be
    // on the Android thread, which must be free to run the work.
    finished.get();
}

void Complete(const std::string& taskId, std::int32_t status, JavaObjectPtr result, const std::string& headersJson,
              std::int64_t resultSize, bool isTimeout, bool isCancel, const std::string& errorMessage) {
    OnAndroidThread(ListenerOf(taskId), "notifyComplete",
                    JavaArgs{taskId, status, result, headersJson, resultSize, isTimeout, isCancel, errorMessage});
}

}  // namespace

void FakeNetworkBridge::Install() {
    // The device's own bridges are registered on first use; this one must come after them.
    Runtime::HasClass(ClassName);
    ClassDefinition c;
    c.constructor = [](const JavaArgs&) { return std::make_shared<JavaObject>(ClassName); };
    auto& m = c.staticMethods;
    m["download"] = Start("download", 7);
    m["upload"] = Start("upload", 10);
    m["downloadFile"] = Start("downloadFile", 8);
    m["cancelDownload"] = Cancel("cancelDownload");
    m["cancelUpload"] = Cancel("cancelUpload");
    m["cancelDownloadFile"] = Cancel("cancelDownloadFile");
    m["getDownloadCurrentBytes"] = CurrentBytes;
    m["getUploadCurrentBytes"] = CurrentBytes;
    m["getDownloadFileCurrentBytes"] = CurrentBytes;
    Runtime::RegisterClass(ClassName, std::move(c));
}

// Empties the record only; the registered class stays in place.
void FakeNetworkBridge::ResetForTests() {
    std::lock_guard guard(S().lock);
    S().transfers.clear();
    S().cancels.clear();
    S().bytes.clear();
}

std::vector<FakeNetworkBridge::Transfer> FakeNetworkBridge::Transfers() {
    std::lock_guard guard(S().lock);
    return S().transfers;
}

std::optional<FakeNetworkBridge::Transfer> FakeNetworkBridge::Last() {
    std::lock_guard guard(S().lock);
    // back() on an empty vector is undefined, hence the test.
    if (S().transfers.empty()) return std::nullopt;
    return S().transfers.back();
}

std::vector<std::string> FakeNetworkBridge::Cancels() {
    std::lock_guard guard(S().lock);
    return S().cancels;
}

void FakeNetworkBridge::SetCurrentBytes(const std::string& taskId, std::int64_t bytes) {
    std::lock_guard guard(S().lock);
    S().bytes[taskId] = bytes;
}

void FakeNetworkBridge::NotifyReceived(const std::string& taskId, std::int32_t status, const std::string& headersJson) {
    OnAndroidThread(ListenerOf(taskId), "notifyReceived", JavaArgs{taskId, status, headersJson});
}

void FakeNetworkBridge::NotifyComplete(const std::string& taskId, std::int32_t status,
                                       std::optional<std::vector<std::uint8_t>> body, const std::string& headersJson,
                                       std::int64_t resultSize, bool isTimeout, bool isCancel,
                                       const std::string& errorMessage) {
    // Without a body the listener still gets a result object, just without the field; an empty
    // body sets the field to an empty array.
    auto result = std::make_shared<JavaObject>(ResultClassName);
    if (body) result->SetField("result", std::move(*body));
    Complete(taskId, status, result, headersJson, resultSize, isTimeout, isCancel, errorMessage);
}

void FakeNetworkBridge::NotifyCompleteWithoutResult(const std::string& taskId, std::int32_t status,
                                                    const std::string& headersJson, bool isTimeout, bool isCancel,
                                                    const std::string& errorMessage) {
    // The listener gets a null result and a size of 0.
    Complete(taskId, status, nullptr, headersJson, 0, isTimeout, isCancel, errorMessage);
}

}  // namespace host::android
