#pragma once
// The engine's copy and destroy operations in the form game code calls them, for scene objects
// and components alike (a component's copy is the copy of its whole object).
#include <functional>
#include <type_traits>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace HelvarExtensions {

class CorvuObjectExtensions {
public:
    template <class T>
    static T& Instantiate(const T& value) {
        return Instantiate(value, static_cast<Engine::Transform*>(nullptr), false);
    }
    // Under `parent`, with the template's local pose, or its world pose with `worldPositionStays`.
    template <class T>
    static T& Instantiate(const T& value, Engine::Transform* parent, bool worldPositionStays = false) {
        if constexpr (std::is_same_v<T, Engine::SceneObject>)
            return Engine::Object::Instantiate(value, parent, worldPositionStays);
        else
            return Engine::Object::Instantiate<T>(value, parent, worldPositionStays);
    }
    // At a world pose, under `parent` when given.
    template <class T>
    static T& Instantiate(const T& value, Engine::Vector3 position, Engine::Quaternion rotation,
                          Engine::Transform* parent = nullptr) {
        if constexpr (std::is_same_v<T, Engine::SceneObject>) {
            return Engine::Object::Instantiate(value, position, rotation, parent);
        } else {
            // Placed inside a creation batch, so OnCreate of the copy already sees the pose.
            Engine::World* world = Engine::World::Current();
            if (world == nullptr) return Engine::Object::Instantiate<T>(value, parent, false); // throws
            Engine::World::CreationBatch batch(*world);
            T& copy = Engine::Object::Instantiate<T>(value, parent, false);
            copy.GetTransform().SetPositionAndRotation(position, rotation);
            return copy;
        }
    }
    template <class T>
    static T& Instantiate(const T& value, Engine::Vector3 position, Engine::Transform* parent) {
        return Instantiate(value, position, Engine::Quaternion::identity, parent);
    }
    template <class T>
    static T& Instantiate(const T& value, Engine::Vector3 position) {
        return Instantiate(value, position, Engine::Quaternion::identity, nullptr);
    }

    // At the end of the current frame.
    static void Destroy(Engine::Object* value) { Engine::Object::Destroy(value); }
    // After `delay` seconds of scaled time.
    static void Destroy(Engine::Object* value, float delay) { Engine::Object::Destroy(value, delay); }
    // Requests the destruction, then calls `onComplete` at once: the object is still there.
    static void Destroy(Engine::Object* value, const std::function<void()>& onComplete) {
        Engine::Object::Destroy(value);
        if (onComplete) onComplete();
    }
    static void DestroyImmediate(Engine::Object* value) { Engine::Object::DestroyImmediate(value); }
    static void DontDestroyOnLoad(Engine::Object* value) { Engine::Object::KeepAcrossScenes(value); }
};

} // namespace HelvarExtensions
