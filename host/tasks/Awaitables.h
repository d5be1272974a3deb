// What tasks wait for: frame-driven game time, the next frame, a condition checked once
// per frame, work on a worker thread; and fire-and-forget. Every wait resumes its task on
// the main loop, in the frame step for awaited tasks, and ends with
// OperationCanceledException when its token is cancelled (noticed at the next check) or
// when the engine is reset.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "host/tasks/CancellationToken.h"
#include "host/tasks/Task.h"

namespace host {

// Completes once `milliseconds` of scaled game time have passed, in a later frame.
// 0 completes at once; a negative delay is an error (std::invalid_argument).
Task<void> Delay(int milliseconds, CancellationToken token = {});
// Completes in the next frame.
Task<void> NextFrameAsync(CancellationToken token = {});
// Completes in this frame's end step: after the late updates and the GUI, before deferred
// destruction (a whole frame drawn, for a capture of the screen).
Task<void> EndOfFrameAsync(CancellationToken token = {});
// Completes as soon as the condition holds: at once, or at a later frame's check.
// An error raised by the condition fails the task.
Task<void> WaitUntilAsync(std::function<bool()> condition, CancellationToken token = {});

namespace detail {

bool EngineShuttingDown() noexcept;
void AddEngineWait(std::function<bool(bool)> poll);
void SubmitToWorker(std::function<void()> job);
void LogForgottenError(const std::exception_ptr& error);

// The one frame wait behind Delay, NextFrameAsync and WaitUntilAsync.
void AddEngineEndOfFrameWait(std::function<void(bool)> wake);

// What the frame waits share: an engine reset or a cancelled token ends the wait before it
// suspends, and the error its wake leaves (a cancellation, a failed condition) is raised on
// resuming.
struct CancellableWait {
    CancellationToken token;
    std::exception_ptr error;

    bool await_ready() {
        if (EngineShuttingDown() || token.IsCancellationRequested()) {
            error = std::make_exception_ptr(OperationCanceledException());
            return true;
        }
        return false;
    }
    void await_resume() {
        if (error) std::rethrow_exception(error);
    }
};

struct EndOfFrameWait : CancellableWait {
    void await_suspend(std::coroutine_handle<> h);
};

struct FrameWait : CancellableWait {
    std::function<bool()> ready;

    void await_suspend(std::coroutine_handle<> h);
};

template <class F>
struct WorkerWait {
    using R = std::invoke_result_t<F&>;
    F work;
    std::optional<std::conditional_t<std::is_void_v<R>, bool, R>> result;
    std::exception_ptr error;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
        SubmitToWorker([this, h] {
            try {
                if constexpr (std::is_void_v<R>) {
                    work();
                    result.emplace(true);
                } else {
                    result.emplace(work());
                }
            } catch (...) {
                error = std::current_exception();
            }
            ResumeOnMainLoop(h);
        });
    }
    R await_resume() {
        if (error) std::rethrow_exception(error);
        if constexpr (!std::is_void_v<R>) return std::move(*result);
    }
};

struct Detached {
    struct promise_type {
        Detached get_return_object() noexcept { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { LogForgottenError(std::current_exception()); }
    };
};

template <class T>
Detached Observe(Task<T> task) {
    try {
        co_await std::move(task);
    } catch (const OperationCanceledException&) {
        // A cancelled task that nobody waits for has nothing to report.
    } catch (...) {
        LogForgottenError(std::current_exception());
    }
}

}  // namespace detail

// Runs the work on a worker thread; the task continues on the main loop with its result.
template <class F>
Task<std::invoke_result_t<F&>> RunOnWorker(F work) {
    // Awaiters are named locals: g++ 12 may destroy a braced temporary in a co_await twice.
    detail::WorkerWait<F> wait{std::move(work), {}, {}};
    if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
        co_await wait;
    } else {
        co_return co_await wait;
    }
}

// Lets the task run on with nobody waiting; an error it ends with goes to the engine log.
template <class T>
void Forget(Task<T> task) {
    if (!task.IsValid()) return;
    detail::Observe(std::move(task));
}

}  // namespace host

#include "host/tasks/TaskCompletionSource.h"
