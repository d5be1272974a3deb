// Awaitable tasks: C++20 coroutines that start eagerly (a call runs up to its first real
// wait before it returns), hand their result or error to the one caller that co_awaits
// them, and continue on the main loop, also when the work finished on a worker thread.
//   host::Task<int> LoadCount() { co_await host::Delay(500); co_return 3; }
// A task nobody awaits is started with host::Forget(task), which logs its error.
// Tasks belong to the main thread: create, await and inspect them there.
// Two habits keep coroutines sound here: a capturing lambda used as a coroutine must outlive
// its task (name it), and an awaiter built in place (`co_await Awaiter{...}`) is better made a
// named local first, since g++ 12 may destroy such a braced temporary twice.
#pragma once

#include <atomic>
#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "host/core/Errors.h"

namespace host {

template <class T = void>
class Task;

namespace detail {

bool OnMainThread() noexcept;
// Resumes the coroutine in the next drain of the main loop (from any thread).
void ResumeOnMainLoop(std::coroutine_handle<> handle);
bool IsCancellation(const std::exception_ptr& error) noexcept;

struct TaskPromiseBase {
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    bool done = false;
    bool canceled = false;
    // One count for the running coroutine, one for the Task object.
    std::atomic<int> refs{1};

    std::suspend_never initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept {
        error = std::current_exception();
        canceled = IsCancellation(error);
    }
};

template <class Promise>
struct TaskFinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> h) noexcept {
        Promise& p = h.promise();
        p.done = true;
        const std::coroutine_handle<> next = p.continuation;
        if (p.refs.fetch_sub(1) == 1) {
            // Nobody holds the task any more, so nobody awaits it either.
            h.destroy();
            return std::noop_coroutine();
        }
        if (!next) return std::noop_coroutine();
        if (OnMainThread()) return next;
        ResumeOnMainLoop(next);
        return std::noop_coroutine();
    }
    void await_resume() const noexcept {}
};

template <class T>
struct TaskPromise : TaskPromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    TaskFinalAwaiter<TaskPromise> final_suspend() noexcept { return {}; }
    template <class U>
    requires std::is_convertible_v<U&&, T>
    void return_value(U&& v) { value.emplace(std::forward<U>(v)); }
};

template <>
struct TaskPromise<void> : TaskPromiseBase {
    Task<void> get_return_object() noexcept;
    TaskFinalAwaiter<TaskPromise> final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
};

[[noreturn]] void ThrowNotCompleted();
[[noreturn]] void ThrowEmptyTask();

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Release();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Release(); }

    bool IsValid() const noexcept { return static_cast<bool>(handle_); }
    // Completed in any way: with a result, an error or by cancellation.
    bool IsCompleted() const noexcept { return handle_ && handle_.promise().done; }
    bool IsCompletedSuccessfully() const noexcept { return IsCompleted() && !handle_.promise().error; }
    bool IsCanceled() const noexcept { return IsCompleted() && handle_.promise().canceled; }
    // Completed with an error other than cancellation.
    bool IsFaulted() const noexcept {
        return IsCompleted() && handle_.promise().error && !handle_.promise().canceled;
    }
    std::exception_ptr Exception() const noexcept {
        return IsCompleted() ? handle_.promise().error : nullptr;
    }

    // The result of a completed task (its error is raised); std::logic_error before that.
    decltype(auto) Result() const {
        if (!handle_) detail::ThrowEmptyTask();
        if (!handle_.promise().done) detail::ThrowNotCompleted();
        if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
        if constexpr (!std::is_void_v<T>) return static_cast<const T&>(*handle_.promise().value);
    }

    template <bool Move>
    struct Awaiter {
        Handle handle;
        bool await_ready() const {
            if (!handle) detail::ThrowEmptyTask();
            return handle.promise().done;
        }
        void await_suspend(std::coroutine_handle<> awaiting) {
            if (handle.promise().continuation) {
                throw std::logic_error("A task can be awaited by one caller at a time.");
            }
            handle.promise().continuation = awaiting;
        }
        T await_resume() {
            auto& p = handle.promise();
            p.continuation = {};
            if (p.error) std::rethrow_exception(p.error);
            if constexpr (!std::is_void_v<T>) {
                if constexpr (Move) {
                    return std::move(*p.value);
                } else {
                    return *p.value;
                }
            }
        }
    };
    Awaiter<false> operator co_await() const& noexcept { return {handle_}; }
    Awaiter<true> operator co_await() && noexcept { return {handle_}; }

private:
    friend struct detail::TaskPromise<T>;
    explicit Task(Handle handle) noexcept : handle_(handle) { handle_.promise().refs.fetch_add(1); }

    void Release() noexcept {
        if (handle_ && handle_.promise().refs.fetch_sub(1) == 1) handle_.destroy();
        handle_ = {};
    }

    Handle handle_;
};

namespace detail {

template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}

inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}

}  // namespace detail

// Tasks that are already complete.
template <class T>
Task<std::decay_t<T>> FromResult(T&& value) {
    co_return std::forward<T>(value);
}
Task<void> CompletedTask();
template <class T = void>
Task<T> FromException(std::exception_ptr error) {
    co_await std::suspend_never{};
    std::rethrow_exception(error);
}

}  // namespace host

#include "host/tasks/Awaitables.h"
