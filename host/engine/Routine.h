// Stepwise routines: C++20 coroutines started on a component and resumed by the frame
// loop once per frame, after the updates. Inside a routine:
//   co_await host::NextFrame{};                 resume in the next frame
//   co_await host::WaitSeconds{s};              after s seconds of scaled game time
//   co_await host::WaitRealtimeSeconds{s};      after s seconds of real time
//   co_await host::WaitFrames{n};               n frames later
//   co_await host::WaitUntil{[&] { ... }};      once the condition holds (checked now, then once per frame)
//   co_await host::WaitForEndOfFrame{};         at this frame's end step (after late updates and the GUI)
//   co_await OtherRoutine();                    run a nested routine to its end
// A routine ends when its component is destroyed or disabled, or by StopRoutine. An error
// escaping a routine is written to the engine log and ends it.
// Routines are coroutine functions; a capturing lambda used as one must outlive the routine.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace host {

struct NextFrame {};
struct WaitSeconds {
    double seconds = 0;
};
struct WaitRealtimeSeconds {
    double seconds = 0;
};
struct WaitFrames {
    int frames = 1;
};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitForEndOfFrame {};

// Identifies one started routine; empty when the routine did not start or ended at once.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const noexcept { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {

// What a suspended routine waits for; filled by the wait awaiters, read by the engine.
struct RoutineWait {
    enum class Kind { None, NextFrame, GameTime, RealTime, Frames, Until, EndOfFrame };
    Kind kind = Kind::None;
    double due = 0;
    std::int64_t dueFrame = 0;
    std::function<bool()> condition;
};

struct RoutineRun;

// Records a wait for the running routine (defined with the engine).
void SetRoutineWait(RoutineRun* run, RoutineWait wait, std::coroutine_handle<> resumeAt);

}  // namespace detail

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool IsValid() const noexcept { return static_cast<bool>(handle_); }
    bool Done() const noexcept { return !handle_ || handle_.done(); }
    void Reset() noexcept {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle Get() const noexcept { return handle_; }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

namespace detail {

struct WaitAwaiter {
    RoutineWait wait;
    bool ready = false;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

struct NestedAwaiter {
    Routine inner;
    bool await_ready() const noexcept { return inner.Done(); }
    std::coroutine_handle<> await_suspend(Routine::Handle outer);
    void await_resume();
};

WaitAwaiter MakeWait(NextFrame);
WaitAwaiter MakeWait(const WaitSeconds& wait);
WaitAwaiter MakeWait(const WaitRealtimeSeconds& wait);
WaitAwaiter MakeWait(const WaitFrames& wait);
WaitAwaiter MakeWait(WaitUntil wait);
WaitAwaiter MakeWait(WaitForEndOfFrame);

}  // namespace detail

struct Routine::promise_type {
    detail::RoutineRun* run = nullptr;
    std::coroutine_handle<> parent;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
            if (auto parent = h.promise().parent) return parent;
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    // Only the engine's waits and nested routines can be awaited in a routine.
    detail::WaitAwaiter await_transform(NextFrame w) { return detail::MakeWait(w); }
    detail::WaitAwaiter await_transform(const WaitSeconds& w) { return detail::MakeWait(w); }
    detail::WaitAwaiter await_transform(const WaitRealtimeSeconds& w) { return detail::MakeWait(w); }
    detail::WaitAwaiter await_transform(const WaitFrames& w) { return detail::MakeWait(w); }
    detail::WaitAwaiter await_transform(WaitUntil w) { return detail::MakeWait(std::move(w)); }
    detail::WaitAwaiter await_transform(WaitForEndOfFrame w) { return detail::MakeWait(w); }
    detail::NestedAwaiter await_transform(Routine&& nested) {
        return detail::NestedAwaiter{std::move(nested)};
    }
};

}  // namespace host
