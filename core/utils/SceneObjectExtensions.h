#pragma once
// Switches and component housekeeping on scene objects.
#include <type_traits>
#include <vector>

#include "engine/core/SceneObject.h"

namespace HelvarExtensions {

class SceneObjectExtensions {
public:
    static void Activate(Engine::SceneObject& object) { object.SetActive(true); }
    static void Deactivate(Engine::SceneObject& object) { object.SetActive(false); }
    // In order; nulls are skipped.
    static void SetActive(const std::vector<Engine::SceneObject*>& objects, bool value) {
        for (Engine::SceneObject* object : objects)
            if (object != nullptr) object->SetActive(value);
    }

    // Destroys (at the end of the frame) every T on the object and its active descendants.
    template <class T>
    static void RemoveComponents(const Engine::SceneObject& object) {
        static_assert(!std::is_same_v<T, Engine::Transform>, "a transform goes only with its object");
        for (T* component : object.GetComponentsInChildren<T>()) {
            if constexpr (std::is_base_of_v<Engine::Component, T>) Engine::Object::Destroy(component);
            else Engine::Object::Destroy(dynamic_cast<Engine::Component*>(component)); // an interface type
        }
    }

    // The object's T, else a new one; a T already destroyed counts as missing.
    template <class T>
    static T& TryGetOrAddComponent(Engine::SceneObject& object) {
        T* existing = object.GetComponent<T>();
        if (existing != nullptr && !existing->IsDestroyed()) return *existing;
        return object.AddComponent<T>();
    }
};

} // namespace HelvarExtensions
