#pragma once
// Copies of templates that are already loaded, placed at a position and rotation, now or after a
// delay of scaled game time. T is SceneObject or a component type (the copy's matching component).
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Waits.h"

class CustomInstantiate {
public:
    template <typename T>
    static T& Instantiate(const T& original, Engine::Vector3 position, Engine::Quaternion rotation,
                          Engine::Transform* parent) {
        if constexpr (std::is_same_v<T, Engine::SceneObject>) {
            return Engine::Object::Instantiate(original, position, rotation, parent);
        } else {
            static_assert(std::is_base_of_v<Engine::Component, T>, "a template object or one of its components");
            T& copy = Engine::Object::Instantiate(original, parent);
            copy.GetTransform().SetPositionAndRotation(position, rotation);
            return copy;
        }
    }

    // `delay` in milliseconds (its whole part) of scaled time; 0 or less copies in the same frame.
    // The template must outlive the wait.
    template <typename T>
    static Engine::Task<T*> InstantiateWithDelay(const T& original, Engine::Vector3 position,
                                                 Engine::Quaternion rotation, Engine::Transform* parent,
                                                 float delay) {
        const T* keep = &original;
        if (delay > 0.0f) co_await Engine::Wait::Seconds(static_cast<int>(delay) / 1000.0);
        co_return &Instantiate(*keep, position, rotation, parent);
    }
};
