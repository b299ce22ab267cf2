#pragma once
// The older car controller of the first scenes: only the values the upgrades set are kept here.
#include "engine/core/Component.h"

class VehicleController2017 : public Engine::Component {
public:
    VehicleController2017() = default;
    VehicleController2017(const VehicleController2017&) = default;

    float enginePower = 0.0f;
    float maxSpeed = 0.0f;
    float brakePower = 0.0f;
};
