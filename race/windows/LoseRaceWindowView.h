#pragma once
// The page shown when the player lost: leads to the stars page (after its delay or a tap).
#include "race/windows/AutoContinueWindowView.h"

class LoseRaceWindowView : public AutoContinueWindowView {
public:
    LoseRaceWindowView() = default;
    LoseRaceWindowView(const LoseRaceWindowView& other) : AutoContinueWindowView(other) {}

    Engine::Ref<Engine::Button> _button;

    void OnButtonClick();

private:
    Engine::Ref<Engine::Button>& TapButton() override { return _button; }
    void ContinuePage() override { OnButtonClick(); }
};
