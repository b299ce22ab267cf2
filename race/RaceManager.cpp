/*
 * Sets up an offline race, spawns its cars, starts it and drives its per-frame work, with the
 * race's state machine in between. Creation claims the static `instance` and applies the race
 * type's rules; the first frame then fills `gridPositions`, which spawning uses up slot by slot
 * while it appends cars to `raceCompetitors`. The countdown moves the state to Race, but cars and
 * timers wait for StartRace to set `raceStarted`. Online, the first-frame set-up is skipped, and
 * cars that already exist are entered through the Register methods. Ranking, freezing and starting
 * all walk the same raw pointers in `raceCompetitors`, so a car must leave that list before it is
 * destroyed.
 */
#include "race/RaceManager.h"

#include <algorithm>
#include <string>

#include "engine/core/MethodRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/format/StringFormat.h"
#include "engine/log/Debug.h"
#include "engine/physics/Rigidbody.h"
#include "race/AICompetitors.h"
#include "race/AIIdentityPool.h"
#include "race/GridPositions.h"
#include "race/RaceCompetitor.h"
#include "race/RaceSeams.h"
#include "platform/vehiclekit/KitSettings.h"

using Engine::Debug;
using Engine::StringFormat;

RaceManager* RaceManager::instance = nullptr;
RaceEvent<RaceState> RaceManager::OnRaceStateChanged;
RaceEvent<> RaceManager::OnRaceOrderChanged;
RaceEvent<> RaceManager::OnRaceStart;
RaceEvent<> RaceManager::GrivoIsReady;
RaceEvent<> RaceManager::RaceFinished;
RaceEvent<RaceCompetitor&> RaceManager::PlayerSpawned;
RaceEvent<> RaceManager::OnRaceFinish;
RaceEvent<> RaceManager::OnPlayerFinish;

namespace {

// Timeline signals and scene method lists call these by name.
const bool kMethodsRegistered = [] {
    // The string is what callers look up, so it has to stay as it is even when the method behind
    // it is renamed.
    Engine::MethodRegistry::Register<RaceManager>("StartRace", &RaceManager::StartRace);
    Engine::MethodRegistry::Register<RaceManager>("EnterPostRaceState", &RaceManager::EnterPostRaceState);
    Engine::MethodRegistry::Register<RaceManager>("StartCountdownSequence", &RaceManager::StartCountdownSequence);
    Engine::MethodRegistry::Register<RaceManager>("InvokeEvent", &RaceManager::InvokeEvent);
    // ChangeRaceState is overloaded; the typed pointer picks the overload that takes a name.
    void (RaceManager::*byName)(std::string_view) = &RaceManager::ChangeRaceState;
    Engine::MethodRegistry::Register<RaceManager>("ChangeRaceState", byName);
    return true;
}();

// Indexed by the enum's value, so the order must match RaceState. A new state needs its name here
// and a higher loop bound in the ChangeRaceState that takes a name.
constexpr const char* kStateNames[] = {"PreRace", "Race", "Pause", "PostRace", "Replay"};

} // namespace

const char* ToString(RaceState state) { return kStateNames[static_cast<int>(state)]; }

const char* ToString(RacePositioningMode mode) {
    switch (mode) {
    case RacePositioningMode::RaceProgress: return "RaceProgress";
    case RacePositioningMode::TotalDistance: return "TotalDistance";
    case RacePositioningMode::TotalSpeed: return "TotalSpeed";
    }
    // Reached only by a value outside the enumerators; it reads as the default mode.
    return "RaceProgress";
}

// Without a session the race counts as offline.
bool RaceManager::IsOnline() const { return session && session->IsOnlineMode(); }

// --- creation ---

void RaceManager::OnCreate() {
    (void)kMethodsRegistered;
    // A second manager in the scene removes its whole scene object and leaves `isInstance_` false.
    // OnEnable, Start and Update test that flag, so the duplicate neither hears laps nor runs a
    // race.
    if (instance && instance != this) {
        Engine::Object::Destroy(&GetSceneObject());
        return;
    }
    instance = this;
    isInstance_ = true;
    ChangeRaceState(RaceState::PreRace);
    // Comes before ApplyRaceTypeRules, so that the rules work on whatever race type and counts the
    // championship has set.
    if (IRaceChampionship* championship = IRaceChampionship::Current()) championship->SetRaceManagerValues(*this);
    // Online, the rules, grids and containers wait until the room is joined; InitRace and
    // SetupGridPositions then do this work. The instance is already claimed at this point, so
    // others can find the manager meanwhile.
    if (IsOnline() && (!network || !network->IsConnectedAndReady() || !network->InRoom())) {
        Debug::LogWarning("[RaceManager] Nimbra not ready yet — skipping early setup", this);
        return;
    }
    ApplyRaceTypeRules();
    FindGrids();
    CreateContainers();
}

