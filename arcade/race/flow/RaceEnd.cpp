/*
 * Turns the lap counter's finish events into the end of the race and stages the result scene.
 * CheckEndOfTheRace advances the scene steps once all human players are done, while
 * ActionsWhenRaceEnded runs one vehicle's own finishing events. ResultVehicleMethods then freezes
 * the players' cars and moves the better player's car to a podium in a routine spread over many
 * frames. The result page is held by b_IsPageCustomPartInProcess, so every way out of that routine
 * has to release it. PlayAudioAfterLap plays a sound when a player starts a further lap.
 */
#include "arcade/race/flow/RaceEnd.h"

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/Pause.h"
#include "arcade/menus/core/StepOperations.h"
#include "arcade/menus/core/VehicleSide.h"
#include "arcade/race/flow/Countdown.h"
#include "arcade/race/flow/RaceFlowLinks.h"
#include "arcade/race/flow/SceneStepsManager.h"
#include "arcade/race/hud/LapCounter.h"
#include "arcade/race/track/RaceVehicle.h"
#include "arcade/race/track/VehiclePathFollow.h"
#include "arcade/vehicles/car/CarBodyEffects.h"
#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/CarState.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "arcade/vehicles/input/CarInputs.h"
#include "arcade/vehicles/input/VehicleSpawning.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

Engine::Ref<CheckEndOfTheRace> CheckEndOfTheRace::instance;

void CheckEndOfTheRace::OnCreate() {
    Engine::MethodRegistry::Register("bInitLapCounter", &CheckEndOfTheRace::bInitLapCounter);
    // The first component stays the instance; a later one is left in place but does not replace
    // it.
    if (!instance) instance = Engine::Ref<CheckEndOfTheRace>(this);
}

void CheckEndOfTheRace::Start() {
    if (LapCounterAndPosition* counter = LapCounterAndPosition::instance.Get())
        subscription_ = counter->SubscribeFinish([this](int id) { CheckEndOfTheTheRace(id); });
    else
        Engine::Debug::Log("INFO KQ: the scene has no lap counter; the end of the race is never reached.");
}

void CheckEndOfTheRace::OnDestroy() {
    // The handler captures this, so it must be gone from the counter before the component is. An
    // id of 0 stands for no subscription.
    if (subscription_)
        if (LapCounterAndPosition* counter = LapCounterAndPosition::instance.Get()) counter->UnsubscribeFinish(subscription_);
    subscription_ = 0;
    if (instance.Get() == this) instance = {};
}

bool CheckEndOfTheRace::bInitLapCounter() {
    // There is nothing to prepare here, so the routine is empty and the step only passes through
    // the two flags.
    return TwoFlagStep(*this, b_InitInProgress, b_InitDone, []() -> Engine::Routine { co_return; });
}

// Whose finish it was does not matter: each event checks all human players again, whose records
// are the first HowManyPlayer entries. With two players, if player 1 comes in first the loop
// returns at player 0, and player 0's own finish then lets it through.
void CheckEndOfTheRace::CheckEndOfTheTheRace(int) {
    Engine::Debug::Log("The Race is Complete");
    const LapCounterAndPosition* counter = LapCounterAndPosition::instance.Get();
    const int players = InfoRememberMainMenuSelection::Selection().HowManyPlayer;
    for (int p = 0; p < players; ++p) {
        // A human player without a record cannot finish: the race waits, as for one still driving.
        if (!counter || p >= static_cast<int>(counter->posList.size())) return;
        if (!counter->posList[static_cast<std::size_t>(p)].IsRaceComplete) return;
    }
    // Computer cars can still finish after the last human, and each of those events gets this far.
    // Without the flag each would advance the scene steps again.
    if (bEndRaceOnce) return;
    // Pausing is switched off before the step changes.
    if (PauseManager* pause = PauseManager::instance.Get()) pause->isPauseModeEnable = false;
    bEndRaceOnce = true;
    if (SceneStepsManager* steps = SceneStepsManager::instance.Get()) steps->NextStep(SceneStepsManager::kKeep, SceneStepsManager::kKeep);
}

// --- a vehicle's own finish ------------------------------------------------------------------------

void ActionsWhenRaceEnded::RegisterOperations() {
    // The vehicle's race list also sets up its lap badge and path follower.
    Engine::MethodRegistry::Register("bInitLapCounterBadge", &LapCounterBadge::bInitLapCounterBadge);
    Engine::MethodRegistry::Register("bInitVehiclePathFollow", &VehiclePathFollow::bInitVehiclePathFollow);
    Engine::MethodRegistry::Register("bInitActionsWhenRaceEnded", &ActionsWhenRaceEnded::bInitActionsWhenRaceEnded);
    Engine::MethodRegistry::Register("VechicleFinishTheRace", &ActionsWhenRaceEnded::VechicleFinishTheRace);
}

