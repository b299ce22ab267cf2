#pragma once
// The car selection page's own components: its layout for one or two players, the page and button
// per game mode, the race start, the way back, and two small helpers of the menu flow.
#include <vector>

#include "arcade/menus/core/CallMethods_Pc.h"

namespace Engine {
class RectTransform;
}

namespace Arcade {

class CarSelectionPageAssistant : public Engine::Component {
public:
    struct ObjState {
        Engine::Ref<Engine::SceneObject> Obj;
        std::vector<bool> listStateDependingPlayerNumber{true, true, true};
    };
    std::vector<int> pageIDToDisplayDependingGameMode;
    std::vector<Engine::Ref<Engine::SceneObject>> objPlayerParamsList;
    Engine::Ref<Engine::RectTransform> grpPlayerVehicle;
    float pivotV = 0.6f;
    // 0, 1, 2 the button to select per game mode; 3 the arcade and time-trial way back; 4 the championship's.
    std::vector<Engine::Ref<Engine::SceneObject>> btnList;
    std::vector<ObjState> listObjState;

    void OnCreate() override;
    void OpenPageDependingGameMode();
    bool Init();
    void ChooseButtonDependingGameMode();
    void StartChampionshipMode(int PageNumber);
    void StartArcadeOrTimeTrialMode();
    void BackChooseMenuDependingGameMode();
    void GenerateVehicleList() {}
    bool IsTheTrackAllowMultipleCategory();
    static void RegisterOperations();
};

class CarPageAssistantOut : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::SceneObject>> btnList;

    void OnCreate() override;
    void StateGrpCamP1(int value);
    void StateGrpCamP2(int value);
    void EnterCarSelection();
    void ChooseButtonDependingGameMode();
};

class GoToCategoryOrGoToCarSelection : public Engine::Component {
public:
    void OnCreate() override;
    void ChooseMenuToDisplayDependingTheNimberOfCategory();
};

class YouDontHaveCarBlinkingText : public Engine::Component {
public:
    void OnCreate() override;
    void BlinkTextYouDontHaveCarForThisRace(Engine::SceneObject* obj);

private:
    Engine::Routine Blink(Engine::Ref<Engine::SceneObject> obj);
};

} // namespace Arcade
