// Base of everything attached to a scene object. The engine calls the lifecycle operations
// on the main thread, named by when they run:
//   OnWake      once, when the component is added (or when its object first becomes active)
//   OnEnable    each time it becomes enabled and active in the hierarchy
//   Start       once, before its first Update
//   Update      once per frame;  LateUpdate once per frame after every Update and routine step
//   OnDisable   each time it stops being enabled and active (also before destruction)
//   OnDestroy   once, when it is destroyed (only if it was woken)
//   OnApplicationPause / OnApplicationFocus / OnApplicationQuit, when the application does so
// An error escaping any of them is written to the engine log; the frame goes on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/engine/Object.h"
#include "host/engine/Ref.h"
#include "host/engine/Routine.h"
#include "host/tasks/CancellationToken.h"

namespace host {

class GameObject;
class CopyMap;
class Component;

namespace detail {

// Whether T (or a base between it and Component) has an Update, or a LateUpdate, of its
// own. One that cannot be told from here (a private override, an overloaded name) counts
// as its own, so that it is never skipped.
template <class T>
constexpr bool HasOwnUpdate() {
    if constexpr (requires { &T::Update; })
        return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    else
        return true;
}
template <class T>
constexpr bool HasOwnLateUpdate() {
    if constexpr (requires { &T::LateUpdate; })
        return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    else
        return true;
}

}  // namespace detail

struct InvokeHandle {
    std::uint64_t id = 0;
    explicit operator bool() const noexcept { return id != 0; }
    bool operator==(const InvokeHandle&) const = default;
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const;
    Ref<GameObject> GameObjectRef() const;
    Ref<Component> Self() { return Ref<Component>(this); }

    // A component is named after its object.
    const std::string& Name() const override;
    void SetName(std::string name) override;

    bool Enabled() const noexcept { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const noexcept { return enableNotified_; }

    // Lower values start, update and late-update earlier; equal values run in the order the
    // components were added. Read once, when the component is added.
    virtual int ExecutionOrder() const { return 0; }

    virtual void OnWake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}
    // The object (or an ancestor) moved to another parent.
    virtual void OnParentChanged() {}
    // The object's direct children changed (added, removed, reordered).
    virtual void OnChildrenChanged() {}
    // On a copy made by Instantiate, once every object and component of the copy exists and
    // before any of them wakes: handles to the original's objects and components become
    // handles to their copies (`label_ = map.Map(label_);`). Handles to anything outside
    // the copied hierarchy stay as they are.
    virtual void OnCopied(const CopyMap& map) { (void)map; }
    // On the transform-slot component of a copy that Instantiate places under a new parent
    // keeping its place on the screen; a component that lays its object out keeps the
    // placement. By default the object is just re-parented.
    virtual void ReparentKeepingPlacement(const Ref<GameObject>& parent);

    // Runs the routine now up to its first wait, then once per frame. A routine can only
    // start on a component that is enabled and active; otherwise it is logged and dropped.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // Calls `action` once `delay` seconds of scaled frame time have passed, then every
    // `rate` seconds, in the frame loop's wait step (several times in one frame when a frame
    // spans several periods; never while the time scale is 0). Unlike a routine it goes on
    // while the component is disabled or its object inactive; it ends with CancelInvoke or
    // the component's destruction. An error from `action` is logged and the repetition goes
    // on. A negative delay counts as 0; a rate that is not above 0 is refused
    // (std::invalid_argument).
    InvokeHandle InvokeRepeating(std::function<void()> action, double delay, double rate);
    void CancelInvoke(InvokeHandle handle);
    // Cancels every repetition of this component.
    void CancelInvoke();
    bool IsInvoking() const { return !invokes_.empty(); }
    bool IsInvoking(InvokeHandle handle) const;

    // Engine messages: a named method that can be called with one string argument.
    void RegisterMessage(std::string method, std::function<void(const std::string&)> handler);
    bool HasMessage(const std::string& method) const;
    // Calls the named method now (an animation event); false when it is not registered.
    bool InvokeMessage(const std::string& method, const std::string& argument);

    template <class T>
    Ref<T> GetComponent() const;

    // Cancelled once the component is destroyed (by itself or with its object), right after
    // its OnDestroy: `co_await Delay(500, DestroyToken())` ends with
    // OperationCanceledException instead of resuming on a screen that is gone. A component
    // already destroyed answers a cancelled token.
    CancellationToken DestroyToken();

protected:
    // Copies the enabled flag; a copy starts unattached, unwoken and unstarted, with no
    // messages (their handlers are bound to the original). Component types with a copy
    // constructor are copied by Instantiate through it.
    Component(const Component& other)
        : Object(other), enabled_(other.enabled_), hasUpdate_(other.hasUpdate_), hasLateUpdate_(other.hasLateUpdate_) {}

private:
    friend class Engine;
    friend class GameObject;
    friend Ref<GameObject> Instantiate(const Ref<GameObject>&, const Ref<GameObject>&, bool);
    using Cloner = std::unique_ptr<Component> (*)(const Component&);
    Cloner cloner_ = nullptr;  // set by AddComponent for copyable types
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    // Whether the type has an Update or LateUpdate of its own; the frame loop calls only
    // those that do. Set by AddComponent; a component attached otherwise is called.
    bool hasUpdate_ = true;
    bool hasLateUpdate_ = true;
    bool woken_ = false;
    bool enableNotified_ = false;
    bool started_ = false;
    std::uint64_t sequence_ = 0;
    int order_ = 0;
    std::vector<std::pair<std::string, std::function<void(const std::string&)>>> messages_;
    std::unique_ptr<CancellationTokenSource> destroySource_;
    void CancelDestroyToken();
    // The live repetitions, each with the flag its frame-loop wait watches.
    std::vector<std::pair<InvokeHandle, std::shared_ptr<bool>>> invokes_;
};

}  // namespace host

// The templates of Component that need a complete GameObject live there.
#include "host/engine/GameObject.h"
