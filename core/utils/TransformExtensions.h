#pragma once
// Operations on transforms and their children.
#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "core/utils/SerializableTransform.h"
#include "core/utils/TypeName.h"
#include "engine/core/SceneObject.h"

namespace HelvarExtensions {

class TransformExtensions {
public:
    // Moves the parent to the mean of its direct children's world positions; the children keep
    // their world positions, order and parent. A parent without children stays where it is.
    static void CenterOnChildren(Engine::Transform& parent);
    // Direct children whose own active flag is on, in sibling order.
    static std::vector<Engine::Transform*> GetActiveChildren(const Engine::Transform& parent);
    // Mean world position; an empty list is an ArgumentOutOfRangeException naming "transforms",
    // a null entry an ArgumentNullException naming "transforms".
    static Engine::Vector3 Center(const std::vector<Engine::Transform*>& transforms);

    static SerializableTransform ToSerializable(const Engine::Transform& transform);
    // World position, world rotation, then local scale.
    static void Deserialize(Engine::Transform& transform, const SerializableTransform& serializableTransform);

    // The nearest of `from` other than `transform` itself; among equal distances the earlier one.
    // Null entries are skipped.
    static bool TryGetClosest(const Engine::Transform& transform, const std::vector<Engine::Transform*>& from,
                              Engine::Transform*& closest);
    static bool TryGetClosest(const Engine::SceneObject& origin, const std::vector<Engine::SceneObject*>& from,
                              Engine::SceneObject*& closest);

    // Over the navigation mesh of the object's scene: the point nearest to position + direction
    // within `maxDistance` in the areas whose bits `allAreas` sets (-1: all), or the unsnapped point
    // when there is none (no mesh, nothing in reach, no polygon in those areas).
    static Engine::Vector3 FindPointOnNavmesh(const Engine::Transform& origin, Engine::Vector3 direction,
                                              float maxDistance = std::numeric_limits<float>::max(),
                                              int allAreas = -1);
    // Moves the object to that point of its own position; without one it stays.
    static void PlaceOnNavMesh(Engine::Transform& origin, float maxDistance = std::numeric_limits<float>::max(),
                               int allAreas = -1);

    // Reorders the direct children that are active and carry a `T` by `comparison` (int, negative
    // for "first argument first"), as the leading children; the other children keep their order
    // after them and stay attached. World poses are untouched. Logs
    // "Sorted {count} children of {name} by {T}".
    template <class T, class Comparison>
    static void SortChildren(Engine::Transform& transform, Comparison comparison) {
        std::vector<T*> sorted;
        std::vector<Engine::Transform*> rest;
        for (Engine::Transform* child : transform.Children()) {
            Engine::SceneObject& go = child->GetSceneObject();
            T* component = go.ActiveInHierarchy() ? go.GetComponent<T>() : nullptr;
            if (component != nullptr) sorted.push_back(component);
            else rest.push_back(child);
        }
        // Stable, so a comparison that ties leaves those children as they were.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [&comparison](T* a, T* b) { return comparison(*a, *b) < 0; });
        for (T* component : sorted) component->GetTransform().SetAsLastSibling();
        for (Engine::Transform* child : rest) child->SetAsLastSibling();
        LogSorted(sorted.size(), transform, TypeName<T>());
    }

private:
    static void LogSorted(std::size_t count, const Engine::Transform& transform, const std::string& typeName);
};

} // namespace HelvarExtensions
