// The process-wide owner of every live timer: an engine component that advances the
// timers once per frame and, after all per-frame calls of the frame, lets the timers made
// during the frame join, so a new timer first advances in the next frame. Main thread only; other threads
// hand their timer requests to the main thread first.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/core/SchedulerBase.h"
#include "host/engine/Component.h"
#include "host/engine/Engine.h"

namespace Pallex {

class Scheduler : public host::Component {
public:
    using Timer = std::shared_ptr<IScheduler>;

    // The live component, created (surviving scene loads) when there is none.
    static Scheduler& Instance();
    // Drops every timer without running it and destroys the component.
    static void Clear();

    template <class F>
    static Timer DelayMilliSeconds(int milliSeconds, F&& action,
                                   bool isFollowTimeScale = TimeoutScheduler::DefaultIsFollowTimeScale) {
        return Add(std::make_shared<TimeoutScheduler>(
            milliSeconds, ToSchedulerAction(std::forward<F>(action)), isFollowTimeScale));
    }
    template <class F>
    static Timer DelayMilliSeconds(std::string name, int milliSeconds, F&& action,
                                   bool isFollowTimeScale = TimeoutScheduler::DefaultIsFollowTimeScale) {
        return Add(std::make_shared<TimeoutScheduler>(
            std::move(name), milliSeconds, ToSchedulerAction(std::forward<F>(action)), isFollowTimeScale));
    }
    template <class F>
    static Timer DelaySeconds(float seconds, F&& action,
                              bool isFollowTimeScale = TimeoutScheduler::DefaultIsFollowTimeScale) {
        return Add(std::make_shared<TimeoutScheduler>(seconds, ToSchedulerAction(std::forward<F>(action)),
                                                      isFollowTimeScale));
    }
    template <class F>
    static Timer DelaySeconds(std::string name, float seconds, F&& action,
                              bool isFollowTimeScale = TimeoutScheduler::DefaultIsFollowTimeScale) {
        return Add(std::make_shared<TimeoutScheduler>(
            std::move(name), seconds, ToSchedulerAction(std::forward<F>(action)), isFollowTimeScale));
    }
    template <class F>
    static Timer DelayFrame(F&& action) {
        return Add(std::make_shared<DelayFrameScheduler>(ToSchedulerAction(std::forward<F>(action))));
    }
    template <class F>
    static Timer DelayFrame(int frameCount, F&& action) {
        return Add(
            std::make_shared<DelayFrameScheduler>(frameCount, ToSchedulerAction(std::forward<F>(action))));
    }
    template <class F>
    static Timer DelayFrame(std::string name, F&& action) {
        return Add(std::make_shared<DelayFrameScheduler>(std::move(name),
                                                         ToSchedulerAction(std::forward<F>(action))));
    }
    template <class F>
    static Timer DelayFrame(std::string name, int frameCount, F&& action) {
        return Add(std::make_shared<DelayFrameScheduler>(std::move(name), frameCount,
                                                         ToSchedulerAction(std::forward<F>(action))));
    }
    template <class F>
    static Timer Schedule(float interval, F&& action,
                          bool isFollowTimeScale = IntervalScheduler::DefaultIsFollowTimeScale) {
        return Add(std::make_shared<IntervalScheduler>(interval, ToSchedulerAction(std::forward<F>(action)),
                                                       isFollowTimeScale));
    }
    template <class F>
    static Timer Schedule(TimeSpan interval, F&& action,
                          bool isFollowTimeScale = IntervalScheduler::DefaultIsFollowTimeScale) {
        return Add(std::make_shared<IntervalScheduler>(interval, ToSchedulerAction(std::forward<F>(action)),
                                                       isFollowTimeScale));
    }
    template <class F>
    static Timer Schedule(std::string name, float interval, F&& action,
                          bool isFollowTimeScale = IntervalScheduler::DefaultIsFollowTimeScale) {
        return Add(std::make_shared<IntervalScheduler>(
            std::move(name), interval, ToSchedulerAction(std::forward<F>(action)), isFollowTimeScale));
    }
    template <class F>
    static Timer Schedule(std::string name, TimeSpan interval, F&& action,
                          bool isFollowTimeScale = IntervalScheduler::DefaultIsFollowTimeScale) {
        return Add(std::make_shared<IntervalScheduler>(
            std::move(name), interval, ToSchedulerAction(std::forward<F>(action)), isFollowTimeScale));
    }

    // Timers advancing now, and timers waiting to join.
    std::size_t WorkerCount() const { return workers_.size(); }
    std::size_t PendingCount() const { return addWorkers_.size(); }

    void Update() override;
    void OnDestroy() override;

private:
    static Timer Add(std::shared_ptr<SchedulerBase> timer);
    // Runs after every late per-frame call of the frame, also in the frame that made the
    // component (whose own late call would only come in the next frame).
    void JoinNewTimers();

    host::FrameHookId joinHook_ = 0;
    std::vector<std::shared_ptr<SchedulerBase>> workers_;
    std::vector<std::shared_ptr<SchedulerBase>> addWorkers_;
    bool cleared_ = false;
};

}  // namespace Pallex
