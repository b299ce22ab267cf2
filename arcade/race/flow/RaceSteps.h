#pragma once
// The operations the race sequences of a track scene are made of: vehicles on the grid, the race
// modules, the engines started, the countdown, the players released, the pre-race camera, the
// standings, and the mode's result page after a delay; with the operations of special scenes.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tasks/Routine.h"

namespace Arcade {

class AssistantModesArcadeRC : public Engine::Component {
public:
    bool b_InitDone = false;
    bool b_InitInProgress = false;

    void OnCreate() override { RegisterOperations(); }

    bool bStep0_TT_InstantiateVehicle();
    bool bStep1_TT_InitialiseGameModules();
    bool bStep2_TT_AllowVehiclesToMoveAllAI();
    bool bStep3_TT_Countdown(int CountdownID);
    bool bStep4_TT_EnablePlayerToMove();
    bool BStep5CameraPreRace();
    bool BStep6EnableLapAndPositionSystem();
    bool BStep7RaceComplete();
    bool BStep7RaceCompleteArcade(float duration);
    bool BStep7RaceCompleteTimeTrial(float duration);
    bool BStep7RaceCompleteChampionship(float duration);

    bool bInitTrackFolder();
    bool BFlagAllowed();
    bool BModeFiveDisableStartLine();
    bool BPlayerTwoAI();
    bool BInitTuto(int ID);
    bool ShowCursor();
    bool BInitModeSpectator(const std::string& sData);
    bool BDisableInGameCanvas();
    bool BAllVehicleWithAI();
    bool bInitTVSystem(int targetID);
    bool DisableUIPlayerPosition();
    bool EneableObject(Engine::SceneObject* obj);
    bool DisableObject(Engine::SceneObject* obj);
    bool PreviewTrack(int step);
    bool InitOptimizationGrid();

    // The vehicles step 0 creates: the menu's list, or the mode's count of the default vehicle
    // (appended to the menu's list). Ids without a catalogue entry are left out with a log line.
    static std::vector<int> VehiclesToCreate();
    // Opens page n of the scene's page container; false (logged once) when it has none.
    static bool DisplayResultPage(int page);

    static void RegisterOperations();

private:
    bool TwoFlag(Engine::Routine (AssistantModesArcadeRC::*routine)());
    bool Single(bool result) {
        b_InitInProgress = false;
        return result;
    }
    Engine::Routine InstantiateRoutine();
    Engine::Routine ModulesRoutine();
    Engine::Routine AllowMoveRoutine();
    Engine::Routine EnablePlayersRoutine();
    Engine::Routine RaceCompleteRoutine(float duration, int page);
    Engine::Routine TrackFolderRoutine();
    Engine::Routine SpectatorRoutine(std::string sData);
    Engine::Routine AllAIRoutine();
    Engine::Routine OptimizationGridRoutine();
    Engine::Routine SpawnRoutine(std::vector<int> list);
};

} // namespace Arcade
