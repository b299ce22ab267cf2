#pragma once
// The plain records of a wheel collider: tyre curve, suspension spring and ground contact.
#include "engine/math/Vector3.h"

namespace Engine {

class Collider;

// Tyre grip against slip: rises from 0 to (extremumSlip, extremumValue), falls to
// (asymptoteSlip, asymptoteValue) and stays there; every value is multiplied by `stiffness`.
// Forward slip is (wheel surface speed - ground speed) / ground speed: positive while the wheel
// spins faster than the road, -1 for a locked wheel sliding. Sideways slip is sideways speed over
// rolling speed (the tangent of the slip angle), positive toward the wheel's right.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    // Grip coefficient at `slip` (sign follows the slip).
    float Evaluate(float slip) const;
    float Peak() const;
};

struct JointSpring {
    float spring = 35000.0f;      // N/m
    float damper = 4500.0f;       // N·s/m
    float targetPosition = 0.5f;  // rest point along the travel: 0 fully extended, 1 fully compressed
};

struct WheelHit {
    Vector3 point;
    Vector3 normal;
    Vector3 forwardDir;
    Vector3 sidewaysDir;
    float force = 0.0f;        // suspension force, newtons
    float forwardSlip = 0.0f;
    float sidewaysSlip = 0.0f;
    Collider* collider = nullptr; // short-lived view of the ground
};

} // namespace Engine
