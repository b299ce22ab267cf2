#pragma once
// Enabled-flag switches; every engine component carries the flag.
#include "engine/core/SceneObject.h"

namespace HelvarExtensions {

class BehaviourExtensions {
public:
    static void Enable(Engine::Component& behaviour) { behaviour.SetEnabled(true); }
    static void Disable(Engine::Component& behaviour) { behaviour.SetEnabled(false); }
    // The T on the same object, switched; null (and nothing switched) when there is none.
    template <class T>
    static T* Enable(const Engine::Component& behaviour) {
        return Switch<T>(behaviour, true);
    }
    template <class T>
    static T* Disable(const Engine::Component& behaviour) {
        return Switch<T>(behaviour, false);
    }
    static void SetEnabled(Engine::Component& component, bool enabled) { component.SetEnabled(enabled); }

private:
    template <class T>
    static T* Switch(const Engine::Component& behaviour, bool enabled) {
        T* found = behaviour.GetComponent<T>();
        if (found != nullptr) found->SetEnabled(enabled);
        return found;
    }
};

} // namespace HelvarExtensions
