#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

class SphereCollider final : public Collider {
public:
    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 center);
    float Radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    // The largest axis of the scale scales the radius.
    bool Describe(PhysicsShapeDesc& desc, Vector3 lossyScale) const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

} // namespace Engine