bool ActionsWhenRaceEnded::bInitActionsWhenRaceEnded() {
    return TwoFlagStep(*this, b_InitInProgress, b_InitDone, [this] { return InitRoutine(); });
}

Engine::Routine ActionsWhenRaceEnded::InitRoutine() {
    if (LapCounterAndPosition* counter = LapCounterAndPosition::instance.Get()) {
        // The step may run more than once. Without dropping the old subscription, one finish would
        // call the vehicle's events twice.
        if (subscription_) counter->UnsubscribeFinish(subscription_);
        subscription_ = counter->SubscribeFinish([this](int id) { VechicleFinishTheRace(id); });
    }
    vehicleInfo = Engine::Ref<VehicleInfo>(VehicleInfo::Of(GetSceneObject()));
    // Set before the wait, so the vehicle counts as ready from this frame on.
    b_InitDone = true;
    co_await Engine::Wait::NextFrame();
}

void ActionsWhenRaceEnded::VechicleFinishTheRace(int vehicleID) {
    // Each vehicle hears every finish and reacts only to its own number. Before the init step has
    // filled vehicleInfo, nothing happens.
    if (vehicleInfo && vehicleID == vehicleInfo->playerNumber && !finishTheRace.empty()) callMethods.Call_A_Method(finishTheRace);
}

void ActionsWhenRaceEnded::OnDestroy() {
    // As above, the subscribed handler captures this and must not outlive it.
    if (subscription_)
        if (LapCounterAndPosition* counter = LapCounterAndPosition::instance.Get()) counter->UnsubscribeFinish(subscription_);
    subscription_ = 0;
}

// --- result steps ---------------------------------------------------------------------------------

namespace {

// The limit applies to the squared distance, so points closer than 0.00001 units count as equal.
bool Same(Engine::Vector3 a, Engine::Vector3 b) { return (a - b).SqrMagnitude() < 1e-10f; }
// A dot product above 0.999999 means the two rotations differ by less than about 0.16 degrees.
bool Same(Engine::Quaternion a, Engine::Quaternion b) { return Engine::Quaternion::Dot(a, b) > 0.999999f; }

// Gives null for a missing spawner, a number out of range or an empty slot, so callers test the
// result instead of the index.
VehicleInfo* RegistryVehicle(int v) {
    VehiclesRef* spawner = VehiclesRef::instance.Get();
    if (!spawner || v < 0 || v >= static_cast<int>(spawner->listVehicles.size())) return nullptr;
    return spawner->listVehicles[static_cast<std::size_t>(v)].Get();
}

// The car's rigid body: its controller's, else the body's own.
Engine::Rigidbody* BodyOf(Engine::SceneObject& body) {
    if (auto* car = body.GetComponent<CarController>(); car && car->rb) return car->rb.Get();
    return body.GetComponent<Engine::Rigidbody>();
}

} // namespace

void ResultVehicleMethods::RegisterOperations() {
    Engine::MethodRegistry::Register("StopMovingAllVehicles", &ResultVehicleMethods::StopMovingAllVehicles);
    Engine::MethodRegistry::Register("PodiumPlayerOne", &ResultVehicleMethods::PodiumPlayerOne);
}

void ResultVehicleMethods::StopMovingAllVehicles() {
    // Raised before the podium routine starts, which lowers it when it ends. PodiumPlayerOne
    // starts the same routine without raising it.
    if (InfoPlayerKQ* gate = InfoPlayerKQ::instance.Get()) gate->b_IsPageCustomPartInProcess = true;
    const int players = InfoRememberMainMenuSelection::Selection().HowManyPlayer;
    // Only the human players' cars, the first HowManyPlayer entries, are made kinematic; computer
    // cars are left as they are.
    for (int p = 0; p < players; ++p)
        if (VehicleInfo* info = RegistryVehicle(p))
            if (Engine::Rigidbody* rb = BodyOf(info->GetSceneObject())) rb->SetIsKinematic(true);
    for (TagCharacterInsideVehicle* tag : Engine::Object::FindAllInScene<TagCharacterInsideVehicle>())
        if (tag->GetSceneObject().ActiveSelf()) tag->GetSceneObject().SetActive(false);
    StartRoutine(PodiumPlayerOneRoutine());
}

void ResultVehicleMethods::PodiumPlayerOne() { StartRoutine(PodiumPlayerOneRoutine()); }

