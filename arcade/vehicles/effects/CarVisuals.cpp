/*
 * Switches a car's reflection probes, trails and brake lights as the race goes on. The probe
 * manager waits for the vehicle list, then compares distances to the players' cars in each Update.
 * Trails follow two VehicleDamage events: the explosion hides them and the second respawn part
 * starts a routine that shows them again. Brake lights are driven by acceleration and direction;
 * Update makes the change and LateUpdate times the hold that blocks the next one.
 */
#include "arcade/vehicles/effects/CarVisuals.h"

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/Pause.h"
#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/VehicleDamage.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "arcade/vehicles/input/VehicleSpawning.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

void CarReflectionProbeManager::Start() { StartRoutine(InitRoutine()); }

Engine::Routine CarReflectionProbeManager::InitRoutine() {
    co_await Engine::Wait::Until([] { return VehiclesRef::instance && VehiclesRef::instance->b_InitDone; });
    vehicleList.clear();
    intensityRefList.clear();
    for (const auto& info : VehiclesRef::instance->listVehicles) {
        // A car without a probe keeps an empty entry, so the others keep their places.
        Engine::ReflectionProbe* probe = info ? info->GetComponentInChildren<Engine::ReflectionProbe>(true) : nullptr;
        vehicleList.push_back(Engine::Ref<Engine::ReflectionProbe>(probe));
        intensityRefList.push_back(probe ? probe->Intensity() : 0.0f);
    }
    // A selection other than 2 counts as one player. The players' cars come first in the list, so
    // with two players checking starts at index 2 and the probes at 0 and 1 are never switched
    // here.
    howManyPlayer = InfoRememberMainMenuSelection::Selection().HowManyPlayer == 2 ? 2 : 1;
    firstVehicleCheck = howManyPlayer;
    playerPos.assign(static_cast<std::size_t>(howManyPlayer), Engine::Vector3{});
    isInitDone = true;
}

void CarReflectionProbeManager::Update() {
    if (!isInitDone) return;
    // One past the last player whose probe exists. If no player has one it stays 0, and the loop
    // below switches off every probe it checks.
    std::size_t known = 0;
    for (std::size_t i = 0; i < playerPos.size() && i < vehicleList.size(); ++i)
        if (const Engine::ReflectionProbe* probe = vehicleList[i].Get()) {
            playerPos[i] = probe->GetTransform().Position();
            known = i + 1;
        }
    // Squared distances are compared to spare a square root: 30 gives 900. A car 18 and 24 units
    // away on two axes has 324 + 576 = 900 and stays off, as the limit itself is excluded.
    const float limit = detectionDistance * detectionDistance;
    for (std::size_t j = static_cast<std::size_t>(firstVehicleCheck); j < vehicleList.size(); ++j) {
        Engine::ReflectionProbe* probe = vehicleList[j].Get();
        if (!probe) continue;
        const Engine::Vector3 p = probe->GetTransform().Position();
        bool wanted = false;
        for (std::size_t i = 0; i < known; ++i)
            if ((p - playerPos[i]).SqrMagnitude() < limit) wanted = true;
        Engine::SceneObject& obj = probe->GetSceneObject();
        if (obj.ActiveSelf() != wanted) obj.SetActive(wanted);
    }
}

void VehicleTrail::Start() {
    VehicleDamage* damage = vehicleDamage.Get();
    if (!damage) return;
    // The handlers capture this, so OnDestroy has to remove them while the damage component still
    // exists. Tokens start at 1, which leaves 0 free to mean that nothing was added.
    explosionToken_ = damage->VehicleExplosionAction.Add([this] { VehicleExplosion(); });
    respawnToken_ = damage->VehicleRespawnPart2.Add([this] { ResetTrail(); });
}

void VehicleTrail::OnDestroy() {
    if (VehicleDamage* damage = vehicleDamage.Get()) {
        if (explosionToken_) damage->VehicleExplosionAction.Remove(explosionToken_);
        if (respawnToken_) damage->VehicleRespawnPart2.Remove(respawnToken_);
    }
    explosionToken_ = respawnToken_ = 0;
}

void VehicleTrail::VehicleExplosion() {
    for (auto& trail : trailsList)
        if (Engine::SceneObject* t = trail.Get()) t->SetActive(false);
}

void VehicleTrail::ResetTrail() { StartRoutine(ResetTrailRoutine()); }

Engine::Routine VehicleTrail::ResetTrailRoutine() {
    VehicleDamage* damage = vehicleDamage.Get();
    // Held as a Ref because the body may be destroyed during the waits below, which span frames. A
    // missing body or vehicleInfo ends its wait at once instead of keeping the trails hidden for
    // good.
    Engine::Ref<Engine::Rigidbody> body(damage ? damage->GetComponent<Engine::Rigidbody>() : nullptr);
    // A respawn without a screen fade ends inside the explosion that hides the trails: they show
    // again from the next frame on, after that hide.
    co_await Engine::Wait::NextFrame();
    co_await Engine::Wait::Until([this] { return !vehicleInfo || vehicleInfo->b_IsVehicleAvailableToMove; });
    // Checked after the car is available to move: the trails stay hidden while physics does not
    // yet drive the body.
    co_await Engine::Wait::While([body] { return body && body->IsKinematic(); });
    for (auto& trail : trailsList)
        if (Engine::SceneObject* t = trail.Get()) t->SetActive(true);
}

} // namespace Arcade

