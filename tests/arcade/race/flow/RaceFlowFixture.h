#pragma once
// A small race as the race steps and the end of the race see it: the menu selection, a vehicle
// registry of bare cars (root, body with its record, state and inputs), a lap counter with one
// record per car, and a sequencer whose steps note each call.
#include <string>
#include <vector>

#include "arcade/menus/core/Data.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/Pause.h"
#include "arcade/race/flow/SceneStepsManager.h"
#include "arcade/race/hud/LapCounter.h"
#include "arcade/vehicles/car/CarState.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "arcade/vehicles/input/CarInputs.h"
#include "arcade/vehicles/input/VehicleSpawning.h"
#include "engine/core/Transform.h"
#include "tests/arcade/menus/core/Probe.h"
#include "tests/support/TestWorld.h"

namespace Arcade::Testing {

struct RaceFixture {
    Engine::Testing::TestWorld world;
    Engine::SceneObject& root = world.CreateObject("Race");
    InfoRememberMainMenuSelection& selection = root.AddComponent<InfoRememberMainMenuSelection>();
    DataRef& data = root.AddComponent<DataRef>();
    GameModeGlobal& global = root.AddComponent<GameModeGlobal>();
    PauseManager& pause = root.AddComponent<PauseManager>();
    VehiclesRef& spawner = root.AddComponent<VehiclesRef>();
    LapCounterAndPosition& counter = world.CreateObject("LapCounter").AddComponent<LapCounterAndPosition>();
    SceneStepsManager& steps = world.CreateObject("Steps").AddComponent<SceneStepsManager>();
    std::vector<Engine::SceneObject*> bodies;

    explicit RaceFixture(int players = 1, int mode = 0) {
        selection.playerMainMenuSelection = &selection.ownSelection;
        selection.ownSelection.HowManyPlayer = players;
        selection.ownSelection.currentGameMode = mode;
        for (int i = 0; i < 10; ++i) data.vehicleGlobalData.carParametersList.emplace_back();
        Probe::Register();
    }

    // n cars in the registry and the lap counter, in vehicle order.
    void Cars(int n) {
        for (int i = 0; i < n; ++i) {
            Engine::SceneObject& car = world.CreateObject("Player_" + std::to_string(i));
            Engine::SceneObject& body = world.CreateObject("Body");
            body.GetTransform().SetParent(&car.GetTransform(), false);
            auto& info = body.AddComponent<VehicleInfo>();
            info.playerNumber = i;
            body.AddComponent<CarState>().carPlayerType = CarState::CarPlayerType::AI;
            body.AddComponent<CarPlayerInputs>().isInputEnabled = false;
            spawner.listVehicles.emplace_back(&info);
            bodies.push_back(&body);
            LapCounterAndPosition::PosInfo rec;
            rec.ID = i;
            counter.posList.push_back(rec);
        }
        counter.howManyLapsInTheCurrentRace = 1;
        counter.b_InitDone = true;
    }

    // Each step of sequence 0 a probe that answers true and notes the call.
    Probe& Sequence(int count) {
        Probe& probe = world.CreateObject("StepProbe").AddComponent<Probe>();
        SceneStepsManager::C_SceneStepsList seq;
        for (int i = 0; i < count; ++i) {
            MethodsList e = Entry(&probe.GetSceneObject(), "BoolInt");
            e.intValue = i + 1;
            seq.SceneStepsMultiList.push_back({{e}});
            seq.b_Bypass.push_back(false);
            seq.B_AutoStart.push_back(false);
        }
        steps.SceneStepsList.push_back(seq);
        return probe;
    }

    // Car `id` crosses the line that ends its race, as the lap counter handles it.
    void Finish(int id) {
        counter.posList[static_cast<std::size_t>(id)].howLapDone = counter.howManyLapsInTheCurrentRace + 1;
        counter.NewLapDone(id);
    }
};

} // namespace Arcade::Testing
