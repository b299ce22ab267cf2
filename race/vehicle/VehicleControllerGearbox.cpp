// VehicleController: the gearbox (automatic, shifts) and the backfire.
#include <algorithm>
#include <cmath>

#include "engine/core/MethodRegistry.h"
#include "engine/core/Time.h"
#include "engine/log/Debug.h"
#include "engine/math/Math.h"
#include "race/vehicle/VehicleController.h"
#include "race/vehicle/VehicleSound.h"

namespace Client {

// lastShiftTime holds the end of a waiting period, not the moment of the last shift. A shift is
// requested once the clock has passed it, and it then moves 1 s ahead for an upshift or 0.5 s for
// a downshift. An upshift therefore also blocks the downshift test in the same call.
void VehicleController::AutomaticTransmission() {
    const float now = Engine::Time::time();
    if (engineRPM >= shiftUpRPM && currentGear >= 1 && throttleInput_ >= 0.5f && handbrakeInput_ < 1.0f &&
        !autoReverse) {
        // Index 2 is first gear. With a first-gear speed of 40, the upshift waits until the car
        // reaches 30.
        const float firstGearSpeed = gearSpeeds.size() > 2 ? gearSpeeds[2] : 0.0f;
        // Launching in first gear: hold it until the car is really moving.
        if (currentGear == 2 && CurrentSpeed() < 0.75f * firstGearSpeed) return;
        if (now > lastShiftTime) {
            lastShiftTime = now + 1.0f;
            ShiftUp();
        }
    }
    if (engineRPM <= shiftDownRPM && currentGear >= 3 && now > lastShiftTime) {
        lastShiftTime = now + 0.5f;
        ShiftDown();
    }
}

void VehicleController::ShiftUp() {
    if (shiftingGear || !gearboxUsable_) return;
    // The cast comes before the subtraction, so an empty ratio list gives -1 and the shift is
    // refused instead of the size wrapping round.
    if (currentGear >= static_cast<int>(gearRatios.size()) - 1) return;
    if (engineRPM > 0.95f * maxEngineRPM && currentGear >= 1) CalculateBackfire();
    ShiftToGear(currentGear + 1);
}

void VehicleController::ShiftDown() {
    if (shiftingGear || !gearboxUsable_ || currentGear <= 0) return;
    if (currentGear >= 3 && engineRPM < 0.75f * maxEngineRPM && CurrentSpeed() > 10.0f) CalculateBackfire();
    ShiftToGear(currentGear - 1);
}

void VehicleController::ShiftToGear(int gear) {
    if (gear < 0 || static_cast<std::size_t>(gear) >= gearRatios.size()) {
        Engine::Debug::LogError("VehicleController has no gear " + std::to_string(gear), this);
        return;
    }
    // Leaving gear 1 does not lock the gearbox, so more requests can join the queue. From other
    // gears, ShiftUp and ShiftDown refuse until a pending shift completes.
    if (currentGear != 1) shiftingGear = true;
    pendingShifts_.push_back({Engine::Time::timeAsDouble() + static_cast<double>(std::max(0.0f, shiftSpeed)), gear});
}

void VehicleController::RunPendingShifts() {
    if (pendingShifts_.empty()) return;
    const double now = Engine::Time::timeAsDouble();
    // In request order: of two overlapping shifts the later one finishes last and sets the gear.
    for (std::size_t i = 0; i < pendingShifts_.size();) {
        if (pendingShifts_[i].due > now) {
            ++i;
            continue;
        }
        currentGear = pendingShifts_[i].gear;
        // Reads currentGear, so it must follow the assignment.
        shiftDownRPM = CalculateShiftDownRPM();
        canBackfire = true;
        shiftingGear = false;
        pendingShifts_.erase(pendingShifts_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

float VehicleController::CalculateShiftDownRPM() const {
    const int n = static_cast<int>(gearRatios.size()) - 1;
    float t = 0.0f;
    // With 7 ratios n is 6, so gear 4 gives t = 2/4 and a threshold halfway between the two
    // limits. Gears below 2 clamp to the minimum, and the test on n avoids dividing by zero.
    if (n > 2) t = Engine::Math::Clamp(static_cast<float>(currentGear - 2) / static_cast<float>(n - 2), 0.0f, 1.0f);
    return minShiftDownRPM + t * (maxShiftDownRPM - minShiftDownRPM);
}

void VehicleController::CalculateBackfire() {
    const float now = Engine::Time::time();
    if (backfireProbability == 0.0f || now < lastBackfireTime) return;
    // The interval starts before the random draw, so a failed draw uses it up too.
    lastBackfireTime = now + backfireInterval;
    if (random_.Value() > backfireProbability) return;
    ++backfireCount;
    for (const Engine::Ref<Engine::SceneObject>& effect : backfireParticleSystems)
        if (effect) effect->SendMessage("Play", Engine::MethodValue(), Engine::SendMessageOptions::DontRequireReceiver);
    if (VehicleSound* sound = vehicleSound.Get()) sound->BackfireSound();
}

// canBackfire is a latch: one attempt spends it, whether or not CalculateBackfire goes through. It
// is set again below half the maximum engine speed or when a shift completes. With a maximum of
// 8000, a standing car triggers at 7600 and re-arms below 4000.
void VehicleController::BackfireChecks(float speedMs) {
    if (engineRPM < 0.5f * maxEngineRPM) canBackfire = true;
    if (!canBackfire) return;
    if (engineRPM >= 0.95f * maxEngineRPM && speedMs < 0.5f) {
        canBackfire = false;
        CalculateBackfire();
    }
    if (canBackfire && currentGear >= 2 && CurrentSpeed() > 30.0f && throttleInput_ == 0.0f &&
        engineRPM > 0.75f * maxEngineRPM) {
        canBackfire = false;
        CalculateBackfire();
    }
}

} // namespace Client
