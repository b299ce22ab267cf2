#pragma once
// Runs an AnimatorController: parameter values, the current state and its normalised time, and the
// transitions, checked every frame in LateUpdate (at most one transition a frame, the first in the
// controller's order whose conditions hold). A trigger stays set until a transition uses it
// (or ResetTrigger), so a trigger set while no transition can take it waits for one.
//
// Without a controller the animator still keeps the parameters game code sets, so that code can be
// tested without content; with one, unknown parameter names are refused with a warning.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/AnimatorController.h"

namespace Engine {

struct AnimatorStateInfo {
    std::string Name;
    float NormalizedTime = 0.0f; // cycles since the state began (1.5 = halfway through the second)
    float Length = 0.0f;
    bool Loop = false;
    bool IsName(std::string_view name) const { return Name == name; }
};

class Animator : public Component {
public:
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }
    // Resets the parameters to the controller's defaults and enters its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // Set and not yet used by a transition.
    bool IsTriggerSet(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Enters `state` at `normalizedTime` at once; an unknown state is refused with a warning.
    void Play(std::string_view state, float normalizedTime = 0.0f);
    void CrossFade(std::string_view state, float duration) { (void)duration; Play(state); }
    const std::string& CurrentStateName() const { return state_; }
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;

    // Multiplies the playback speed of every state; 0 freezes it.
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    // Scaled (normal) or unscaled time.
    bool UnscaledTime() const { return unscaledTime_; }
    void SetUnscaledTime(bool value) { unscaledTime_ = value; }

    // Moves time on by `seconds` and takes the transitions that apply; called every frame.
    void Advance(float seconds);
    void LateUpdate() override;

private:
    struct Value {
        AnimatorParameterType type = AnimatorParameterType::Float;
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    Value* Param(std::string_view name, AnimatorParameterType type, bool create);
    const Value* Param(std::string_view name) const;
    bool Holds(const AnimatorCondition& c) const;
    void Enter(const std::string& state, float normalizedTime);
    bool TryTransitions();

    std::shared_ptr<const AnimatorController> controller_; // shared, immutable
    std::map<std::string, Value, std::less<>> params_;
    std::string state_;
    float normalizedTime_ = 0.0f;
    float speed_ = 1.0f;
    bool unscaledTime_ = false;
};

} // namespace Engine
