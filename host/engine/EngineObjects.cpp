// The engine's object model: creation, activation, hierarchy bookkeeping and destruction.
#include <algorithm>

#include "host/core/ErrorMessage.h"
#include "host/engine/Clock.h"
#include "host/engine/EngineInternal.h"
#include "host/engine/Log.h"
#include "host/engine/SceneGeneration.h"

namespace host {

// The engine's `objects` map owns each object; the scene's root list and the returned pointer only
// refer to it. A new object starts as a root of the given scene, without a parent.
GameObject* Engine::Impl::CreateObject(std::string name, Scene& scene) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    raw->Life()->typeName = raw->TypeName();
    raw->scene_ = &scene;
    scene.roots_.push_back(raw);
    objects.emplace(raw, std::move(object));
    SceneGeneration::Advance();
    return raw;
}

// Keeps both lists sorted by execution order. `upper_bound` puts the entry after those of equal
// order, so ties run in the order they were placed: with orders 0, 0, 10, a new entry of order 0
// goes to index 2. A component with both methods enters both lists.
void Engine::Impl::PlaceUpdater(const Entry& entry) {
    auto place = [&entry](std::vector<Entry>& list) {
        auto at = std::upper_bound(list.begin(), list.end(), entry,
                                   [](const Entry& a, const Entry& b) { return a.order < b.order; });
        list.insert(at, entry);
    };
    if (entry.component->hasUpdate_) place(updaters);
    if (entry.component->hasLateUpdate_) place(lateUpdaters);
}

Component* Engine::Impl::Attach(GameObject* object, std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = object;
    c->sequence_ = nextSequence++;
    // The order is asked for once and copied into the entry, so a later change in what
    // ExecutionOrder() answers does not move the component.
    c->order_ = c->ExecutionOrder();
    c->Life()->typeName = c->TypeName();
    object->components_.push_back(std::move(component));
    Entry entry{c, c->Life(), c->order_, c->sequence_};
    auto at = std::upper_bound(components.begin(), components.end(), entry,
                               [](const Entry& a, const Entry& b) { return a.order < b.order; });
    components.insert(at, entry);
    if (c->hasUpdate_ || c->hasLateUpdate_) {
        // An insertion could reallocate or shift the vector that an update pass is walking, so the
        // entry is held back until the pass is over. The full `components` list takes it at once.
        if (walkingUpdaters)
            heldUpdaters.push_back(std::move(entry));
        else
            PlaceUpdater(entry);
    }
    SceneGeneration::Advance();
    // Comes last because it may run OnWake and OnEnable before Attach returns; those callbacks
    // already find the component owned and listed.
    UpdateState(c);
    return c;
}

// Gathers references to the whole subtree's components before the first callback. A callback may
// add, move or destroy objects, so the raw subtree pointers are not touched after that, and
// destroyed components are skipped.
void Engine::Impl::Refresh(GameObject* root) {
    std::vector<GameObject*> subtree;
    root->CollectSubtree(subtree, true);
    std::vector<Ref<Component>> all;
    for (GameObject* o : subtree) {
        for (const auto& c : o->components_) all.emplace_back(c.get());
    }
    for (const auto& ref : all) {
        if (Component* c = ref.Get()) UpdateState(c);
    }
}

// Brings a component's lifecycle in line with its activity. OnWake runs once, the first time the
// object is active in the hierarchy, even if the component itself is disabled. `enableNotified_`
// then pairs the calls: OnEnable is raised only when it is off and OnDisable only when it is on,
// so repeated calls without a change do nothing.
void Engine::Impl::UpdateState(Component* c) {
    if (c->tearing_) return;
    const Ref<Component> ref(c);
    GameObject* object = c->owner_;
    bool active = object->ActiveInHierarchy();
    if (active && !c->woken_) {
        // Set before the call, so that an OnWake which toggles activity and gets back here does
        // not wake the component twice.
        c->woken_ = true;
        InvokeGuarded(c, "OnWake", [c] { c->OnWake(); });
        // OnWake may have destroyed the component or deactivated its object, so both are checked
        // again before OnEnable is considered.
        if (!ref || c->tearing_) return;
        active = object->ActiveInHierarchy();
    }
    const bool wanted = active && c->enabled_ && c->woken_;
    if (wanted && !c->enableNotified_) {
        c->enableNotified_ = true;
        SceneGeneration::Advance();
        // A component switched off and on again before its Start can be queued more than once.
        if (!c->started_) startQueue.push_back(ref);
        InvokeGuarded(c, "OnEnable", [c] { c->OnEnable(); });
    } else if (!wanted && c->enableNotified_) {
        c->enableNotified_ = false;
        SceneGeneration::Advance();
        StopRoutinesOf(c);
        InvokeGuarded(c, "OnDisable", [c] { c->OnDisable(); });
    }
}

