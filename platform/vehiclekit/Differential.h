#pragma once
// The kit car's differential: the final drive between gearbox and driven wheels, which share the
// torque equally.
#include "engine/core/Component.h"

namespace Platform::VehicleKit {

class Differential : public Engine::Component {
public:
    Differential() = default;
    Differential(const Differential&) = default;

    float finalDriveRatio = 3.7f;
};

} // namespace Platform::VehicleKit
