/*
 * Carries out the race manager's requests by looking up the needed component on the car at each
 * call, so the bridge keeps no per-car state. Where a component is missing, the request is
 * skipped, or the component is added for the autopilot and the respawner. Respawning goes through
 * the hooks first and falls back to ResetAt, which itself has three ways to move the car.
 */
#include "race/installers/RaceAiBridge.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/KitCamera.h"
#include "race/RaceCompetitor.h"
#include "race/ai/AIController.h"
#include "race/ai/AIInput.h"
#include "race/ai/AiCarContrtoller.h"
#include "race/scene/PlayerVehicleInput.h"
#include "race/scoring/CompetitorRespawner.h"

using Platform::VehicleKit::CarController;
using Platform::VehicleKit::ControlMode;

void RaceAiBridge::StartEngine(RaceCompetitor& car) {
    if (auto* kit = car.GetComponent<CarController>()) kit->StartEngine();
}

void RaceAiBridge::StopEngine(RaceCompetitor& car) {
    if (auto* kit = car.GetComponent<CarController>()) kit->KillEngine();
}

// The result tells the caller whether the car had a waypoint driver to start.
bool RaceAiBridge::StartWaypointDriver(RaceCompetitor& car) {
    auto* driver = car.GetComponent<Dorvex::AiCarContrtoller>();
    if (!driver) return false;
    driver->start_Vehicle();
    return true;
}

// The player's input and the autopilot are switched in opposite directions, so the two do not
// drive the car together.
void RaceAiBridge::SetAutopilot(RaceCompetitor& car, bool enabled) {
    Engine::SceneObject& go = car.GetSceneObject();
    if (auto* playerInput = go.GetComponent<Client::PlayerVehicleInput>()) playerInput->SetEnabled(!enabled);
    auto* kit = go.GetComponent<CarController>();
    if (enabled) {
        if (auto* autopilot = go.GetComponent<Client::AIController>()) {
            autopilot->SetEnabled(true);
        } else {
            go.AddComponent<Client::AIController>();
            // An input component the car already has is kept; AIInput is added only when none
            // implements the interface.
            if (!go.GetComponent<Client::IAIInput>()) go.AddComponent<Client::AIInput>();
        }
        // The kit ignores a player's inputs while the player may not steer; the autopilot's count.
        if (kit) kit->controlMode = ControlMode::AI;
        return;
    }
    if (auto* autopilot = go.GetComponent<Client::AIController>()) autopilot->SetEnabled(false);
    // Only a car in AI mode is reset, so switching off an autopilot that was not driving leaves
    // the player's current pedals alone.
    if (kit && kit->controlMode == ControlMode::AI) {
        // Hand the car back with the pedals released, not with the autopilot's last request held.
        kit->controlMode = ControlMode::Player;
        kit->throttleInput = kit->brakeInput = kit->steerInput = kit->handbrakeInput = 0.0f;
        kit->nitroInput = false;
    }
}

void RaceAiBridge::ResetAt(RaceCompetitor& car) {
    Engine::Transform* node = car.GetNearestNode();
    if (!node) {
        Engine::Debug::LogWarning("[RaceAiBridge] " + car.competitorInformation.name +
                                      ": no track node to reset at; the car stays where it is.",
                                  &car);
        return;
    }
    // The hook takes precedence over the respawner, and the respawner over the plain move below.
    if (resetAt) {
        resetAt(car, *node);
        return;
    }
    if (CompetitorRespawner* respawner = car.respawner.Get()) {
        respawner->ResetAt(*node);
        return;
    }
    Engine::Transform& t = car.GetTransform();
    // A node at height 2.0 puts the car at 2.5, clear of the ground.
    t.SetPositionAndRotation(node->Position() + Engine::Vector3::up * 0.5f, node->Rotation());
    if (Engine::Rigidbody* body = car.Body()) {
        // Without this the car would keep its old speed and spin at the new place.
        body->SetVelocity(Engine::Vector3::zero);
        body->SetAngularVelocity(Engine::Vector3::zero);
    }
    car.GetSceneObject().SendMessage("OnVehicleReset");
}

void RaceAiBridge::AttachRespawner(RaceCompetitor& car) {
    CompetitorRespawner* respawner = car.GetComponent<CompetitorRespawner>();
    if (!respawner) respawner = &car.GetSceneObject().AddComponent<CompetitorRespawner>();
    car.respawner = respawner;
}

void RaceAiBridge::FollowWithPlayerCamera(RaceCompetitor& car) {
    auto* kit = car.GetComponent<CarController>();
    auto* camera = Engine::Object::FindInScene<Platform::VehicleKit::KitCamera>();
    if (kit && camera) camera->SetTarget(kit);
}

bool RaceAiBridge::IsCarInGameMode(RaceCompetitor& car) {
    // The hook is tested first because calling an empty std::function throws.
    return isCarInGameMode && isCarInGameMode(car);
}

void RaceAiBridge::StartRespawn(RaceCompetitor& car) {
    if (respawn) respawn(car);
    else ResetAt(car);
}
