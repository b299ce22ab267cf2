#include "platform/vehiclekit/Stability.h"

#include "engine/math/Mathf.h"

namespace Platform::VehicleKit {

float Stability::LimitDrive(float torque, float forwardSlip) const {
    if (!tractionControl || Engine::Mathf::Abs(forwardSlip) <= tcsThreshold) return torque;
    return torque * (1.0f - Engine::Mathf::Clamp01(tcsStrength));
}

float Stability::LimitBrake(float torque, float forwardSlip) const {
    if (!abs || forwardSlip >= -absThreshold) return torque;
    return torque * (1.0f - Engine::Mathf::Clamp01(absStrength));
}

} // namespace Platform::VehicleKit
