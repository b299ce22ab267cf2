/*
 * Evaluates a tyre grip curve piecewise over absolute slip, then scales it by stiffness and
 * restores the sign.
 */
#include "engine/physics/WheelTypes.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float WheelFrictionCurve::Evaluate(float slip) const {
    const float s = std::fabs(slip);
    float value;
    if (extremumSlip > 0.0f && s < extremumSlip) {
        // Steepest at zero slip, flat at the extremum.
        const float t = s / extremumSlip;
        // With the defaults, slip 0.2 gives t = 0.5 and a value of 0.75.
        value = extremumValue * t * (2.0f - t);
    } else if (s < asymptoteSlip && asymptoteSlip > extremumSlip) {
        const float u = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        // The smoothstep weight is flat at both ends, so the pieces join without a kink; default
        // slip 0.6 gives 0.75.
        value = extremumValue + (asymptoteValue - extremumValue) * u * u * (3.0f - 2.0f * u);
    } else {
        value = s >= asymptoteSlip ? asymptoteValue : extremumValue;
    }
    value *= std::max(0.0f, stiffness);
    return slip < 0.0f ? -value : value;
}

float WheelFrictionCurve::Peak() const {
    return std::max({extremumValue, asymptoteValue, 0.0f}) * std::max(0.0f, stiffness);
}

} // namespace Engine