void RaceManager::OnEnable() {
    // `subscribed_` keeps the manager to one subscription; a second one would handle each
    // completed lap twice.
    if (!isInstance_ || subscribed_) return;
    // The listener captures `this`, so it must be gone before the manager is.
    lapListener_ = RaceCompetitor::OnLapCompleted.Subscribe([this](RaceCompetitor& c) { LapCompleted(c); });
    subscribed_ = true;
}

void RaceManager::OnDisable() {
    if (!subscribed_) return;
    RaceCompetitor::OnLapCompleted.Unsubscribe(lapListener_);
    subscribed_ = false;
}

void RaceManager::OnDestroy() {
    // Unsubscribes even if the manager was not disabled first; `subscribed_` makes a repeated call
    // harmless.
    OnDisable();
    // A duplicate being destroyed must not clear the pointer to the real manager.
    if (instance == this) instance = nullptr;
}

// Turns `raceType` into lap mode, ranking mode, opponent count and session time, overwriting the
// configured values where the type dictates them. It runs again from InitRace, which also sets the
// session timer of a timed race back to its full start value.
void RaceManager::ApplyRaceTypeRules() {
    racePositioningMode = RacePositioningMode::RaceProgress;
    // The kit's handling override is a drift race's alone; whatever set it before (the garage's car
    // stand, an earlier drift race) does not carry into this race.
    Platform::VehicleKit::KitSettings::SetBehaviorOverride(false);
    switch (raceType) {
    case RaceType::Circuit:
    case RaceType::Checkpoint: raceLapMode = RaceLapMode::Lap; break;
    case RaceType::PointToPoint:
        raceLapMode = RaceLapMode::Lap;
        // The route is driven once, whatever lap count was configured.
        lapCount = 1;
        postRaceSpeedLimit = 0.0f;
        break;
    case RaceType::Endurance:
        raceLapMode = RaceLapMode::Time;
        racePositioningMode = RacePositioningMode::TotalDistance;
        sessionTimer = enduranceTimeStart;
        break;
    case RaceType::LapKnockout:
        raceLapMode = RaceLapMode::Lap;
        // The lap count is taken from the opponents, so there must be at least one: 3 opponents
        // give 3 laps, and 0 is raised to 1 opponent and 1 lap.
        opponentCount = std::max(opponentCount, 1);
        lapCount = opponentCount;
        break;
    case RaceType::Elimination:
        raceLapMode = RaceLapMode::Lap;
        opponentCount = std::max(opponentCount, 1);
        sessionTimer = eliminationTimeStart;
        break;
    case RaceType::SpeedTrap:
        raceLapMode = RaceLapMode::Lap;
        racePositioningMode = RacePositioningMode::TotalSpeed;
        break;
    case RaceType::TimeTrial:
    case RaceType::Free:
        raceLapMode = RaceLapMode::Infinte;
        opponentCount = 0;
        break;
    case RaceType::TimeAttack:
        raceLapMode = RaceLapMode::Lap;
        opponentCount = 0;
        break;
    case RaceType::Drift:
        opponentCount = 0;
        // Drift is the one type that keeps the configured lap mode; the session timer matters to
        // it only when that mode is Time.
        if (raceLapMode == RaceLapMode::Time) sessionTimer = driftTimeStart;
        Platform::VehicleKit::KitSettings::SetBehaviorOverride(true, 0);
        break;
    case RaceType::Duel:
        raceLapMode = RaceLapMode::Lap;
        opponentCount = 1;
        break;
    }
    // Catches a zero or negative configured count for the types that did not set their own.
    if (lapCount < 1) lapCount = 1;
}

