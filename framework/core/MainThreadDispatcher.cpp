#include "framework/core/MainThreadDispatcher.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <vector>

#include "framework/core/CallStack.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Logger.h"
#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"

namespace Pallex {

namespace {

// One worker blocked in SendAndWait. The posted wrapper and the shutdown sweep race for
// it: whichever moves it out of Pending decides whether the action runs.
struct Waiter {
    enum State { Pending, Running, Finished, Abandoned };
    std::mutex lock;
    std::condition_variable signalled;
    State state = Pending;

    // Main thread: true when the action may run.
    bool Begin() {
        std::lock_guard guard(lock);
        if (state != Pending) return false;
        state = Running;
        return true;
    }
    void End() {
        {
            std::lock_guard guard(lock);
            state = Finished;
        }
        signalled.notify_all();
    }
    void Abandon() {
        {
            std::lock_guard guard(lock);
            if (state == Pending) state = Abandoned;
        }
        signalled.notify_all();
    }
    void Wait() {
        std::unique_lock guard(lock);
        signalled.wait(guard, [&] { return state == Finished || state == Abandoned; });
    }
};

struct DispatcherState {
    std::mutex lifecycleLock;
    MainThreadDispatcher* instance = nullptr;
    // The same component as a handle, checked on the main thread: an engine torn down
    // without destruction calls (tests) leaves no stale dispatcher behind.
    host::Ref<MainThreadDispatcher> instanceRef;
    std::atomic<bool> initialized{false};
    std::atomic<std::thread::id> mainThreadId{};
    // The live dispatcher's queue, readable from any thread without the lifecycle lock.
    // Queues of destroyed dispatchers are kept (a poster may still hold one for a moment);
    // there is one per dispatcher ever made.
    std::atomic<ActionQueue*> queue{nullptr};
    std::vector<std::shared_ptr<ActionQueue>> queues;

    std::mutex callbackLock;
    MainThreadDispatcher::ExceptionCallbackType exceptionCallback =
        &MainThreadDispatcher::DefaultExceptionCallback;

