// The authored side of an animation: named states with their lengths and events, the
// transitions between them and the parameters that drive them.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace host {

// At `time` seconds into a state the animator calls the method `functionName` of its object
// with `stringParameter`.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
};

enum class AnimatorParameterType { Trigger, Bool, Int };

struct AnimatorCondition {
    enum class Mode { Trigger, If, IfNot, Equals, NotEqual, Greater, Less };
    Mode mode = Mode::Trigger;
    std::string parameter;
    int threshold = 0;  // for Equals, NotEqual, Greater and Less
};

struct AnimatorTransition {
    std::string to;
    // All must hold; a trigger named here is consumed when the transition is taken.
    std::vector<AnimatorCondition> conditions;
    // When set, the transition waits until the state has played this fraction of its length.
    bool hasExitTime = false;
    float exitTime = 1.0f;
};

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds; 0 is a state that ends as soon as it starts
    bool loop = false;
    std::vector<AnimationEvent> events;
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorState> states;  // the first is the entry state
    // Transitions that may leave any state (checked before the current state's own).
    std::vector<AnimatorTransition> anyStateTransitions;
    std::map<std::string, AnimatorParameterType> parameters;

    const AnimatorState* FindState(const std::string& name) const {
        for (const auto& s : states)
            if (s.name == name) return &s;
        return nullptr;
    }
};

}  // namespace host
