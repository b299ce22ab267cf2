/*
 * Intersects a ray with the box by narrowing the stretch of the ray that lies between both faces
 * of every axis; a miss leaves distance untouched.
 */
#include "engine/math/Bounds.h"

namespace Engine {

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    const Vector3 lo = Min(), hi = Max();
    float tMin = -Math::Infinity;
    float tMax = Math::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis];
        const float d = ray.direction[axis];
        // Parallel to this pair of faces: dividing would be meaningless, so the origin must
        // already lie between them.
        if (Math::Abs(d) < 1e-12f) {
            if (o < lo[axis] || o > hi[axis]) return false;
            continue;
        }
        float t1 = (lo[axis] - o) / d;
        float t2 = (hi[axis] - o) / d;
        if (t1 > t2) {
            const float tmp = t1;
            t1 = t2;
            t2 = tmp;
        }
        tMin = Math::Max(tMin, t1);
        tMax = Math::Min(tMax, t2);
        if (tMin > tMax) return false;
    }
    // The box lies wholly behind the origin.
    if (tMax < 0.0f) return false;
    // A negative entry means the origin is inside.
    distance = Math::Max(tMin, 0.0f);
    return true;
}

} // namespace Engine
