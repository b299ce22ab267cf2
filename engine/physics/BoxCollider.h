#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider final : public Collider {
public:
    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 center);
    // Full edge lengths in the object's space.
    Vector3 Size() const { return size_; }
    void SetSize(Vector3 size);

protected:
    bool Describe(PhysicsShapeDesc& desc, Vector3 lossyScale) const override;

private:
    Vector3 center_;
    Vector3 size_ = Vector3::one;
};

} // namespace Engine
