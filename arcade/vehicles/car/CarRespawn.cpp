/*
 * Puts a wrecked car back on the track and shields it afterwards. An explosion, or a key press
 * that raises the same event, starts one sequence: the screen fades in, the respawn point is
 * stored and part 1 is raised, then the fade-out starts and part 2 follows. VehicleInfo's
 * b_IsRespawn keeps a second sequence from starting meanwhile. Separately, the invisibility event
 * makes the body blink with its colliders on another layer until no other car overlaps it. Fades
 * and timed waits count unpaused time, so a pause holds them.
 */
#include "arcade/vehicles/car/CarRespawn.h"

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/Pause.h"
#include "arcade/menus/core/VehicleSide.h"
#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "arcade/vehicles/car/VehicleDamage.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/CanvasGroup.h"

namespace Arcade {

namespace {
bool Paused() { return PauseManager::instance && PauseManager::instance->Bool_IsGamePaused; }
float UnpausedDelta() { return Paused() ? 0.0f : Engine::Time::deltaTime(); }
// Without a resolver in RaceLinks the entry number itself is used as the layer, so entry 8 gives
// layer 8.
int LayerOfEntry(int entry) {
    const auto& f = RaceLinks::Current().layerOfEntry;
    return f ? f(entry) : entry;
}
} // namespace

Engine::Routine WaitUnpaused(float seconds) {
    float t = 0.0f;
    while (t < seconds) {
        co_await Engine::Wait::NextFrame();
        t += UnpausedDelta();
    }
}

// --- the sequence ---

void CarRespawnV::Start() {
    if (!vehicleDamage) vehicleDamage = Engine::Ref<VehicleDamage>(GetComponent<VehicleDamage>());
    if (!vehicleInfo) vehicleInfo = Engine::Ref<VehicleInfo>(GetComponent<VehicleInfo>());
    if (vehicleDamage) explosionToken_ = vehicleDamage->VehicleExplosionAction.Add([this] { VehicleExplosionAction(); });
    StartRoutine(AllowManualRespawnWhenTheRaceRuns());
}

// The callbacks capture this component, so they must be removed before it goes. Token 0 means
// nothing was subscribed.
void CarRespawnV::OnDestroy() {
    if (vehicleDamage && explosionToken_) vehicleDamage->VehicleExplosionAction.Remove(explosionToken_);
    explosionToken_ = 0;
    if (keySubscription_) VehicleSide::Get().Unsubscribe(keySubscription_);
    keySubscription_ = 0;
}

// The player number is read only after b_InitDone, and the key is hooked up only once that
// player's race clock has passed 0. With two players, cars 0 and 1 subscribe and higher numbers do
// not.
Engine::Routine CarRespawnV::AllowManualRespawnWhenTheRaceRuns() {
    co_await Engine::Wait::Until([this] { return vehicleInfo && vehicleInfo->b_InitDone; });
    const int player = vehicleInfo->playerNumber;
    co_await Engine::Wait::Until([player] {
        LapEntry entry;
        const auto& lapEntry = RaceLinks::Current().lapEntry;
        return lapEntry && lapEntry(player, entry) && entry.globalTime > 0.0f;
    });
    if (player < InfoRememberMainMenuSelection::Selection().HowManyPlayer)
        keySubscription_ = VehicleSide::Get().SubscribeKeyDown(player, KQInputKeyRespawn, [this] { OnGetKeyPressedRespawnAction(); });
    isManualRespawnAllowed = true;
}

void CarRespawnV::VehicleExplosionAction() {
    if (vehicleInfo && vehicleInfo->b_IsRespawn) return;
    StartRoutine(RespawnRoutine());
}

void CarRespawnV::OnGetKeyPressedRespawnAction() {
    if (!isManualRespawnAllowed || !vehicleInfo || !vehicleDamage) return;
    LapEntry entry;
    const auto& lapEntry = RaceLinks::Current().lapEntry;
    if (!lapEntry || !lapEntry(vehicleInfo->playerNumber, entry)) return;
    // The start of the race is barred: with lapsDone at 1, a press at 4 seconds is refused and one
    // at 5.1 accepted. From lapsDone 2 the clock no longer matters, and a finished race refuses
    // every press.
    if (!(entry.lapsDone > 1 || entry.globalTime > 5.0f) || entry.isRaceComplete) return;
    // Goes through the explosion event rather than starting the routine directly, so its other
    // listeners run as for a real wreck.
    vehicleDamage->VehicleExplosionAction.Invoke();
    StartRoutine(MinimumDelayBetweenTwoRespawn());
}

Engine::Routine CarRespawnV::MinimumDelayBetweenTwoRespawn() {
    isManualRespawnAllowed = false;
    co_await WaitUnpaused(2.0f);
    isManualRespawnAllowed = true;
}

// A car with no matching screen skips both fades and runs part 1 and part 2 without a wait between
// them.
Engine::Routine CarRespawnV::RespawnRoutine() {
    if (vehicleInfo) vehicleInfo->b_IsRespawn = true;
    const int player = vehicleInfo ? vehicleInfo->playerNumber : -1;
    Engine::Ref<RespawnScreen> screen;
    for (RespawnScreen* s : Engine::Object::FindAllInScene<RespawnScreen>(false))
        if (s->PlayerID == player) {
            screen = Engine::Ref<RespawnScreen>(s);
            break;
        }
    if (screen) {
        screen->FadeIn();
        // An empty screen reference also ends the wait, so the sequence cannot hang on a screen
        // that is gone.
        co_await Engine::Wait::Until([screen] { return !screen || screen->IsProcessDone; });
    }
    if (vehicleDamage) {
        // Set before part 1 is raised, because its listeners may read the point.
        vehicleDamage->respawnPoint = GetClosestCheckpoint();
        vehicleDamage->VehicleRespawnPart1.Invoke();
    }
    if (screen) {
        screen->FadeOut();
        co_await Engine::Wait::Until([screen] { return !screen || screen->IsProcessDone; });
    }
    if (vehicleDamage) vehicleDamage->VehicleRespawnPart2.Invoke();
    if (vehicleInfo) {
        vehicleInfo->b_IsRespawn = false;
        vehicleInfo->b_IsVehicleAvailableToMove = true;
    }
    co_await Engine::Wait::NextFrame();
}

// --- the screen ---

void RespawnScreen::FadeIn() {
    // Cleared before the routine starts, so a caller that waits straight away does not see the
    // result of an earlier fade. Stopping the other routines keeps two fades from writing the same
    // alpha.
    IsProcessDone = false;
    StopAllRoutines();
    StartRoutine(FadeInRoutine());
}

void RespawnScreen::FadeOut() {
    StopAllRoutines();
    StartRoutine(FadeOutRoutine());
}

Engine::Routine RespawnScreen::FadeInRoutine() {
    float alpha = canvasGroup ? canvasGroup->Alpha() : 1.0f;
    while (alpha < 1.0f) {
        // A full fade takes half a second, and one that starts at alpha 0.5 takes a quarter.
        // Without a canvas group alpha starts at 1 and the loop is skipped.
        alpha = Engine::Math::MoveTowards(alpha, 1.0f, UnpausedDelta() / 0.5f);
        if (canvasGroup) canvasGroup->SetAlpha(alpha);
        co_await Engine::Wait::NextFrame();
    }
    co_await Engine::Wait::NextFrame();
    IsProcessDone = true;
}

Engine::Routine RespawnScreen::FadeOutRoutine() {
    const float from = canvasGroup ? canvasGroup->Alpha() : 0.0f;
    co_await WaitUnpaused(0.25f);
    float t = 0.0f;
    while (t < 1.0f) {
        t = Engine::Math::Clamp01(t + UnpausedDelta());
        // Scales down from the alpha found at the start, so an interrupted fade-in does not jump:
        // from 0.8, t = 0.25 gives 0.6.
        if (canvasGroup) canvasGroup->SetAlpha(from * (1.0f - t));
        co_await Engine::Wait::NextFrame();
    }
}

// --- the ghost ---

void CarInvisibility::Start() {
    vehicleLayer_ = LayerOfEntry(vehicleRef_Layer);
    ghostLayer_ = LayerOfEntry(invisibilityRef_Layer);
    if (!carController) carController = Engine::Ref<CarController>(GetComponent<CarController>());
    if (!vehicleDamage) vehicleDamage = Engine::Ref<VehicleDamage>(GetComponent<VehicleDamage>());
    colliderList.clear();
    bodyList.clear();
    if (carController) {
        if (Engine::SceneObject* group = carController->grp_Colliders.Get()) {
            for (Engine::Collider* c : group->GetComponentsInChildren<Engine::Collider>(true)) {
                Engine::Ref<Engine::SceneObject> obj(&c->GetSceneObject());
                bool known = false;
                // Several colliders can sit on one object, which is listed once because the layer
                // belongs to the object.
                for (auto& o : colliderList) known = known || o == obj;
                if (!known) colliderList.push_back(obj);
            }
            if (!refForOverlapBoxSize)
                if (auto* tag = group->GetComponentInChildren<VehicleTriggerTag>(true))
                    refForOverlapBoxSize = Engine::Ref<Engine::Transform>(&tag->GetTransform());
        }
        if (carController->grp_Body) bodyList.push_back(carController->grp_Body);
        // Takes the first child under each wheel axis, so the model blinks while the axis itself
        // stays active.
        for (auto& wheel : carController->wheelsList)
            if (wheel.wheelAxisX && wheel.wheelAxisX->ChildCount() > 0)
                bodyList.push_back(Engine::Ref<Engine::SceneObject>(&wheel.wheelAxisX->GetChild(0)->GetSceneObject()));
    }
    if (vehicleDamage) token_ = vehicleDamage->invisibilityEvent.Add([this] { Invisibility(); });
}

void CarInvisibility::OnDestroy() {
    if (vehicleDamage && token_) vehicleDamage->invisibilityEvent.Remove(token_);
    token_ = 0;
}

void CarInvisibility::Invisibility() { StartRoutine(InvisibilityRoutine()); }

// Five rounds of half a second give at least 2.5 seconds. The normal layer and the end of
// invincibility come only after the last round finds the car clear.
Engine::Routine CarInvisibility::InvisibilityRoutine() {
    for (auto& o : colliderList)
        if (o) o->SetLayer(ghostLayer_);
    for (int i = 0; i < 5; ++i) {
        for (auto& o : bodyList)
            if (o) o->SetActive(false);
        co_await WaitUnpaused(0.25f);
        for (auto& o : bodyList)
            if (o) o->SetActive(true);
        co_await WaitUnpaused(0.25f);
        // Setting i to 3 lets the loop's increment bring it back to 4, so one more round runs and
        // the check is repeated for as long as a car overlaps.
        if (i == 4 && CheckIfCarInCollisionWithAnotherCar()) i = 3;
    }
    for (auto& o : colliderList)
        if (o) o->SetLayer(vehicleLayer_);
    if (vehicleDamage) vehicleDamage->b_Invincibility = false;
}

// Without a size marker nothing counts as an overlap, and the blinking ends after five rounds.
bool CarInvisibility::CheckIfCarInCollisionWithAnotherCar() const {
    if (!refForOverlapBoxSize) return false;
    const Engine::Transform& car = carController ? carController->GetTransform() : GetTransform();
    // A marker that carries the car's box gives its size through the box; a bare marker through its scale.
    Engine::Vector3 size = refForOverlapBoxSize->LocalScale();
    Engine::Vector3 centre = car.Position();
    if (const auto* box = refForOverlapBoxSize->GetSceneObject().GetComponent<Engine::BoxCollider>()) {
        size = Engine::Vector3::Scale(refForOverlapBoxSize->LossyScale(), box->Size());
        centre = refForOverlapBoxSize->TransformPoint(box->Center());
    }
    // OverlapBox takes half extents: a box of size (1, 1, 4) at scale (2, 1, 1) measures (2, 1, 4)
    // and is passed as (1, 0.5, 2).
    for (Engine::Collider* c : Engine::Physics::OverlapBox(centre, size * 0.5f, car.Rotation())) {
        // A car whose colliders are on another layer, as during its own blinking, is not counted,
        // so two such cars do not hold each other up.
        if (c->GetSceneObject().Layer() != vehicleLayer_ || c->IsTrigger()) continue;
        bool own = false;
        for (auto& o : colliderList) own = own || o.Get() == &c->GetSceneObject();
        if (!own) return true;
    }
    return false;
}

} // namespace Arcade
