#pragma once
// Boot: the persistent root, the load steps (language, progression, leaderboards, ...) and the run
// of the first scene's initialisation list.
#include "arcade/menus/core/Data.h"

namespace Arcade {

class AllScenes : public Engine::Component {
public:
    static Engine::Ref<AllScenes> instance;
    void OnCreate() override;
    void Start() override;
};

// A scene's initialisation list and its done flag; the scene-flow component builds on it.
class SceneInitList : public Engine::Component {
public:
    static Engine::Ref<SceneInitList> current;
    MethodList methodsList;
    CallMethods_Pc callMethods;
    bool b_Auto = true;
    bool b_IsInitDone = true;
    // Page changes may play their transitions; set by the scene's own list.
    bool bAllowTransition = false;

    void OnCreate() override;
    void Start() override;
    // Runs the list one by one on `host` (the caller's component).
    void StartInitRun(Engine::Component& host);
    Engine::Routine CallAllTheMethodsOneByOne();
};

class IntroInfo : public Engine::Component {
public:
    static Engine::Ref<IntroInfo> instance;
    bool helpBox = true;
    bool introAlreadyLoaded = false;
    MethodList methodsListLoad;
    CallMethods_Pc callMethods;
    bool isDataLoaded = false;
    bool b_DisplayLoadingScreen = true;
    GlobalDatas globalDatas;
    bool bootDone = false;

    void OnCreate() override;
    void Start() override;

private:
    Engine::Routine Boot();
};

class IntroInfoAssistant : public Engine::Component {
public:
    int loadInProgress = 0;
    bool bDisplayDebugLog = false;

    bool B_01_LoadLanguage();
    bool B_02_LoadPlayerProgression();
    // The vehicles side's saved sound volumes and input bindings.
    bool B_03_LoadSoundParams();
    bool B_04_LoadInputs();
    bool B_05_LoadVehicles();
    bool B_06_LoadChampionship();
    bool B_07_LoadTracks();
    bool B_08_LoadLeaderboards();
    bool B_09_LoadCustomData() { return true; }
    bool B_10_Patcher();
    static void RegisterOperations();

private:
    void Say(const char* message) const;
    Engine::Routine LoadLanguage();
    Engine::Routine LoadProgression();
    Engine::Routine LoadVehicles();
    Engine::Routine LoadSoundParams();
    Engine::Routine LoadInputs();
    Engine::Routine MarkOnly(const char* message);
    Engine::Routine LoadLeaderboards();
    template <typename F>
    bool Step(F&& work);
};

} // namespace Arcade
