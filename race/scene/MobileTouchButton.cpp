#include "race/scene/MobileTouchButton.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/tasks/Waits.h"

void MobileTouchButton::Update() {
    const float target = buttonHeld ? 1.0f : 0.0f;
    const float rate = buttonHeld ? sensitivity : gravity;
    inputValue = Engine::Mathf::MoveTowards(inputValue, target, rate * Engine::Time::deltaTime());
}

void MobileTouchButton::OnPointerDown(Engine::PointerEventData&) {
    buttonDown = true;
    buttonHeld = true;
    if (IsActiveAndEnabled()) StartCoroutine(ClearDownAtEndOfFrame());
}

void MobileTouchButton::OnPointerUp(Engine::PointerEventData&) {
    buttonUp = true;
    if (IsActiveAndEnabled()) StartCoroutine(ReleaseAtEndOfFrame());
    else buttonHeld = false;
}

void MobileTouchButton::OnPointerExit(Engine::PointerEventData&) { buttonHeld = false; }

Engine::Routine MobileTouchButton::ClearDownAtEndOfFrame() {
    co_await Engine::WaitForEndOfFrame();
    buttonDown = false;
}

Engine::Routine MobileTouchButton::ReleaseAtEndOfFrame() {
    co_await Engine::WaitForEndOfFrame();
    buttonUp = false;
    buttonHeld = false;
}
