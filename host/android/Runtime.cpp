#include "host/android/Runtime.h"

#include "host/android/DeviceState.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <set>

namespace host::android {

namespace {

struct Failure {
    std::string message;
    int remaining;
};

struct RuntimeState {
    std::mutex lock;
    // Shared with the calls under way, so that a call takes its class without copying it and
    // a class replaced meanwhile stays whole for them.
    std::map<std::string, std::shared_ptr<const ClassDefinition>> classes;
    // A ring once full: `nextCall` is the oldest kept, overwritten by the next call.
    std::vector<CallRecord> calls;
    std::size_t nextCall = 0;
    std::uint64_t callCount = 0;
    std::map<std::pair<std::string, std::string>, Failure> failures;
    std::set<std::thread::id> attached;
    std::thread::id mainThread = std::this_thread::get_id();
    int attachCount = 0;
    int detachCount = 0;
    std::atomic<int> handles{0};
};

RuntimeState& State() {
    static RuntimeState state;
    return state;
}

// Under the state's lock. A slot written again keeps its buffers, so that a long run of
// calls stops allocating once the ring is full.
void Record(RuntimeState& state, const std::string& className, const std::string& method,
            const JavaArgs& args, bool isStatic, bool onMain, bool attached) {
    ++state.callCount;
    if (state.calls.size() < Runtime::CallRecordLimit) {
        state.calls.push_back(CallRecord{className, method, args, isStatic, onMain, attached});
        return;
    }
    CallRecord& slot = state.calls[state.nextCall];
    slot.className = className;
    slot.method = method;
    slot.args = args;
    slot.isStatic = isStatic;
    slot.onMainThread = onMain;
    slot.attached = attached;
    state.nextCall = (state.nextCall + 1) % Runtime::CallRecordLimit;
}

// The kept calls in the order they came, oldest first.
template <class Visit>
void ForEachCall(const RuntimeState& state, Visit visit) {
    const std::size_t size = state.calls.size();
    for (std::size_t i = 0; i < size; ++i) visit(state.calls[(state.nextCall + i) % size]);
}

// Records the call and applies a chosen failure; raises when the thread may not call.
void Enter(RuntimeState& state, const std::string& className, const std::string& method, const JavaArgs& args,
           bool isStatic) {
    std::string failure;
    bool attached = false;
    bool onMain = false;
    {
        std::lock_guard guard(state.lock);
        onMain = std::this_thread::get_id() == state.mainThread;
        attached = onMain || state.attached.contains(std::this_thread::get_id());
        Record(state, className, method, args, isStatic, onMain, attached);
        const auto it = state.failures.find({className, method});
        if (it != state.failures.end()) {
            failure = it->second.message;
            if (it->second.remaining > 0 && --it->second.remaining == 0) state.failures.erase(it);
        }
    }
    if (!attached) {
        throw JavaException("java.lang.IllegalStateException: thread not attached to the runtime calling " +
                            className + "." + method);
    }
    if (!failure.empty()) throw JavaException(failure);
}

// The bridge classes are there from the first use on.
void EnsureBridges() {
    static std::once_flag once;
    std::call_once(once, [] { detail::RegisterBridgeClasses(); });
}

std::shared_ptr<const ClassDefinition> FindClass(RuntimeState& state, const std::string& className) {
    EnsureBridges();
    std::lock_guard guard(state.lock);
    const auto it = state.classes.find(className);
    if (it == state.classes.end()) throw JavaException("java.lang.ClassNotFoundException: " + className);
    return it->second;
}

}  // namespace

void Runtime::RegisterClass(const std::string& name, ClassDefinition definition) {
    auto& state = State();
    std::lock_guard guard(state.lock);
    state.classes[name] = std::make_shared<const ClassDefinition>(std::move(definition));
}

bool Runtime::HasClass(const std::string& name) {
    EnsureBridges();
    auto& state = State();
    std::lock_guard guard(state.lock);
    return state.classes.contains(name);
}

JavaValue Runtime::CallStatic(const std::string& className, const std::string& method, const JavaArgs& args) {
    auto& state = State();
    const auto definition = FindClass(state, className);
    Enter(state, className, method, args, true);
    const auto it = definition->staticMethods.find(method);
    if (it == definition->staticMethods.end()) {
        throw JavaException("java.lang.NoSuchMethodError: " + className + "." + method);
    }
    return it->second(args);
}

JavaObjectPtr Runtime::NewObject(const std::string& className, const JavaArgs& args) {
    auto& state = State();
    const auto definition = FindClass(state, className);
    Enter(state, className, "<init>", args, true);
    if (!definition->constructor)
        throw JavaException("java.lang.NoSuchMethodError: " + className + ".<init>");
    return definition->constructor(args);
}

JavaValue Runtime::Call(const JavaObjectPtr& object, const std::string& method, const JavaArgs& args) {
    if (!object) throw JavaException("java.lang.NullPointerException: calling " + method);
    Enter(State(), object->ClassName(), method, args, false);
    return object->Invoke(method, args);
}

void Runtime::AttachCurrentThread() {
    auto& state = State();
    std::lock_guard guard(state.lock);
    if (std::this_thread::get_id() == state.mainThread) return;
    if (state.attached.insert(std::this_thread::get_id()).second) ++state.attachCount;
}

void Runtime::DetachCurrentThread() {
    auto& state = State();
    std::lock_guard guard(state.lock);
    if (std::this_thread::get_id() == state.mainThread) return;
    if (state.attached.erase(std::this_thread::get_id()) != 0) ++state.detachCount;
}

bool Runtime::IsCurrentThreadAttached() {
    auto& state = State();
    std::lock_guard guard(state.lock);
    return std::this_thread::get_id() == state.mainThread ||
           state.attached.contains(std::this_thread::get_id());
}

int Runtime::AttachCount() {
    auto& state = State();
    std::lock_guard guard(state.lock);
    return state.attachCount;
}

int Runtime::DetachCount() {
    auto& state = State();
    std::lock_guard guard(state.lock);
    return state.detachCount;
}

bool Runtime::IsMainThread() {
    auto& state = State();
    std::lock_guard guard(state.lock);
    return std::this_thread::get_id() == state.mainThread;
}

void Runtime::SetMainThread(std::thread::id id) {
    auto& state = State();
    std::lock_guard guard(state.lock);
    state.mainThread = id;
}

std::vector<CallRecord> Runtime::Calls() {
    auto& state = State();
    std::lock_guard guard(state.lock);
    std::vector<CallRecord> calls;
    calls.reserve(state.calls.size());
    ForEachCall(state, [&calls](const CallRecord& call) { calls.push_back(call); });
    return calls;
}

std::vector<CallRecord> Runtime::CallsTo(const std::string& className, const std::string& method) {
    auto& state = State();
    std::lock_guard guard(state.lock);
    std::vector<CallRecord> found;
    ForEachCall(state, [&](const CallRecord& call) {
        if (call.className == className && call.method == method) found.push_back(call);
    });
    return found;
}

std::uint64_t Runtime::CallCount() {
    auto& state = State();
    std::lock_guard guard(state.lock);
    return state.callCount;
}

void Runtime::ClearCalls() {
    auto& state = State();
    std::lock_guard guard(state.lock);
    state.calls.clear();
    state.nextCall = 0;
    state.callCount = 0;
}

void Runtime::FailCalls(const std::string& className, const std::string& method, const std::string& message,
                        int count) {
    auto& state = State();
    std::lock_guard guard(state.lock);
    if (count == 0) {
        state.failures.erase({className, method});
        return;
    }
    state.failures[{className, method}] =
        Failure{message.empty() ? "java.lang.RuntimeException" : message, count};
}

void Runtime::AddHandle() { State().handles.fetch_add(1); }
void Runtime::ReleaseHandle() { State().handles.fetch_sub(1); }
int Runtime::OpenHandles() { return State().handles.load(); }

void Runtime::ResetForTests() {
    auto& state = State();
    std::lock_guard guard(state.lock);
    state.mainThread = std::this_thread::get_id();
    state.calls.clear();
    state.nextCall = 0;
    state.callCount = 0;
    state.failures.clear();
    state.attached.clear();
    state.attachCount = 0;
    state.detachCount = 0;
    state.handles.store(0);
}

}  // namespace host::android
