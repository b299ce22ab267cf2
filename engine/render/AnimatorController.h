#pragma once
// The state machine an Animator runs: parameters with their defaults, states with their length,
// and transitions with conditions on the parameters. Content builds one and shares it among animators.
#include <memory>
#include <string>
#include <vector>

namespace Engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string Name;
    AnimatorParameterType Type = AnimatorParameterType::Float;
    float DefaultFloat = 0.0f;
    int DefaultInt = 0;
    bool DefaultBool = false;
};

struct AnimatorState {
    std::string Name;
    float Length = 1.0f; // seconds of one cycle at speed 1
    float Speed = 1.0f;
    bool Loop = true;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string Parameter;
    ConditionMode Mode = ConditionMode::If; // If / IfNot for bools and triggers
    float Threshold = 0.0f;
};

struct AnimatorTransition {
    std::string From; // empty: from any state
    std::string To;
    std::vector<AnimatorCondition> Conditions;
    // With an exit time, the transition waits until the source state's normalised time reaches it.
    bool HasExitTime = false;
    float ExitTime = 1.0f;
};

struct AnimatorController {
    std::string Name;
    std::vector<AnimatorParameter> Parameters;
    std::vector<AnimatorState> States;
    std::vector<AnimatorTransition> Transitions;
    std::string DefaultState; // the first state when empty

    const AnimatorState* FindState(const std::string& name) const {
        for (const auto& s : States)
            if (s.Name == name) return &s;
        return nullptr;
    }
};

} // namespace Engine
