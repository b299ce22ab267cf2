#include "app/lib/ArcadeRaceScene.h"

#include "app/lib/ArcadeRaceParts.h"
#include "arcade/RaceFlowWiring.h"

#include <cmath>

#include "arcade/SceneDescription.h"
#include "engine/core/Time.h"
#include "arcade/menus/core/Data.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/race/ai/CarAI.h"
#include "arcade/race/ai/CarRaceVehicle.h"
#include "arcade/race/ai/PathObstacle.h"
#include "arcade/race/ai/PredictNextPosition.h"
#include "arcade/race/flow/RaceEnd.h"
#include "arcade/race/hud/LapCounter.h"
#include "arcade/race/track/Path.h"
#include "arcade/race/track/StartLine.h"
#include "arcade/race/track/VehiclePathFollow.h"
#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/CarState.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "arcade/vehicles/input/CarInputs.h"
#include "arcade/vehicles/input/VehicleSpawning.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace Vantor {
namespace {

constexpr int kLapLineLayer = 12;

// Every catalogue car races as the test car: the scene's spawner reads a copy of the catalogue
// that names the test car's template for each.
class RaceCatalogue : public Engine::Component {
public:
    Arcade::VehicleGlobalData data;
    void OnCreate() override {
        Arcade::VehiclesRef* spawner = Arcade::VehiclesRef::instance.Get();
        if (!spawner) return;
        if (spawner->vehicleGlobalData) data = *spawner->vehicleGlobalData;
        else if (Arcade::DataRef::instance) data = Arcade::DataRef::instance->vehicleGlobalData;
        if (data.carParametersList.empty()) data.carParametersList.emplace_back();
        for (auto& car : data.carParametersList) car.Prefab = "ArcadeTestCar";
        spawner->vehicleGlobalData = &data;
    }
};
constexpr int kLapSound = 3;
using Engine::Vector3;

Arcade::MethodsList Entry(Engine::SceneObject& obj, const char* type, const char* op) {
    Arcade::MethodsList m;
    m.obj = Engine::Ref<Engine::SceneObject>(&obj);
    m.scriptRef = type;
    m.methodInfoName = op;
    return m;
}

// What a race car carries beside the car itself: the track's view of it, its path follower, its
// computer driver with rays at the body's corners, the predicted pose, the lap badge with its lap
// sound; their set-up steps join the vehicle's race list.
void FitRaceParts(Engine::World& world, Engine::SceneObject& root, Engine::SceneObject& body, int slot) {
    FitDriverParts(world, body, slot);
    FitPredictedPose(world, body, &root.GetTransform());
    FitBorderPush(world, body);
    Engine::SceneObject& badgeObj = world.CreateSceneObject("LapBadge");
    badgeObj.GetTransform().SetParent(&body.GetTransform(), false);
    auto& badge = badgeObj.AddComponent<Arcade::LapCounterBadge>();
    badge.layerMaskLapCounter = 1 << kLapLineLayer;
    FitImpactProbes(world, body, badge);
    auto& lapSound = badgeObj.AddComponent<Arcade::PlayAudioAfterLap>();
    badge.DoSomethingAfterALap.push_back([sound = Engine::Ref<Arcade::PlayAudioAfterLap>(&lapSound)] {
        if (sound) sound->PlayAudio(kLapSound);
    });
    if (auto* init = root.GetComponent<Arcade::VehiclePrefabInit>(); init && !init->initVehiclePrefabList.empty()) {
        Arcade::MethodList& race = init->initVehiclePrefabList[0].methodsList;
        race.push_back(Entry(badgeObj, "LapCounterBadge", "bInitLapCounterBadge"));
        race.push_back(Entry(body, "VehiclePathFollow", "bInitVehiclePathFollow"));
    }
}


} // namespace

