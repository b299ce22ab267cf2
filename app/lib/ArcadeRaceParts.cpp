#include "app/lib/ArcadeRaceParts.h"

#include "arcade/race/ai/CarAI.h"
#include "arcade/race/ai/CarRaceVehicle.h"
#include "arcade/race/ai/PredictNextPosition.h"
#include "arcade/race/hud/LapCounter.h"
#include "arcade/race/track/VehiclePathFollow.h"
#include "arcade/vehicles/car/CarController.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Vantor {

using Engine::Vector3;

void FitDriverParts(Engine::World& world, Engine::SceneObject& body, int slot) {
    auto& vehicle = body.AddComponent<Arcade::CarRaceVehicle>();
    vehicle.startGridPosition = slot;
    auto& follow = body.AddComponent<Arcade::VehiclePathFollow>();
    follow.vehicle = Engine::Ref<Arcade::RaceVehicle>(&vehicle);
    auto& ai = body.AddComponent<Arcade::CarAI>();
    const auto ray = [&](const char* name, Vector3 at, Vector3 euler) {
        Engine::SceneObject& o = world.CreateSceneObject(name);
        o.GetTransform().SetParent(&body.GetTransform(), false);
        o.GetTransform().SetLocalPosition(at);
        o.GetTransform().SetLocalEulerAngles(euler);
        return Engine::Ref<Engine::Transform>(&o.GetTransform());
    };
    ai.detectors.frontDetector = {ray("RayFrontL", {-0.7f, 0.5f, 2.3f}, {0, 0, 0}), ray("RayFrontR", {0.7f, 0.5f, 2.3f}, {0, 0, 0})};
    ai.detectors.backDetector = {ray("RayBack", {0, 0.5f, -2.3f}, {0, 180, 0})};
    ai.detectors.leftDetector = {ray("RayLeft", {-1.1f, 0.5f, 0}, {0, -90, 0})};
    ai.detectors.rightDetector = {ray("RayRight", {1.1f, 0.5f, 0}, {0, 90, 0})};
    ai.ApplyFront = ai.detectors.frontDetector[0];
    ai.ApplyBack = ai.detectors.backDetector[0];
    ai.ApplyLeft = ai.detectors.leftDetector[0];
    ai.ApplyRight = ai.detectors.rightDetector[0];
    ai.obstacleLayerMaskList = {9, 11};
    ai.sideDetectionLayerMaskList = {9};
    ai.LayerVehicleMaskList = {9};
    ai.PreventCollisionCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.3f);
}

void FitPredictedPose(Engine::World& world, Engine::SceneObject& body, Engine::Transform* parent) {
    Engine::SceneObject& pose = world.CreateSceneObject("PredictedPose");
    if (parent) pose.GetTransform().SetParent(parent, false);
    Engine::SceneObject& poseBox = world.CreateSceneObject("PredictedBox");
    poseBox.GetTransform().SetParent(&pose.GetTransform(), false);
    poseBox.GetTransform().SetLocalScale({2.0f, 1.0f, 4.0f});
    poseBox.SetLayer(2);
    poseBox.AddComponent<Engine::BoxCollider>().SetIsTrigger(true);
    auto& predict = body.AddComponent<Arcade::PredictNextPosition>();
    predict.controller = Engine::Ref<Arcade::CarController>(body.GetComponent<Arcade::CarController>());
    predict.predictionList = {Engine::Ref<Engine::Transform>(&pose.GetTransform())};
    predict.layerList = {11};
    predict.layerMaskRef = 11;
}

void FitImpactProbes(Engine::World& world, Engine::SceneObject& body, Arcade::LapCounterBadge& badge) {
    for (float z : {2.0f, -2.0f}) {
        Engine::SceneObject& probe = world.CreateSceneObject(z > 0 ? "ProbeFront" : "ProbeRear");
        probe.GetTransform().SetParent(&body.GetTransform(), false);
        probe.GetTransform().SetLocalPosition({0.0f, 1.0f, z});
        badge.impactPosList.emplace_back(&probe.GetTransform());
    }
}

} // namespace Vantor
