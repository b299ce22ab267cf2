#pragma once
// A car wheel: a ray from the wheel's mount down its suspension finds the ground; a spring-damper
// holds the car up, and a tyre model turns the wheel's spin against the road into forward and
// sideways forces. All of it is pushed into the attached Rigidbody at the contact point during the
// physics step. The wheel is not a shape: it collides with nothing and raises no events.
//
// The mount is the transform's position plus `Center` (object space); the wheel hangs down the
// object's -up axis by up to `SuspensionDistance`, rolls along its forward axis turned by the steer
// angle about up. Units: metres, newtons, N·m, degrees, rpm.
#include "engine/physics/Collider.h"
#include "engine/physics/WheelTypes.h"

namespace Engine {

class WheelCollider final : public Collider {
public:
    WheelCollider() = default;
    WheelCollider(const WheelCollider& other);

    bool IsShape() const override { return false; }

    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 center) { center_ = center; }
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Mass() const { return mass_; } // kg, sets the wheel's spin inertia (a disc)
    void SetMass(float mass);
    float WheelDampingRate() const { return dampingRate_; } // N·m per rad/s slowing the spin
    void SetWheelDampingRate(float rate);
    float SuspensionDistance() const { return suspensionDistance_; }
    void SetSuspensionDistance(float distance);
    JointSpring SuspensionSpring() const { return spring_; }
    void SetSuspensionSpring(JointSpring spring);
    float ForceAppPointDistance() const { return forceAppPointDistance_; }
    void SetForceAppPointDistance(float distance) { forceAppPointDistance_ = distance; }
    WheelFrictionCurve ForwardFriction() const { return forwardFriction_; }
    void SetForwardFriction(WheelFrictionCurve curve) { forwardFriction_ = curve; }
    WheelFrictionCurve SidewaysFriction() const { return sidewaysFriction_; }
    void SetSidewaysFriction(WheelFrictionCurve curve) { sidewaysFriction_ = curve; }

    float MotorTorque() const { return motorTorque_; }
    void SetMotorTorque(float torque) { motorTorque_ = torque; }
    float BrakeTorque() const { return brakeTorque_; }
    void SetBrakeTorque(float torque); // never negative
    float SteerAngle() const { return steerAngle_; }
    void SetSteerAngle(float degrees) { steerAngle_ = degrees; }

    float Rpm() const; // spin, revolutions per minute, positive rolling forward
    bool IsGrounded() const { return grounded_; }
    // The body's weight this wheel carries at rest (kg), from where the wheels sit around the
    // centre of mass; refreshed every step.
    float SprungMass() const { return sprungMass_; }
    // False (and `hit` untouched) while in the air.
    bool GetGroundHit(WheelHit& hit) const;
    // Where the wheel is drawn: on the ground or hanging at full travel, steered and spun.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;

    // --- engine side, called by the physics step before the simulation ---
    void PhysicsStep(float dt, float sprungMass);
    // The mount in the attached body's space, for the sprung-mass split.
    Vector3 MountInBody() const;

protected:
    bool Describe(PhysicsShapeDesc& desc, Vector3 lossyScale) const override;

private:
    Vector3 Mount() const;

    Vector3 center_;
    float radius_ = 0.5f;
    float mass_ = 20.0f;
    float dampingRate_ = 0.25f;
    float suspensionDistance_ = 0.3f;
    float forceAppPointDistance_ = 0.0f;
    JointSpring spring_;
    WheelFrictionCurve forwardFriction_{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    WheelFrictionCurve sidewaysFriction_{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    float motorTorque_ = 0.0f;
    float brakeTorque_ = 0.0f;
    float steerAngle_ = 0.0f;

    // Run-time state.
    float omega_ = 0.0f;      // rad/s
    float spinAngle_ = 0.0f;  // degrees
    float compression_ = 0.0f; // metres, 0 fully extended
    float sprungMass_ = 0.0f;
    bool grounded_ = false;
    WheelHit hit_;
    ObjectId groundCollider_ = 0;
};

} // namespace Engine
