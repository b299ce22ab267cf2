#pragma once
// Distance tests between scene objects, components, transforms and points (world positions).
// A component or an object stands for its transform.
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace HelvarExtensions {

namespace DistanceDetail {
inline Engine::Vector3 PositionOf(const Engine::Transform& t) { return t.Position(); }
inline Engine::Vector3 PositionOf(const Engine::Component& c) { return c.GetTransform().Position(); }
inline Engine::Vector3 PositionOf(const Engine::SceneObject& g) { return g.GetTransform().Position(); }
inline Engine::Vector3 PositionOf(const Engine::Vector3& p) { return p; }
} // namespace DistanceDetail

class DistanceExtensions {
public:
    // A negative distance acts like its absolute value (it is squared).
    template <class A, class B>
    static bool OutsideDistance(const A& subject, const B& target, float distance) {
        return SqrDistance(subject, target) > distance * distance;
    }
    template <class A, class B>
    static bool InsideDistance(const A& subject, const B& target, float distance) {
        return SqrDistance(subject, target) <= distance * distance;
    }
    template <class A, class B>
    static float DistanceTo(const A& subject, const B& target) {
        return Engine::Math::Sqrt(SqrDistance(subject, target));
    }

private:
    template <class A, class B>
    static float SqrDistance(const A& a, const B& b) {
        return (DistanceDetail::PositionOf(a) - DistanceDetail::PositionOf(b)).SqrMagnitude();
    }
};

} // namespace HelvarExtensions
