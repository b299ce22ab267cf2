#pragma once
// Component edits and small vector math for Vector2, Vector3 and Vector4.
#include <vector>

#include "engine/math/Vector4.h"

namespace HelvarExtensions {

class Vector2Extensions {
public:
    using V = Engine::Vector2;
    static V WithX(V v, float x) { return {x, v.y}; }
    static V WithY(V v, float y) { return {v.x, y}; }
    static V WithInversedX(V v) { return {-v.x, v.y}; }
    static V WithInversedY(V v) { return {v.x, -v.y}; }
    // (y, x)
    static V Inverted(V v) { return {v.y, v.x}; }
    static V Abs(V v) { return {Engine::Math::Abs(v.x), Engine::Math::Abs(v.y)}; }
    static Engine::Vector3 To3(V v, float z = 0.0f) { return {v.x, v.y, z}; }
    // Laid onto the ground: (x, 0, y).
    static Engine::Vector3 ToPlaneY(V v) { return {v.x, 0.0f, v.y}; }
    static float Angle(V from, V to);
    static float GetLength(const std::vector<V>& path);
};

class Vector3Extensions {
public:
    using V = Engine::Vector3;
    static V WithX(V v, float x) { return {x, v.y, v.z}; }
    static V WithY(V v, float y) { return {v.x, y, v.z}; }
    static V WithZ(V v, float z) { return {v.x, v.y, z}; }
    static V AddX(V v, float x) { return {v.x + x, v.y, v.z}; }
    static V AddY(V v, float y) { return {v.x, v.y + y, v.z}; }
    static V AddZ(V v, float z) { return {v.x, v.y, v.z + z}; }
    static V WithInversedX(V v) { return {-v.x, v.y, v.z}; }
    static V WithInversedY(V v) { return {v.x, -v.y, v.z}; }
    static V WithInversedZ(V v) { return {v.x, v.y, -v.z}; }
    static V Abs(V v) { return {Engine::Math::Abs(v.x), Engine::Math::Abs(v.y), Engine::Math::Abs(v.z)}; }
    static Engine::Vector2 To2(V v) { return {v.x, v.y}; }
    static V ToPlaneX(V v) { return {0.0f, v.y, v.z}; }
    static V ToPlaneY(V v) { return {v.x, 0.0f, v.z}; }
    static V ToPlaneZ(V v) { return {v.x, v.y, 0.0f}; }
    // Degrees, 0..180; 0 when either vector is (nearly) zero.
    static float Angle(V from, V to);
    // Zero for a (nearly) zero normal.
    static V Project(V vector, V normal);
    // The vector unchanged for a (nearly) zero normal.
    static V ProjectOnPlane(V vector, V normal);
    static float GetLength(const std::vector<V>& path);
};

class Vector4Extensions {
public:
    using V = Engine::Vector4;
    static V WithX(V v, float x) { return {x, v.y, v.z, v.w}; }
    static V WithY(V v, float y) { return {v.x, y, v.z, v.w}; }
    static V WithInversedX(V v) { return {-v.x, v.y, v.z, v.w}; }
    static V WithInversedY(V v) { return {v.x, -v.y, v.z, v.w}; }
    static V Abs(V v) {
        return {Engine::Math::Abs(v.x), Engine::Math::Abs(v.y), Engine::Math::Abs(v.z), Engine::Math::Abs(v.w)};
    }
};

} // namespace HelvarExtensions
