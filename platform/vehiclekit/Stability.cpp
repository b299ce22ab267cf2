/*
 * Scales torque down once slip passes a threshold, keeping no state between calls.
 */
#include "platform/vehiclekit/Stability.h"

#include "engine/math/Math.h"

namespace Platform::VehicleKit {

float Stability::LimitDrive(float torque, float forwardSlip) const {
    if (!tractionControl || Engine::Math::Abs(forwardSlip) <= tcsThreshold) return torque;
    return torque * (1.0f - Engine::Math::Clamp01(tcsStrength));
}

float Stability::LimitBrake(float torque, float forwardSlip) const {
    // Only backward slip counts: at -0.5, the defaults turn 100 into 30.
    if (!abs || forwardSlip >= -absThreshold) return torque;
    return torque * (1.0f - Engine::Math::Clamp01(absStrength));
}

} // namespace Platform::VehicleKit