int ResultVehicleMethods::PlayerPositionDependingGameMode(int playerID) {
    const int mode = InfoRememberMainMenuSelection::Selection().currentGameMode;
    // Other modes have no finishing place to ask for, so every player gets 0. A missing link or a
    // negative answer also becomes 0, which makes the players tie.
    if (mode != 0 && mode != 2) return 0;
    const auto& place = RaceFlowLinks::Current().finishingPlace;
    const int p = place ? place(mode, playerID) : -1;
    return p < 0 ? 0 : p;
}

void ResultVehicleMethods::RibodyConstraint(Engine::Rigidbody* rb) {
    if (!rb) return;
    // Height and tilt about the X and Z axes stay free, so the car can settle on its wheels but
    // cannot slide or turn away. The constraints go on before the body stops being kinematic, so
    // physics never moves it without them.
    rb->SetConstraints(Engine::RigidbodyConstraints::FreezePositionX | Engine::RigidbodyConstraints::FreezePositionZ |
                       Engine::RigidbodyConstraints::FreezeRotationY);
    rb->SetIsKinematic(false);
}

// Moves the car in stages: the parent away from the track, the body onto the parent, the parent to
// the podium, and the body onto the parent again. After each stage it waits until the transforms
// read back the pose just set. The references are tested after these waits, because the scene may
// go away in the meantime.
Engine::Routine ResultVehicleMethods::PodiumPlayerOneRoutine() {
    const auto release = [] {
        if (InfoPlayerKQ* gate = InfoPlayerKQ::instance.Get()) gate->b_IsPageCustomPartInProcess = false;
    };
    const auto& findPodiums = RaceFlowLinks::Current().podiums;
    // The podium pointer chosen below points into this vector, which therefore has to live as long
    // as the pointer is used.
    const std::vector<RaceFlowLinks::Podium> podiums = findPodiums ? findPodiums() : std::vector<RaceFlowLinks::Podium>{};
    // Player 0 is shown unless there are exactly two players and player 1 has the lower place.
    // Places 4 and 2 choose player 1, while equal places keep player 0.
    int best = 0;
    if (InfoRememberMainMenuSelection::Selection().HowManyPlayer == 2 &&
        PlayerPositionDependingGameMode(1) < PlayerPositionDependingGameMode(0))
        best = 1;
    const RaceFlowLinks::Podium* podium = nullptr;
    for (const auto& p : podiums)
        if (p.id == 0) {
            podium = &p;
            break;
        }
    // Without a podium of id 0, the last one found is used.
    if (!podium && !podiums.empty()) podium = &podiums.back();
    VehicleInfo* info = RegistryVehicle(best);
    // The car's parent is moved as well as its body, so a car without a parent cannot be shown.
    Engine::Transform* rootTransform = info ? info->GetTransform().Parent() : nullptr;
    // Without a podium (or the car) the result page must not wait for the moves.
    if (!podium || !podium->playerOne || !rootTransform) {
        Engine::Debug::Log(!podium ? "INFO KQ: the scene has no podium; the car stays where it is."
                                   : "INFO KQ: there is no car or podium place to show on the podium.");
        release();
        co_await Engine::Wait::NextFrame();
        co_return;
    }
    // References replace the raw pointers from here on, since any of the three objects can be
    // destroyed during a wait.
    Engine::Ref<Engine::Transform> body(&info->GetTransform());
    Engine::Ref<Engine::Transform> root(rootTransform);
    Engine::Ref<Engine::Transform> place(podium->playerOne);
    // Each pose wait below also ends on this condition; otherwise a destroyed car would leave the
    // routine waiting forever and the page held.
    const auto gone = [&] { return !body || !root || !place; };
    // The skid state is cleared before the marks are stopped, so the car does not ask for new
    // ones.
    if (auto* state = info->GetComponent<CarState>()) state->carSkid = CarState::CarSkid::NoSkid;
    // The car leaves its skid marks behind before it moves: no trail drawn across the scene.
    if (Engine::Ref<CarSkidmark> skid(info->GetComponent<CarSkidmark>()); skid) {
        // StopSkidMark is then called once a frame until it answers true or the component is gone.
        co_await Engine::Wait::NextFrame();
        while (skid && !skid->StopSkidMark()) co_await Engine::Wait::NextFrame();
    }

    // The parent is parked 50 units below the origin without rotation, a known pose that the
    // checks below can compare against.
    root->SetPositionAndRotation({0.0f, -50.0f, 0.0f}, Engine::Quaternion::identity);
    co_await Engine::Wait::NextFrame();
    co_await Engine::Wait::Until([&] { return gone() || Same(root->Position(), {0.0f, -50.0f, 0.0f}); });
    co_await Engine::Wait::Until([&] { return gone() || Same(root->Rotation(), Engine::Quaternion::identity); });
    if (gone()) {
        release();
        co_return;
    }
    // With the body at its parent's origin, placing the parent places the car exactly.
    body->SetLocalPositionAndRotation(Engine::Vector3::zero, Engine::Quaternion::identity);
    co_await Engine::Wait::NextFrame();
    co_await Engine::Wait::Until([&] {
        return gone() || (Same(body->LocalPosition(), Engine::Vector3::zero) && Same(body->LocalRotation(), Engine::Quaternion::identity));
    });
    if (gone()) {
        release();
        co_return;
    }
    // The car becomes a human one with its input switched off, and the steering and throttle left
    // from the race are cleared so that they do not act on the podium.
    if (auto* state = body->GetSceneObject().GetComponent<CarState>()) state->carPlayerType = CarState::CarPlayerType::Human;
    if (auto* inputs = body->GetSceneObject().GetComponent<CarPlayerInputs>()) inputs->isInputEnabled = false;
    if (auto* car = body->GetSceneObject().GetComponent<CarController>()) {
        car->steer = 0.0f;
        car->acceleration = 0.0f;
        // Wheels still turned from the last corner are set straight; an entry without an axis is
        // skipped.
        for (auto& wheel : car->wheelsList)
            if (wheel.wheelAxisY) wheel.wheelAxisY->SetLocalRotation(Engine::Quaternion::identity);
    }
    // Only the parent gets the podium's pose; the body follows as its child.
    root->SetPositionAndRotation(place->Position(), place->Rotation());
    co_await Engine::Wait::NextFrame();
    co_await Engine::Wait::Until([&] { return gone() || Same(root->Position(), place->Position()); });
    co_await Engine::Wait::Until([&] { return gone() || Same(root->Rotation(), place->Rotation()); });
    if (gone()) {
        release();
        co_return;
    }
    // The body is centred once more, in case it shifted against its parent during the waits.
    body->SetLocalPositionAndRotation(Engine::Vector3::zero, Engine::Quaternion::identity);
    co_await Engine::Wait::NextFrame();
    co_await Engine::Wait::Until([&] {
        return gone() || (Same(body->LocalPosition(), Engine::Vector3::zero) && Same(body->LocalRotation(), Engine::Quaternion::identity));
    });
    // Physics gets the car back only now, when it stands in its final pose; released earlier, it
    // could move during the waits above.
    if (!gone()) RibodyConstraint(BodyOf(body->GetSceneObject()));
    // Leaves the car half a second to settle before the result page may go on. The release follows
    // even if the car has gone by now.
    co_await Engine::Wait::Seconds(0.5f);
    release();
    co_await Engine::Wait::NextFrame();
}