void RaceManager::FindGrids() {
    for (GridPositions* grid : Engine::Object::FindAllInScene<GridPositions>()) {
        // Any grid that is not a standing one counts as the rolling grid. With several of a kind,
        // the last one found is kept.
        if (grid->gridType == RaceStartMode::StandingStart) standingStartGrid = grid;
        else rollingStartGrid = grid;
    }
}

void RaceManager::CreateContainers() {
    // In the race's own scene, whichever is active: the markers go when the race does.
    Engine::Scene* scene = &GetSceneObject().GetScene();
    Engine::World& world = GetSceneObject().GetWorld();
    // Parent objects that keep the markers of all cars together in the scene. AttachMarkers copes
    // with a missing one by creating the marker without a parent.
    minimapIconContainer = &world.CreateSceneObject("MinimapIcons", scene);
    competitorNameContainer = &world.CreateSceneObject("CompetitorNames", scene);
    aiFollowTargetContainer = &world.CreateSceneObject("AiFollowTargets", scene);
}

void RaceManager::InitRace() {
    ApplyRaceTypeRules();
    CreateContainers();
}

// --- first frame and grid ---

void RaceManager::Start() {
    // Offline only; an online race fills its grid through SetupGridPositions or on the first
    // GetStartPositionForActor.
    if (!isInstance_ || IsOnline()) return;
    GridPositions* grid = raceStartMode == RaceStartMode::StandingStart ? standingStartGrid.Get() : rollingStartGrid.Get();
    if (!grid) {
        Debug::LogError("[RaceManager] No starting grid for the start mode; the race cannot be set up.", this);
        return;
    }
    gridPositions.clear();
    for (Engine::Transform* slot : grid->GetGridPositions()) gridPositions.emplace_back(slot);
    if (gridPositions.empty()) {
        Debug::LogError("[RaceManager] The starting grid has no slots; the race cannot be set up.", this);
        return;
    }
    const int slots = static_cast<int>(gridPositions.size());
    // One slot is kept for the player: with 4 slots, a request for 6 opponents becomes 3. The
    // empty-grid check above guarantees that the upper bound is not below zero.
    opponentCount = std::clamp(opponentCount, 0, slots - 1);
    // Without a car template no opponent can be spawned, so the grid is cut down to the player's
    // slot below.
    if (aiVehicleList.empty()) opponentCount = 0;
    // A championship races its whole field, so its grid keeps every slot.
    if (IRaceChampionship* championship = IRaceChampionship::Current()) championship->SpawnCompetitors(*this);
    else gridPositions.resize(static_cast<std::size_t>(opponentCount + 1));
    if (autoStartCountdownSequence) StartCountdownSequence();
    racePositioningMode = RacePositioningMode::TotalDistance;
    Debug::Log(StringFormat::Format("[RaceManager] 🎯 Установлен режим позиционирования: {0}",
                                    ToString(racePositioningMode)),
               this);
}

// Fills `gridPositions` from the grid of the current start mode. If that yields nothing, the scene
// is searched again and the standing grid is used. The list can still be empty afterwards, so
// callers must check it.
void RaceManager::SetupGridPositions() {
    auto take = [this](GridPositions* grid) {
        gridPositions.clear();
        for (Engine::Transform* slot : grid->GetGridPositions()) gridPositions.emplace_back(slot);
    };
    if (raceStartMode == RaceStartMode::StandingStart && standingStartGrid) take(standingStartGrid.Get());
    else if (raceStartMode == RaceStartMode::RollingStart && rollingStartGrid) take(rollingStartGrid.Get());
    if (gridPositions.empty()) {
        FindGrids();
        if (standingStartGrid) take(standingStartGrid.Get());
    }
}

// --- spawning ---

