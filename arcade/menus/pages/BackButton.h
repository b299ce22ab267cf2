#pragma once
// The back input of every player: leaves the current page by its back sequence unless a condition
// of the scene blocks it.
#include <cstdint>
#include <vector>

#include "arcade/menus/core/CallMethods_Pc.h"

namespace Arcade {

class BackButtonManager : public Engine::Component {
public:
    static Engine::Ref<BackButtonManager> instance;
    MethodList methodsList; // true blocks the back
    CallMethods_Pc callMethods;
    int backButtonID = 0;

    void OnCreate() override;
    // Player 0's back button goes back; the others' only on the input-remapping screen.
    void Start() override;
    void OnDestroy() override;
    void CheckBackButtonPlayerOne();
    void CheckBackButtonOtherPlayers();
    bool returnIfSpecialConditionAvailable() const;
    bool CheckIfMonetizationDisplayedOnScreen();

private:
    std::vector<std::uint64_t> subscriptions_;
};

class BackButtonManagerAssistant : public Engine::Component {
public:
    bool returnIfRemapIsInProgress();
    bool DisableBackButtonOnPageZero();
    bool ConditionsWhenGameIsPaused();
};

} // namespace Arcade
