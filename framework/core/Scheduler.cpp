/*
 * Keeps running timers in workers_ and new ones in addWorkers_. Add queues a timer, Update
 * advances the running ones and drops those that are done, and a frame hook then calls
 * JoinNewTimers to move the queue across. Clear can be called from inside a timer action, so
 * cleared_ tells an Update in progress, and later calls on the old component, to stop.
 */
#include "framework/core/Scheduler.h"

#include "framework/core/EngineConsole.h"
#include "framework/core/ErrorText.h"
#include "framework/core/Logger.h"
#include "host/engine/Clock.h"
#include "host/engine/GameObject.h"

namespace Pallex {

namespace {

struct SchedulerRegistry {
    std::mutex syncRoot;
    host::Ref<Scheduler> instance;
};

SchedulerRegistry& Registry() {
    static SchedulerRegistry state;
    return state;
}

// The logger itself may be what failed; the engine's console is the last resort.
void ReportFailedTimer(const SchedulerBase& timer, std::exception_ptr error) {
    const std::string text = "The timer '" + timer.Name() + "' failed and was dropped: " + ExceptionToString(error);
    try {
        Logger::Get<Scheduler>().Error(text);
    } catch (...) {
        EngineConsole::Error(text);
    }
}

}  // namespace

Scheduler& Scheduler::Instance() {
    SchedulerRegistry& state = Registry();
    if (Scheduler* live = state.instance.Get()) return *live;
    std::lock_guard guard(state.syncRoot);
    if (Scheduler* live = state.instance.Get()) return *live;
    host::Ref<host::GameObject> object = host::GameObject::Create("Scheduler");
    host::Ref<Scheduler> component = object->AddComponent<Scheduler>();
    host::GameObject::DontDestroyOnLoad(object);
    // The hook holds a Ref and looks the component up on each call, so it does nothing once the
    // component is gone.
    component->joinHook_ =
        host::Engine::Instance().AddFrameHook(host::FramePhase::AfterLateUpdate, [component] {
            if (Scheduler* live = component.Get()) live->JoinNewTimers();
        });
    state.instance = component;
    return *component;
}

void Scheduler::Clear() {
    SchedulerRegistry& state = Registry();
    Scheduler* live = state.instance.Get();
    if (!live) return;
    live->workers_.clear();
    live->addWorkers_.clear();
    // Emptying the lists does not stop an Update in progress, which walks its own local copy; this
    // flag does.
    live->cleared_ = true;
    host::Destroy(live->GameObjectRef());
    state.instance.Reset();
}

Scheduler::Timer Scheduler::Add(std::shared_ptr<SchedulerBase> timer) {
    Instance().addWorkers_.push_back(timer);
    return timer;
}

void Scheduler::Update() {
    if (cleared_) return;
    const auto delta = static_cast<float>(host::Clock::DeltaTime());
    const auto unscaled = static_cast<float>(host::Clock::UnscaledDeltaTime());
    // Timer actions may make timers (they wait in addWorkers_) or clear the scheduler, so
    // the live list is walked from a local copy.
    std::vector<std::shared_ptr<SchedulerBase>> current;
    // workers_ is empty during the walk, so WorkerCount reads 0 from inside a timer action.
    current.swap(workers_);
    std::vector<std::shared_ptr<SchedulerBase>> kept;
    kept.reserve(current.size());
    for (std::size_t i = 0; i < current.size(); ++i) {
        // Starts as true so that a timer that throws is not kept.
        bool done = true;
        try {
            done = current[i]->Update(delta, unscaled);
        } catch (...) {
            // Only this timer goes, marked done: the rest of the frame's timers still advance.
            current[i]->Finish();
            ReportFailedTimer(*current[i], std::current_exception());
        }
        if (!done) kept.push_back(current[i]);
        // If the second of three timers clears the scheduler, the third does not advance and the
        // first, already in kept, is not put back.
        if (cleared_) return;
    }
    workers_.swap(kept);
}

void Scheduler::JoinNewTimers() {
    if (cleared_) return;
    // New timers go behind the running ones, in the order they were made.
    workers_.insert(workers_.end(), addWorkers_.begin(), addWorkers_.end());
    addWorkers_.clear();
}

void Scheduler::OnDestroy() {
    if (joinHook_) host::Engine::Instance().RemoveFrameHook(joinHook_);
    joinHook_ = 0;
    SchedulerRegistry& state = Registry();
    // After Clear, a new component may already be registered; the old one's teardown must leave
    // that registration alone.
    if (state.instance.Get() == this || state.instance.IsMissing()) state.instance.Reset();
}

}  // namespace Pallex
