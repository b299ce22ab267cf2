#pragma once
// The race's input actions, read as buttons or axes through the input service, and the steering
// types of the touch layouts. Values are stored in scene settings as integers, in this order from 0.

enum class InputAction {
    Throttle, Brake, Steer, Handbrake, ShiftUp, ShiftDown, Nitro, Headlights,
    ResetVehicle, ChangeCamera, LookLeft, LookRight, LookBack, Pause,
};
inline constexpr int kInputActionCount = 14;

enum class MobileSteerType { Touch, Tilt, Wheel };