void RaceManager::SpawnOfflineCompetitors() {
    const int slots = static_cast<int>(gridPositions.size());
    if (slots == 0) {
        Debug::LogError("[RaceManager] SpawnOfflineCompetitors: the grid has no free slot; nobody is spawned.", this);
        return;
    }
    // `startingPosition` counts from 1 and slot indices from 0, so a selected place 3 becomes
    // index 2. The clamp keeps the index within the grid.
    startingPosition = std::clamp(startingPosition, 1, slots);
    int playerSlot = 0;
    switch (playerStartingPosition) {
    case StartingPosition::Random: playerSlot = random.Range(0, slots); break;
    case StartingPosition::First: playerSlot = 0; break;
    case StartingPosition::Last: playerSlot = slots - 1; break;
    case StartingPosition::Selected: playerSlot = startingPosition - 1; break;
    }
    if (RaceCompetitor* playerTemplate = playerVehicle.Get()) {
        const std::string nickname = session ? session->GetPlayerNickname() : std::string();
        // The player goes first, while the slots still have their original numbers; each later
        // spawn removes one and shifts those behind it.
        if (RaceCompetitor* spawned = SpawnCompetitor(*playerTemplate, playerSlot, &playerInformation, nickname,
                                                      playerMinimapIcon.Get(), nullptr, true)) {
            Debug::Log("Spawn player", this);
            // Listeners get the car as the argument; `playerCompetitor` is set only after they
            // return.
            PlayerSpawned.Invoke(*spawned);
            playerCompetitor = spawned;
            // Also in a race without opponents, whose spawns would otherwise never point it there.
            if (vehicles) vehicles->FollowWithPlayerCamera(*spawned);
        }
    }
    if (aiVehicleList.empty()) return;

    // Each identity at most once; a scene with too few gets a logged stand-in per missing one.
    AIIdentityPool pool(aiCompetitors);
    std::size_t templateIndex = 0;
    for (int k = 0; k < opponentCount; ++k) {
        // Read anew for each driver, because each spawn below takes a slot out of the list.
        const int free = static_cast<int>(gridPositions.size());
        if (free == 0) {
            Debug::LogError("[RaceManager] No free grid slot left for computer driver " + std::to_string(k + 1) + ".",
                            this);
            break;
        }
        // In grid order the front free slot is always index 0, as the taken ones are erased. With
        // 4 slots and the player in the first, the drivers fill the second, third and fourth.
        const int slot = aiGridOrder == AIGridOrder::Order ? 0 : random.Range(0, free);
        const CompetitiorInformation identity = pool.Draw(random);
        RaceCompetitor* carTemplate = nullptr;
        // Deals the templates in turn and skips empty references, looking at each entry at most
        // once per driver. Two valid templates and three drivers give cars 0, 1, 0. If no entry is
        // valid, spawning stops.
        for (std::size_t tries = 0; tries < aiVehicleList.size() && !carTemplate; ++tries)
            carTemplate = aiVehicleList[templateIndex++ % aiVehicleList.size()].Get();
        if (!carTemplate) break;
        SpawnCompetitor(*carTemplate, slot, &identity, identity.name, opponentMinimapIcon.Get(),
                        competitorNamePanel.Get(), true);
    }
    // Comes after the loop so that it holds all the cars just spawned on their slots.
    EnableKinematic();
}

void RaceManager::ApplyIdentity(RaceCompetitor& competitor, const CompetitiorInformation* info,
                                const std::string& name) {
    competitor.competitorInformation.name = name;
    if (info) competitor.competitorInformation = *info;
}

void RaceManager::AttachMarkers(RaceCompetitor& competitor, Engine::SceneObject* minimapIcon,
                                Engine::SceneObject* namePanel) {
    auto make = [&competitor](Engine::SceneObject& markerTemplate, Engine::SceneObject* container) -> Engine::SceneObject& {
        Engine::SceneObject& marker =
            Engine::Object::Instantiate(markerTemplate, container ? &container->GetTransform() : nullptr);
        // The followers learn their competitor before the marker is activated, so none of them
        // becomes active without a car to follow.
        for (IRaceCompetitorMarker* follower : marker.GetComponentsInChildren<IRaceCompetitorMarker>(true))
            follower->FollowCompetitor(competitor);
        marker.SetActive(true);
        return marker;
    };
    if (minimapIcon) make(*minimapIcon, minimapIconContainer.Get()).GetTransform().SetPosition(competitor.GetTransform().Position());
    // Uses the name stored in the competitor, which is why ApplyIdentity must run before this.
    if (namePanel) make(*namePanel, competitorNameContainer.Get()).SetName(competitor.competitorInformation.name);
}

