// The frame loop's own state, shared by the engine's source files. Not for use outside
// host/engine.
#pragma once

#include <atomic>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/engine/Component.h"
#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"
#include "host/engine/Routine.h"
#include "host/engine/Scene.h"

namespace host {

namespace detail {

struct RoutineRun {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    Ref<Component> ownerRef;
    std::string ownerName;
    Routine top;
    std::coroutine_handle<> leaf;
    RoutineWait wait;
    std::int64_t yieldFrame = 0;
    bool running = false;
    bool stopped = false;
};

}  // namespace detail

struct Engine::Impl {
    std::atomic<std::thread::id> mainThread{std::this_thread::get_id()};
    bool inFrame = false;
    std::atomic<bool> shuttingDown{false};
    std::atomic<bool> paused{false};
    std::atomic<bool> focused{true};
    std::atomic<bool> quitting{false};

    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> objects;
    std::unique_ptr<Scene> activeScene = std::make_unique<Scene>("");
    std::unique_ptr<Scene> keptScene = std::make_unique<Scene>("DontDestroyOnLoad");
    // Roots hidden from every scene: kept across loads, never searched.
    std::unique_ptr<Scene> hiddenScene = std::make_unique<Scene>("Hidden");

    struct Entry {
        Component* component;
        std::shared_ptr<detail::ObjectLife> life;
        int order;
        std::uint64_t sequence;
    };
    std::vector<Entry> components;  // in run order
    // The components whose type has an Update, or a LateUpdate, of its own, in run order:
    // the update passes walk these alone. Entries attached while a pass walks them wait in
    // `heldUpdaters` until it ends (nothing attached then is started before the next frame).
    std::vector<Entry> updaters;
    std::vector<Entry> lateUpdaters;
    std::vector<Entry> heldUpdaters;
    bool walkingUpdaters = false;
    // A component was destroyed since the lists were last swept of the missing.
    bool componentsDropped = false;
    std::uint64_t nextSequence = 1;
    std::vector<Ref<Component>> startQueue;
    std::vector<Ref<Object>> destroyQueue;

    std::vector<std::unique_ptr<detail::RoutineRun>> routines;
    std::uint64_t nextRoutineId = 1;

    std::vector<std::function<bool(bool)>> waits;
    std::vector<std::function<void(bool)>> endOfFrameWaits;

    std::mutex queueMutex;
    std::vector<std::function<void()>> queue;

    struct Message {
        std::string objectName;
        std::string method;
        std::string argument;
    };
    std::mutex messageMutex;
    std::vector<Message> messages;

    struct Hook {
        FrameHookId id;
        FramePhase phase;
        std::function<void()> fn;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Hook>> hooks;
    FrameHookId nextHookId = 1;

    std::vector<std::function<void()>> pendingLoads;

    // Objects and components.
    GameObject* CreateObject(std::string name, Scene& scene);
    Component* Attach(GameObject* object, std::unique_ptr<Component> component);
    void Refresh(GameObject* root);
    void UpdateState(Component* component);
    void Detach(GameObject* object);
    void RequestDestroy(Object* object);
    void DestroyNow(Object* object);
    void DestroyObjectNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    std::vector<GameObject*> Loaded(bool activeOnly) const;
    void NotifyParentChanged(GameObject* root);
    void NotifyChildrenChanged(GameObject* parent);

    // Routines.
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void Resume(detail::RoutineRun* run);
    void StopRun(detail::RoutineRun* run);
    void StopRoutine(Component* owner, std::uint64_t id);
    void StopRoutinesOf(Component* owner);
    bool IsRoutineRunning(const Component* owner, std::uint64_t id) const;

    // Scenes.
    void LoadScene(const std::string& name, const std::function<void(Scene&)>& builder);

    // Frame steps.
    void RunPendingLoads();
    void RunHooks(FramePhase phase);
    void DeliverMessages();
    void RunStarts();
    void RunUpdates(bool late);
    template <bool Late>
    void WalkUpdaters();
    void StepRoutines();
    void StepWaits();
    bool DrainQueue();
    void RunEndOfFrame();
    void ProcessDestroyQueue();
    void CompactComponents();
    void PlaceUpdater(const Entry& entry);
    bool CancelAllWaits();
    void TearDown();

    // True when the object or one of its ancestors is waiting for deferred destruction.
    static bool IsPendingInChain(const GameObject* object);
};

void LogCallbackError(const detail::ObjectLife& life, const char* what, const char* error);

// Runs one lifecycle call of a component; an escaping error goes to the engine log. The
// life, kept by the caller through the call, names the component should it be gone.
template <class F>
void InvokeGuarded(const detail::ObjectLife& life, const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        LogCallbackError(life, what, e.what());
    } catch (...) {
        LogCallbackError(life, what, "unknown error");
    }
}
template <class F>
void InvokeGuarded(Component* component, const char* what, F&& call) {
    const std::shared_ptr<detail::ObjectLife> life = component->Life();
    InvokeGuarded(*life, what, std::forward<F>(call));
}

}  // namespace host
