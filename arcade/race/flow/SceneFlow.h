#pragma once
// A scene's initialisation list with the operations such lists use, and the race pause.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "arcade/menus/core/Boot.h"
#include "arcade/menus/core/Pause.h"

namespace Engine {
class AudioClip;
}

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
    // A copy of the template, set up once as vehicle 0 of player 0 without waiting.
    bool A_S105_InstantiateAnAirplane(Engine::SceneObject* planePrefab);
    // Removes the vehicles the editor left in a track scene (kept in mode five).
    bool RemoveVehiclesOnHierarchy();
    static int HowManyVehicleInTheScene();
    bool EnablePlayerInputs();
    static void RegisterOperations();

private:
    Engine::Routine WaitForStepRun();
    Engine::Routine OpenMenu();
    Engine::Routine RemoveVehicles();
};

class DisplayPauseMenu : public Engine::Component {
public:
    int escapeButtonID = 0;
    int pauseButtonID = 2;
    std::vector<int> pagesThatAllowsPause;
    bool b_EnablePauseModule = true;
    std::shared_ptr<const Engine::AudioClip> rememberMusicAudioClip;
    float clipPosition = 0.0f;

    // Listens to every player's escape and pause buttons.
    void Start() override;
    void OnDestroy() override;
    void OnPauseAction();
    void OnPauseAction2();
    void OnUnPauseAction();
    void CusrorVisibility(bool state);
    void MusicMenuPause(int musicID);
    void MusicMenuUnPause();
    // The engine sound falls to silence (stopping this component's routines first) or rises to 0 dB.
    void DisableAudioMixerCarEngine();
    void EnableAudioMixerCarEngine();
    bool IsPauseAllowed() const;
    void EnableMenuPage();
    void DisableMenuPage();
    void OnPauseTimeScale();
    void OnUnPauseTimeScale();
    void OnCreate() override { RegisterOperations(); }
    static void RegisterOperations();

private:
    Engine::Routine EngineSoundTowards(float target);
    std::vector<std::uint64_t> subscriptions_;
};

// The pause page's own resume button.
class PagePauseAssistant : public Engine::Component {
public:
    void DisablePausePage();
};

} // namespace Arcade
