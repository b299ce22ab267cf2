#pragma once
// The physics figures of one car, as its data asset carries them.
#include "engine/math/Color.h"

struct CarData {
    float Acceleration = 0.0f;
    float BreakForce = 0.0f;
    float MaxRotationSpeed = 0.0f;
    float MinRotationSpeed = 0.0f;
    float MaxSpeed = 0.0f;
    float MinSpeed = 0.0f;
    float PowerAccelerationConstant = 0.0f;
    Engine::Color Color;
};
