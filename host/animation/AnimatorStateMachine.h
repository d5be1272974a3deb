// The running side of an animation: the current state and its time, parameter values,
// pending triggers, and the events crossed while time advances. Engine-free so that the
// animator component and tests share one implementation.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/animation/AnimatorController.h"

namespace host {

struct AnimatorStateInfo {
    std::string name;
    float length = 0;          // seconds
    float normalizedTime = 0;  // played time / length (grows past 1 for looping states)
    bool IsName(const std::string& n) const { return name == n; }
};

class AnimatorStateMachine {
public:
    using EventSink = std::function<void(const AnimationEvent&)>;

    AnimatorStateMachine() = default;
    explicit AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller);

    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    void SetController(std::shared_ptr<const AnimatorController> controller);
    void SetEventSink(EventSink sink) { sink_ = std::move(sink); }

    // Jumps to `state` at `normalizedTime`; answers false (nothing changes) for an unknown state.
    bool Play(const std::string& state, float normalizedTime = 0);
    // Takes at most one transition, then advances the current state by `seconds`, calling the
    // events whose time is crossed. Zero seconds applies a Play at once (its time-0 events fire).
    void Update(float seconds);

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }
    void SetBool(const std::string& name, bool v) { bools_[name] = v; }
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int v) { ints_[name] = v; }
    int GetInteger(const std::string& name) const;

    bool HasState() const { return current_ != nullptr; }
    AnimatorStateInfo GetCurrentStateInfo() const;
    // Every trigger set, in order, for tests to read.
    const std::vector<std::string>& TriggerLog() const { return triggerLog_; }
    void ClearTriggerLog() { triggerLog_.clear(); }

private:
    bool Holds(const AnimatorTransition& t) const;
    void Take(const AnimatorTransition& t);
    void Enter(const AnimatorState* state, float normalizedTime);
    void FireEvents(float from, float to, bool includeFrom);

    std::shared_ptr<const AnimatorController> controller_;
    const AnimatorState* current_ = nullptr;
    float time_ = 0;  // seconds played in the current state
    bool entered_ = false;  // time-0 events still to fire
    std::map<std::string, bool> triggers_;
    std::map<std::string, bool> bools_;
    std::map<std::string, int> ints_;
    std::vector<std::string> triggerLog_;
    EventSink sink_;
};

}  // namespace host
