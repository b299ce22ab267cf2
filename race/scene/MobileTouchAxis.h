#pragma once
// One control of a touch layout: the value of one action, from a pair of on-screen buttons, from the
// device tilt, or written from outside (the steering wheel).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "race/scene/InputAction.h"

class MobileTouchButton;

class MobileTouchAxis : public Engine::Component {
public:
    MobileTouchAxis() = default;
    MobileTouchAxis(const MobileTouchAxis&) = default;

    InputAction action = InputAction::Throttle;
    Engine::Ref<MobileTouchButton> positiveButton, negativeButton;
    bool useAccelerometer = false;
    float accelerometerSensitivity = 1.0f;
    bool externalInput = false;
    float inputValue = 0.0f; // -1..1
    float negativeValue = 0.0f, positiveValue = 0.0f;
    bool buttonDown = false, buttonUp = false, buttonHeld = false;

protected:
    void Update() override;
    void OnDisable() override;
};
