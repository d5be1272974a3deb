// The animator component: runs a state machine with the game's clock and delivers its
// animation events as engine messages to the components of its object.
#pragma once

#include <memory>
#include <string>

#include "host/animation/AnimatorStateMachine.h"
#include "host/engine/Component.h"

namespace host {

class Animator : public Component {
public:
    std::shared_ptr<const AnimatorController> runtimeAnimatorController() const { return machine_.controller(); }
    void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> c);

    void Play(const std::string& state, float normalizedTime = 0);
    // Advances by `seconds` now (0 applies a Play at once).
    void AdvanceBy(float seconds) { machine_.Update(seconds); }
    void SetTrigger(const std::string& name) { machine_.SetTrigger(name); }
    void ResetTrigger(const std::string& name) { machine_.ResetTrigger(name); }
    void SetBool(const std::string& name, bool v) { machine_.SetBool(name, v); }
    bool GetBool(const std::string& name) const { return machine_.GetBool(name); }
    void SetInteger(const std::string& name, int v) { machine_.SetInteger(name, v); }
    int GetInteger(const std::string& name) const { return machine_.GetInteger(name); }
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }
    // Runs on unscaled time (animations that play while the game is paused).
    bool unscaledTime() const { return unscaled_; }
    void SetUnscaledTime(bool v) { unscaled_ = v; }

    const std::vector<std::string>& TriggerLog() const { return machine_.TriggerLog(); }
    // "<method>(<argument>)" of every event delivered, in order.
    const std::vector<std::string>& EventLog() const { return eventLog_; }

    void OnWake() override;
    void Update() override;

private:
    void Deliver(const AnimationEvent& e);
    AnimatorStateMachine machine_;
    float speed_ = 1;
    bool unscaled_ = false;
    std::vector<std::string> eventLog_;
};

}  // namespace host