// Cuts the object from its parent if it has one, otherwise from its scene's root list. Its own
// children stay attached and its ownership in `objects` is unchanged.
void Engine::Impl::Detach(GameObject* object) {
    SceneGeneration::Advance();
    if (GameObject* parent = object->parent_) {
        std::erase(parent->children_, object);
        object->parent_ = nullptr;
    } else if (Scene* scene = object->scene_) {
        std::erase(scene->roots_, object);
        object->scene_ = nullptr;
    }
}

void Engine::Impl::NotifyParentChanged(GameObject* root) {
    std::vector<GameObject*> subtree;
    root->CollectSubtree(subtree, true);
    std::vector<Ref<Component>> all;
    for (GameObject* o : subtree) {
        for (const auto& c : o->components_) all.emplace_back(c.get());
    }
    for (const auto& ref : all) {
        if (Component* c = ref.Get(); c != nullptr && !c->tearing_) {
            InvokeGuarded(c, "OnParentChanged", [c] { c->OnParentChanged(); });
        }
    }
}

void Engine::Impl::NotifyChildrenChanged(GameObject* parent) {
    // The parent is null when a root was destroyed, and a parent that is itself being torn down is
    // not told.
    if (parent == nullptr || parent->tearing_) return;
    std::vector<Ref<Component>> all;
    for (const auto& c : parent->components_) all.emplace_back(c.get());
    for (const auto& ref : all) {
        if (Component* c = ref.Get(); c != nullptr && !c->tearing_) {
            InvokeGuarded(c, "OnChildrenChanged", [c] { c->OnChildrenChanged(); });
        }
    }
}

void Engine::Impl::RequestDestroy(Object* object) {
    // A second request for the same object is dropped, so it is queued once.
    if (object->IsPendingDestroy()) return;
    object->MarkPendingDestroy();
    destroyQueue.emplace_back(object);
}

void Engine::Impl::DestroyNow(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyObjectNow(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponentNow(c);
    }
}

