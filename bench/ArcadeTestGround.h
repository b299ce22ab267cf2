#pragma once
// The arcade car's test ground as the arcade benchmarks load it: the test car's template and the
// ground, two players, and a grid of pairs 8 m apart behind the start.
#include <string>

#include "app/lib/ContentLocation.h"
#include "arcade/SceneDescription.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "arcade/vehicles/input/VehicleSpawning.h"
#include "engine/core/MainLoop.h"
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
