/*
 * Turns sudden changes in a car's motion into camera shakes and suspension thumps. The init
 * routine waits for the vehicle, finds the missing components and sets isInitDone, which
 * PhysicsStep needs before it does anything. Each step then compares the speed and the first
 * wheel's length with the values kept from the step before. A sharp loss of speed shakes the
 * camera, and a growing wheel length plays the spring through CarAudio and shakes it lightly.
 */
#include "arcade/vehicles/audio/DetectVelocityVariation.h"

#include "arcade/menus/core/GameMode.h"
#include "arcade/vehicles/audio/CarAudio.h"
#include "arcade/vehicles/camera/CameraEffects.h"
#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/CarState.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "arcade/vehicles/car/VehicleDamage.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/AudioSource.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

using Engine::Math;

namespace {
int GameModeNow() { return InfoRememberMainMenuSelection::Selection().currentGameMode; }
} // namespace

void DetectVelocityVariation::Start() { StartRoutine(InitRoutine()); }

void DetectVelocityVariation::OnDestroy() {
    if (vehicleDamage && stopToken_) vehicleDamage->VehicleRespawnPart2.Remove(stopToken_);
    stopToken_ = 0;
}

Engine::Routine DetectVelocityVariation::InitRoutine() {
    VehicleInfo* info = carController ? carController->vehicleInfo.Get() : GetComponent<VehicleInfo>();
    if (GameModeNow() != 5 && info) {
        Engine::Ref<VehicleInfo> ref(info);
        // Game mode 5 skips this wait. The Ref lets the wait end if the vehicle is destroyed
        // meanwhile.
        co_await Engine::Wait::Until([ref] { return !ref || ref->b_InitDone; });
    }
    if (!vehicleDamage) vehicleDamage = Engine::Ref<VehicleDamage>(GetComponent<VehicleDamage>());
    if (!carState) carState = Engine::Ref<CarState>(GetComponent<CarState>());
    const auto& carrierOf = RaceLinks::Current().raceCameraCarrier;
    if (!boostShake && carrierOf && info) {
        const int players = InfoRememberMainMenuSelection::Selection().HowManyPlayer;
        // -1 means no camera is looked up for this car. boostShake may then stay null, which the
        // shaking code allows for.
        int slot = -1;
        if (players == 1 && info->playerNumber == 0) slot = 0;
        else if (players == 2 && info->playerNumber == 1) slot = 1;
        Engine::Transform* carrier = slot >= 0 ? carrierOf(slot) : nullptr;
        if (carrier) boostShake = Engine::Ref<BoostShakeCam>(carrier->GetSceneObject().GetComponent<BoostShakeCam>());
    }
    if (boostShake && vehicleDamage) {
        // The handler holds its own Ref to the shake instead of this, and checks it, since the
        // camera may go before the event fires.
        Engine::Ref<BoostShakeCam> shake = boostShake;
        stopToken_ = vehicleDamage->VehicleRespawnPart2.Add([shake] {
            if (shake) shake->ShakeForceStop();
        });
    }
    isInitDone = true;
}

bool DetectVelocityVariation::RaceFinished() const {
    LapEntry entry;
    const auto& lapEntry = RaceLinks::Current().lapEntry;
    const VehicleInfo* info = carController ? carController->vehicleInfo.Get() : nullptr;
    // lapEntry has to run before entry is read, because it fills it in. Without a vehicle or the
    // link, the race counts as not finished.
    return info && lapEntry && lapEntry(info->playerNumber, entry) && entry.lock && entry.isRaceComplete;
}

void DetectVelocityVariation::PhysicsStep() {
    if (!isInitDone) return;
    SpeedCheck();
    SpringCheck();
}

void DetectVelocityVariation::SpeedCheck() {
    const float speed = rb ? rb->Velocity().Magnitude() : 0.0f;
    // Positive when the car has slowed since the last step, so speeding up never shakes.
    diff = lastMag - speed;
    if (diff > 0.5f) {
        const bool invincible = vehicleDamage && vehicleDamage->b_Invincibility;
        const bool respawn = carState && carState->carRespawn == CarState::CarRespawn::Respawn;
        // Mode 5 shakes regardless of race end, invincibility or respawn. A loss of 3 in one step
        // gives 0.2, and 15 or more gives the full 1.
        if ((!RaceFinished() && !invincible && !respawn) || GameModeNow() == 5) Shake(Math::Clamp01(diff / 15.0f));
    }
    // Stored even when the shake was held back, so the same loss is not counted again in the next
    // step.
    lastMag = speed;
}

void DetectVelocityVariation::SpringCheck() {
    if (!carController || carController->wheelsList.empty()) return;
    const float now = carController->wheelsList[0].lastLength;
    diffSpring = now - lastLength;
    if (diffSpring > 0.01f && carAudio && carAudio->spring) {
        Engine::AudioSource* s = carAudio->spring.Get();
        const bool invincible = vehicleDamage && vehicleDamage->b_Invincibility;
        // A thump that is still playing blocks the next one, and its shake with it.
        if (s->GetSceneObject().ActiveInHierarchy() && !s->IsPlaying() && !invincible) {
            // A growth of 0.012 gives 0.18, and about 0.0133 already reaches the limit of 0.2. The
            // same value sets the volume and the shake strength.
            const float v = Math::Clamp(diffSpring * 15.0f, 0.0f, 0.2f);
            carAudio->CarSpring(v);
            if (boostShake) boostShake->ShakeWithParams(v * 0.35f, v * 0.3f, 1.0f);
        }
    }
    lastLength = now;
}

void DetectVelocityVariation::Shake(float amount) {
    if (boostShake) boostShake->ShakeWithParams(amount * 0.55f, amount * 0.1f, 2.0f);
}

} // namespace Arcade