// Tears down a subtree in phases: mark everything, run every OnDisable, run every OnDestroy,
// unlink, mark as destroyed, then free. For a parent and a child, both OnDisable calls come before
// either OnDestroy, so OnDestroy code meets no sibling or child that is still enabled.
void Engine::Impl::DestroyObjectNow(GameObject* root) {
    if (root->tearing_ || root->IsDestroyed()) return;
    componentsDropped = true;
    std::vector<GameObject*> subtree;
    root->CollectSubtree(subtree, true);
    std::vector<Ref<GameObject>> objectsToGo;
    for (GameObject* o : subtree) {
        // The marks go on the whole subtree before any callback. They make UpdateState ignore
        // these components and turn a nested destroy of any of them into a no-op.
        o->tearing_ = true;
        o->MarkPendingDestroy();
        objectsToGo.emplace_back(o);
        for (const auto& c : o->components_) {
            c->tearing_ = true;
            c->MarkPendingDestroy();
        }
    }
    SceneGeneration::Advance();
    // Taken afresh for each object in each pass, because earlier callbacks may have added or
    // removed components.
    auto componentsOf = [](GameObject* o) {
        std::vector<Ref<Component>> out;
        for (const auto& c : o->components_) out.emplace_back(c.get());
        return out;
    };
    for (const auto& ref : objectsToGo) {
        GameObject* o = ref.Get();
        if (o == nullptr) continue;
        for (const auto& cref : componentsOf(o)) {
            Component* c = cref.Get();
            if (c == nullptr || !c->enableNotified_) continue;
            c->enableNotified_ = false;
            StopRoutinesOf(c);
            InvokeGuarded(c, "OnDisable", [c] { c->OnDisable(); });
        }
    }
    for (const auto& ref : objectsToGo) {
        GameObject* o = ref.Get();
        if (o == nullptr) continue;
        for (const auto& cref : componentsOf(o)) {
            Component* c = cref.Get();
            // A component that never woke gets no OnDestroy, so the call stays paired with OnWake.
            if (c == nullptr || !c->woken_) continue;
            InvokeGuarded(c, "OnDestroy", [c] { c->OnDestroy(); });
        }
    }
    // Read before Detach clears it; the parent is notified at the very end, when the subtree is
    // gone.
    GameObject* parent = root->parent_;
    Detach(root);
    // Whatever the callbacks hung under the dying objects goes with them.
    subtree.clear();
    root->CollectSubtree(subtree, true);
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* o = *it;
        for (const auto& c : o->components_) {
            // Components that arrived during the callbacks may have missed the OnDisable pass, and
            // a run keeps a raw pointer to its owner, so routines are stopped again before the
            // memory goes.
            StopRoutinesOf(c.get());
            c->CancelDestroyToken();
            c->MarkDestroyed();
        }
        o->transformSlot_.Reset();
        o->MarkDestroyed();
    }
    // Links are raw pointers, so all of them are cleared before the first object is freed.
    for (GameObject* o : subtree) {
        o->children_.clear();
        o->parent_ = nullptr;
    }
    // Frees each object together with the components it owns; `root` must not be used from here
    // on.
    for (GameObject* o : subtree) objects.erase(o);
    SceneGeneration::Advance();
    NotifyChildrenChanged(parent);
}

void Engine::Impl::DestroyComponentNow(Component* c) {
    if (c->tearing_ || c->IsDestroyed()) return;
    componentsDropped = true;
    c->tearing_ = true;
    c->MarkPendingDestroy();
    SceneGeneration::Advance();
    if (c->enableNotified_) {
        c->enableNotified_ = false;
        StopRoutinesOf(c);
        InvokeGuarded(c, "OnDisable", [c] { c->OnDisable(); });
    }
    if (c->woken_) InvokeGuarded(c, "OnDestroy", [c] { c->OnDestroy(); });
    // Also covers a component that was not enabled, for which the block above was skipped.
    StopRoutinesOf(c);
    GameObject* owner = c->owner_;
    if (owner->transformSlot_.Get() == c) owner->transformSlot_.Reset();
    c->CancelDestroyToken();
    c->MarkDestroyed();
    SceneGeneration::Advance();
    if (owner->tearing_) return;  // freed with its object
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) {
        // Taken out of the list first, so the component's destructor runs when the list no longer
        // holds it.
        std::unique_ptr<Component> doomed = std::move(*it);
        list.erase(it);
    }
}

// Lists the active scene's objects, then the kept ones; hidden roots are left out. The pointers
// are good only until something is destroyed.
std::vector<GameObject*> Engine::Impl::Loaded(bool activeOnly) const {
    std::vector<GameObject*> out;
    for (const Scene* scene : {activeScene.get(), keptScene.get()}) {
        for (GameObject* root : scene->roots_) root->CollectSubtree(out, !activeOnly);
    }
    return out;
}

// ---- Routines ----------------------------------------------------------------------------