    // Set under waitersLock, so no waiter can register between the flag and the sweep.
    std::atomic<bool> quitting{false};
    std::mutex waitersLock;
    std::unordered_set<std::shared_ptr<Waiter>> waiters;
};

DispatcherState& State() {
    static DispatcherState state;
    return state;
}

// Set while this thread is creating the dispatcher, so that creation re-entered on the
// same thread (the failure's own log line travelling back here) fails at once.
thread_local bool creatingOnThisThread = false;

void ReleaseWaiters(DispatcherState& state) {
    std::unordered_set<std::shared_ptr<Waiter>> released;
    {
        std::lock_guard guard(state.waitersLock);
        released.swap(state.waiters);
    }
    for (const auto& waiter : released) waiter->Abandon();
}

void HandToCallback(std::exception_ptr error) {
    const MainThreadDispatcher::ExceptionCallbackType callback = MainThreadDispatcher::ExceptionCallback();
    try {
        callback(error);
    } catch (...) {
        MainThreadDispatcher::DefaultExceptionCallback(std::current_exception());
    }
}

}  // namespace

void MainThreadDispatcher::DefaultExceptionCallback(std::exception_ptr error) {
    static ILogger& logger = Logger::Get<MainThreadDispatcher>();
    logger.Error(TextArg(error), std::span<const TextArg>());
}

MainThreadDispatcher::MainThreadDispatcher() : queue_(std::make_shared<ActionQueue>()) {}
MainThreadDispatcher::~MainThreadDispatcher() = default;

static void Forget(DispatcherState& state) {
    {
        std::lock_guard guard(state.lifecycleLock);
        state.instance = nullptr;
        state.instanceRef.Reset();
        state.mainThreadId.store(std::thread::id());
        state.initialized.store(false);
        state.queue.store(nullptr);
    }
    ReleaseWaiters(state);
}

// Quitting is final for an engine; only a torn-down and restarted engine (tests) is not
// quitting any more while the dispatcher's object is gone. Main thread only.
static bool EngineRestarted(DispatcherState& state) {
    host::Engine& engine = host::Engine::Instance();
    if (!engine.IsMainThread() || engine.IsQuitting()) return false;
    {
        std::lock_guard guard(state.lifecycleLock);
        if (state.instanceRef) return false;
    }
    std::lock_guard guard(state.waitersLock);
    state.quitting.store(false, std::memory_order_release);
    return true;
}

void MainThreadDispatcher::Initialize() {
    DispatcherState& state = State();
    if (state.quitting.load(std::memory_order_acquire) && !EngineRestarted(state)) return;
    if (state.initialized.load(std::memory_order_acquire)) {
        if (!host::Engine::Instance().IsMainThread() || state.instanceRef) return;
        Forget(state);  // its object went away without telling us
    }
    if (creatingOnThisThread) throw Exception(kCreateOnMainThreadMessage);

    std::unique_lock guard(state.lifecycleLock);
    if (state.initialized.load(std::memory_order_relaxed)) return;
    creatingOnThisThread = true;
    struct ClearFlag {
        ~ClearFlag() { creatingOnThisThread = false; }
    } clearFlag;

    host::Ref<host::GameObject> object;
    try {
        object = host::GameObject::Create("MainThreadDispatcher");
        host::GameObject::DontDestroyOnLoad(object);
        host::Ref<MainThreadDispatcher> component = object->AddComponent<MainThreadDispatcher>();
        state.instance = component.Get();
        state.instanceRef = component;
        if (!state.instance) throw InvalidOperationException("the dispatcher component was not created");
    } catch (...) {
        if (object) {
            try {
                host::DestroyImmediate(object);
            } catch (...) {
            }
        }
        state.instance = nullptr;
        state.instanceRef.Reset();
        const Exception error(kCreateOnMainThreadMessage);
        guard.unlock();
        // Written after the lock is released; on this thread a nested creation fails at
        // once, so the line cannot bring creation back here.
        Logger::Get<MainThreadDispatcher>().Fatal(TextArg(error), std::span<const TextArg>());
        throw error;
    }
    state.queues.push_back(state.instance->queue_);
    state.queue.store(state.instance->queue_.get(), std::memory_order_release);
    state.mainThreadId.store(std::this_thread::get_id());
    state.initialized.store(true, std::memory_order_release);
}

MainThreadDispatcher* MainThreadDispatcher::Instance() {
    Initialize();
    DispatcherState& state = State();
    std::lock_guard guard(state.lifecycleLock);
    return state.instance;
}

bool MainThreadDispatcher::IsMainThread() {
    Initialize();
    return State().mainThreadId.load() == std::this_thread::get_id() && State().initialized.load();
}

MainThreadDispatcher::ExceptionCallbackType MainThreadDispatcher::ExceptionCallback() {
    Initialize();
    DispatcherState& state = State();
    std::lock_guard guard(state.callbackLock);
    return state.exceptionCallback;
}

void MainThreadDispatcher::SetExceptionCallback(ExceptionCallbackType callback) {
    Initialize();
    DispatcherState& state = State();
    std::lock_guard guard(state.callbackLock);
    state.exceptionCallback =
        callback ? std::move(callback) : ExceptionCallbackType(&DefaultExceptionCallback);
}

bool MainThreadDispatcher::IsQuitting() {
    DispatcherState& state = State();
    return state.quitting.load(std::memory_order_acquire) && !EngineRestarted(state);
}

bool MainThreadDispatcher::PostCore(Action action, const PostedStack* postedFrom) {
    DispatcherState& state = State();
    if (IsQuitting()) return false;
    Initialize();
    ActionQueue* queue = state.queue.load(std::memory_order_acquire);
    if (!queue) return false;
    if (postedFrom) {
        queue->Enqueue(std::move(action), *postedFrom);
    } else {
        queue->Enqueue(std::move(action));
    }
    return true;
}

void MainThreadDispatcher::Post(Action action) {
    if (!action) throw ArgumentNullException("action");
    // Errors of the action reach the callback wrapped with this stack (see ActionQueue).
    const PostedStack stack = PostedStack::Record(1);
    PostCore(std::move(action), &stack);
}

void MainThreadDispatcher::Post(host::Routine routine) {
    if (IsQuitting()) return;
    auto holder = std::make_shared<host::Routine>(std::move(routine));
    PostCore(
        [holder] {
            if (MainThreadDispatcher* dispatcher = Instance()) dispatcher->StartRoutine(std::move(*holder));
        },
        nullptr);
}

void MainThreadDispatcher::Send(Action action) {
    if (!action || IsQuitting()) return;
    if (IsMainThread()) {
        try {
            action();
        } catch (...) {
            HandToCallback(std::current_exception());
        }
        return;
    }
    Post(std::move(action));
}

std::optional<host::RoutineHandle> MainThreadDispatcher::Send(host::Routine routine) {
    if (IsQuitting()) return std::nullopt;
    if (IsMainThread()) {
        MainThreadDispatcher* dispatcher = Instance();
        if (!dispatcher) return std::nullopt;
        return dispatcher->StartRoutine(std::move(routine));
    }
    Post(std::move(routine));
    return std::nullopt;
}

void MainThreadDispatcher::SendAndWait(Action action) {
    DispatcherState& state = State();
    if (!action || IsQuitting()) return;
    if (IsMainThread()) {
        try {
            action();
        } catch (...) {
            HandToCallback(std::current_exception());
        }
        return;
    }
    auto waiter = std::make_shared<Waiter>();
    {
        std::lock_guard guard(state.waitersLock);
        if (state.quitting.load()) return;
        state.waiters.insert(waiter);
    }
    struct Unregister {
        DispatcherState& state;
        const std::shared_ptr<Waiter>& waiter;
        ~Unregister() {
            std::lock_guard guard(state.waitersLock);
            state.waiters.erase(waiter);
        }
    } unregister{state, waiter};

    const PostedStack stack = PostedStack::Record(1);
    const bool posted = PostCore(
        [action = std::move(action), waiter] {
            if (!waiter->Begin()) return;  // released already: the caller's state may be gone
            struct Signal {
                Waiter& waiter;
                ~Signal() { waiter.End(); }
            } signal{*waiter};
            action();
        },
        &stack);
    if (posted) waiter->Wait();
}

void MainThreadDispatcher::ResetForTests() {
    DispatcherState& state = State();
    {
        std::lock_guard guard(state.waitersLock);
        state.quitting.store(false);
    }
    Forget(state);
    {
        std::lock_guard guard(state.lifecycleLock);
        state.queues.clear();
    }
    std::lock_guard guard(state.callbackLock);
    state.exceptionCallback = &DefaultExceptionCallback;
}

void MainThreadDispatcher::Update() {
    if (queue_) queue_->ProcessAll(ExceptionCallback());
}

void MainThreadDispatcher::OnDestroy() {
    DispatcherState& state = State();
    {
        std::lock_guard guard(state.lifecycleLock);
        if (state.instance != this) return;
    }
    Forget(state);
}

void MainThreadDispatcher::OnApplicationQuit() {
    DispatcherState& state = State();
    {
        std::lock_guard guard(state.waitersLock);
        state.quitting.store(true, std::memory_order_release);
    }
    ReleaseWaiters(state);
}

}  // namespace Pallex
