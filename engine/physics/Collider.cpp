/*
 * Keeps a collider's settings and passes changes on to the physics scene of its world. Settings
 * are stored first and forwarded only when there is a scene and, for trigger and material, a valid
 * shape, so they can be set before the collider is attached. Enabling, disabling and destroying
 * are handed to the scene, which is a friend and can reach the private state.
 */
#include "engine/physics/Collider.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

// The shape, body ids and synced pose are left at their defaults, so two colliders never share one
// shape.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger_(other.isTrigger_), material_(other.material_) {}

namespace {
PhysicsScene* SceneOf(const Collider& c) { return c.IsAttached() ? PhysicsScene::Of(c.GetSceneObject().GetWorld()) : nullptr; }
} // namespace

void Collider::SetIsTrigger(bool isTrigger) {
    if (isTrigger_ == isTrigger) return;
    isTrigger_ = isTrigger;
    if (PhysicsScene* s = SceneOf(*this); s && shape_.IsValid()) s->GetPhysicsWorld().SetShapeTrigger(shape_, isTrigger);
}

void Collider::SetSharedMaterial(PhysicsMaterial* material) {
    material_ = material;
    RefreshMaterial();
}

void Collider::RefreshMaterial() {
    PhysicsScene* s = SceneOf(*this);
    if (!s || !shape_.IsValid()) return;
    // Without a material, default values are sent, so clearing it also replaces the old ones on a
    // live shape.
    s->GetPhysicsWorld().SetShapeMaterial(shape_, material_ ? material_->Values() : PhysicsMaterialValues{});
}

Rigidbody* Collider::AttachedRigidbody() const {
    // The id is always a Rigidbody's (and never given to another object).
    return attachedBody_ ? static_cast<Rigidbody*>(Object::FindById(attachedBody_)) : nullptr;
}

Bounds Collider::GetBounds() const {
    PhysicsScene* s = SceneOf(*this);
    if (!s || !shape_.IsValid()) return Bounds(GetTransform().Position(), Vector3::zero);
    btVector3 mn, mx;
    s->GetPhysicsWorld().ShapeBounds(shape_, mn, mx);
    const Vector3 lo = PhysicsConvert::ToVector3(mn), hi = PhysicsConvert::ToVector3(mx);
    // Converts corners to centre and full size: 1 to 5 on an axis gives centre 3 and size 4.
    return Bounds((lo + hi) * 0.5f, hi - lo);
}

void Collider::RefreshGeometry() {
    if (PhysicsScene* s = SceneOf(*this)) s->RefreshColliderGeometry(*this);
}

void Collider::OnEnable() {
    if (PhysicsScene* s = SceneOf(*this)) s->SetColliderEnabled(*this, true);
}

void Collider::OnDisable() {
    if (PhysicsScene* s = SceneOf(*this)) s->SetColliderEnabled(*this, false);
}

void Collider::OnDestroy() {
    if (PhysicsScene* s = SceneOf(*this)) s->RemoveCollider(*this);
}

} // namespace Engine