RoutineHandle Engine::Impl::StartRoutine(Component* owner, Routine routine) {
    if (!routine.IsValid() || routine.Done()) return {};
    if (!owner->IsActiveAndEnabled() || owner->tearing_) {
        Log::Error("Routine couldn't be started because " + owner->Life()->typeName + " on '" +
                   owner->Name() + "' is disabled or inactive.");
        return {};
    }
    auto run = std::make_unique<detail::RoutineRun>();
    run->id = nextRoutineId++;
    run->owner = owner;
    run->ownerRef = Ref<Component>(owner);
    // Copied as text, so a failure can still be reported by name after the owner is gone.
    run->ownerName = owner->Life()->typeName + " ('" + owner->Name() + "')";
    run->top = std::move(routine);
    auto handle = run->top.Get();
    handle.promise().run = run.get();
    run->leaf = handle;
    detail::RoutineRun* raw = run.get();
    routines.push_back(std::move(run));
    // The run lives on the heap, so `raw` stays valid if the routine starts others and the vector
    // grows. A routine that ends without waiting is already stopped when its handle is returned.
    Resume(raw);
    return RoutineHandle{raw->id};
}

// Continues at the innermost suspended coroutine, `leaf`, while completion is judged on `top`. The
// old wait is cleared first, since SetRoutineWait stores the next one during the resume.
void Engine::Impl::Resume(detail::RoutineRun* run) {
    run->wait = {};
    run->running = true;
    run->leaf.resume();
    run->running = false;
    if (run->top.Done()) {
        // The error lives in the coroutine's promise, so it is read before Reset lets go of it.
        if (auto error = run->top.Get().promise().error)
            Log::Error("Routine on " + run->ownerName + " failed: " + ErrorMessage(error));
        run->stopped = true;
        // Also the point where a routine stopped during its own run is finally released, in the
        // branch below.
        run->top.Reset();
    } else if (run->stopped) {
        run->top.Reset();
    }
}

void Engine::Impl::StopRun(detail::RoutineRun* run) {
    // The run stays in `routines`, marked as stopped, so loops over the list are not disturbed.
    run->stopped = true;
    // A routine that stops itself is torn down once it has suspended.
    if (!run->running) run->top.Reset();
}

void Engine::Impl::StopRoutine(Component* owner, std::uint64_t id) {
    for (auto& run : routines) {
        // The owner must match as well as the id, so a component cannot stop another's routine
        // with its handle.
        if (run->id == id && run->owner == owner && !run->stopped) StopRun(run.get());
    }
}

void Engine::Impl::StopRoutinesOf(Component* owner) {
    for (auto& run : routines) {
        if (run->owner == owner && !run->stopped) StopRun(run.get());
    }
}

bool Engine::Impl::IsRoutineRunning(const Component* owner, std::uint64_t id) const {
    for (const auto& run : routines) {
        if (run->id == id && run->owner == owner) return !run->stopped;
    }
    // An id that is no longer listed counts as not running.
    return false;
}

namespace detail {

void SetRoutineWait(RoutineRun* run, RoutineWait wait, std::coroutine_handle<> resumeAt) {
    run->wait = std::move(wait);
    run->leaf = resumeAt;
    run->yieldFrame = Clock::FrameCount();
}

}  // namespace detail

// ---- Scenes ------------------------------------------------------------------------------

void Engine::Impl::LoadScene(const std::string& name, const std::function<void(Scene&)>& builder) {
    // Held as references, because destroying one root may take others with it through its
    // callbacks.
    const auto oldRoots = activeScene->RootObjects();
    auto next = std::make_unique<Scene>(name);
    // The old scene goes first, so that one-instance components of the new scene do not
    // meet their predecessors.
    std::unique_ptr<Scene> old = std::move(activeScene);
    // The new scene is in place before any callback runs, so code that asks for the active scene
    // finds one. `old` lives until the function returns, as the dying roots still remove
    // themselves from its list.
    activeScene = std::move(next);
    for (const auto& root : oldRoots) {
        if (GameObject* o = root.Get()) DestroyNow(o);
    }
    // Objects created by the old scene's OnDestroy calls landed in the new scene.
    try {
        builder(*activeScene);
    } catch (...) {
        // A failed build removes all roots of the new scene, including those left by the old
        // scene's OnDestroy calls. The old scene is not restored: the new one stays active and the
        // error goes on to the caller.
        const auto partial = activeScene->RootObjects();
        for (const auto& root : partial) {
            if (GameObject* o = root.Get()) DestroyNow(o);
        }
        throw;
    }
}

}  // namespace host
