#pragma once
// A simulated body: its object's transform follows the simulation, and the colliders on the object
// and below it (up to another Rigidbody) make up its shape. Settings made before the body joins the
// physics world are kept and applied when it joins.
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsCommon.h"

namespace Engine {

class PhysicsScene;
struct RaycastHit;

// Bit values as stored in scene data.
enum class RigidbodyConstraints {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}

enum class RigidbodyInterpolation { None = 0, Interpolate = 1, Extrapolate = 2 };

class Rigidbody final : public Component {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);

    float Mass() const { return mass_; }
    void SetMass(float mass); // positive; anything else is logged and ignored
    // In the object's space; until set, the volume-weighted centre of the solid colliders.
    Vector3 CenterOfMass() const;
    void SetCenterOfMass(Vector3 local);
    void ResetCenterOfMass();
    Vector3 WorldCenterOfMass() const;

    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    Vector3 AngularVelocity() const; // rad/s, world
    void SetAngularVelocity(Vector3 velocity);
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    float MaxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float radiansPerSecond);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    RigidbodyConstraints Constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);
    // Kept for the game's settings; the headless simulation has nothing to interpolate.
    RigidbodyInterpolation Interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation interpolation) { interpolation_ = interpolation; }

    // The body's pose (the transform's world pose after each step).
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    // Kinematic: reaches the pose at the end of the next step, pushing what is in the way.
    // Dynamic: placed there at once.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    // Forces and torques gather until the next step (see ForceMode); ignored while kinematic.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    // A push away from `position` through the centre of mass, falling off linearly to nothing at
    // `radius` (0: full force at any distance); `upwardsModifier` lowers the apparent centre.
    void AddExplosionForce(float explosionForce, Vector3 position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    Vector3 GetPointVelocity(Vector3 worldPoint) const;
    Vector3 GetRelativePointVelocity(Vector3 localPoint) const;

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    // Sweeps the body's solid colliders along `direction`; the nearest hit of another body's.
    bool SweepTest(Vector3 direction, RaycastHit& hit, float maxDistance = 1e30f,
                   TriggerQuery queryTriggerInteraction = TriggerQuery::UseGlobal) const;

    // --- engine side ---
    PhysicsBodyId BodyId() const { return body_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsScene;
    PhysicsScene* Scene() const;

    float mass_ = 1.0f;
    Vector3 centerOfMass_;
    bool centerOfMassSet_ = false;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    Vector3 velocity_;        // kept while outside the world, applied on joining
    Vector3 angularVelocity_;

    PhysicsBodyId body_;
    Vector3 syncedPosition_;
    Quaternion syncedRotation_;
};

} // namespace Engine
