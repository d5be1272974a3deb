#include "host/engine/Engine.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "host/core/Errors.h"
#include "host/engine/Application.h"
#include "host/engine/Clock.h"
#include "host/engine/EngineInternal.h"
#include "host/engine/Log.h"
#include "host/engine/Random.h"
#include "host/engine/SceneGeneration.h"
#include "host/engine/SceneManager.h"
#include "host/engine/SystemInfo.h"
#include "host/engine/gui/ImmediateGui.h"
#include "host/input/Input.h"
#include "host/tasks/WorkerPool.h"
#include "host/testing/HostServices.h"

namespace host {

namespace {

std::string Describe(std::exception_ptr error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "unknown error";
}

// How many rounds of draining a teardown allows before it gives up on waits that keep
// re-arming themselves.
constexpr int kTearDownRounds = 100;

}  // namespace

void LogCallbackError(const detail::ObjectLife& life, const char* what, const char* error) {
    Log::Error(life.typeName + "." + what + ": " + error);
}

bool Engine::Impl::IsPendingInChain(const GameObject* object) {
    for (const GameObject* o = object; o != nullptr; o = o->parent_) {
        if (o->IsPendingDestroy()) return true;
    }
    return false;
}

// ---- Engine ----------------------------------------------------------------------------

Engine::Engine() : impl_(std::make_unique<Impl>()) {}
Engine::~Engine() = default;

Engine& Engine::Instance() {
    static Engine engine;
    return engine;
}

void Engine::ResetForTests() {
    Engine& engine = Instance();
    if (engine.impl_->inFrame) throw std::logic_error("ResetForTests cannot be called from inside a frame.");
    engine.impl_->mainThread = std::this_thread::get_id();
    engine.impl_->TearDown();
    SceneManager::ResetForTests();
    Clock::ResetForTests();
    Application::ResetForTests();
    Log::ResetForTests();
    Random::ResetForTests();
    SystemInfo::ResetForTests();
    ResetHostServicesForTests();
}

void Engine::Shutdown() {
    if (!IsMainThread()) throw NotMainThreadException("Engine::Shutdown");
    if (impl_->inFrame) throw std::logic_error("Shutdown cannot be called from inside a frame.");
    Quit();
    Impl& s = *impl_;
    // An OnDestroy may make objects of its own; they go in the next round.
    for (int round = 0; round < kTearDownRounds; ++round) {
        std::vector<Ref<GameObject>> roots;
        for (const Scene* scene : {s.activeScene.get(), s.keptScene.get(), s.hiddenScene.get()}) {
            const auto more = scene->RootObjects();
            roots.insert(roots.end(), more.begin(), more.end());
        }
        if (roots.empty()) break;
        for (const auto& root : roots)
            if (GameObject* o = root.Get()) s.DestroyNow(o);
        s.ProcessDestroyQueue();
    }
    s.TearDown();
}

bool Engine::IsMainThread() const noexcept { return std::this_thread::get_id() == impl_->mainThread.load(); }
bool Engine::IsInFrame() const noexcept { return impl_->inFrame; }
bool Engine::IsShuttingDown() const noexcept { return impl_->shuttingDown; }

void Engine::RunFrame() {
    if (!IsMainThread()) throw NotMainThreadException("Engine::RunFrame");
    Impl& s = *impl_;
    if (s.inFrame) throw std::logic_error("RunFrame cannot be called from inside a frame.");
    s.inFrame = true;
    struct FrameGuard {
        Impl& s;
        ~FrameGuard() { s.inFrame = false; }
    } guard{s};

    Clock::BeginFrame();
    s.RunPendingLoads();
    Input::Tick();
    s.RunHooks(FramePhase::Input);
    s.DeliverMessages();
    s.RunStarts();
    s.RunHooks(FramePhase::BeforeUpdate);
    s.RunUpdates(false);
    s.RunHooks(FramePhase::AfterUpdate);
    s.StepRoutines();
    s.StepWaits();
    s.DrainQueue();
    s.RunUpdates(true);
    s.RunHooks(FramePhase::AfterLateUpdate);
    gui::Gui::DrawFrame();
    s.RunEndOfFrame();
    s.ProcessDestroyQueue();
    s.CompactComponents();
}

void Engine::Run(int frames) {
    for (int i = 0; i < frames; ++i) RunFrame();
}

bool Engine::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        RunFrame();
    }
    return condition();
}

