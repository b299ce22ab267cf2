/*
 * Stores a box as centre and half-size and derives the corners when asked, so the queries work on
 * Min() and Max() while growing the box goes through SetMinMax or the half-size. Extents are
 * expected not to be negative.
 */
#pragma once
// An axis-aligned box: centre and half-size.
#include "engine/math/Ray.h"

namespace Engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // Takes the full size, not the half-size: a size of 4 is stored as an extent of 2.
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    Vector3 Size() const { return extents * 2.0f; }
    void SetSize(Vector3 size) { extents = size * 0.5f; }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    // Min must not exceed max on any axis; otherwise the extent turns negative and Contains
    // rejects every point.
    void SetMinMax(Vector3 min, Vector3 max) {
        extents = (max - min) * 0.5f;
        // Uses the extents just computed, so the order of these two lines matters.
        center = min + extents;
    }

    void Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point)); }
    void Encapsulate(const Bounds& other) {
        // Two opposite corners are enough to cover an axis-aligned box.
        Encapsulate(other.center - other.extents);
        Encapsulate(other.center + other.extents);
    }
    // The amount is added to the full size, so Expand(2) moves each face out by 1.
    void Expand(float amount) { extents += Vector3{amount, amount, amount} * 0.5f; }
    void Expand(Vector3 amount) { extents += amount * 0.5f; }

    // Faces count as inside.
    bool Contains(Vector3 point) const {
        const Vector3 lo = Min(), hi = Max();
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
               point.z <= hi.z;
    }
    bool Intersects(const Bounds& other) const {
        const Vector3 lo = Min(), hi = Max(), olo = other.Min(), ohi = other.Max();
        // Boxes that merely touch count as intersecting; a gap on one axis is enough to separate
        // them.
        return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
    }
    // The point itself when inside.
    Vector3 ClosestPoint(Vector3 point) const { return Vector3::Max(Min(), Vector3::Min(Max(), point)); }
    // 0 for points inside or on a face.
    float SqrDistance(Vector3 point) const { return (ClosestPoint(point) - point).SqrMagnitude(); }
    // Slab test; `distance` is where the ray enters (0 when it starts inside).
    bool IntersectRay(const Ray& ray, float& distance) const;
    bool IntersectRay(const Ray& ray) const {
        float ignored = 0.0f;
        return IntersectRay(ray, ignored);
    }
};

inline bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
inline bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }

} // namespace Engine