// Creates a car from the template on a free slot and enters it in the race. `position` is an index
// into the slots still free, not a place on the full grid. Returns null, with nothing created or
// listed, when the index is out of range or the slot's object is gone.
RaceCompetitor* RaceManager::SpawnCompetitor(RaceCompetitor& vehicle, int position, const CompetitiorInformation* info,
                                             const std::string& opponentName, Engine::SceneObject* minimapIcon,
                                             Engine::SceneObject* namePanel, bool removePosition) {
    if (position < 0 || position >= static_cast<int>(gridPositions.size()) || !gridPositions[static_cast<std::size_t>(position)]) {
        Debug::LogError("[RaceManager] SpawnCompetitor: grid slot " + std::to_string(position) + " does not exist (" +
                            std::to_string(gridPositions.size()) + " free).",
                        this);
        return nullptr;
    }
    // Refers to the slot's transform, not to the list entry, so erasing the entry further down
    // does not affect it.
    Engine::Transform& slot = *gridPositions[static_cast<std::size_t>(position)];
    Engine::SceneObject& car = Engine::Object::Instantiate(vehicle.GetSceneObject(), slot.Position(), slot.Rotation());
    car.SetActive(true);
    RaceCompetitor* competitor = car.GetComponent<RaceCompetitor>();
    currentPlayer = competitor;
    raceCompetitors.push_back(competitor);
    Debug::Log("[RaceManager] Competitors: " + std::to_string(raceCompetitors.size()), this);
    // Removing the slot keeps it from being given out twice, but it also moves every later index
    // down by one.
    if (removePosition) gridPositions.erase(gridPositions.begin() + position);
    ApplyIdentity(*competitor, info, opponentName);
    AttachMarkers(*competitor, minimapIcon, namePanel);
    if (IRaceCameras* cameras = IRaceCameras::Current()) {
        cameras->AddTargetVehicle(car.GetTransform());
        cameras->TargetPlayerVehicle();
    }
    UpdateActiveCompetitorCount();
    // Later spawns also change the camera target, so the view is put back on the player's car once
    // there is one.
    if (RaceCompetitor* player = playerCompetitor.Get(); player && vehicles) vehicles->FollowWithPlayerCamera(*player);
    return competitor;
}

// Enters a car that already exists, where SpawnCompetitor would create it. Registering the same
// car again does not list it twice, and a `position` outside the grid simply removes no slot.
void RaceManager::RegisterCompetitor(RaceCompetitor& competitor, int position, const CompetitiorInformation* info,
                                     const std::string& opponentName, Engine::SceneObject* minimapIcon,
                                     Engine::SceneObject* namePanel, bool removePosition) {
    if (std::find(raceCompetitors.begin(), raceCompetitors.end(), &competitor) == raceCompetitors.end())
        raceCompetitors.push_back(&competitor);
    currentPlayer = &competitor;
    // Must follow the insertion above, since it freezes only cars that are in the list.
    EnableKinematic();
    Debug::Log("[RaceManager] Competitors: " + std::to_string(raceCompetitors.size()), this);
    if (removePosition && position >= 0 && position < static_cast<int>(gridPositions.size()))
        gridPositions.erase(gridPositions.begin() + position);
    ApplyIdentity(competitor, info, opponentName);
    AttachMarkers(competitor, minimapIcon, namePanel);
    UpdateActiveCompetitorCount();
    PlayerSpawned.Invoke(competitor);
    if (vehicles) vehicles->FollowWithPlayerCamera(competitor);
}

void RaceManager::RegisterPeerCompetitor(RaceCompetitor& competitor, const CompetitiorInformation* info,
                                         const std::string& name) {
    competitor.peerDriven = true;
    if (std::find(raceCompetitors.begin(), raceCompetitors.end(), &competitor) == raceCompetitors.end())
        raceCompetitors.push_back(&competitor);
    // StartRace marks only the cars listed at that moment, so a car that joins a running race is
    // marked here. Otherwise its IsRaceActive would stay false.
    if (raceStarted) competitor.raceStarted = true;
    Debug::Log("[RaceManager] Competitors: " + std::to_string(raceCompetitors.size()), this);
    ApplyIdentity(competitor, info, name);
    AttachMarkers(competitor, opponentMinimapIcon.Get(), competitorNamePanel.Get());
    if (IRaceCameras* cameras = IRaceCameras::Current()) cameras->AddTargetVehicle(competitor.GetTransform());
    UpdateActiveCompetitorCount();
}

