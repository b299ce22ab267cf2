#pragma once
// The kit car's driving helpers: a steering helper that turns the car's velocity toward its heading,
// a traction helper that damps sliding yaw, traction control (cuts drive on spinning wheels) and an
// anti-lock system (eases brakes on locking wheels). Strengths are 0..1.
#include "engine/core/Component.h"

namespace Platform::VehicleKit {

class Stability : public Engine::Component {
public:
    Stability() = default;
    Stability(const Stability&) = default;

    bool steeringHelper = true;
    float steerHelperStrength = 0.1f;
    bool tractionHelper = true;
    float tractionHelperStrength = 0.1f;
    bool tractionControl = true;      // TCS
    float tcsThreshold = 0.35f;       // forward slip above which drive is cut
    float tcsStrength = 0.7f;
    bool abs = true;                  // ABS
    float absThreshold = 0.35f;       // backward slip above which brakes are eased
    float absStrength = 0.7f;

    // Drive torque after traction control, for a driven wheel with `forwardSlip`.
    float LimitDrive(float torque, float forwardSlip) const;
    // Brake torque after the anti-lock system, for a wheel with `forwardSlip`.
    float LimitBrake(float torque, float forwardSlip) const;
};

} // namespace Platform::VehicleKit