void Engine::PostToMainLoop(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(impl_->queueMutex);
    impl_->queue.push_back(std::move(action));
}

void Engine::SendMessage(std::string objectName, std::string method, std::string argument) {
    std::lock_guard lock(impl_->messageMutex);
    impl_->messages.push_back({std::move(objectName), std::move(method), std::move(argument)});
}

void Engine::Pause(bool paused) {
    if (!IsMainThread()) {
        PostToMainLoop([this, paused] { Pause(paused); });
        return;
    }
    if (impl_->paused.exchange(paused) == paused) return;
    const auto entries = impl_->components;
    for (const auto& e : entries) {
        if (e.life->object == nullptr || !e.component->IsActiveAndEnabled()) continue;
        InvokeGuarded(e.component, "OnApplicationPause", [&] { e.component->OnApplicationPause(paused); });
    }
}

void Engine::Focus(bool focused) {
    if (!IsMainThread()) {
        PostToMainLoop([this, focused] { Focus(focused); });
        return;
    }
    if (impl_->focused.exchange(focused) == focused) return;
    const auto entries = impl_->components;
    for (const auto& e : entries) {
        if (e.life->object == nullptr || !e.component->IsActiveAndEnabled()) continue;
        InvokeGuarded(e.component, "OnApplicationFocus", [&] { e.component->OnApplicationFocus(focused); });
    }
}

void Engine::Quit() {
    if (!IsMainThread()) {
        PostToMainLoop([this] { Quit(); });
        return;
    }
    if (impl_->quitting.exchange(true)) return;
    // Every woken component hears of the quit, enabled or not, so that it can save.
    const auto entries = impl_->components;
    for (const auto& e : entries) {
        if (e.life->object == nullptr || !e.component->woken_ || e.component->tearing_) continue;
        InvokeGuarded(e.component, "OnApplicationQuit", [&] { e.component->OnApplicationQuit(); });
    }
}

bool Engine::IsPaused() const noexcept { return impl_->paused; }
bool Engine::IsFocused() const noexcept { return impl_->focused; }
bool Engine::IsQuitting() const noexcept { return impl_->quitting; }

FrameHookId Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    if (!hook) throw std::invalid_argument("AddFrameHook: the hook is empty");
    auto entry = std::make_shared<Impl::Hook>();
    entry->id = impl_->nextHookId++;
    entry->phase = phase;
    entry->fn = std::move(hook);
    impl_->hooks.push_back(entry);
    return entry->id;
}

void Engine::RemoveFrameHook(FrameHookId id) {
    auto& hooks = impl_->hooks;
    for (auto& h : hooks) {
        if (h->id == id) h->removed = true;
    }
    std::erase_if(hooks, [](const auto& h) { return h->removed; });
}

void Engine::AddWait(std::function<bool(bool)> poll) {
    if (poll) impl_->waits.push_back(std::move(poll));
}

void Engine::AddEndOfFrameWait(std::function<void(bool)> wake) {
    if (wake) impl_->endOfFrameWaits.push_back(std::move(wake));
}

Scene& Engine::ActiveScene() { return *impl_->activeScene; }

// ---- Frame steps -------------------------------------------------------------------------

void Engine::Impl::RunPendingLoads() {
    auto loads = std::move(pendingLoads);
    pendingLoads.clear();
    for (auto& load : loads) load();
}

void Engine::Impl::RunHooks(FramePhase phase) {
    const auto snapshot = hooks;
    for (const auto& h : snapshot) {
        if (h->removed || h->phase != phase) continue;
        try {
            h->fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("Frame hook: ") + e.what());
        } catch (...) {
            Log::Error("Frame hook: unknown error");
        }
    }
}

void Engine::Impl::DeliverMessages() {
    std::vector<Message> batch;
    {
        std::lock_guard lock(messageMutex);
        batch.swap(messages);
    }
    for (const auto& m : batch) {
        auto target = GameObject::Find(m.objectName);
        if (!target) {
            Log::Warning("SendMessage: object '" + m.objectName + "' not found for '" + m.method + "'.");
            continue;
        }
        std::vector<Ref<Component>> receivers;
        for (const auto& c : target->components_) {
            if (c->HasMessage(m.method)) receivers.emplace_back(c.get());
        }
        if (receivers.empty()) {
            Log::Warning("SendMessage: '" + m.method + "' has no receiver on '" + m.objectName + "'.");
            continue;
        }
        for (const auto& r : receivers) {
            Component* c = r.Get();
            if (c == nullptr) continue;
            for (const auto& [name, handler] : c->messages_) {
                if (name != m.method) continue;
                auto call = handler;  // the handler may re-register itself while it runs
                InvokeGuarded(c, m.method.c_str(), [&] { call(m.argument); });
                break;
            }
        }
    }
}

