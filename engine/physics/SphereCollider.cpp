/*
 * Describes a sphere to the physics side from a local centre and radius, refreshing the geometry
 * whenever either changes.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/PhysicsTypes.h"

namespace Engine {

void SphereCollider::SetCenter(Vector3 center) {
    center_ = center;
    RefreshGeometry();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    RefreshGeometry();
}

bool SphereCollider::Describe(PhysicsShapeDesc& desc, Vector3 s) const {
    desc.type = PhysicsShapeType::Sphere;
    // Absolute values keep mirrored scales positive: radius 0.5 under scale (1, -3, 2) gives 1.5.
    desc.radius = std::fabs(radius_) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    desc.localPose.setOrigin(PhysicsConvert::ToBt(Vector3::Scale(center_, s)));
    return true;
}

} // namespace Engine
