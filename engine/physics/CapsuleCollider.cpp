/*
 * Describes a capsule along one of three axes to the physics, and refreshes the shape after each
 * change of its dimensions.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/PhysicsTypes.h"

namespace Engine {

void CapsuleCollider::SetCenter(Vector3 center) {
    center_ = center;
    RefreshGeometry();
}
void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    RefreshGeometry();
}
void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    RefreshGeometry();
}
void CapsuleCollider::SetDirection(int direction) {
    // Out-of-range values go to the nearest axis, so 5 becomes 2; Describe relies on 0 to 2.
    direction_ = std::clamp(direction, 0, 2);
    RefreshGeometry();
}

bool CapsuleCollider::Describe(PhysicsShapeDesc& desc, Vector3 s) const {
    const float ax = std::fabs(s.x), ay = std::fabs(s.y), az = std::fabs(s.z);
    // The axis scale stretches the height; the larger of the other two the radius.
    const float along = direction_ == 0 ? ax : (direction_ == 2 ? az : ay);
    const float across = direction_ == 0 ? std::max(ay, az) : (direction_ == 2 ? std::max(ax, ay) : std::max(ax, az));
    desc.type = PhysicsShapeType::Capsule;
    desc.direction = direction_;
    desc.radius = std::fabs(radius_) * across;
    // The height cannot fall below the scaled diameter: radius 0.5 and height 2 along y at scale
    // (3, 1, 1) give radius 1.5 and height 3, a sphere.
    desc.height = std::max(std::fabs(height_) * along, 2.0f * desc.radius);
    desc.localPose.setOrigin(PhysicsConvert::ToBt(Vector3::Scale(center_, s)));
    return true;
}

} // namespace Engine
