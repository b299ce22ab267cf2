#include "core/utils/TransformExtensions.h"

#include <algorithm>
#include <optional>

#include "core/utils/LinqExtensions.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/log/Exceptions.h"
#include "engine/nav/SceneNavigation.h"

namespace HelvarExtensions {

SerializableTransform::SerializableTransform(const Engine::Transform& transform)
    : SerializableTransform(TransformExtensions::ToSerializable(transform)) {}
SerializableTransform::SerializableTransform(const Engine::SceneObject& gameObject)
    : SerializableTransform(gameObject.GetTransform()) {}
SerializableTransform::SerializableTransform(const Engine::Component& component)
    : SerializableTransform(component.GetTransform()) {}

void TransformExtensions::CenterOnChildren(Engine::Transform& parent) {
    const std::vector<Engine::Transform*> children = parent.Children();
    if (children.empty()) return; // no mean to move to
    const Engine::Vector3 center = Center(children);
    for (Engine::Transform* child : children) child->SetParent(nullptr, true);
    parent.SetPosition(center);
    for (Engine::Transform* child : children) child->SetParent(&parent, true);
}

std::vector<Engine::Transform*> TransformExtensions::GetActiveChildren(const Engine::Transform& parent) {
    std::vector<Engine::Transform*> active;
    for (Engine::Transform* child : parent.Children())
        if (child->GetSceneObject().ActiveSelf()) active.push_back(child);
    return active;
}

Engine::Vector3 TransformExtensions::Center(const std::vector<Engine::Transform*>& transforms) {
    if (transforms.empty()) throw Engine::ArgumentOutOfRangeException("transforms");
    Engine::Vector3 sum;
    for (const Engine::Transform* t : transforms) {
        if (t == nullptr) throw Engine::ArgumentNullException("transforms");
        sum += t->Position();
    }
    return sum / static_cast<float>(transforms.size());
}

SerializableTransform TransformExtensions::ToSerializable(const Engine::Transform& transform) {
    return {transform.Position(), transform.Rotation(), transform.LocalScale()};
}

void TransformExtensions::Deserialize(Engine::Transform& transform, const SerializableTransform& record) {
    transform.SetPosition(record.Position);
    transform.SetRotation(record.Rotation);
    transform.SetLocalScale(record.LocalScale);
}

bool TransformExtensions::TryGetClosest(const Engine::Transform& transform, const std::vector<Engine::Transform*>& from,
                                        Engine::Transform*& closest) {
    closest = nullptr;
    const Engine::Vector3 origin = transform.Position();
    float best = 0.0f;
    // Distinct candidates other than the origin, first of equal distances wins.
    for (Engine::Transform* candidate : LinqExtensions::Except(from, const_cast<Engine::Transform*>(&transform))) {
        if (candidate == nullptr) continue;
        const float d = (candidate->Position() - origin).SqrMagnitude();
        if (closest == nullptr || d < best) {
            closest = candidate;
            best = d;
        }
    }
    return closest != nullptr;
}

bool TransformExtensions::TryGetClosest(const Engine::SceneObject& origin, const std::vector<Engine::SceneObject*>& from,
                                        Engine::SceneObject*& closest) {
    std::vector<Engine::Transform*> transforms;
    transforms.reserve(from.size());
    for (Engine::SceneObject* g : from)
        if (g != nullptr) transforms.push_back(&g->GetTransform());
    Engine::Transform* found = nullptr;
    const bool ok = TryGetClosest(origin.GetTransform(), transforms, found);
    closest = ok ? &found->GetSceneObject() : nullptr;
    return ok;
}

Engine::Vector3 TransformExtensions::FindPointOnNavmesh(const Engine::Transform& origin, Engine::Vector3 direction,
                                                        float maxDistance, int allAreas) {
    const Engine::Vector3 point = origin.Position() + direction;
    return Engine::SceneNavigation::FindNearestPoint(origin.GetSceneObject().GetScene(), point, maxDistance, allAreas)
        .value_or(point);
}

void TransformExtensions::PlaceOnNavMesh(Engine::Transform& origin, float maxDistance, int allAreas) {
    const std::optional<Engine::Vector3> point = Engine::SceneNavigation::FindNearestPoint(
        origin.GetSceneObject().GetScene(), origin.Position(), maxDistance, allAreas);
    if (point) origin.SetPosition(*point);
}

void TransformExtensions::LogSorted(std::size_t count, const Engine::Transform& transform,
                                    const std::string& typeName) {
    Engine::Debug::Log("Sorted " + std::to_string(count) + " children of " + transform.GetSceneObject().Name() +
                           " by " + typeName,
                       &transform);
}

} // namespace HelvarExtensions
