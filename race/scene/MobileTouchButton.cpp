/*
 * Turns pointer events into button flags and a value that ramps over time. The handlers set the
 * flags at once, and the routines clear them at the end of the frame so that other components can
 * read them first. Update moves the value toward 1 or 0 according to buttonHeld.
 */
#include "race/scene/MobileTouchButton.h"

#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/tasks/Waits.h"

void MobileTouchButton::Update() {
    const float target = buttonHeld ? 1.0f : 0.0f;
    const float rate = buttonHeld ? sensitivity : gravity;
    // At the default rates a full rise takes 1/3 s and a full fall 1/8 s.
    inputValue = Engine::Math::MoveTowards(inputValue, target, rate * Engine::Time::deltaTime());
}

void MobileTouchButton::OnPointerDown(Engine::PointerEvent&) {
    buttonDown = true;
    buttonHeld = true;
    if (IsActiveAndEnabled()) StartRoutine(ClearDownAtEndOfFrame());
}

void MobileTouchButton::OnPointerUp(Engine::PointerEvent&) {
    buttonUp = true;
    if (IsActiveAndEnabled()) StartRoutine(ReleaseAtEndOfFrame());
    else buttonHeld = false;
}

// Sliding off the button ends the hold at once and does not raise buttonUp.
void MobileTouchButton::OnPointerExit(Engine::PointerEvent&) { buttonHeld = false; }

Engine::Routine MobileTouchButton::ClearDownAtEndOfFrame() {
    co_await Engine::Wait::EndOfFrame();
    buttonDown = false;
}

Engine::Routine MobileTouchButton::ReleaseAtEndOfFrame() {
    co_await Engine::Wait::EndOfFrame();
    buttonUp = false;
    buttonHeld = false;
}
