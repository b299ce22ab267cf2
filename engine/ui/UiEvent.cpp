/*
 * Calls a published method by name on a listener's target; a dead target logs a warning, an
 * unknown name an error, and the caller carries on.
 */
#include "engine/ui/UiEvent.h"

#include "engine/core/Component.h"
#include "engine/log/Debug.h"

namespace Engine::Detail {

void InvokePersistentListener(const ObjectRef& target, const std::string& method, const MethodValue& argument) {
    // A target that is not a component also gives null here.
    auto* component = dynamic_cast<Component*>(target.Get());
    if (!component) {
        Debug::LogWarning("[UI] The listener's target is gone; \"" + method + "\" is not called");
        return;
    }
    if (MethodRegistry::Invoke(*component, method, argument) == InvokeStatus::NotFound)
        Debug::LogError("[UI] " + component->TypeName() + " has no method \"" + method + "\"", component);
}

} // namespace Engine::Detail
