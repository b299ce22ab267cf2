/*
 * Works out one control's value each frame from the tilt or from a pair of buttons. With
 * externalInput set, it leaves inputValue to whoever writes it. Disabling the component zeroes the
 * value and flags, so a hidden layout leaves no input behind.
 */
#include "race/scene/MobileTouchAxis.h"

#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "race/scene/MobileTouchButton.h"

void MobileTouchAxis::Update() {
    if (externalInput) return;
    float v;
    if (useAccelerometer) {
        v = Engine::Input::Acceleration().x * accelerometerSensitivity;
    } else {
        if (MobileTouchButton* negative = negativeButton.Get()) negativeValue = -negative->inputValue;
        if (MobileTouchButton* positive = positiveButton.Get()) {
            positiveValue = positive->inputValue;
            buttonDown = positive->buttonDown;
            buttonUp = positive->buttonUp;
            buttonHeld = positive->buttonHeld;
        }
        // A negative button at 1 and a positive one at 0.4 give -0.6; the flags follow the
        // positive button alone.
        v = negativeValue + positiveValue;
    }
    inputValue = Engine::Math::Clamp(v, -1.0f, 1.0f);
}

void MobileTouchAxis::OnDisable() {
    inputValue = 0.0f;
    buttonDown = buttonUp = buttonHeld = false;
}
