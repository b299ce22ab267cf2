#pragma once
// The kit's global settings: whether its mobile controller is used and in which control mode, the
// behaviour override some race modes set, and the state of the mobile nitro control. One set per
// process, as the kit has; tests call Reset().
namespace Platform::VehicleKit {

enum class MobileControlMode { TouchButtons = 0, Tilt = 1, SteeringWheel = 2, Joystick = 3 };

class KitSettings {
public:
    static bool MobileController();
    static void SetMobileController(bool on);
    static MobileControlMode ControlMode();
    // Values outside the four modes are logged and ignored.
    static void SetControlMode(int mode);
    static bool BehaviorOverride();
    static int BehaviorIndex();
    static void SetBehaviorOverride(bool on, int behaviorIndex = 0);
    // The mobile controls' nitro button, held by whoever presses it.
    static bool MobileNitroPressed();
    static void SetMobileNitroPressed(bool pressed);
    static void Reset();
};

} // namespace Platform::VehicleKit
