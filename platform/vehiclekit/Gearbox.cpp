/*
 * Keeps the selected gear, the direction and a shift timer that interrupts the drive. Each gear or
 * direction change restarts the timer, CurrentRatio reports 0 until it runs out, and Step counts
 * it down.
 */
#include "platform/vehiclekit/Gearbox.h"

namespace Platform::VehicleKit {

float Gearbox::CurrentRatio() const {
    if (neutralEngaged || IsShifting()) return 0.0f;
    if (direction == GearDirection::Reverse) return -reverseRatio;
    if (currentGear < 0 || currentGear >= GearCount()) return 0.0f;
    return gearRatios[static_cast<std::size_t>(currentGear)];
}

float Gearbox::RatioOf(int gear) const {
    if (gear < 0 || gear >= GearCount()) return 0.0f;
    return gearRatios[static_cast<std::size_t>(gear)];
}

void Gearbox::ShiftUp() {
    // In top gear nothing happens, and the timer is not started.
    if (currentGear + 1 >= GearCount()) return;
    ++currentGear;
    shiftTimer = shiftTime;
}

void Gearbox::ShiftDown() {
    if (currentGear <= 0) return;
    --currentGear;
    shiftTimer = shiftTime;
}

void Gearbox::SetDirection(GearDirection newDirection) {
    // Repeating the current direction must not restart the timer, or the drive would stay cut.
    if (direction == newDirection) return;
    direction = newDirection;
    currentGear = 0;
    shiftTimer = shiftTime;
}

void Gearbox::Step(float roadRPM, float dt) {
    // No new shift is chosen in a step that still counts down.
    if (shiftTimer > 0.0f) {
        shiftTimer -= dt;
        return;
    }
    if (!automatic || neutralEngaged || direction == GearDirection::Reverse) return;
    // Going up at 5600 rpm from 3.2 to 2.1 leaves 3675, above the shift-down point. Going back at
    // 2700 gives about 4114, below the shift-up point.
    if (roadRPM > shiftUpRPM) ShiftUp();
    // Only when the next gear down would not go straight past the shift-up point.
    else if (roadRPM < shiftDownRPM && currentGear > 0 && RatioOf(currentGear) > 0.0f &&
             roadRPM * RatioOf(currentGear - 1) / RatioOf(currentGear) < shiftUpRPM)
        ShiftDown();
}

} // namespace Platform::VehicleKit
