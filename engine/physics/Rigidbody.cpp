/*
 * Keeps a body's settings in member fields and forwards them to the matching body in the physics
 * world whenever one exists. Scene() decides which case applies, and VANTOR_WORLD_OR turns that
 * answer into an early return or a reference to the world. Most setters store the value first and
 * then pass it on, so it is kept even while there is no body; getters of simulated state prefer
 * the live body and fall back to the stored value or the Transform. Forces and sleep requests are
 * not stored, so without a body they are dropped.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

using namespace PhysicsConvert;

// Centre of mass and both velocities are read through the getters, so copying a simulated body
// takes its current motion, not the last values passed to the setters. The body handle and the
// synced pose are not copied.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass_(other.mass_),
      centerOfMass_(other.CenterOfMass()),
      centerOfMassSet_(other.centerOfMassSet_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      maxAngularVelocity_(other.maxAngularVelocity_),
      useGravity_(other.useGravity_),
      isKinematic_(other.isKinematic_),
      constraints_(other.constraints_),
      interpolation_(other.interpolation_),
      velocity_(other.Velocity()),
      angularVelocity_(other.AngularVelocity()) {}

// Null unless the body handle is valid and the component is attached. The attachment test must
// precede GetSceneObject(), which the next line relies on.
PhysicsScene* Rigidbody::Scene() const {
    if (!body_.IsValid() || !IsAttached()) return nullptr;
    return PhysicsScene::Of(GetSceneObject().GetWorld());
}

// Declares `scene` and `w` in the calling function, so use it once per scope and never as the body
// of an unbraced if. The fallback is evaluated only when there is no scene; an empty argument
// leaves a plain `return;` for void methods.
#define VANTOR_WORLD_OR(fallback)                                                                                      \
    PhysicsScene* scene = Scene();                                                                                     \
    if (!scene) return fallback;                                                                                       \
    PhysicsWorld& w = scene->GetPhysicsWorld()

void Rigidbody::SetMass(float mass) {
    // Written as !(mass > 0) so that NaN, which fails every comparison, is rejected along with
    // zero and negatives; isfinite then catches infinity. The previous mass stays in place.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Debug::LogWarning("[Rigidbody] Mass must be a positive number, got " + std::to_string(mass), this);
        return;
    }
    mass_ = mass;
    VANTOR_WORLD_OR();
    w.SetMass(body_, mass);
}

Vector3 Rigidbody::CenterOfMass() const {
    VANTOR_WORLD_OR(centerOfMass_);
    return ToVector3(w.CenterOfMass(body_));
}

void Rigidbody::SetCenterOfMass(Vector3 local) {
    centerOfMass_ = local;
    // Marks the centre as explicitly chosen, which a stored value alone could not show, since zero
    // is also a legal choice.
    centerOfMassSet_ = true;
    VANTOR_WORLD_OR();
    w.SetCenterOfMass(body_, ToBt(local));
}

void Rigidbody::ResetCenterOfMass() {
    centerOfMassSet_ = false;
    centerOfMass_ = Vector3::zero;
    VANTOR_WORLD_OR();
    w.ResetCenterOfMass(body_);
}

Vector3 Rigidbody::WorldCenterOfMass() const {
    // Without a body, the stored local centre is carried to world space by the Transform.
    VANTOR_WORLD_OR(GetTransform().TransformPoint(centerOfMass_));
    return ToVector3(w.WorldCenterOfMass(body_));
}

Vector3 Rigidbody::Velocity() const {
    VANTOR_WORLD_OR(velocity_);
    return ToVector3(w.LinearVelocity(body_));
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    velocity_ = velocity;
    VANTOR_WORLD_OR();
    w.SetLinearVelocity(body_, ToBt(velocity));
}

Vector3 Rigidbody::AngularVelocity() const {
    VANTOR_WORLD_OR(angularVelocity_);
    return ToVector3(w.AngularVelocity(body_));
}

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
    angularVelocity_ = velocity;
    VANTOR_WORLD_OR();
    w.SetAngularVelocity(body_, ToBt(velocity));
}

void Rigidbody::SetDrag(float drag) {
    // Negative drag is clamped to 0. The argument order matters: with 0 first, std::max also
    // returns 0 for NaN.
    drag_ = std::max(0.0f, drag);
    VANTOR_WORLD_OR();
    w.SetDrag(body_, drag_);
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    VANTOR_WORLD_OR();
    w.SetAngularDrag(body_, angularDrag_);
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    maxAngularVelocity_ = std::max(0.0f, radiansPerSecond);
    VANTOR_WORLD_OR();
    w.SetMaxAngularVelocity(body_, maxAngularVelocity_);
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    VANTOR_WORLD_OR();
    w.SetUseGravity(body_, use);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    VANTOR_WORLD_OR();
    w.SetKinematic(body_, kinematic);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    VANTOR_WORLD_OR();
    w.SetConstraints(body_, static_cast<int>(constraints));
}

Vector3 Rigidbody::Position() const {
    VANTOR_WORLD_OR(GetTransform().Position());
    return ToVector3(w.Pose(body_).getOrigin());
}

// Teleports both the Transform and the body, keeping the body's own rotation. The synced pose is
// read back from the Transform after the write, so it holds what the Transform reports, not the
// raw argument.
void Rigidbody::SetPosition(Vector3 position) {
    GetTransform().SetPosition(position);
    VANTOR_WORLD_OR();
    w.SetPose(body_, ToBt(position, ToQuaternion(w.Pose(body_).getRotation())));
    syncedPosition_ = GetTransform().Position();
    syncedRotation_ = GetTransform().Rotation();
}

Quaternion Rigidbody::Rotation() const {
    VANTOR_WORLD_OR(GetTransform().Rotation());
    return ToQuaternion(w.Pose(body_).getRotation());
}

void Rigidbody::SetRotation(Quaternion rotation) {
    GetTransform().SetRotation(rotation);
    VANTOR_WORLD_OR();
    w.SetPose(body_, ToBt(ToVector3(w.Pose(body_).getOrigin()), rotation));
    syncedPosition_ = GetTransform().Position();
    syncedRotation_ = GetTransform().Rotation();
}

void Rigidbody::MovePosition(Vector3 position) {
    // With no body, the fallback expression itself performs the move by setting the Transform,
    // then returns.
    VANTOR_WORLD_OR(SetPosition(position));
    // Only a kinematic body gets a move target; a dynamic one is placed at once, as SetPosition
    // does.
    if (!isKinematic_) return SetPosition(position);
    w.MoveKinematic(body_, ToBt(position, Rotation()));
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    VANTOR_WORLD_OR(SetRotation(rotation));
    if (!isKinematic_) return SetRotation(rotation);
    // The move target is a full pose, so the current position is supplied to go with the new
    // rotation.
    w.MoveKinematic(body_, ToBt(Position(), rotation));
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    VANTOR_WORLD_OR();
    w.AddForce(body_, ToBt(force), mode);
}

// Turns the local vector into world space with the current rotation; AddForce then handles the
// missing-body case.
void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) { AddForce(Rotation() * force, mode); }

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    VANTOR_WORLD_OR();
    w.AddTorque(body_, ToBt(torque), mode);
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) { AddTorque(Rotation() * torque, mode); }

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    VANTOR_WORLD_OR();
    w.AddForceAtPosition(body_, ToBt(force), ToBt(position), mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    VANTOR_WORLD_OR();
    // A positive modifier lowers the blast's origin, which tilts the push upwards. It also changes
    // the distance used for the range check and falloff below.
    const Vector3 origin = position - Vector3::up * upwardsModifier;
    const Vector3 target = WorldCenterOfMass();
    const Vector3 offset = target - origin;
    const float distance = offset.Magnitude();
    if (radius > 0.0f && distance > radius) return;
    // Linear falloff from full force at the origin to none at the radius: with radius 10, distance
    // 4 and force 500, the factor is 0.6 and the push 300. A radius of zero or less means no range
    // limit and no falloff.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // Guards against dividing by a near-zero distance; a body centred on the origin is pushed
    // straight up.
    const Vector3 direction = distance > 1e-6f ? offset / distance : Vector3::up;
    w.AddForce(body_, ToBt(direction * (explosionForce * falloff)), mode);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    VANTOR_WORLD_OR(velocity_);
    return ToVector3(w.PointVelocity(body_, ToBt(worldPoint)));
}

Vector3 Rigidbody::GetRelativePointVelocity(Vector3 localPoint) const {
    // The local point is converted with the Transform, not with the body's pose.
    return GetPointVelocity(GetTransform().TransformPoint(localPoint));
}

bool Rigidbody::IsSleeping() const {
    VANTOR_WORLD_OR(false);
    return w.IsSleeping(body_);
}

void Rigidbody::Sleep() {
    VANTOR_WORLD_OR();
    w.Sleep(body_);
}

void Rigidbody::WakeUp() {
    VANTOR_WORLD_OR();
    w.WakeUp(body_);
}

// Sweeps the body's own shape along the direction. `hit` is written only when true is returned, so
// a miss leaves the caller's earlier contents intact.
bool Rigidbody::SweepTest(Vector3 direction, RaycastHit& hit, float maxDistance, TriggerQuery query) const {
    VANTOR_WORLD_OR(false);
    auto found = w.SweepBody(body_, ToBt(direction), maxDistance, query);
    if (!found) return false;
    auto* collider = static_cast<Collider*>(w.ShapeUser(found->shape));
    hit.point = ToVector3(found->point);
    hit.normal = ToVector3(found->normal);
    hit.distance = found->distance;
    hit.collider = collider;
    hit.rigidbody = collider ? collider->AttachedRigidbody() : nullptr;
    // A collider attached to a rigid body reports that body's Transform, otherwise its own; with
    // no collider behind the shape, the pointer stays null.
    hit.transform = hit.rigidbody ? &hit.rigidbody->GetTransform() : (collider ? &collider->GetTransform() : nullptr);
    return true;
}

#undef VANTOR_WORLD_OR

void Rigidbody::OnEnable() {
    // Looks the scene up directly because Scene() returns null until the body handle is valid.
    if (PhysicsScene* s = PhysicsScene::Of(GetSceneObject().GetWorld())) s->AddRigidbody(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsScene* s = Scene()) s->RemoveRigidbody(*this);
}

void Rigidbody::OnDestroy() {
    // Going through Scene() makes this a no-op when there is no valid body, for example if the
    // component was never enabled.
    if (PhysicsScene* s = Scene()) s->RemoveRigidbody(*this);
}

} // namespace Engine
