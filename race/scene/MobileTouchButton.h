#pragma once
// An on-screen button of the touch layouts: pointer press and release set its flags at once, and its
// value rises toward 1 while held (`sensitivity` per second) and falls back (`gravity` per second).
#include "engine/core/Component.h"
#include "engine/tasks/Routine.h"
#include "engine/ui/PointerEvent.h"

class MobileTouchButton : public Engine::Component,
                          public Engine::IPointerDownListener,
                          public Engine::IPointerUpListener,
                          public Engine::IPointerExitListener {
public:
    MobileTouchButton() = default;
    MobileTouchButton(const MobileTouchButton&) = default;

    float sensitivity = 3.0f;
    float gravity = 8.0f;
    float inputValue = 0.0f; // 0..1
    bool buttonDown = false, buttonUp = false, buttonHeld = false;

    void OnPointerDown(Engine::PointerEvent& eventData) override;
    void OnPointerUp(Engine::PointerEvent& eventData) override;
    void OnPointerExit(Engine::PointerEvent& eventData) override;

protected:
    void Update() override;

private:
    // The one-frame flags clear at the end of the frame they were raised in.
    Engine::Routine ClearDownAtEndOfFrame();
    Engine::Routine ReleaseAtEndOfFrame();
};
