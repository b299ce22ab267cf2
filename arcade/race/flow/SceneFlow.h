#pragma once
// A scene's initialisation list with the operations such lists use, and the race pause.
#include <string>
#include <vector>

#include "arcade/menus/core/Boot.h"
#include "arcade/menus/core/Pause.h"

namespace Arcade {

class SceneInitManager : public SceneInitList {
public:
    static Engine::Ref<SceneInitManager> instance;
    bool b_Test = false;

    void OnCreate() override;
    bool Test_01();
    bool Test_02();
};

class SceneInitAssistant : public Engine::Component {
public:
    int loadInProgress = 0;
    bool b_InitDone = false;
    bool b_InitInProgress = false;

    void OnCreate() override { RegisterOperations(); }
    bool A_S101_IntroAlreadyLoaded();
    bool A_S102_InitGameMode();
    bool A_S103_InitAllTexts();
    bool A_S104_DisplayMenuDependingGameMode();
    bool AllowTransition();
    bool UpdateCoin();
    bool LumexShadowDistanceHundred() { return true; }
    bool LumexShadowDistanceThousand() { return true; }
    bool LumexShadowDistanceCustom(int) { return true; }
    bool ModeModeFeedback();
    bool EnablePlayerInputs();
    static void RegisterOperations();

private:
    Engine::Routine WaitForStepRun();
    Engine::Routine OpenMenu();
};

class DisplayPauseMenu : public Engine::Component {
public:
    std::vector<int> pagesThatAllowsPause;
    bool b_EnablePauseModule = true;

    void OnPauseAction();
    bool IsPauseAllowed() const;
    void EnableMenuPage();
    void DisableMenuPage();
    void OnPauseTimeScale();
    void OnUnPauseTimeScale();
    void OnCreate() override { RegisterOperations(); }
    static void RegisterOperations();
};

} // namespace Arcade
