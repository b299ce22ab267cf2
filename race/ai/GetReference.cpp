/*
 * Measures the body's speed each physics step and looks up a gear for it.
 */
#include "race/ai/GetReference.h"

#include "engine/physics/Rigidbody.h"

namespace Dorvex {

void GetReference::Start() {
    if (!rb) rb = GetComponent<Engine::Rigidbody>();
}

// The table must ascend, as the scan stops at the first higher threshold. With {1, 0.1} and {2,
// 0.2}, 5 m/s gives 1, 15 gives 2 and 25 gives 3.
int GetReference::GearFor(float speed) const {
    int gear = currentGear;
    if (gearShifts.empty()) return gear;
    if (speed > 0.0f && speed < gearShifts.front().ShiftAt * 100.0f) return gearShifts.front().GearShiftNumber;
    for (const GearShifts& g : gearShifts) {
        if (speed < g.ShiftAt * 100.0f) break;
        gear = g.GearShiftNumber + 1;
    }
    return gear;
}

void GetReference::PhysicsStep() {
    Engine::Rigidbody* body = rb.Get();
    if (!body) return;
    CurrentSpeedMps = GetTransform().InverseTransformDirection(body->Velocity()).Magnitude();
    currentGear = GearFor(CurrentSpeedMps);
}

} // namespace Dorvex
