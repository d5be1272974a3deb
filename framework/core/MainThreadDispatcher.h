// The one hand-over point to the main thread: any thread posts work, the main thread
// runs it once per frame in posting order. A process-wide engine component, created by
// the first use on the main thread; it survives scene loads. Errors of dispatched work go
// to the exception callback (by default an Error line), wrapped with the call stack of the
// code that posted the work. Once the application quits nothing new is accepted; a worker
// waiting in SendAndWait when the dispatcher is destroyed or the application quits is
// released without its action running.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "framework/core/ActionQueue.h"
#include "framework/core/CallStack.h"
#include "framework/core/MainThreadDispatcherException.h"
#include "host/engine/Component.h"
#include "host/engine/Routine.h"

namespace Pallex {

class MainThreadDispatcher : public host::Component {
public:
    using Action = std::function<void()>;
    using ExceptionCallbackType = std::function<void(std::exception_ptr)>;

    static constexpr const char* kCreateOnMainThreadMessage =
        "Require a MainThreadDispatcher component create on main thread.";

    // Writes the error at Error level with the logger named after MainThreadDispatcher.
    static void DefaultExceptionCallback(std::exception_ptr error);

    // Creates the dispatcher unless it exists or the application quits. The first call
    // must come from the main thread; from any other thread it raises
    // Exception(kCreateOnMainThreadMessage) after writing it as a Fatal line.
    static void Initialize();
    // The live component, for use on the main thread; null while quitting with none.
    static MainThreadDispatcher* Instance();
    static bool IsMainThread();
    static ExceptionCallbackType ExceptionCallback();
    // None restores DefaultExceptionCallback.
    static void SetExceptionCallback(ExceptionCallbackType callback);

    // Any thread. Raises ArgumentNullException("action") for an empty action.
    static void Post(Action action);
    // Starts the routine on the dispatcher's component in the next drain.
    static void Post(host::Routine routine);
    // Runs now on the main thread (errors go to the exception callback), else Post.
    static void Send(Action action);
    // Starts now on the main thread and answers the handle, else Post and answer none.
    static std::optional<host::RoutineHandle> Send(host::Routine routine);
    // Runs on the main thread and returns once it has run (at once on the main thread).
    // Never call it from code the main thread is waiting for.
    static void SendAndWait(Action action);

    // Whether the application has quit (nothing new is accepted).
    static bool IsQuitting();

    // A fresh process: not created, not quitting, default callback, waiters released.
    static void ResetForTests();

    MainThreadDispatcher();
    ~MainThreadDispatcher() override;

    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    ActionQueue& Queue() { return *queue_; }

private:
    // Enqueues; false when nothing was queued (quitting, or no live dispatcher).
    static bool PostCore(Action action, const PostedStack* postedFrom);

    std::shared_ptr<ActionQueue> queue_;
};

}  // namespace Pallex
