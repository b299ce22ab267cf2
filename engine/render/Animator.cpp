/*
 * Keeps a map of typed parameters and steps a state machine whose transitions test them. Each
 * LateUpdate feeds a frame's seconds to Advance, which moves the normalised time first and then
 * lets TryTransitions check conditions through Holds and switch state through Enter. Setters use
 * the Param overload that checks the type and may create an entry; getters use the const one,
 * which does neither. SetController rebuilds the parameters and the state, so values meant to last
 * are set after it.
 */
#include "engine/render/Animator.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/MethodRegistry.h"
#include "engine/log/Debug.h"

namespace Engine {

namespace {
// Initialising this constant runs the lambda once, which is what makes the two trigger methods
// reachable by name.
const bool registered = [] {
    MethodRegistry::Register("SetTrigger", &Animator::SetTrigger);
    MethodRegistry::Register("ResetTrigger", &Animator::ResetTrigger);
    return true;
}();
} // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // Values set before this call are dropped too, including those stored while there was no
    // controller.
    params_.clear();
    state_.clear();
    normalizedTime_ = 0.0f;
    if (!controller_) return;
    for (const auto& p : controller_->Parameters)
        params_[p.Name] = Value{p.Type, p.DefaultFloat, p.DefaultInt, p.DefaultBool};
    std::string first = controller_->DefaultState;
    if (first.empty() && !controller_->States.empty()) first = controller_->States.front().Name;
    // Enter does not look the name up as Play does. A default state missing from States would
    // become current, and its time would stand still because Advance finds no length for it.
    if (!first.empty()) Enter(first, 0.0f);
}

// Lookup for the setters. `create` counts only without a controller: the first set then adds the
// entry and fixes its type, so SetBool followed by SetFloat on one name warns and changes nothing.
// The pointer leads into the map and holds until SetController clears it.
Animator::Value* Animator::Param(std::string_view name, AnimatorParameterType type, bool create) {
    auto it = params_.find(name);
    if (it == params_.end()) {
        if (controller_ || !create) {
            Debug::LogWarning("[Animator] Parameter '" + std::string(name) + "' does not exist.", this);
            return nullptr;
        }
        it = params_.emplace(std::string(name), Value{type}).first;
    }
    if (it->second.type != type) {
        Debug::LogWarning("[Animator] Parameter '" + std::string(name) + "' is of another type.", this);
        return nullptr;
    }
    return &it->second;
}

// Lookup for reads, silent on unknown names. The type is not compared, so GetFloat on an Int
// parameter returns its separate float field, not the integer converted.
const Animator::Value* Animator::Param(std::string_view name) const {
    auto it = params_.find(name);
    return it == params_.end() ? nullptr : &it->second;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = Param(name, AnimatorParameterType::Bool, true)) v->b = value;
}
bool Animator::GetBool(std::string_view name) const {
    const Value* v = Param(name);
    return v && v->b;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Value* v = Param(name, AnimatorParameterType::Float, true)) v->f = value;
}
float Animator::GetFloat(std::string_view name) const {
    const Value* v = Param(name);
    return v ? v->f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Value* v = Param(name, AnimatorParameterType::Int, true)) v->i = value;
}
int Animator::GetInteger(std::string_view name) const {
    const Value* v = Param(name);
    return v ? v->i : 0;
}
void Animator::SetTrigger(std::string_view name) {
    if (Value* v = Param(name, AnimatorParameterType::Trigger, true)) v->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Value* v = Param(name, AnimatorParameterType::Trigger, true)) v->b = false;
}
bool Animator::IsTriggerSet(std::string_view name) const {
    const Value* v = Param(name);
    // Bools and triggers share the field `b`, so the type check keeps a true Bool from counting as
    // a set trigger.
    return v && v->type == AnimatorParameterType::Trigger && v->b;
}
bool Animator::HasParameter(std::string_view name) const { return Param(name) != nullptr; }

void Animator::Enter(const std::string& state, float normalizedTime) {
    state_ = state;
    normalizedTime_ = normalizedTime;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    // Without a controller there is no list to check against, so every name is accepted.
    if (controller_ && !controller_->FindState(std::string(state))) {
        Debug::LogWarning("[Animator] Animator.Play: State could not be found: " + std::string(state), this);
        return;
    }
    // Playing the state that is already current restarts it at the given time.
    Enter(std::string(state), normalizedTime);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    (void)layer;
    AnimatorStateInfo info;
    info.Name = state_;
    info.NormalizedTime = normalizedTime_;
    // With no controller, or a state it does not know, Length stays 0 and Loop false.
    if (controller_)
        if (const AnimatorState* s = controller_->FindState(state_)) {
            info.Length = s->Length;
            info.Loop = s->Loop;
        }
    return info;
}

bool Animator::Holds(const AnimatorCondition& c) const {
    const Value* v = Param(c.Parameter);
    // An unknown parameter fails every mode, IfNot and NotEqual included.
    if (!v) return false;
    // Ints are compared as floats, which is exact up to 16,777,216 in magnitude.
    const float number = v->type == AnimatorParameterType::Int ? static_cast<float>(v->i) : v->f;
    switch (c.Mode) {
    case ConditionMode::If: return v->b;
    case ConditionMode::IfNot: return !v->b;
    case ConditionMode::Greater: return number > c.Threshold;
    case ConditionMode::Less: return number < c.Threshold;
    case ConditionMode::Equals: return number == c.Threshold;
    case ConditionMode::NotEqual: return number != c.Threshold;
    }
    return false;
}

bool Animator::TryTransitions() {
    if (!controller_) return false;
    for (const auto& t : controller_->Transitions) {
        if (!t.From.empty() && t.From != state_) continue;
        if (t.From.empty() && t.To == state_) continue; // "any state" does not re-enter the state it leads to
        // The normalised time is not wrapped when a state loops. With an ExitTime of 0.75 the wait
        // ends at 0.75 of the first cycle and stays over in later cycles, until Enter resets the
        // time.
        if (t.HasExitTime && normalizedTime_ < t.ExitTime) continue;
        // An empty condition list leaves this true, so such a transition fires as soon as its
        // source and exit time allow.
        bool all = true;
        for (const auto& c : t.Conditions) all = all && Holds(c);
        // Triggers are cleared only past this point, so a transition that fails on another
        // condition leaves them set for a later one.
        if (!all) continue;
        // The triggers the transition used are spent.
        for (const auto& c : t.Conditions)
            if (auto it = params_.find(c.Parameter); it != params_.end() && it->second.type == AnimatorParameterType::Trigger)
                it->second.b = false;
        Enter(t.To, 0.0f);
        return true;
    }
    return false;
}

void Animator::Advance(float seconds) {
    if (controller_)
        if (const AnimatorState* s = controller_->FindState(state_); s && s->Length > 0.0f) {
            // In cycles, not seconds: 0.5 s in a state of Length 2 at both speeds 1 adds 0.25. The
            // Length check above prevents a division by zero, and a state without length keeps its
            // time.
            normalizedTime_ += seconds * speed_ * s->Speed / s->Length;
        }
    // One transition per frame: a chain of them takes as many frames.
    TryTransitions();
}

void Animator::LateUpdate() { Advance(unscaledTime_ ? Time::unscaledDeltaTime() : Time::deltaTime()); }

} // namespace Engine
