#pragma once
// The rigid-body world over Bullet: bodies and their shapes behind handles, the layer collision
// matrix, a fixed step that collects trigger and contact events, and the scene queries.
//
// Nothing here steps by itself: whoever owns the world calls Step() (the main loop's fixed-step
// hook, or a test). Same calls in the same order give the same results to the last bit.
// Not thread-safe; main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace Engine {

class PhysicsWorld {
public:
    static constexpr int LayerCount = 32;
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;

    explicit PhysicsWorld(btVector3 gravity = btVector3(0.0f, -9.81f, 0.0f));
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- world settings ---------------------------------------------------------------------
    void SetGravity(btVector3 gravity);
    btVector3 Gravity() const;
    // Layers are 0..31; out-of-range layers are logged and ignored.
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    // Bit i set: `layer` collides with layer i.
    std::uint32_t LayerCollisionMask(int layer) const;
    // Default for queries asked with TriggerQuery::UseGlobal (true: triggers are hit).
    void SetQueriesHitTriggers(bool hit);
    bool QueriesHitTriggers() const;
    // Contact points farther apart than this do not count as touching for events (metres).
    void SetContactOffset(float offset);
    float ContactOffset() const;

    // --- bodies -----------------------------------------------------------------------------
    // `pose` is the owner's frame; `user` is an opaque back-pointer, never dereferenced.
    PhysicsBodyId CreateBody(PhysicsBodyKind kind, const btTransform& pose, void* user = nullptr);
    // Removes the body with its shapes; their pairs end with exit events in the next step.
    void DestroyBody(PhysicsBodyId body);
    bool IsValid(PhysicsBodyId body) const;
    void* BodyUser(PhysicsBodyId body) const;
    PhysicsBodyKind Kind(PhysicsBodyId body) const;
    // Dynamic <-> kinematic; a static body keeps its kind (logged).
    void SetKinematic(PhysicsBodyId body, bool kinematic);

    btTransform Pose(PhysicsBodyId body) const;
    // Teleports (no sweep); velocities are kept.
    void SetPose(PhysicsBodyId body, const btTransform& pose);
    // Kinematic bodies reach `pose` at the end of the next step, pushing dynamic ones on the way.
    void MoveKinematic(PhysicsBodyId body, const btTransform& pose);

    float Mass(PhysicsBodyId body) const;
    void SetMass(PhysicsBodyId body, float mass);
    // In the body's frame. Until set, the volume-weighted centre of the solid shapes.
    btVector3 CenterOfMass(PhysicsBodyId body) const;
    void SetCenterOfMass(PhysicsBodyId body, btVector3 local);
    void ResetCenterOfMass(PhysicsBodyId body);
    btVector3 WorldCenterOfMass(PhysicsBodyId body) const;
    btVector3 InertiaTensor(PhysicsBodyId body) const; // diagonal, in the body's frame

    btVector3 LinearVelocity(PhysicsBodyId body) const;
    void SetLinearVelocity(PhysicsBodyId body, btVector3 velocity);
    btVector3 AngularVelocity(PhysicsBodyId body) const; // rad/s, world
    void SetAngularVelocity(PhysicsBodyId body, btVector3 velocity);
    btVector3 PointVelocity(PhysicsBodyId body, btVector3 worldPoint) const;

    void SetDrag(PhysicsBodyId body, float drag);
    float Drag(PhysicsBodyId body) const;
    void SetAngularDrag(PhysicsBodyId body, float drag);
    float AngularDrag(PhysicsBodyId body) const;
    void SetMaxAngularVelocity(PhysicsBodyId body, float radiansPerSecond);
    float MaxAngularVelocity(PhysicsBodyId body) const;
    void SetUseGravity(PhysicsBodyId body, bool use);
    bool UseGravity(PhysicsBodyId body) const;
    // PhysicsConstraintBits; world axes.
    void SetConstraints(PhysicsBodyId body, int constraints);
    int Constraints(PhysicsBodyId body) const;

