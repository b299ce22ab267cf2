/*
 * Describes a box to the physics from a centre and full edge lengths; each setter stores its value
 * and refreshes the shape.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/PhysicsTypes.h"

namespace Engine {

void BoxCollider::SetCenter(Vector3 center) {
    center_ = center;
    RefreshGeometry();
}

void BoxCollider::SetSize(Vector3 size) {
    size_ = size;
    RefreshGeometry();
}

bool BoxCollider::Describe(PhysicsShapeDesc& desc, Vector3 s) const {
    desc.type = PhysicsShapeType::Box;
    // Negative scales must not give negative extents: size 2 at scale -3 gives 3.
    desc.halfExtents = btVector3(std::fabs(size_.x * s.x), std::fabs(size_.y * s.y), std::fabs(size_.z * s.z)) * 0.5f;
    desc.localPose.setOrigin(PhysicsConvert::ToBt(Vector3::Scale(center_, s)));
    return true;
}

} // namespace Engine
