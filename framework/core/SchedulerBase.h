// Frame-driven timers of the main thread. A timer is advanced once per frame by the
// Scheduler with the frame's scaled or unscaled time; its first update also counts the
// real time that passed since it was made (measured on the host's monotonic clock).
// Errors of a timer's action go to its exception callback and the timer carries on as if
// the action had returned.
#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace Pallex {

enum class SchedulerState : std::int32_t { Waiting = 0, Working = 1, Done = 2 };

class IScheduler;
using SchedulerAction = std::function<void(IScheduler&)>;
using SchedulerExceptionCallback = std::function<void(std::exception_ptr)>;
// A time span in 100-nanosecond ticks.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;

// A plain callback becomes an action that ignores the timer.
template <class F>
SchedulerAction ToSchedulerAction(F&& action) {
    if constexpr (std::is_invocable_v<F&, IScheduler&>) {
        return SchedulerAction(std::forward<F>(action));
    } else {
        static_assert(std::is_invocable_v<F&>, "a timer action takes the timer or nothing");
        std::function<void()> plain(std::forward<F>(action));
        if (!plain) return nullptr;
        return [plain = std::move(plain)](IScheduler&) { plain(); };
    }
}

class IScheduler {
public:
    virtual ~IScheduler() = default;
    virtual SchedulerState State() const = 0;
    virtual const std::string& Name() const = 0;
    virtual bool IsFollowTimeScale() const = 0;
    // None restores the default callback.
    virtual void SetExceptionCallback(SchedulerExceptionCallback callback) = 0;
    // Unless Done: pause, resume, or start the count over.
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Restart() = 0;
    // Done without running the action.
    virtual void Finish() = 0;
    // Runs the pending action now (once), then Done.
    virtual void FinishWithAction() = 0;
};

class SchedulerBase : public IScheduler {
public:
    // Writes the error at Error level with the logger named after SchedulerBase.
    static void DefaultExceptionCallback(std::exception_ptr error);

    SchedulerState State() const override { return state_; }
    void SetState(SchedulerState state) { state_ = state; }
    const std::string& Name() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    bool IsFollowTimeScale() const override { return isFollowTimeScale_; }
    void SetIsFollowTimeScale(bool follow) { isFollowTimeScale_ = follow; }
    const SchedulerExceptionCallback& ExceptionCallback() const { return exceptionCallback_; }
    void SetExceptionCallback(SchedulerExceptionCallback callback) override;

    void Pause() override;
    void Resume() override;
    void Restart() override;
    void Finish() override;
    void FinishWithAction() override;

    // Advances the timer by one frame; true when it is Done and leaves the live list.
    bool Update(float delta, float unscaled);

protected:
    SchedulerBase(std::string name, SchedulerAction action, bool isFollowTimeScale);

    virtual void Reset();
    virtual void Work(float delta);
    // Runs the action with errors going to the exception callback.
    void RunAction();
    // Runs the action once, then clears it and sets Done.
    void Fire();

private:
    SchedulerState state_ = SchedulerState::Working;
    bool isFollowTimeScale_;
    std::string name_;
    SchedulerAction action_;
    SchedulerExceptionCallback exceptionCallback_;
    // Real time of construction in ticks; consumed by the first update.
    std::int64_t timeTicks_;
    bool catchUpPending_ = true;
};

// Runs its action once after a delay in seconds.
class TimeoutScheduler : public SchedulerBase {
public:
    static inline const std::string DefaultName = "Scheduler Delay by Time";
    static constexpr bool DefaultIsFollowTimeScale = false;

    TimeoutScheduler(std::string name, float seconds, SchedulerAction action,
                     bool isFollowTimeScale = DefaultIsFollowTimeScale);
    TimeoutScheduler(std::string name, int milliSeconds, SchedulerAction action,
                     bool isFollowTimeScale = DefaultIsFollowTimeScale);
    TimeoutScheduler(float seconds, SchedulerAction action, bool isFollowTimeScale = DefaultIsFollowTimeScale)
        : TimeoutScheduler(DefaultName, seconds, std::move(action), isFollowTimeScale) {}
    TimeoutScheduler(int milliSeconds, SchedulerAction action,
                     bool isFollowTimeScale = DefaultIsFollowTimeScale)
        : TimeoutScheduler(DefaultName, milliSeconds, std::move(action), isFollowTimeScale) {}

    float Delay() const { return delay_; }
    void SetDelay(float seconds) { delay_ = seconds; }
    float TotalDeltaTime() const { return totalDeltaTime_; }
    void SetTotalDeltaTime(float seconds) { totalDeltaTime_ = seconds; }

protected:
    void Reset() override { totalDeltaTime_ = 0; }
    void Work(float delta) override;

private:
    float delay_;
    float totalDeltaTime_ = 0;
};

// Runs its action at most once per frame whenever the carried time reaches the interval;
// never finishes by itself.
class IntervalScheduler : public SchedulerBase {
public:
    static inline const std::string DefaultName = "Scheduler Schedule";
    static constexpr bool DefaultIsFollowTimeScale = false;

    IntervalScheduler(std::string name, float seconds, SchedulerAction action,
                      bool isFollowTimeScale = DefaultIsFollowTimeScale);
    IntervalScheduler(std::string name, TimeSpan interval, SchedulerAction action,
                      bool isFollowTimeScale = DefaultIsFollowTimeScale);
    IntervalScheduler(float seconds, SchedulerAction action,
                      bool isFollowTimeScale = DefaultIsFollowTimeScale)
        : IntervalScheduler(DefaultName, seconds, std::move(action), isFollowTimeScale) {}
    IntervalScheduler(TimeSpan interval, SchedulerAction action,
                      bool isFollowTimeScale = DefaultIsFollowTimeScale)
        : IntervalScheduler(DefaultName, interval, std::move(action), isFollowTimeScale) {}

    TimeSpan Interval() const { return interval_; }
    void SetInterval(TimeSpan interval) { interval_ = interval; }
    // The interval in seconds; writing stores whole milliseconds.
    float Seconds() const;
    void SetSeconds(float seconds);
    float StackTime() const { return stackTime_; }
    void SetStackTime(float seconds) { stackTime_ = seconds; }

    // Whole milliseconds nearest to the seconds, halves away from zero.
    static TimeSpan FromSeconds(float seconds);

protected:
    void Reset() override { stackTime_ = 0; }
    void Work(float delta) override;

private:
    TimeSpan interval_;
    float stackTime_ = 0;
};

// Runs its action once after a number of frames.
class DelayFrameScheduler : public SchedulerBase {
public:
    static inline const std::string DefaultName = "Scheduler Delay by FrameCount";
    static constexpr bool DefaultIsFollowTimeScale = false;

    DelayFrameScheduler(std::string name, int frameCount, SchedulerAction action);
    DelayFrameScheduler(std::string name, SchedulerAction action)
        : DelayFrameScheduler(std::move(name), 1, std::move(action)) {}
    DelayFrameScheduler(int frameCount, SchedulerAction action)
        : DelayFrameScheduler(DefaultName, frameCount, std::move(action)) {}
    explicit DelayFrameScheduler(SchedulerAction action)
        : DelayFrameScheduler(DefaultName, 1, std::move(action)) {}

    int Delay() const { return delay_; }
    void SetDelay(int frames) { delay_ = frames; }
    int FrameCount() const { return frameCount_; }
    void SetFrameCount(int frames) { frameCount_ = frames; }

protected:
    void Reset() override { frameCount_ = 0; }
    void Work(float delta) override;

private:
    int delay_;
    int frameCount_ = 0;
};

}  // namespace Pallex
