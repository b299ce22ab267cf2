#pragma once
// The arcade car's test ground as the arcade benchmarks load it: the test car's template and the
// ground, two players, and a grid of pairs 8 m apart behind the start.
#include <string>
#include <vector>

#include "app/lib/ContentLocation.h"
#include "arcade/SceneDescription.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "arcade/vehicles/input/CarInputs.h"
#include "arcade/vehicles/input/VehicleSpawning.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

// False when the content folder is not found.
inline bool LoadArcadeTestGround(Engine::MainLoop& loop) {
    Arcade::RaceLinks::Reset();
    const Vantor::ContentLocation location = Vantor::FindContent(Vantor::CurrentContentSearch());
    if (!location) return false;
    const std::string root = location.root + "/arcade/";
    Arcade::BuildSceneFromFile(root + "ArcadeTestCar.json", loop.GetWorld());
    Arcade::BuildSceneFromFile(root + "ArcadeTestGround.json", loop.GetWorld());
    Arcade::InfoRememberMainMenuSelection::Selection().HowManyPlayer = 2;
    Arcade::RaceLinks::Current().trackCheckpointCount = [] { return 3; };
    Arcade::RaceLinks::Current().returnGridPosition = [](int slot, Engine::Transform& vehicle) {
        auto* info = vehicle.GetSceneObject().GetComponent<Arcade::VehiclePrefabInit>()->vehicleInfo.Get();
        auto* car = info->GetComponent<Arcade::CarController>();
        car->InitVehiclePosition({(slot % 2 == 0 ? -3.0f : 3.0f), 0.25f, -8.0f * static_cast<float>(slot / 2)});
        car->InitVehicleGyroPosition(Engine::Quaternion::identity);
        car->InitVehicleOffsetPosition({});
        return true;
    };
    return true;
}

// Fourteen cars on the grid: the first two driven by the players, the rest by the computer.
inline std::vector<Arcade::CarController*> SpawnFourteenCars(Engine::MainLoop& loop) {
    const double step = Engine::Time::fixedDeltaTime();
    auto* spawner = Arcade::VehiclesRef::instance.Get();
    const std::vector<int> ids(14, 0);
    while (!spawner->bInstantiateVehicle(ids)) loop.Step(step);
    std::vector<Arcade::CarController*> cars;
    for (const auto& info : spawner->listVehicles) cars.push_back(info->GetComponent<Arcade::CarController>());
    for (std::size_t i = 0; i < cars.size(); ++i) {
        cars[i]->carState->carPlayerType = i < 2 ? Arcade::CarState::CarPlayerType::Human : Arcade::CarState::CarPlayerType::AI;
        cars[i]->GetComponent<Arcade::CarPlayerInputs>()->isInputEnabled = i < 2;
        cars[i]->RibodyResetConstraint();
    }
    return cars;
}
