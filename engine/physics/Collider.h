#pragma once
// Base of the shapes that take part in physics. A collider belongs to the nearest Rigidbody on its
// object or above it and moves with it; without one it is static and follows its own transform.
// The shape lives while the component is enabled on an active object; the rest is set-up data.
#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/physics/PhysicsCommon.h"

namespace Engine {

class PhysicsMaterial;
class PhysicsScene;
class Rigidbody;
struct PhysicsShapeDesc;

class Collider : public Component {
public:
    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger);
    // Does not own; a material asset outlives the colliders that use it. Null: default friction 0.6.
    PhysicsMaterial* SharedMaterial() const { return material_; }
    void SetSharedMaterial(PhysicsMaterial* material);
    // Re-reads the material's values after they were changed in place.
    void RefreshMaterial();
    // The body this collider moves with (null for a static collider or one not in the physics yet).
    Rigidbody* AttachedRigidbody() const;
    // World-space bounds of the shape; a zero box at the transform while it has no shape.
    Bounds GetBounds() const;
    // False for colliders that are not shapes (wheels).
    virtual bool IsShape() const { return true; }

    // --- engine side ---
    PhysicsShapeId ShapeId() const { return shape_; }

protected:
    Collider() = default;
    // Copies the set-up, not the place in a physics world: the copy joins when it is enabled.
    Collider(const Collider& other);

    // The shape in the collider's own frame, before the transform's scale (which is passed in).
    // False when there is nothing to collide with yet (an empty mesh): no shape, no error.
    virtual bool Describe(PhysicsShapeDesc& desc, Vector3 lossyScale) const = 0;
    // Call after a change of geometry (size, centre, radius...).
    void RefreshGeometry();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsScene;

    bool isTrigger_ = false;
    PhysicsMaterial* material_ = nullptr; // does not own
    PhysicsShapeId shape_;
    PhysicsBodyId ownBody_;          // the static body of a collider without a Rigidbody
    ObjectId attachedBody_ = 0;      // the Rigidbody component it moved with, by id
    int syncedLayer_ = -1;
    Vector3 syncedPosition_;
    Quaternion syncedRotation_;
};

} // namespace Engine
