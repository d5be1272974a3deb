// A task completed by hand: SetResult / SetException / SetCanceled may be called from any
// thread, once; every task obtained from GetTask() then continues on the main loop.
// Copies share one completion. When the last copy goes without completing, the waiting
// tasks end with OperationCanceledException instead of waiting forever.
#pragma once

#include <atomic>
#include <coroutine>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/core/Errors.h"
#include "host/tasks/Task.h"

namespace host {

namespace detail {

// What the copies of a source share with the tasks waiting on it. The mutex guards done, value,
// error and waiters; done turns true once and the outcome then stays. A void result is stored as a
// bool, since std::optional cannot hold void.
template <class T>
struct CompletionState {
    using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;
    std::mutex mutex;
    bool done = false;
    std::optional<Stored> value;
    std::exception_ptr error;
    std::vector<std::coroutine_handle<>> waiters;
    // Counts the source objects apart from the shared_ptr's own count, because waiting tasks hold
    // the state too and would hide that the last source has gone.
    std::atomic<int> sources{0};

    // Answers false when already completed.
    template <class Fill>
    bool Complete(Fill&& fill) {
        std::vector<std::coroutine_handle<>> resume;
        {
            std::lock_guard lock(mutex);
            if (done) return false;
            fill(*this);
            // Set after fill, so if storing the value throws, the state stays open and can still
            // be completed.
            done = true;
            resume.swap(waiters);
        }
        // The handles were swapped out under the lock and are posted after its release, so no
        // resumption is queued while the mutex is held.
        for (auto h : resume) ResumeOnMainLoop(h);
        return true;
    }
};

template <class T>
struct CompletionAwaiter {
    std::shared_ptr<CompletionState<T>> state;
    bool await_ready() const {
        std::lock_guard lock(state->mutex);
        return state->done;
    }
    bool await_suspend(std::coroutine_handle<> h) {
        std::lock_guard lock(state->mutex);
        // Completion may come from another thread between await_ready and this call. Testing again
        // under the lock that guards waiters closes that gap: false carries on at once, and a
        // handle that is added will be seen by Complete.
        if (state->done) return false;
        state->waiters.push_back(h);
        return true;
    }
    T await_resume() {
        std::lock_guard lock(state->mutex);
        if (state->error) std::rethrow_exception(state->error);
        // Returns a copy, as several tasks may wait on the same state and each needs the value.
        if constexpr (!std::is_void_v<T>) return *state->value;
    }
};

// The state is taken by value and moved into the awaiter in the coroutine frame, so it outlives
// the sources while the task waits.
template <class T>
Task<T> AwaitCompletion(std::shared_ptr<CompletionState<T>> state) {
    // Awaiters are named locals: g++ 12 may destroy a braced temporary in a co_await twice.
    CompletionAwaiter<T> awaiter{std::move(state)};
    if constexpr (std::is_void_v<T>) {
        co_await awaiter;
    } else {
        co_return co_await awaiter;
    }
}

}  // namespace detail

template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : state_(std::make_shared<detail::CompletionState<T>>()) {
        state_->sources.fetch_add(1);
    }
    TaskCompletionSource(const TaskCompletionSource& other) : state_(other.state_) {
        state_->sources.fetch_add(1);
    }
    TaskCompletionSource& operator=(const TaskCompletionSource& other) {
        if (this != &other) {
            // Leaving the old state comes first; if this was its last source, its waiting tasks
            // are cancelled by the assignment.
            Drop();
            state_ = other.state_;
            state_->sources.fetch_add(1);
        }
        return *this;
    }
    ~TaskCompletionSource() { Drop(); }

    // A task that completes with this source; may be asked for any number of times.
    Task<T> GetTask() const { return detail::AwaitCompletion<T>(state_); }

    bool IsCompleted() const {
        std::lock_guard lock(state_->mutex);
        return state_->done;
    }

    template <class U = T>
    requires(!std::is_void_v<U>) bool TrySetResult(U value) {
        return state_->Complete([&](auto& s) { s.value.emplace(std::move(value)); });
    }
    template <class U = T>
    requires std::is_void_v<U>
    bool TrySetResult() {
        // The stored true just fills the slot; await_resume does not read a value for void.
        return state_->Complete([](auto& s) { s.value.emplace(true); });
    }
    bool TrySetException(std::exception_ptr error) {
        // A null error would read as success in await_resume, which would then take a value that
        // was not set.
        if (!error) throw std::invalid_argument("TrySetException: the error is empty");
        return state_->Complete([&](auto& s) { s.error = std::move(error); });
    }
    // Cancellation travels as an ordinary error; the waiting task's promise recognises the
    // exception type and marks itself canceled.
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceledException())); }

    template <class U = T>
    requires(!std::is_void_v<U>) void SetResult(U value) {
        if (!TrySetResult<U>(std::move(value))) ThrowAlreadyCompleted();
    }
    template <class U = T>
    requires std::is_void_v<U>
    void SetResult() {
        if (!TrySetResult<U>()) ThrowAlreadyCompleted();
    }
    void SetException(std::exception_ptr error) {
        if (!TrySetException(std::move(error))) ThrowAlreadyCompleted();
    }
    void SetCanceled() {
        if (!TrySetCanceled()) ThrowAlreadyCompleted();
    }

private:
    [[noreturn]] static void ThrowAlreadyCompleted() {
        throw std::logic_error(
            "An attempt was made to transition a task to a final state when it had already completed.");
    }
    void Drop() {
        // fetch_sub gives the count before the subtraction: with two copies the first drop reads 2
        // and does nothing, the second reads 1 and cancels. Complete ignores this when a result is
        // already in.
        if (state_ && state_->sources.fetch_sub(1) == 1) {
            state_->Complete([](auto& s) {
                s.error = std::make_exception_ptr(
                    OperationCanceledException("The completion source was dropped before it completed."));
            });
        }
    }
    std::shared_ptr<detail::CompletionState<T>> state_;
};

}  // namespace host
