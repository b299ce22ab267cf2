/*
 * Holds the settings in one private State object that the static accessors read and write
 * directly. Nothing is announced on a change, so a reader sees a new value only when it asks
 * again.
 */
#include "platform/vehiclekit/KitSettings.h"

#include <string>

#include "engine/log/Debug.h"

namespace Platform::VehicleKit {

namespace {
struct State {
    bool mobileController = false;
    MobileControlMode mode = MobileControlMode::TouchButtons;
    bool behaviorOverride = false;
    int behaviorIndex = 0;
    bool nitroPressed = false;
};
// The function-local static is built on the first call, so settings also work from another file's
// static initialisers.
State& S() {
    static State state;
    return state;
}
} // namespace

bool KitSettings::MobileController() { return S().mobileController; }
void KitSettings::SetMobileController(bool on) { S().mobileController = on; }
MobileControlMode KitSettings::ControlMode() { return S().mode; }

void KitSettings::SetControlMode(int mode) {
    // The range is checked before the cast: 4 is logged and the earlier mode stays.
    if (mode < 0 || mode > 3) {
        Engine::Debug::LogError("[VehicleKit] Unknown mobile control mode " + std::to_string(mode) +
                                "; expected 0 to 3");
        return;
    }
    S().mode = static_cast<MobileControlMode>(mode);
}

bool KitSettings::BehaviorOverride() { return S().behaviorOverride; }
int KitSettings::BehaviorIndex() { return S().behaviorIndex; }

// The index is stored even when `on` is false.
void KitSettings::SetBehaviorOverride(bool on, int behaviorIndex) {
    S().behaviorOverride = on;
    S().behaviorIndex = behaviorIndex;
}

bool KitSettings::MobileNitroPressed() { return S().nitroPressed; }
void KitSettings::SetMobileNitroPressed(bool pressed) { S().nitroPressed = pressed; }
void KitSettings::Reset() { S() = State{}; }

} // namespace Platform::VehicleKit
