#pragma once
// A scene's initialisation list with the operations such lists use, and the race pause.
#include <string>
#include <vector>

#include "arcade/menus/core/Boot.h"

namespace Arcade {

class SceneInitManager : public SceneInitList {
public:
    static Engine::Ref<SceneInitManager> instance;
    bool b_Test = false;
    bool bAllowTransition = false;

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

class PauseManager : public Engine::Component {
public:
    struct C_Pause {
        std::string m_Name;
        MethodList m_Pause;
        MethodList m_Unpause;
    };
    static Engine::Ref<PauseManager> instance;
    bool Bool_IsGamePaused = false;
    bool isPauseModeEnable = false;
    std::vector<C_Pause> listOfPause;

    void OnCreate() override;
    void PauseGame(int selectedPause);
    void UnpauseGame(int SelectedUnpause);
    bool bPauseGame_Bool_IsGamePaused();
    bool UnpauseGame_Bool_IsGamePaused();
    // While no pause manager is live, nothing is paused.
    static bool IsGamePaused() { return instance && instance->Bool_IsGamePaused; }
    static void RegisterOperations();

private:
    void Run(int entry, bool pausing);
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
};

} // namespace Arcade
