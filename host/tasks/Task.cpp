/*
 * Ties coroutine tasks to the engine, which holds their waits as callbacks. Delay, NextFrameAsync
 * and WaitUntilAsync suspend on a FrameWait whose ready test the engine polls, while
 * EndOfFrameAsync goes through the engine's end-of-frame waits. Both kinds of wait put a
 * cancellation into the awaiter's error before they resume the coroutine. The public functions are
 * coroutines too, so an exception from their argument checks lands in the returned task and not at
 * the call.
 */
#include "host/tasks/Task.h"

#include <stdexcept>

#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/engine/Log.h"
#include "host/tasks/WorkerPool.h"

namespace host {

namespace detail {

bool OnMainThread() noexcept { return Engine::Instance().IsMainThread(); }

void ResumeOnMainLoop(std::coroutine_handle<> handle) {
    Engine::Instance().PostToMainLoop([handle] { handle.resume(); });
}

// The type behind an exception_ptr shows only by rethrowing and catching it; a null pointer
// answers false.
bool IsCancellation(const std::exception_ptr& error) noexcept {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        return true;
    } catch (...) {
    }
    return false;
}

void ThrowNotCompleted() { throw std::logic_error("The task has not completed yet."); }
void ThrowEmptyTask() { throw std::logic_error("The task is empty."); }

bool EngineShuttingDown() noexcept { return Engine::Instance().IsShuttingDown(); }

void AddEngineWait(std::function<bool(bool)> poll) { Engine::Instance().AddWait(std::move(poll)); }

void SubmitToWorker(std::function<void()> job) { WorkerPool::Submit(std::move(job)); }

void LogForgottenError(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(std::string("Unobserved task error: ") + e.what());
    } catch (...) {
        Log::Error("Unobserved task error: unknown error");
    }
}

void AddEngineEndOfFrameWait(std::function<void(bool)> wake) {
    Engine::Instance().AddEndOfFrameWait(std::move(wake));
}

void EndOfFrameWait::await_suspend(std::coroutine_handle<> h) {
    AddEngineEndOfFrameWait([this, h](bool cancelAll) {
        if (cancelAll || token.IsCancellationRequested())
            error = std::make_exception_ptr(OperationCanceledException());
        h.resume();
    });
}

void FrameWait::await_suspend(std::coroutine_handle<> h) {
    // The awaiter lives in the suspended frame until the resume, so the poll may use it.
    AddEngineWait([this, h](bool cancelAll) {
        // Cancellation is tested before ready(), so a cancelled wait ends without asking the
        // condition again.
        if (cancelAll || token.IsCancellationRequested()) {
            error = std::make_exception_ptr(OperationCanceledException());
        } else {
            try {
                if (!ready()) return false;
            } catch (...) {
                // A throwing condition ends the wait: its error is kept for the coroutine and does
                // not escape into the engine.
                error = std::current_exception();
            }
        }
        // The resumed coroutine may finish and free its frame, this awaiter included, so nothing
        // below may touch a member.
        h.resume();
        return true;
    });
}

}  // namespace detail

Task<void> CompletedTask() { co_return; }

Task<void> Delay(int milliseconds, CancellationToken token) {
    if (milliseconds < 0) throw std::invalid_argument("Delay: the delay must not be negative");
    token.ThrowIfCancellationRequested();
    if (milliseconds == 0) co_return;
    // Dividing by 1000.0 keeps the fraction: 250 ms asked at time 10 are due at 10.25. The frame
    // is noted as well, so even a tiny delay lasts into a later frame.
    const double due = Clock::Time() + milliseconds / 1000.0;
    const std::int64_t frame = Clock::FrameCount();
    // Awaiters are named locals: g++ 12 may destroy a braced temporary in a co_await twice.
    detail::FrameWait wait{{std::move(token), {}},
                           [due, frame] { return Clock::FrameCount() > frame && Clock::Time() >= due; }};
    co_await wait;
}

Task<void> NextFrameAsync(CancellationToken token) {
    token.ThrowIfCancellationRequested();
    const std::int64_t frame = Clock::FrameCount();
    detail::FrameWait wait{{std::move(token), {}}, [frame] { return Clock::FrameCount() > frame; }};
    co_await wait;
}

Task<void> EndOfFrameAsync(CancellationToken token) {
    token.ThrowIfCancellationRequested();
    detail::EndOfFrameWait wait{{std::move(token), {}}};
    co_await wait;
}

Task<void> WaitUntilAsync(std::function<bool()> condition, CancellationToken token) {
    if (!condition) throw std::invalid_argument("WaitUntilAsync: the condition is empty");
    token.ThrowIfCancellationRequested();
    // A condition that already holds completes the task without a wait.
    if (condition()) co_return;
    detail::FrameWait wait{{std::move(token), {}}, std::move(condition)};
    co_await wait;
}

}  // namespace host
