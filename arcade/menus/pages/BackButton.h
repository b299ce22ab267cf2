#pragma once
// The back input of every player: leaves the current page by its back sequence unless a condition
// of the scene blocks it.
#include "arcade/menus/core/CallMethods_Pc.h"

namespace Arcade {

class BackButtonManager : public Engine::Component {
public:
    static Engine::Ref<BackButtonManager> instance;
    MethodList methodsList; // true blocks the back
    CallMethods_Pc callMethods;
    int backButtonID = 0;
    // The input-remapping screen lets the other players go back too.
    bool remapperEnabled = false;

    void OnCreate() override;
    void OnDestroy() override;
    void CheckBackButtonPlayerOne();
    void CheckBackButtonOtherPlayers();
    bool returnIfSpecialConditionAvailable() const;
    bool CheckIfMonetizationDisplayedOnScreen();
};

class BackButtonManagerAssistant : public Engine::Component {
public:
    bool DisableBackButtonOnPageZero();
    bool ConditionsWhenGameIsPaused();
};

} // namespace Arcade
