#pragma once
// A transform's pose as plain data: world position and rotation, local scale.
#include "engine/math/Quaternion.h"

namespace Engine {
class Component;
class SceneObject;
class Transform;
} // namespace Engine

namespace HelvarExtensions {

struct SerializableTransform {
    Engine::Vector3 Position;
    Engine::Quaternion Rotation;
    Engine::Vector3 LocalScale = Engine::Vector3::one;

    SerializableTransform() = default;
    SerializableTransform(Engine::Vector3 position, Engine::Quaternion rotation, Engine::Vector3 localScale)
        : Position(position), Rotation(rotation), LocalScale(localScale) {}
    // Snapshots of a transform, or of the transform of an object or component.
    SerializableTransform(const Engine::Transform& transform);
    SerializableTransform(const Engine::SceneObject& gameObject);
    SerializableTransform(const Engine::Component& component);
};

} // namespace HelvarExtensions
