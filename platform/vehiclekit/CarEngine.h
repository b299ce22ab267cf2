#pragma once
// The engine of a kit car: torque over engine speed, a rev limit, an optional turbo and the torque
// multiplier that the nitrous add-on raises while it burns. Plain settings the game tunes; the car
// controller runs it once per physics step.
#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"

namespace Platform::VehicleKit {

class CarEngine : public Engine::Component {
public:
    CarEngine();
    CarEngine(const CarEngine&) = default;

    // --- settings ---
    float maxTorque = 400.0f;   // N·m at a torque factor of 1
    float minRPM = 800.0f;      // idle
    float maxRPM = 7000.0f;     // rev limit: no torque at or above it
    // Torque factor (0..1 or so) over engine speed in rpm; empty means a flat factor of 1.
    Engine::AnimationCurve torqueCurve;
    bool turboCharged = false;
    float maxTurboPSI = 10.0f;       // boost pressure at full throttle and full spool
    float turboCoefficient = 0.05f;  // extra torque factor per psi of boost
    float turboSpoolRate = 2.0f;     // fraction of full boost gained per second
    // 1 normally; the nitrous add-on (or the race's nitro system) writes its multiplier while it burns.
    float torqueMultiplier = 1.0f;

    // --- state ---
    bool engineRunning = false;
    float engineRPM = 0.0f;
    float turboPSI = 0.0f;

    void StartEngine();
    void KillEngine();
    // Torque factor of the curve at `rpm` (1 without a curve).
    float TorqueFactorAt(float rpm) const;
    // Crankshaft torque for `throttle` (0..1) at the current engine speed, turbo and multiplier included;
    // 0 while stopped or at the rev limit.
    float OutputTorque(float throttle) const;
    // Advances the turbo's boost toward what the throttle asks for.
    void StepTurbo(float throttle, float dt);
};

} // namespace Platform::VehicleKit
