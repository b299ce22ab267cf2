/*
 * Computes crankshaft torque from the stored engine speed, the curve, the turbo boost and the
 * multiplier. The controller writes engineRPM and calls StepTurbo before it asks for OutputTorque.
 */
#include "platform/vehiclekit/CarEngine.h"

#include "engine/math/Math.h"

namespace Platform::VehicleKit {

CarEngine::CarEngine() {
    // A generic petrol shape: soft at idle, peak in the upper middle, falling toward the limit.
    torqueCurve = Engine::AnimationCurve({{800.0f, 0.8f}, {2100.0f, 0.9f}, {4200.0f, 1.0f},
                                          {5600.0f, 0.95f}, {7000.0f, 0.85f}});
}

void CarEngine::StartEngine() {
    engineRunning = true;
    // An engine still spinning above idle keeps its speed on a restart.
    if (engineRPM < minRPM) engineRPM = minRPM;
}

// engineRPM is left alone; the controller winds it down over the following steps.
void CarEngine::KillEngine() {
    engineRunning = false;
    turboPSI = 0.0f;
}

float CarEngine::TorqueFactorAt(float rpm) const {
    // The floor at 0 keeps a curve that dips below zero from braking the car.
    return torqueCurve.Length() == 0 ? 1.0f : Engine::Math::Max(0.0f, torqueCurve.Evaluate(rpm));
}

float CarEngine::OutputTorque(float throttle) const {
    if (!engineRunning || engineRPM >= maxRPM) return 0.0f;
    throttle = Engine::Math::Clamp01(throttle);
    float factor = TorqueFactorAt(engineRPM);
    // Full default boost gives 1 + 0.05 * 10 = 1.5 times the torque.
    if (turboCharged) factor *= 1.0f + turboCoefficient * turboPSI;
    return maxTorque * factor * throttle * torqueMultiplier;
}

void CarEngine::StepTurbo(float throttle, float dt) {
    if (!turboCharged || !engineRunning) {
        turboPSI = 0.0f;
        return;
    }
    float target = maxTurboPSI * Engine::Math::Clamp01(throttle);
    // With the defaults a 0.02 s step moves 0.4 psi, so full boost takes half a second, and falls
    // off as fast.
    float step = maxTurboPSI * turboSpoolRate * dt;
    turboPSI = Engine::Math::MoveTowards(turboPSI, target, step);
}

} // namespace Platform::VehicleKit
