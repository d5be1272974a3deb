/*
 * Steps an animation through the states of a shared controller. Parameters and triggers set
 * between frames are only stored; Update reads them, takes at most one transition, then moves the
 * clock and hands the events it crossed to the sink. Entering a state, whether by Play, a
 * transition or a new controller, just sets the position and a flag, so its first events wait for
 * the next Update. The current state is a pointer into the controller's own list, which the held
 * shared pointer keeps alive.
 */
#include "host/animation/AnimatorStateMachine.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace host {

AnimatorStateMachine::AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

void AnimatorStateMachine::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // Cleared because it points into the previous controller's states. Parameters and pending
    // triggers are kept across the swap.
    current_ = nullptr;
    time_ = 0;
    if (controller_ && !controller_->states.empty()) Enter(&controller_->states.front(), 0);
}

bool AnimatorStateMachine::Play(const std::string& state, float normalizedTime) {
    if (!controller_) return false;
    const AnimatorState* s = controller_->FindState(state);
    if (!s) return false;
    Enter(s, normalizedTime);
    return true;
}

void AnimatorStateMachine::Enter(const AnimatorState* state, float normalizedTime) {
    current_ = state;
    time_ = state->length * normalizedTime;
    entered_ = true;
}

void AnimatorStateMachine::SetTrigger(const std::string& name) {
    triggers_[name] = true;
    triggerLog_.push_back(name);
}

void AnimatorStateMachine::ResetTrigger(const std::string& name) { triggers_.erase(name); }

bool AnimatorStateMachine::GetBool(const std::string& name) const {
    // A bool never set reads as false, so an IfNot condition on it holds.
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

int AnimatorStateMachine::GetInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

bool AnimatorStateMachine::Holds(const AnimatorTransition& t) const {
    if (t.hasExitTime) {
        // A zero-length state counts as fully played. A looping one grows past 1: 5 seconds into a
        // 2-second loop is 2.5, so an exit time of 0.75 stays met after the first pass.
        const float normalized = current_->length > 0 ? time_ / current_->length : 1.0f;
        if (normalized < t.exitTime) return false;
    }
    if (t.conditions.empty() && !t.hasExitTime) return false;  // would fire every frame
    for (const auto& c : t.conditions) {
        using M = AnimatorCondition::Mode;
        const int v = GetInteger(c.parameter);
        switch (c.mode) {
            case M::Trigger:
                if (!IsTriggerSet(c.parameter)) return false;
                break;
            case M::If:
                if (!GetBool(c.parameter)) return false;
                break;
            case M::IfNot:
                if (GetBool(c.parameter)) return false;
                break;
            case M::Equals:
                if (v != c.threshold) return false;
                break;
            case M::NotEqual:
                if (v == c.threshold) return false;
                break;
            case M::Greater:
                if (v <= c.threshold) return false;
                break;
            case M::Less:
                if (v >= c.threshold) return false;
                break;
        }
    }
    return true;
}

void AnimatorStateMachine::Take(const AnimatorTransition& t) {
    for (const auto& c : t.conditions)
        if (c.mode == AnimatorCondition::Mode::Trigger) triggers_.erase(c.parameter);
    if (const AnimatorState* to = controller_->FindState(t.to)) Enter(to, 0);
}

void AnimatorStateMachine::FireEvents(float from, float to, bool includeFrom) {
    if (!sink_) return;
    const AnimatorState* state = current_;
    const float length = state->length;
    // Every occurrence in the window, in time order; a looping state repeats its events
    // once per pass.
    std::vector<std::pair<float, const AnimationEvent*>> due;
    for (const auto& e : state->events) {
        float occurrence = e.time;
        // Skips to the last occurrence at or before the window: with length 2, an event at 0.5 and
        // from 5, floor(4.5 / 2) is 2, giving 4.5; the loop below then steps to 6.5.
        if (state->loop && length > 0 && from > e.time)
            occurrence = e.time + std::floor((from - e.time) / length) * length;
        while (occurrence <= to) {
            // The window excludes its start, since an event exactly there fired in the update that
            // ended on it; only a fresh entry includes it.
            if (occurrence > from || (includeFrom && occurrence == from)) due.emplace_back(occurrence, &e);
            if (!state->loop || length <= 0) break;
            occurrence += length;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Copies: a handler may play another state or replace the controller.
    std::vector<AnimationEvent> events;
    for (const auto& d : due) events.push_back(*d.second);
    // Keeps the old states allocated, so a new controller's state cannot reuse the address
    // compared below.
    const auto keep = controller_;
    for (const auto& e : events) {
        if (current_ != state || entered_) break;  // a handler moved the animator elsewhere
        sink_(e);
    }
}

void AnimatorStateMachine::Update(float seconds) {
    if (!current_) return;
    bool moved = false;
    for (const auto& t : controller_->anyStateTransitions) {
        // Skipping the current state keeps a condition that stays true from restarting it every
        // frame.
        if (t.to != current_->name && Holds(t)) {
            Take(t);
            moved = true;
            break;
        }
    }
    if (!moved) {
        for (const auto& t : current_->transitions) {
            if (Holds(t)) {
                Take(t);
                break;
            }
        }
    }
    const AnimatorState* state = current_;
    const bool first = entered_;
    // Cleared before the events fire, so that a Play made by a handler sets it again and stops the
    // remaining events.
    entered_ = false;
    const float from = time_;
    float to = time_ + std::max(0.0f, seconds);
    // Once clamped, later windows are empty and an event at the very end does not repeat.
    if (!state->loop && to > state->length) to = state->length;
    time_ = to;
    FireEvents(from, to, first);
}

AnimatorStateInfo AnimatorStateMachine::GetCurrentStateInfo() const {
    if (!current_) return {};
    return {current_->name, current_->length, current_->length > 0 ? time_ / current_->length : 1.0f};
}

}  // namespace host
