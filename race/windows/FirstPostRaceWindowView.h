#pragma once
// The page shown when the player finished: leads on by race type (after its delay or a tap), then
// tells the race that its end was shown (RaceFinished).
#include "race/windows/AutoContinueWindowView.h"

class FirstPostRaceWindowView : public AutoContinueWindowView {
public:
    FirstPostRaceWindowView() = default;
    FirstPostRaceWindowView(const FirstPostRaceWindowView& other) : AutoContinueWindowView(other) {}

    Engine::Ref<Engine::Button> _continueButton;

    void OnContinueButtonClick();

private:
    Engine::Ref<Engine::Button>& TapButton() override { return _continueButton; }
    void ContinuePage() override { OnContinueButtonClick(); }
};
