#pragma once
// The kit car's nitrous add-on: while it is asked for and has an amount left, the engine's torque
// multiplier becomes the add-on's. On its own the add-on drains over `duration` and refills over
// the regeneration time; a game system that keeps the amount itself turns `manageAmount` off and the
// add-on then only applies the multiplier.
#include "engine/core/Component.h"

namespace Platform::VehicleKit {

class CarEngine;

class Nitrous : public Engine::Component {
public:
    Nitrous() = default;
    Nitrous(const Nitrous&) = default;

    // --- settings ---
    float torqueMultiplier = 1.5f;
    float duration = 3.0f;          // seconds a full amount burns
    float regenerationTime = 5.0f;  // seconds to refill a full amount at rate 1
    float regenerationRate = 1.0f;  // speed factor on the refill
    bool manageAmount = true;

    // --- state ---
    float amount = 1.0f;            // 0..1
    bool active = false;            // burning this step

    // Seconds one full refill takes at the current rate; 0 when the add-on cannot regenerate
    // (no time set or no rate).
    float RegenerationSeconds() const;
    // One physics step: applies or clears the multiplier on `engine` (may be null) and, when it manages
    // its amount, drains or refills it.
    void Step(bool requested, CarEngine* engine, float dt);
};

} // namespace Platform::VehicleKit
