/*
 * Implements the parts of a component that need its object, the world or the scheduler. Most calls
 * forward to the owning object; enabled changes go to the world, and routines go to the current
 * scheduler under this component's instance id, by which they are later stopped together.
 */
#include "engine/core/Component.h"

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

#include "engine/core/MethodRegistry.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Scheduler.h"

namespace Engine {

Component::Component() = default;

// The owner and the lifecycle flags keep their defaults, so a copy starts unattached, not created
// and not started.
Component::Component(const Component& other)
    : Object(other), cloneFn_(other.cloneFn_), enabled_(other.enabled_), ownSteps_(other.ownSteps_),
      hearsTriggers_(other.hearsTriggers_) {}

Component::~Component() = default;

// Needs an attached component, as do Tag and HasTag.
Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }

const std::string& Component::Tag() const { return gameObject_->Tag(); }

bool Component::HasTag(std::string_view tag) const { return gameObject_->HasTag(tag); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Setting the same value again never reaches the world; before attachment only the flag is
    // stored.
    if (gameObject_) gameObject_->GetWorld().OnEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->ActiveInHierarchy();
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The result is allocated with malloc, hence the free below, which accepts null.
    // "N6Engine9TransformE" becomes "Engine::Transform"; if demangling fails, the raw name is
    // returned.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return name;
}

// Null when no clone function was set or the class has no copy constructor.
std::unique_ptr<Component> Component::CloneComponent() const { return cloneFn_ ? cloneFn_(*this) : nullptr; }

RoutineHandle Component::StartRoutine(Routine routine) {
    // Only the object's activity counts: a disabled component on an active object may still start
    // routines.
    if (!gameObject_ || !gameObject_->ActiveInHierarchy()) {
        // The routine is dropped unstarted: an inactive object runs nothing.
        Debug::LogError("Routine couldn't be started because the object '" +
                            (gameObject_ ? gameObject_->Name() : std::string()) + "' is inactive!",
                        this);
        return RoutineHandle{};
    }
    Scheduler* scheduler = Scheduler::Current();
    if (!scheduler) {
        Debug::LogError("Routine couldn't be started: no main loop is running", this);
        return RoutineHandle{};
    }
    // Lets StopAllRoutines skip the scheduler for components that never started one.
    hasRoutines_ = true;
    return scheduler->StartRoutine(std::move(routine), InstanceId());
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (Scheduler* scheduler = Scheduler::Current()) scheduler->StopRoutine(handle);
}

void Component::StopAllRoutines() {
    if (!hasRoutines_) return;
    if (Scheduler* scheduler = Scheduler::Current()) scheduler->StopOwned(InstanceId());
}

int Component::SendMessage(std::string_view methodName, const MethodValue& argument,
                           SendMessageOptions options) const {
    return gameObject_ ? gameObject_->SendMessage(methodName, argument, options) : 0;
}

int Component::SendMessage(std::string_view methodName) const {
    return gameObject_ ? gameObject_->SendMessage(methodName) : 0;
}

} // namespace Engine
