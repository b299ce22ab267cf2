#pragma once
// Operations on components that reach through to their scene object.
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"

namespace HelvarExtensions {

class ComponentExtensions {
public:
    // Moves the component's transform onto `point`'s world position and rotation.
    template <class T>
    static T& SetPositionAndRotation(T& component, const Engine::Transform& point) {
        component.GetTransform().SetPositionAndRotation(point.Position(), point.Rotation());
        return component;
    }

    // Adds to `destination` a copy of `component` made by its copy constructor, so every copyable
    // field comes along. The copy is of the static type T: a component whose runtime type is a
    // subclass of T is refused (null, logged) instead of being sliced into a plain T.
    template <class T>
    static T* CopyComponent(const T& component, Engine::SceneObject& destination) {
        static_assert(std::is_base_of_v<Engine::Component, T>, "CopyComponent needs a component type");
        static_assert(std::is_copy_constructible_v<T>, "CopyComponent needs a copyable component");
        if (typeid(component) != typeid(T)) {
            Engine::Debug::LogError("[CopyComponent] " + component.TypeName() + " cannot be copied as its base type",
                                    &component);
            return nullptr;
        }
        return &destination.AddComponent<T>(component);
    }

    // Destroys the whole object of every component (at the end of the frame); nulls are skipped.
    template <class T>
    static void DestroyAll(const std::vector<T*>& components) {
        for (T* component : components)
            if (component != nullptr) Engine::Object::Destroy(&component->GetSceneObject());
    }

    static Engine::SceneObject& SceneObject(const Engine::Component& component) { return component.GetSceneObject(); }
    static void Activate(const Engine::Component& component) { component.GetSceneObject().SetActive(true); }
    static void Deactivate(const Engine::Component& component) { component.GetSceneObject().SetActive(false); }
    static void SetActive(const Engine::Component& component, bool active) {
        component.GetSceneObject().SetActive(active);
    }
};

} // namespace HelvarExtensions
