#include "framework/core/SchedulerBase.h"

#include <cmath>

#include "framework/core/Exceptions.h"
#include "framework/core/Logger.h"
#include "host/engine/Clock.h"

namespace Pallex {

namespace {

std::int64_t RealtimeTicks() {
    return static_cast<std::int64_t>(std::llround(host::Clock::RealtimeSinceStartup() * 1e7));
}

}  // namespace

void SchedulerBase::DefaultExceptionCallback(std::exception_ptr error) {
    static ILogger& logger = Logger::Get<SchedulerBase>();
    logger.Error(TextArg(error), std::span<const TextArg>());
}

SchedulerBase::SchedulerBase(std::string name, SchedulerAction action, bool isFollowTimeScale)
    : isFollowTimeScale_(isFollowTimeScale),
      name_(std::move(name)),
      action_(std::move(action)),
      exceptionCallback_(&SchedulerBase::DefaultExceptionCallback),
      timeTicks_(RealtimeTicks()) {}

void SchedulerBase::SetExceptionCallback(SchedulerExceptionCallback callback) {
    exceptionCallback_ =
        callback ? std::move(callback) : SchedulerExceptionCallback(&DefaultExceptionCallback);
}

void SchedulerBase::Pause() {
    if (state_ != SchedulerState::Done) state_ = SchedulerState::Waiting;
}

void SchedulerBase::Resume() {
    if (state_ != SchedulerState::Done) state_ = SchedulerState::Working;
}

void SchedulerBase::Restart() {
    if (state_ == SchedulerState::Done) return;
    Reset();
    state_ = SchedulerState::Working;
}

void SchedulerBase::Finish() {
    action_ = nullptr;
    state_ = SchedulerState::Done;
}

void SchedulerBase::FinishWithAction() {
    if (action_ && state_ != SchedulerState::Done) Fire();
    Finish();
}

void SchedulerBase::Reset() { throw NotImplementedException(); }
void SchedulerBase::Work(float) { throw NotImplementedException(); }

void SchedulerBase::RunAction() {
    if (!action_) return;
    // The action may finish or replace this timer's own state; keep it alive meanwhile.
    const SchedulerAction action = action_;
    try {
        action(*this);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        try {
            exceptionCallback_(error);
        } catch (...) {
            DefaultExceptionCallback(std::current_exception());
        }
    }
}

void SchedulerBase::Fire() {
    RunAction();
    action_ = nullptr;
    state_ = SchedulerState::Done;
}

bool SchedulerBase::Update(float delta, float unscaled) {
    if (catchUpPending_) {
        catchUpPending_ = false;
        const float elapsed = static_cast<float>(RealtimeTicks() - timeTicks_) / 10000000.0f;
        delta += elapsed;
        unscaled += elapsed;
        timeTicks_ = 0;
    }
    if (state_ != SchedulerState::Working) return state_ == SchedulerState::Done;
    Work(isFollowTimeScale_ ? delta : unscaled);
    return state_ == SchedulerState::Done;
}

TimeoutScheduler::TimeoutScheduler(std::string name, float seconds, SchedulerAction action,
                                   bool isFollowTimeScale)
    : SchedulerBase(std::move(name), std::move(action), isFollowTimeScale), delay_(seconds) {}

TimeoutScheduler::TimeoutScheduler(std::string name, int milliSeconds, SchedulerAction action,
                                   bool isFollowTimeScale)
    : TimeoutScheduler(std::move(name), static_cast<float>(milliSeconds) / 1000.0f, std::move(action),
                       isFollowTimeScale) {}

void TimeoutScheduler::Work(float delta) {
    totalDeltaTime_ += delta;
    if (totalDeltaTime_ >= delay_) Fire();
}

TimeSpan IntervalScheduler::FromSeconds(float seconds) {
    const double millis = std::round(static_cast<double>(seconds) * 1000.0);  // halves away from zero
    return TimeSpan(static_cast<std::int64_t>(millis) * 10000);
}

IntervalScheduler::IntervalScheduler(std::string name, float seconds, SchedulerAction action,
                                     bool isFollowTimeScale)
    : IntervalScheduler(std::move(name), FromSeconds(seconds), std::move(action), isFollowTimeScale) {}

IntervalScheduler::IntervalScheduler(std::string name, TimeSpan interval, SchedulerAction action,
                                     bool isFollowTimeScale)
    : SchedulerBase(std::move(name), std::move(action), isFollowTimeScale), interval_(interval) {}

float IntervalScheduler::Seconds() const {
    return static_cast<float>(static_cast<double>(interval_.count()) / 10000000.0);
}

void IntervalScheduler::SetSeconds(float seconds) { interval_ = FromSeconds(seconds); }

void IntervalScheduler::Work(float delta) {
    stackTime_ += delta;
    const float interval = Seconds();
    if (stackTime_ >= interval) {
        RunAction();
        stackTime_ -= interval;
    }
}

DelayFrameScheduler::DelayFrameScheduler(std::string name, int frameCount, SchedulerAction action)
    : SchedulerBase(std::move(name), std::move(action), DefaultIsFollowTimeScale), delay_(frameCount) {}

void DelayFrameScheduler::Work(float) {
    ++frameCount_;
    if (frameCount_ >= delay_) Fire();
}

}  // namespace Pallex