bool BuildArcadeRaceScene(const std::string& contentRoot, const std::string& track, Engine::Scene& scene, std::string& error) {
    for (const std::string& file : {std::string("ArcadeTestCar"), std::string("ArcadeRaceGround"), track}) {
        const Arcade::SceneBuildResult built = Arcade::BuildSceneFromFile(contentRoot + "/arcade/" + file + ".json", scene);
        if (!built.ok) {
            error = file + ": " + built.error;
            return false;
        }
    }
    // The lap lines are sensors on a layer of their own: the cars' wheels take the ground layer for road.
    for (Arcade::LapCounterStartLine* line : Engine::Object::FindAllInScene<Arcade::LapCounterStartLine>(true)) {
        line->GetSceneObject().SetLayer(kLapLineLayer);
        if (auto* box = line->GetComponent<Engine::BoxCollider>()) box->SetIsTrigger(true);
    }
    Engine::World& world = scene.GetWorld();
    world.CreateSceneObject("DiffManager", &scene).AddComponent<Arcade::DiffManager>();
    world.CreateSceneObject("RaceCatalogue", &scene).AddComponent<RaceCatalogue>();
    return true;
}

void WireArcadeRace(Engine::World& world) {
    Arcade::WireRaceFlow();
    Arcade::RaceLinks& links = Arcade::RaceLinks::Current();
    links.collisionPredicted = [](const Engine::SceneObject& car) {
        const auto* predict = car.GetComponent<Arcade::PredictNextPosition>();
        return predict && predict->collisionDetected;
    };
    LinkComputerDrivers(links);
    links.trackCheckpointCount = [] {
        const Arcade::PathRef* ref = Arcade::PathRef::instance.Get();
        return ref && ref->Track ? static_cast<int>(ref->Track->checkpoints.size()) : -1;
    };
    links.returnGridPosition = [&world](int slot, Engine::Transform& root) {
        Arcade::StartLine* line = Arcade::StartLine::instance.Get();
        Engine::Transform* body = root.GetChild(0);
        if (body && !body->GetSceneObject().GetComponent<Arcade::CarAI>()) FitRaceParts(world, root.GetSceneObject(), body->GetSceneObject(), slot);
        return !line || line->ReturnGridPosition(slot, root.GetSceneObject());
    };
}

void ArcadeRaceHands::BeforeFrame(Engine::World& world) {
    Arcade::PathRef* ref = Arcade::PathRef::instance.Get();
    if (!dangerMap_ && ref && ref->Track && ref->Track->IsInitDone) {
        dangerMap_ = true;
        auto& danger = world.CreateSceneObject("PathObstacle").AddComponent<Arcade::PathObstacle>();
        danger.path = ref->Track;
    }
    Arcade::VehiclesRef* spawner = Arcade::VehiclesRef::instance.Get();
    Arcade::LapCounterAndPosition* counter = Arcade::LapCounterAndPosition::instance.Get();
    if (!subscribed_ && counter) {
        subscribed_ = true;
        counter->SubscribeFinish([this](int id) { finishOrder.push_back(id); });
    }
    if (!spawner || !spawner->b_InitDone) return;
    if (!overtaking_) {
        overtaking_ = true;
        std::vector<Engine::Ref<Arcade::CarAI>> drivers;
        for (const auto& info : spawner->listVehicles) drivers.emplace_back(info ? info->GetComponent<Arcade::CarAI>() : nullptr);
        world.CreateSceneObject("OvertakeManager").AddComponent<Arcade::OvertakeManager>().SetCars(drivers);
    }
    const int players = Arcade::InfoRememberMainMenuSelection::Selection().HowManyPlayer;
    for (int p = 0; p < players && p < static_cast<int>(spawner->listVehicles.size()); ++p) {
        Arcade::VehicleInfo* info = spawner->listVehicles[static_cast<std::size_t>(p)].Get();
        auto* car = info ? info->GetComponent<Arcade::CarController>() : nullptr;
        auto* inputs = info ? info->GetComponent<Arcade::CarPlayerInputs>() : nullptr;
        if (!car || !car->carState || car->carState->carPlayerType != Arcade::CarState::CarPlayerType::Human) continue;
        // Released: the script holds the wheel in place of the player's keys.
        if (inputs && inputs->isInputEnabled) {
            inputs->isInputEnabled = false;
            released_ = true;
        }
        const bool finished = counter && p < static_cast<int>(counter->posList.size()) && counter->posList[static_cast<std::size_t>(p)].IsRaceComplete;
        if (!released_ || finished) car->CarMoveParameters(0.0f, 0.0f);
        else if (static_cast<std::size_t>(p) < hands_.size()) hands_[static_cast<std::size_t>(p)].Drive(*car, Engine::Time::deltaTime());
    }
}

} // namespace Vantor
