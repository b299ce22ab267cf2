#pragma once
// The back input of every player: leaves the current page by its back sequence unless a condition
// of the scene blocks it.
#include <cstdint>
#include <functional>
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
    bool DisableBackBtnOnCustomizePage();
    // Whether the customisation page lets the back key through; set by the customisation manager
    // (which sits above the pages), empty while there is none.
    static std::function<bool()> customizationBackAllowed;
};

} // namespace Arcade