    // Forces gather until the next step and act on it only; impulses and velocity changes too.
    void AddForce(PhysicsBodyId body, btVector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(PhysicsBodyId body, btVector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(PhysicsBodyId body, btVector3 force, btVector3 worldPoint,
                            ForceMode mode = ForceMode::Force);

    bool IsSleeping(PhysicsBodyId body) const;
    void Sleep(PhysicsBodyId body);
    void WakeUp(PhysicsBodyId body);

    // --- joints -----------------------------------------------------------------------------
    // A hinge holding a dynamic or kinematic body to the world: it turns about `worldAxis` through
    // `worldAnchor`, angle 0 being its pose now. Invalid id (logged) for a static or bad body or a
    // zero axis. Destroying the body removes its joints.
    PhysicsJointId AddHinge(PhysicsBodyId body, btVector3 worldAnchor, btVector3 worldAxis);
    // Radians about the axis (right-handed); unlimited until set; a minimum above the maximum frees it.
    void SetHingeLimits(PhysicsJointId joint, bool limited, float minAngle, float maxAngle);
    float HingeAngle(PhysicsJointId joint) const;
    void RemoveJoint(PhysicsJointId joint);
    bool IsValid(PhysicsJointId joint) const;

    // --- shapes -----------------------------------------------------------------------------
    // Invalid id (logged) for a bad body, a second shape on a static body or bad geometry.
    PhysicsShapeId AddShape(PhysicsBodyId body, const PhysicsShapeDesc& desc, const PhysicsShapeProps& props);
    void RemoveShape(PhysicsShapeId shape);
    bool IsValid(PhysicsShapeId shape) const;
    PhysicsBodyId ShapeBody(PhysicsShapeId shape) const;
    void* ShapeUser(PhysicsShapeId shape) const;
    const PhysicsShapeProps* Props(PhysicsShapeId shape) const;
    void SetShapeGeometry(PhysicsShapeId shape, const PhysicsShapeDesc& desc);
    void SetShapeLayer(PhysicsShapeId shape, int layer);
    void SetShapeTrigger(PhysicsShapeId shape, bool isTrigger);
    // A disabled shape takes part in nothing; its touching pairs end with exits in the next step.
    void SetShapeEnabled(PhysicsShapeId shape, bool enabled);
    void SetShapeMaterial(PhysicsShapeId shape, const PhysicsMaterialValues& material);
    // World-space bounds of the shape (empty box at the origin for an invalid id).
    void ShapeBounds(PhysicsShapeId shape, btVector3& min, btVector3& max) const;

    // --- simulation -------------------------------------------------------------------------
    // One fixed step of `dt` seconds (a non-positive dt does nothing). Replaces Events().
    void Step(float dt);
    // What the last Step() found, in a stable order: exits of removed or disabled shapes first,
    // then pairs by id.
    const std::vector<PhysicsPairEvent>& Events() const;
    std::uint64_t StepCount() const;

    // --- queries ----------------------------------------------------------------------------
    // Every hit along the ray, one per shape, nearest first. Shapes the ray starts inside of are
    // not reported. `ignore` leaves one body out (a car's own wheels cast past its body).
    std::vector<PhysicsHit> RaycastAll(btVector3 origin, btVector3 direction, float maxDistance,
                                       std::uint32_t layerMask, TriggerQuery triggers,
                                       PhysicsBodyId ignore = {}) const;
    std::optional<PhysicsHit> Raycast(btVector3 origin, btVector3 direction, float maxDistance,
                                      std::uint32_t layerMask, TriggerQuery triggers,
                                      PhysicsBodyId ignore = {}) const;
    std::vector<PhysicsHit> SphereCastAll(btVector3 origin, float radius, btVector3 direction, float maxDistance,
                                          std::uint32_t layerMask, TriggerQuery triggers,
                                          PhysicsBodyId ignore = {}) const;
    // The first of SphereCastAll's hits, without the list.
    std::optional<PhysicsHit> SphereCast(btVector3 origin, float radius, btVector3 direction, float maxDistance,
                                         std::uint32_t layerMask, TriggerQuery triggers,
                                         PhysicsBodyId ignore = {}) const;
    std::vector<PhysicsShapeId> OverlapSphere(btVector3 center, float radius, std::uint32_t layerMask,
                                              TriggerQuery triggers) const;
    std::vector<PhysicsShapeId> OverlapBox(btVector3 center, btVector3 halfExtents, const btQuaternion& rotation,
                                           std::uint32_t layerMask, TriggerQuery triggers) const;
    // Sweeps the body's solid shapes along `direction`; the nearest hit on another body.
    std::optional<PhysicsHit> SweepBody(PhysicsBodyId body, btVector3 direction, float maxDistance,
                                        TriggerQuery triggers) const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace Engine
