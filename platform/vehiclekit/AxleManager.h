#pragma once
// The axles of a kit car, front first: which wheels each carries, whether it is driven, steers or
// takes the handbrake, its steering lock, brake share and anti-roll bar.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Platform::VehicleKit {

class KitWheel;

struct Axle {
    std::string name;
    Engine::Ref<KitWheel> leftWheel;  // either may be empty
    Engine::Ref<KitWheel> rightWheel;
    bool isPowered = false;
    bool isSteering = false;
    bool hasHandbrake = false;
    float maxSteerAngle = 35.0f;  // degrees, the steering lock
    float brakeBias = 1.0f;       // share of the car's brake torque on each wheel of this axle
    float antiRollForce = 500.0f; // newtons per unit of compression difference
};

class AxleManager : public Engine::Component {
public:
    AxleManager() = default;
    AxleManager(const AxleManager&) = default;

    std::vector<Axle> axles;

    // The first axle, in order, that steers; null when none does.
    Axle* FirstSteeringAxle();
    int PoweredWheelCount() const;
};

} // namespace Platform::VehicleKit