void Engine::Impl::RunStarts() {
    // Components woken by a Start also start in this frame, before any Update.
    while (!startQueue.empty()) {
        auto batch = std::move(startQueue);
        startQueue.clear();
        std::stable_sort(batch.begin(), batch.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
            const Component* x = a.Get();
            const Component* y = b.Get();
            if (x == nullptr || y == nullptr) return x != nullptr && y == nullptr;
            if (x->order_ != y->order_) return x->order_ < y->order_;
            return x->sequence_ < y->sequence_;
        });
        for (const auto& ref : batch) {
            Component* c = ref.Get();
            if (c == nullptr || c->started_ || !c->IsActiveAndEnabled() || c->IsPendingDestroy() ||
                IsPendingInChain(c->owner_)) {
                continue;
            }
            c->started_ = true;
            InvokeGuarded(c, "Start", [c] { c->Start(); });
        }
    }
}

// One update pass, compiled for each kind of pass so that the walk tests nothing but the
// component. Walked in place: what is attached meanwhile is held back (it has not
// started), and what is destroyed stays in the list, missing, until the end of the frame.
template <bool Late>
void Engine::Impl::WalkUpdaters() {
    const std::vector<Entry>& list = Late ? lateUpdaters : updaters;
    walkingUpdaters = true;
    struct Release {
        Impl& s;
        ~Release() {
            s.walkingUpdaters = false;
            auto held = std::move(s.heldUpdaters);
            s.heldUpdaters.clear();
            for (const Entry& e : held) s.PlaceUpdater(e);
        }
    } release{*this};
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Entry& e = list[i];
        if (e.life->object == nullptr) continue;
        Component* c = e.component;
        if (!c->started_ || !c->IsActiveAndEnabled() || c->IsPendingDestroy()) continue;
        // Only a queued destruction leaves an object pending past the call that asked for it.
        if (!destroyQueue.empty() && IsPendingInChain(c->owner_)) continue;
        if constexpr (Late) {
            InvokeGuarded(*e.life, "LateUpdate", [c] { c->LateUpdate(); });
        } else {
            InvokeGuarded(*e.life, "Update", [c] { c->Update(); });
        }
    }
}

void Engine::Impl::RunUpdates(bool late) {
    if (late)
        WalkUpdaters<true>();
    else
        WalkUpdaters<false>();
}

void Engine::Impl::StepRoutines() {
    const std::int64_t frame = Clock::FrameCount();
    const double time = Clock::Time();
    const double realtime = Clock::RealtimeSinceStartup();
    const std::size_t count = routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::RoutineRun* run = routines[i].get();
        if (run->stopped || run->running) continue;
        if (!run->ownerRef || run->owner->IsPendingDestroy() || IsPendingInChain(run->owner->owner_))
            continue;
        bool ready = false;
        const auto& w = run->wait;
        try {
            switch (w.kind) {
                case detail::RoutineWait::Kind::None:
                case detail::RoutineWait::Kind::NextFrame:
                    ready = frame > run->yieldFrame;
                    break;
                case detail::RoutineWait::Kind::GameTime:
                    ready = frame > run->yieldFrame && time >= w.due;
                    break;
                case detail::RoutineWait::Kind::RealTime:
                    ready = frame > run->yieldFrame && realtime >= w.due;
                    break;
                case detail::RoutineWait::Kind::Frames:
                    ready = frame >= w.dueFrame;
                    break;
                case detail::RoutineWait::Kind::Until:
                    ready = w.condition();
                    break;
                case detail::RoutineWait::Kind::EndOfFrame:
                    break;  // the end-of-frame step resumes it
            }
        } catch (...) {
            Log::Error("Routine on " + run->ownerName + " failed: " + Describe(std::current_exception()));
            StopRun(run);
            continue;
        }
        if (ready) Resume(run);
    }
    std::erase_if(routines, [](const auto& r) { return r->stopped && !r->running; });
}

