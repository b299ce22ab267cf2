#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

class CapsuleCollider final : public Collider {
public:
    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 center);
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    // End to end, caps included; never shorter than the diameter.
    float Height() const { return height_; }
    void SetHeight(float height);
    // 0 x, 1 y, 2 z.
    int Direction() const { return direction_; }
    void SetDirection(int direction);

protected:
    bool Describe(PhysicsShapeDesc& desc, Vector3 lossyScale) const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

} // namespace Engine