// Takes a car out of the race order; a car that is not listed is ignored. The remaining cars keep
// their relative order.
void RaceManager::ForgetCompetitor(RaceCompetitor& competitor) {
    auto it = std::find(raceCompetitors.begin(), raceCompetitors.end(), &competitor);
    if (it == raceCompetitors.end()) return;
    raceCompetitors.erase(it);
    UpdateActiveCompetitorCount();
}

// Holds the cars in place by freezing every axis of their bodies through constraints. Cars without
// a body are passed over.
void RaceManager::EnableKinematic() {
    for (RaceCompetitor* c : raceCompetitors)
        if (Engine::Rigidbody* body = c->Body()) body->SetConstraints(Engine::RigidbodyConstraints::FreezeAll);
}

void RaceManager::DisableKinematic() {
    // Lifts all constraints rather than restoring earlier ones, so a constraint the car had before
    // the freeze is not brought back.
    for (RaceCompetitor* c : raceCompetitors)
        if (Engine::Rigidbody* body = c->Body()) body->SetConstraints(Engine::RigidbodyConstraints::None);
}

// --- start ---

void RaceManager::StartCountdownSequence() {
    // The state is Race from the countdown on, while `raceStarted` is still false. Update checks
    // both, so the countdown uses up none of the session time.
    ChangeRaceState(RaceState::Race);
    // A rolling start takes two calls. The first only arms a one-second timer, after which Update
    // lets the autopilot drive the player's car; the next call finds the flag set and plays the
    // countdown.
    if (raceStartMode == RaceStartMode::RollingStart && !rollingStartInitialized) {
        rollingStartInitialized = true;
        Debug::Log("Rolling", this);
        rollingTimer_ = 1.0f;
        return;
    }
    if (countdownSequence) countdownSequence->Play();
    else Debug::LogWarning("The countdown sequence could not start because it has not been assigned!", this);
}

void RaceManager::StartRace() {
    raceStarted = true;
    enableVehicleInput = true;
    RaceCompetitor* player = playerCompetitor.Get();
    if (player && vehicles) vehicles->StartEngine(*player);
    // Walks a copy, because starting a driver calls out to other code and a change to
    // `raceCompetitors` would invalidate the loop.
    const auto competitors = raceCompetitors;
    for (RaceCompetitor* c : competitors) {
        if (vehicles) vehicles->StartWaypointDriver(*c);
        c->raceStarted = true;
    }
    // Ends the rolling phase: the flag is cleared so that a later rolling start can arm its timer
    // again, and the player gets the car back from the autopilot.
    if (raceStartMode == RaceStartMode::RollingStart) {
        rollingStartInitialized = false;
        DisableAIForPlayerVehicle();
    }
    // Raised last, so that listeners find input enabled and every listed car marked as started.
    OnRaceStart.Invoke();
}

void RaceManager::EnableAIForPlayerVehicle() {
    RaceCompetitor* player = playerCompetitor.Get();
    // Does nothing until the player's car exists, and leaves the panel's text alone as well.
    if (!player) return;
    if (vehicles) vehicles->SetAutopilot(*player, true);
    if (racePanel) racePanel->ToggleAutoPilotText(true);
}

void RaceManager::DisableAIForPlayerVehicle() {
    RaceCompetitor* player = playerCompetitor.Get();
    if (!player) return;
    if (vehicles) vehicles->SetAutopilot(*player, false);
    if (racePanel) racePanel->ToggleAutoPilotText(false);
}

// Gives a room member's place on the grid without taking the slot out of the list. The index is
// clamped, so with 8 slots an index of 9 yields slot 7. `rotation` is in Euler angles.
bool RaceManager::GetStartPositionForActor(int spawnIndex, Engine::Vector3& position, Engine::Vector3& rotation) {
    if (gridPositions.empty()) SetupGridPositions();
    position = Engine::Vector3::zero;
    rotation = Engine::Vector3::zero;
    const int slots = static_cast<int>(gridPositions.size());
    if (slots == 0) {
        Debug::LogError("[RaceManager] GetStartPositionForActor: the scene has no grid slot; using the origin.", this);
        return false;
    }
    const int index = std::clamp(spawnIndex, 0, slots - 1);
    Debug::Log(StringFormat::Format("[RaceManager] Using grid index: {0}/{1}", index, slots), this);
    Engine::Transform* slot = gridPositions[static_cast<std::size_t>(index)].Get();
    // The slot object can be gone although its entry is still listed; position and rotation then
    // stay zero.
    if (!slot) return false;
    position = slot->Position();
    rotation = slot->EulerAngles();
    return true;
}