namespace KQ::Generics {

namespace {
void SetEmission(std::vector<VehicleLights::TaillLightParams>& lights, Engine::Color colour) {
    for (auto& light : lights) {
        Engine::MeshRenderer* renderer = light.brakeLightMR.Get();
        // A negative materialID leaves the light out, and one past the renderer's materials is
        // skipped by the size check below.
        if (!renderer || light.materialID < 0) continue;
        auto materials = renderer->GetMaterials();
        if (static_cast<std::size_t>(light.materialID) < materials.size() && materials[static_cast<std::size_t>(light.materialID)])
            materials[static_cast<std::size_t>(light.materialID)]->SetColor("_EmissionColor", colour);
    }
}
} // namespace

void VehicleLights::OnCreate() {
    using R = Engine::MethodRegistry;
    R::Register("BrakeLightOn", &VehicleLights::BrakeLightOn);
    R::Register("BrakeLightOff", &VehicleLights::BrakeLightOff);
}

void VehicleLights::Start() {
    if (!carController) carController = Engine::Ref<Arcade::CarController>(GetComponent<Arcade::CarController>());
    if (!carState) carState = Engine::Ref<Arcade::CarState>(GetComponent<Arcade::CarState>());
    Arcade::CallMethods_Pc().Call_A_Method(brakeLightInitEvent);
}

void VehicleLights::BrakeLightOn() { SetEmission(brakeLightsList, Engine::Color(1.0f, 0.0f, 0.0f, 1.0f)); }
void VehicleLights::BrakeLightOff() { SetEmission(brakeLightsList, Engine::Color(0.0f, 0.0f, 0.0f, 1.0f)); }

void VehicleLights::Switch(bool on) {
    // Records the state before the method list runs. The lists decide what is shown: BrakeLightOn
    // and BrakeLightOff are registered so that a list can name them.
    isBrakeLightOn = on;
    Arcade::CallMethods_Pc().Call_A_Method(on ? brakeLightOnEvent : brakeLightOffEvent);
}

void VehicleLights::Update() {
    const Arcade::CarController* car = carController.Get();
    const Arcade::CarState* state = carState.Get();
    if (!car) return;
    // Tested before the hold, so a reversing car changes its lights even while
    // allowBrakeLightChangeState is false. Without a CarState the car is treated as not reversing.
    if (state && state->carDirection == Arcade::CarState::CarDirection::Backward) {
        // Reversing: the lights follow the driver's forward push at once.
        const bool pushForward = state->moveDir == Arcade::CarMoveDirection::forward;
        if (pushForward != isBrakeLightOn) Switch(pushForward);
        return;
    }
    if (!allowBrakeLightChangeState) return;
    // Zero counts as not braking. Say braking starts in frame 10 and stops in frame 11, with 0.1 s
    // a frame: the hold reaches 0.1, 0.2 and 0.3 in frames 11 to 13, ends there, and the lights go
    // off in the Update of frame 14.
    if (car->acceleration >= 0.0f && isBrakeLightOn) {
        StartHold();
        Switch(false);
    } else if (car->acceleration < 0.0f && !isBrakeLightOn) {
        Switch(true);
        StartHold();
    }
}

void VehicleLights::StartHold() {
    allowBrakeLightChangeState = false;
    hold_.held = 0.0f;
    hold_.running = true;
    hold_.startFrame = Engine::Time::frameCount();
    // With no pause manager, or in a paused game, there is no hold: the next Update may change the
    // lights again.
    if (!Arcade::PauseManager::instance || Arcade::PauseManager::IsGamePaused()) EndHold();
}

void VehicleLights::EndHold() {
    hold_.running = false;
    allowBrakeLightChangeState = true;
}

// After the frame's routines, where a waiting routine would have counted the frame too.
void VehicleLights::LateUpdate() {
    // The frame that made the change is not counted, since its deltaTime is time that passed
    // before the change.
    if (!hold_.running || Engine::Time::frameCount() <= hold_.startFrame) return;
    hold_.held += Engine::Time::deltaTime();
    if (hold_.held >= 0.25f || !Arcade::PauseManager::instance || Arcade::PauseManager::IsGamePaused()) EndHold();
}

// An object switched off drops the hold unfinished, as it drops its routines: the lights then
// follow only the reversing rule.
void VehicleLights::OnDisable() {
    // Disabling just this component leaves the hold running, and it goes on counting when
    // LateUpdate is called again.
    if (!GetSceneObject().ActiveInHierarchy()) hold_.running = false;
}

} // namespace KQ::Generics