// --- the lap sound ----------------------------------------------------------------------------------

void PlayAudioAfterLap::RegisterOperations() { Engine::MethodRegistry::Register("PlayAudioAfterLap", &PlayAudioAfterLap::PlayAudio); }

// True only for a vehicle whose carPlayerType is 0, with a badge and a lap record, once no
// countdown is running.
bool PlayAudioAfterLap::LapSoundDue() const {
    const auto* badge = GetComponent<LapCounterBadge>();
    const RaceVehicle* vehicle = badge ? badge->vehicleInfo.Get() : nullptr;
    const LapCounterAndPosition* counter = LapCounterAndPosition::instance.Get();
    if (!vehicle || !counter || vehicle->carPlayerType != 0) return false;
    if (Countdown::instance && !Countdown::instance->b_IsCountdownEnded) return false;
    const int n = vehicle->playerNumber;
    if (n < 0 || n >= static_cast<int>(counter->posList.size())) return false;
    const auto& rec = counter->posList[static_cast<std::size_t>(n)];
    // With three laps, a howLapDone of 2 or 3 sounds. 1 is too early, 4 lies past the race's laps,
    // and a completed race stays silent in any case.
    return rec.howLapDone >= 2 && rec.howLapDone <= counter->howManyLapsInTheCurrentRace && !rec.IsRaceComplete;
}

void PlayAudioAfterLap::PlayAudio(int clipID) {
    // The test is made at the moment of the call, so the same event can be bound for every vehicle
    // and stays silent where no sound is due.
    if (LapSoundDue()) VehicleSide::Get().PlaySfx(clipID, 1.0f);
}

} // namespace Arcade
