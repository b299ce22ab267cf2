/*
 * Takes a free ride from waiting car to exit by reacting to two signals and a button. The race
 * manager's PlayerIsReady puts the car on the grid, the static GrivoIsReady then releases it, and
 * a click hands over to the scene loader. The release needs a placed player, so a world signal
 * that comes first does nothing. riding_ and leaving_ are set once and not reset here, which keeps
 * repeated signals and clicks from running their step twice.
 */
#include "core/installers/FreeRide.h"

#include "core/SceneLoader.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "garage/PlayerBehaviour.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/installers/RaceStartGate.h"

// The listener ids and subscribed_ stay with the original. A copy that took them over would skip
// its own OnEnable and later remove the original's listeners.
FreeRide::FreeRide(const FreeRide& other)
    : Engine::Component(other), _raceManager(other._raceManager), _garageButton(other._garageButton) {}

void FreeRide::OnCreate() {
    bridge_.isCarInGameMode = [](RaceCompetitor& car) {
        const PlayerBehaviour* behaviour = car.GetComponent<PlayerBehaviour>();
        return behaviour && behaviour->IsCarInGameMode();
    };
    // The manager keeps the plain address of bridge_, so OnDestroy has to take it back.
    if (RaceManager* manager = _raceManager.Get()) manager->vehicles = &bridge_;
    // The scene loader's streaming step ends through the gate: it says when the world is in.
    RaceStartGate::InstallIfNone();
}

void FreeRide::OnEnable() {
    // A second subscription would overwrite the stored ids, and the first listeners could no
    // longer be removed.
    if (subscribed_) return;
    if (RaceManager* manager = _raceManager.Get())
        readyListener_ = manager->PlayerIsReady.Subscribe([this] { OnPlayerIsReady(); });
    worldListener_ = RaceManager::GrivoIsReady.Subscribe([this] { OnWorldReady(); });
    if (Engine::Button* button = _garageButton.Get())
        garageListener_ = button->OnClick().AddListener([this] { OnGarageButtonClick(); });
    subscribed_ = true;
}

void FreeRide::OnDisable() {
    if (!subscribed_) return;
    if (RaceManager* manager = _raceManager.Get()) manager->PlayerIsReady.Unsubscribe(readyListener_);
    RaceManager::GrivoIsReady.Unsubscribe(worldListener_);
    if (Engine::Button* button = _garageButton.Get()) button->OnClick().RemoveListener(garageListener_);
    subscribed_ = false;
}

void FreeRide::OnDestroy() {
    OnDisable();
    // Cleared only while it still points at this bridge; a bridge set by someone else stays.
    if (RaceManager* manager = _raceManager.Get(); manager && manager->vehicles == &bridge_) manager->vehicles = nullptr;
}

RaceCompetitor* FreeRide::Player() const {
    const RaceManager* manager = _raceManager.Get();
    return manager ? manager->playerCompetitor.Get() : nullptr;
}

void FreeRide::OnPlayerIsReady() {
    RaceManager* manager = _raceManager.Get();
    // A player already placed ends the call, so a repeated signal spawns no second car.
    if (!manager || Player()) return;
    if (!manager->playerVehicle) {
        Engine::Debug::LogError("[FreeRide] No car to ride: the installer gave the race manager none", this);
        return;
    }
    if (manager->gridPositions.empty()) manager->SetupGridPositions();
    manager->SpawnOfflineCompetitors();
    if (RaceCompetitor* player = Player())
        Engine::Debug::Log("[FreeRide] The car is on the road: " + player->GetSceneObject().Name(), this);
}

void FreeRide::OnWorldReady() {
    RaceManager* manager = _raceManager.Get();
    if (!manager || riding_ || !Player()) return;
    // Set before the calls below, so a world signal raised while they run is ignored.
    riding_ = true;
    // The race state is what lets the car measure its way along the road, which the autopilot follows.
    manager->ChangeRaceState(RaceState::Race);
    manager->DisableKinematic();
    manager->StartRace();
    Engine::Debug::Log("[FreeRide] Free to drive", this);
}

void FreeRide::OnGarageButtonClick() {
    if (leaving_) return;
    SceneLoader* loader = SceneLoader::Instance();
    if (!loader) {
        Engine::Debug::LogError("[FreeRide] No scene loader to go back to the garage with", this);
        return;
    }
    // The click is dropped, not queued. leaving_ is still false here, so a later click is tried
    // afresh.
    if (loader->IsChangingScene()) {
        Engine::Debug::LogWarning("[FreeRide] A scene change is under way; the garage button waits for it", this);
        return;
    }
    leaving_ = true;
    Engine::Debug::Log("[FreeRide] Back to the garage", this);
    loader->LoadMenuScene();
}