// With a finishing sequence the state does not change here; EnterPostRaceState is registered by
// name so that the sequence can call it. Without one the state goes to PostRace at once.
void RaceManager::StartEndRaceSequence() {
    if (finishingSequence) {
        finishingSequence->Play();
    } else {
        Debug::LogWarning("The finishing sequence has not been assigned! Skipping directly to the post race state.", this);
        ChangeRaceState(RaceState::PostRace);
    }
    EnableAIForPlayerVehicle();
    // The result window and the engine stop depend on a listener being there; with none, the car
    // only goes over to the autopilot.
    if (OnPlayerFinish.HasListeners()) {
        if (windows) {
            if (isPlayerLose) windows->OpenLoseRaceWindow();
            else windows->OpenFirstPostRaceWindow();
        }
        if (RaceCompetitor* player = playerCompetitor.Get(); player && vehicles) vehicles->StopEngine(*player);
        OnPlayerFinish.Invoke();
    }
}

void RaceManager::EnterPostRaceState() { ChangeRaceState(RaceState::PostRace); }

void RaceManager::ChangeRaceState(RaceState newState) {
    // Stored before the event, so listeners that read `raceState` see the new value. There is no
    // test for an unchanged state: setting the same one again raises the event again.
    raceState = newState;
    if (newState == RaceState::Replay) {
        RaceCompetitor* player = playerCompetitor.Get();
        // Entering the replay once the player has finished closes the race for everyone still
        // driving. If the player has not finished, the others are left as they are.
        if (player && player->finished) DisqualifyUnfinishedCompetitors();
    }
    OnRaceStateChanged.Invoke(newState);
}

// The name must match exactly, including case: "PostRace" works, "postrace" does not. An unknown
// name leaves the state unchanged and raises no event.
void RaceManager::ChangeRaceState(std::string_view stateName) {
    for (int k = 0; k < 5; ++k)
        if (stateName == kStateNames[k]) {
            ChangeRaceState(static_cast<RaceState>(k));
            return;
        }
    Debug::LogWarning(std::string(stateName) + " does not exist! Please check for any typos.", this);
}

// Lets scene data raise RaceFinished, which is a separate event from OnRaceFinish.
void RaceManager::InvokeEvent() { RaceFinished.Invoke(); }

// --- per frame ---

void RaceManager::Update() {
    if (!isInstance_) return;
    const float dt = Engine::Time::deltaTime();
    // Ranks first, so that the timers below work with this frame's race order.
    CalculateRacePositions();
    if (raceState == RaceState::Race && raceStarted) UpdateRaceTypeTimers(dt);
    // Stays true once set, so it is still true after the sequence has ended. The first second of
    // playback does not count as started.
    if (!countdownStarted && countdownSequence && countdownSequence->PlayTime() > 1.0) countdownStarted = true;
    if (dnfTimerStarted) UpdateDnfTimer(dt);
    // A negative value means not waiting. From 1.0 with frames of 0.4 s the timer goes 0.6, 0.2,
    // -0.2, so the third frame releases the cars and stores -1, which keeps it from firing again.
    if (rollingTimer_ >= 0.0f) {
        rollingTimer_ -= dt;
        if (rollingTimer_ <= 0.0f) {
            rollingTimer_ = -1.0f;
            Debug::Log("Enable cars", this);
            EnableAIForPlayerVehicle();
            enableVehicleInput = true;
        }
    }
    if (readyTimer_ >= 0.0f) {
        // Counts unscaled time, so the wait for the other players goes on even while the game's
        // time scale is zero.
        readyTimer_ -= Engine::Time::unscaledDeltaTime();
        // `startForAllSent_` prevents a second start call if the race was already started for
        // everyone before the time ran out.
        if (readyTimer_ <= 0.0f && !startForAllSent_) {
            Debug::LogWarning(StringFormat::Format("[RaceManager] Ready time-out: starting with {0} of {1} players",
                                                   static_cast<int>(_readyPlayers.size()),
                                                   network ? static_cast<int>(network->RoomActorNumbers().size()) : 0),
                              this);
            StartForAll();
        }
    }
}