void Engine::Impl::StepWaits() {
    auto current = std::move(waits);
    waits.clear();
    std::vector<std::function<bool(bool)>> kept;
    kept.reserve(current.size());
    for (auto& poll : current) {
        bool done = true;
        try {
            done = poll(false);
        } catch (...) {
            Log::Error("Task wait: " + Describe(std::current_exception()));
        }
        if (!done) kept.push_back(std::move(poll));
    }
    // Waits added while polling come after the ones already there.
    for (auto& added : waits) kept.push_back(std::move(added));
    waits = std::move(kept);
}

bool Engine::Impl::DrainQueue() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(queueMutex);
        batch.swap(queue);
    }
    for (auto& action : batch) {
        try {
            action();
        } catch (...) {
            Log::Error("Main loop action: " + Describe(std::current_exception()));
        }
    }
    return !batch.empty();
}

void Engine::Impl::RunEndOfFrame() {
    // Only what waits now: a routine or task that waits again is woken at the next end.
    std::vector<detail::RoutineRun*> due;
    for (const auto& run : routines)
        if (!run->stopped && !run->running && run->wait.kind == detail::RoutineWait::Kind::EndOfFrame)
            due.push_back(run.get());
    for (detail::RoutineRun* run : due) {
        if (run->stopped || run->running || run->wait.kind != detail::RoutineWait::Kind::EndOfFrame) continue;
        if (!run->ownerRef || run->owner->IsPendingDestroy() || IsPendingInChain(run->owner->owner_))
            continue;
        Resume(run);
    }
    std::erase_if(routines, [](const auto& r) { return r->stopped && !r->running; });
    auto wakes = std::move(endOfFrameWaits);
    endOfFrameWaits.clear();
    for (auto& wake : wakes) {
        try {
            wake(false);
        } catch (...) {
            Log::Error("End-of-frame wait: " + Describe(std::current_exception()));
        }
    }
    RunHooks(FramePhase::EndOfFrame);
}

void Engine::Impl::ProcessDestroyQueue() {
    for (int round = 0; round < kTearDownRounds && !destroyQueue.empty(); ++round) {
        auto batch = std::move(destroyQueue);
        destroyQueue.clear();
        for (const auto& ref : batch) {
            if (Object* o = ref.Get()) DestroyNow(o);
        }
    }
}

void Engine::Impl::CompactComponents() {
    if (!componentsDropped) return;
    componentsDropped = false;
    const auto missing = [](const Entry& e) { return e.life->object == nullptr; };
    std::erase_if(components, missing);
    std::erase_if(updaters, missing);
    std::erase_if(lateUpdaters, missing);
}

bool Engine::Impl::CancelAllWaits() {
    bool any = false;
    auto current = std::move(waits);
    waits.clear();
    for (auto& poll : current) {
        any = true;
        try {
            poll(true);
        } catch (...) {
        }
    }
    auto wakes = std::move(endOfFrameWaits);
    endOfFrameWaits.clear();
    for (auto& wake : wakes) {
        any = true;
        try {
            wake(true);
        } catch (...) {
        }
    }
    return any;
}

void Engine::Impl::TearDown() {
    shuttingDown = true;
    // Work still running on worker threads finishes first; its continuations are queued.
    WorkerPool::Shutdown();
    auto settle = [this] {
        for (int round = 0; round < kTearDownRounds; ++round) {
            const bool cancelled = CancelAllWaits();
            const bool drained = DrainQueue();
            if (!cancelled && !drained) break;
        }
    };
    settle();
    for (auto& run : routines) {
        run->stopped = true;
        run->top.Reset();
    }
    routines.clear();
    // Objects are forgotten without their lifecycle calls: what they would call into (a
    // finished test's locals, services already reset) may be gone.
    for (auto& [key, object] : objects) {
        for (auto& c : object->components_) c->MarkDestroyed();
        object->transformSlot_.Reset();
        object->MarkDestroyed();
    }
    objects.clear();
    SceneGeneration::Advance();
    hooks.clear();
    pendingLoads.clear();  // their completion sources, dropped, cancel the loads' awaiters
    {
        std::lock_guard lock(messageMutex);
        messages.clear();
    }
    settle();
    components.clear();
    updaters.clear();
    lateUpdaters.clear();
    heldUpdaters.clear();
    componentsDropped = false;
    startQueue.clear();
    destroyQueue.clear();
    activeScene = std::make_unique<Scene>("");
    keptScene = std::make_unique<Scene>("DontDestroyOnLoad");
    hiddenScene = std::make_unique<Scene>("Hidden");
    paused = false;
    focused = true;
    quitting = false;
    shuttingDown = false;
}

}  // namespace host
