/*
 * Runs extra players of an online room inside the device's own process, each with its own world,
 * and checks that the clients agree on what they see. `AddMember` builds a member's world and
 * road, `Visit` compares cars and watches them drive, `Leave` takes the device back to the garage,
 * and `Close` removes the members and hands their connections on. Time passes through
 * `Impl::Step`, which advances the device and then the members, so a caller between these calls
 * must step through `Context()` or the members stand still. Process-wide pointers belong to the
 * device except inside a `MemberScope`.
 */
#include "app/lib/PublicWorldRun.h"

#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "app/lib/NetRaceClients.h"
#include "app/lib/OnlineWorld.h"
#include "core/GameSession.h"
#include "core/OnlineServices.h"
#include "core/installers/FreeRide.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/InjectionContainer.h"
#include "engine/content/ProjectContainer.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Scheduler.h"
#include "engine/ui/Button.h"
#include "garage/PlayerBehaviour.h"
#include "online/race/NetworkPlayerCarBehaviour.h"
#include "online/race/PlayerNetworkSpawner.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "platform/multiplayer/NetworkView.h"
#include "race/GridPositions.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/installers/GameInstaller.h"
#include "race/installers/LevelScenes.h"
#include "race/vehicle/TestTracks.h"
#include "ui/StartScreenWindowView.h"
#include "ui/WindowsManager.h"

namespace Vantor {

namespace {

constexpr double kDriveSeconds = 10.0;
constexpr int kIgnoreRaycastLayer = 2; // out of the cars' ground rays

void Say(const std::string& line) { Engine::Debug::Log("[Online] " + line); }

// Rounds to whole metres for printing only: 0.9 reads "1 m" but still fails the drive check, which
// compares the unrounded distance.
std::string Metres(float m) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f m", static_cast<double>(m));
    return text;
}

// While it lives, the member's world, scheduler, content and race are the process's.
class MemberScope {
public:
    // The four current pointers are saved in the initialiser list, before the body replaces them.
    // Scopes may nest, since each one restores what it found.
    explicit MemberScope(NetClient& c)
        : world_(Engine::World::Current()), scheduler_(Engine::Scheduler::Current()),
          content_(Engine::ContentSystem::Current()), race_(RaceManager::instance) {
        Engine::World::SetCurrent(&c.World());
        Engine::Scheduler::SetCurrent(&c.loop->GetScheduler());
        Engine::ContentSystem::SetCurrent(c.content.get());
        RaceManager::instance = c.race;
    }
    ~MemberScope() {
        // Restored in the reverse order of the constructor. Without this the device's next step
        // would run against the member's world.
        RaceManager::instance = race_;
        Engine::ContentSystem::SetCurrent(content_);
        Engine::Scheduler::SetCurrent(scheduler_);
        Engine::World::SetCurrent(world_);
    }
    MemberScope(const MemberScope&) = delete;
    MemberScope& operator=(const MemberScope&) = delete;

private:
    Engine::World* world_;
    Engine::Scheduler* scheduler_;
    Engine::ContentSystem* content_;
    RaceManager* race_;
};

// The open world's road in the member's world: the route the autopilot follows, a grid with a
// place for every member, a race manager with no race, the scene installer and the network spawner.
void OpenRoad(NetClient& c) {
    // Cleared before the scope opens, because `MemberScope` copies it into
    // `RaceManager::instance`: the new manager must not meet the device's one there.
    c.race = nullptr; // one race manager per world; the instance is process-wide
    MemberScope scope(c);
    Engine::World& world = c.World();
    Client::TestTracks::SetUpRaceLayers(world);
    const Client::TestTrack track = LevelScenes::BuildTrack(world, 0);
    BuildWorldAutopilotLayout(world, track);
    // The line the car's way along the road is measured from, as on the device's road.
    AddLapLine(world, track, "StartLine", kIgnoreRaycastLayer);
    auto& gridGo = world.CreateSceneObject("StartingGrid");
    auto& grid = gridGo.AddComponent<GridPositions>();
    for (int i = 0; i < OnlineWorld::GridSlots; ++i) {
        auto& slot = world.CreateSceneObject("Slot");
        slot.GetTransform().SetParent(&gridGo.GetTransform(), false);
        const auto [position, rotation] = Client::TestTracks::GridSlot(track, i);
        slot.GetTransform().SetPositionAndRotation(position, rotation);
    }
    grid.UpdateGridPositionNames();

    auto& raceGo = world.CreateSceneObject("RaceManager");
    // The object stays inactive while the fields are filled, so whatever activation starts finds
    // the race type, vehicles and grid already set. The installer and the spawner below are built
    // the same way.
    raceGo.SetActive(false);
    auto& race = raceGo.AddComponent<RaceManager>();
    c.raceSession.nickname = c.name;
    race.raceType = RaceType::Free;
    race.opponentCount = 0;
    race.vehicles = &c.vehicles;
    race.standingStartGrid = &grid;
    race.autoStartCountdownSequence = false;
    raceGo.SetActive(true);
    // Online once its creation step has set the ride up: a ride waits for no race-start handshake.
    race.session = &c.raceSession;
    race.SetupGridPositions();
    c.race = &race;
    // The scope put null here before this manager existed, so it is set by hand for the rest of
    // the set-up. The scope's end gives the device's manager back.
    RaceManager::instance = &race;

    // The scene's container takes the member's project container as its parent, so the project's
    // must be installed first, which `EnsureInstalled` sees to before handing it over.
    c.scene = std::make_unique<Engine::InjectionContainer>(c.World(), c.content.get(), &c.project->EnsureInstalled());
    auto& installerGo = world.CreateSceneObject("GameInstaller");
    installerGo.SetActive(false);
    auto& installer = installerGo.AddComponent<GameInstaller>();
    installer._network = c.client;
    installer._raceManager = &race;
    installerGo.SetActive(true);
    c.scene->Install(installer);
    auto& spawnerGo = world.CreateSceneObject("PlayerNetworkSpawner");
    spawnerGo.SetActive(false);
    auto& spawner = spawnerGo.AddComponent<PlayerNetworkSpawner>();
    spawner.client = c.client;
    spawner.raceManager = &race;
    spawner.gameInstaller = &installer;
    spawner.catalogueCarCount = 10;
    // Injection comes after the installer has run on the same container and before the spawner is
    // activated, so the spawner starts with its dependencies in place.
    c.scene->InjectSceneObject(spawnerGo);
    spawnerGo.SetActive(true);
    c.spawner = &spawner;
    c.levelOpen = true;
}

// The member's car goes once it is on the road, as the ride lets the player's go; the autopilot drives.
void Release(NetClient& c) {
    MemberScope scope(c);
    // Set first so that `Impl::Step` lets each member go just once. The caller must have seen a
    // player competitor, since the calls below act on the player's car.
    c.started = true;
    c.race->ChangeRaceState(RaceState::Race);
    c.race->DisableKinematic();
    c.race->StartRace();
    c.race->EnableAIForPlayerVehicle();
}

// One client's world as the run watches it: the device's or a member's.
struct Viewer {
    std::string name;
    PlayerNetworkSpawner* spawner = nullptr;
    GameSession* session = nullptr;
    Platform::MultiplayerClient* client = nullptr;
};

// Gives 0 for a car without a network view. `Visit` matches the result against the actor numbers
// of this process's players.
int OwnerOf(const NetworkPlayerCarBehaviour& car) {
    const auto* view = car.GetComponent<Platform::NetworkView>();
    return view ? view->object.OwnerActor : 0;
}

// Prefers the model's position, and falls back to the network object's while the car has no model
// yet.
Engine::Vector3 Where(const NetworkPlayerCarBehaviour& car) {
    const PlayerBehaviour* model = car.Car();
    return model ? model->GetSceneObject().GetTransform().Position() : car.GetSceneObject().GetTransform().Position();
}

std::string CarLine(const NetworkPlayerCarBehaviour& car) {
    const Client::CarCustomizationData& r = car.Customization();
    const PlayerBehaviour* model = car.Car();
    return car.OwnerNickname() + "'s car " + std::to_string(r.CarIndex) + " (" +
           (model ? model->GetSceneObject().Name() : std::string("no model")) + ", rims " + std::to_string(r.RimsIndex) +
           ", spoiler " + std::to_string(r.SpoilerIndex) + ") in place " + std::to_string(car.SpawnPositionIndex()) +
           (car.IsMine() ? ", its own, on the road" : ", following its owner");
}

} // namespace

struct PublicWorldVisit::Impl {
    AccountRunContext device;
    AccountRunContext roomContext;
    NetClients members;
    bool closed = false;

    void Step() {
        device.Step();
        // The members advance by one frame of the device's length, after the device, so the worlds
        // keep the same pace.
        StepNetClients(members, 1, device.FrameSeconds);
        for (auto& m : members)
            if (!m->started && m->race && m->race->playerCompetitor.Get()) {
                Release(*m);
                Say(m->name + "'s car is on the road in its own world, driven by the race autopilot");
            }
    }

    template <typename Done>
    bool StepUntil(double seconds, Done done) {
        // `done` is asked before each step and once more after the loop, so it should be cheap and
        // free of side effects. A predicate that returns false simply runs the time: 0.2 s at 0.05
        // s a frame is four steps, and the result is then ignored.
        for (double t = 0.0; t < seconds && !done(); t += device.FrameSeconds) Step();
        return done();
    }

    std::vector<Viewer> Viewers() {
        std::vector<Viewer> viewers;
        Platform::MultiplayerClient& mine = OnlineServices::Multiplayer();
        // The device goes first; `Visit` relies on `front()` being its viewer. The pointers are
        // borrowed, so the list must not outlive the members.
        viewers.push_back({mine.NickName(), Engine::Object::FindInScene<PlayerNetworkSpawner>(), GameSession::Instance(), &mine});
        for (auto& m : members) viewers.push_back({m->name, m->spawner, m->session, m->client});
        return viewers;
    }
};

PublicWorldVisit::PublicWorldVisit(const AccountRunContext& device) : impl_(std::make_unique<Impl>()) {
    impl_->device = device;
    impl_->roomContext = device;
    // Callers get a context whose step moves the whole room, while `device` keeps the original
    // step for `Impl::Step` to call; with a single copy the step would call itself. The lambda
    // holds a plain pointer to the `Impl`, so the context must not be used after the visit is
    // destroyed.
    impl_->roomContext.Step = [impl = impl_.get()] { impl->Step(); };
}

// Takes down members still present when a visit ends without `Close`; only `Close` attaches their
// connections to another loop.
PublicWorldVisit::~PublicWorldVisit() { ShutdownNetClients(impl_->members); }

void PublicWorldVisit::AddMember(const std::string& name, Platform::MultiplayerClient& connection, int index) {
    Engine::ContentSystem* content = Engine::ContentSystem::Current();
    auto m = MakeNetClient(name, content ? content->ContentRoot() : std::string("content"), connection.Authority(),
                           &connection);
    // Another car of the catalogue than the player's, with other parts.
    m->record.Garage.Cars.resize(1);
    auto& car = m->record.Garage.Cars[0];
    // The parts follow from the index: 1 gives car 1 with spoiler 2, hood 2 and exhaust 0, while 2
    // gives car 2 with spoiler 0, hood 1 and exhaust 1. Index 3 repeats index 0.
    car.CarIndex = index % 3;
    car.LastActiveSpoiler = (index + 1) % 3;
    car.LastActiveHood = (2 * index) % 3;
    car.LastActiveExhaust = (index + 2) % 3;
    // Both selections hold the catalogue index, not the place in `Cars`: for index 2 they are 2,
    // although the list has one entry.
    m->record.Garage.LastActiveCar = car.CarIndex;
    m->record.Garage.SelectedCarIndex = car.CarIndex;
    StartSession(*m);
    OpenRoad(*m);
    Say(name + " drives the open world's road in its own world");
    // Moved last, since `m` is empty afterwards. From here on `Impl::Step` advances this member.
    impl_->members.push_back(std::move(m));
}

const AccountRunContext& PublicWorldVisit::Context() const { return impl_->roomContext; }

int PublicWorldVisit::Visit() {
    Impl& room = *impl_;
    const Platform::Room* current = OnlineServices::Multiplayer().CurrentRoom();
    // Counted once, before the waits. Outside a room only the device's own car is expected.
    const std::size_t players = current ? static_cast<std::size_t>(current->PlayerCount()) : 1;
    std::vector<Viewer> viewers = room.Viewers();
    if (!viewers.front().spawner) {
        Say("the world has no network spawner");
        return 1;
    }
    // Every viewer must hold a car for each player, all assembled: a device with two members needs
    // three cars in each of three worlds, nine in all.
    const auto everyCarBuilt = [&] {
        for (const Viewer& v : viewers) {
            if (v.spawner->NetworkCars().size() < players) return false;
            for (Engine::SceneObject* go : v.spawner->NetworkCars())
                if (!go->GetComponent<NetworkPlayerCarBehaviour>()->Assembled()) return false;
        }
        return true;
    };
    if (!room.StepUntil(60.0, everyCarBuilt)) {
        Say("not every client built every car of the room");
        return 1;
    }
    bool ok = true;
    for (const Viewer& v : viewers) {
        for (Engine::SceneObject* go : v.spawner->NetworkCars()) {
            const auto* car = go->GetComponent<NetworkPlayerCarBehaviour>();
            // The records of this process's players are at hand: their cars must wear them.
            bool own = true;
            for (const Viewer& o : viewers)
                if (o.client->LocalPlayer().ActorNumber == OwnerOf(*car))
                    own = car->Customization() == o.session->GetSelectedCarCustomization();
            // A mismatch does not stop the visit: the remaining cars are still printed and driven,
            // and the result turns into 1 at the end. A car owned by none of the viewers keeps
            // `own` true, as there is no record to compare it with.
            ok = ok && own;
            Say(v.name + " sees " + CarLine(*car) + (own ? "" : " WRONG PARTS"));
        }
        // Another world's copy of a car must not push the owner's car here.
        DisableRemoteColliders(*v.spawner);
    }

    // The ride lets the player's car go once the world around it is in; the autopilot drives it.
    Engine::Ref<FreeRide> ride(Engine::Object::FindInScene<FreeRide>());
    // Members are released inside `Step` as their cars appear, so this wait covers both them and
    // the device's ride. Without a `FreeRide` it runs its full 30 s and fails.
    const bool riding = room.StepUntil(30.0, [&] {
        for (auto& m : room.members)
            if (!m->started) return false;
        return ride && ride->IsRiding();
    });
    if (!riding) {
        Say("the cars were not let go on the road");
        return 1;
    }
    // No `MemberScope` is open here, so this is the device's race manager; the members' autopilots
    // were switched on in `Release`.
    if (RaceManager* race = RaceManager::instance) race->EnableAIForPlayerVehicle();
    Say(viewers.front().name + "'s car is free to drive, driven by the race autopilot for " +
        std::to_string(static_cast<int>(kDriveSeconds)) + " s");
    // Keyed by car object, not by player: the same player's car has a separate start position in
    // each world that shows it.
    std::map<const NetworkPlayerCarBehaviour*, Engine::Vector3> from;
    for (const Viewer& v : viewers)
        for (Engine::SceneObject* go : v.spawner->NetworkCars()) {
            const auto* car = go->GetComponent<NetworkPlayerCarBehaviour>();
            from[car] = Where(*car);
        }
    room.StepUntil(kDriveSeconds, [] { return false; });
    for (const Viewer& v : viewers) {
        std::string line;
        for (Engine::SceneObject* go : v.spawner->NetworkCars()) {
            const auto* car = go->GetComponent<NetworkPlayerCarBehaviour>();
            // Straight-line distance from the start, not the way along the road: 3 m along x and 4
            // m along z count as 5. Each copy must pass 1 m, so a car that drives in its owner's
            // world but stands still in another fails the check.
            const float moved = (Where(*car) - from[car]).Magnitude();
            ok = ok && moved > 1.0f;
            line += (line.empty() ? "" : ", ") + car->OwnerNickname() + " " + Metres(moved);
        }
        Say(v.name + " saw the cars drive: " + line);
    }
    return ok ? 0 : 1;
}

int PublicWorldVisit::Leave() {
    Impl& room = *impl_;
    Platform::MultiplayerClient& mine = OnlineServices::Multiplayer();
    const std::string name = mine.NickName();
    FreeRide* ride = Engine::Object::FindInScene<FreeRide>();
    Engine::Button* garage = ride ? ride->_garageButton.Get() : nullptr;
    if (!garage) {
        Say("the world has no way out");
        return 1;
    }
    Say(name + " presses the garage button");
    garage->Press();
    // Leaving the room is not enough: the ride must also be gone and the start screen present.
    const auto backInGarage = [&] {
        return !mine.InRoom() && !Engine::Object::FindInScene<FreeRide>() &&
               Engine::Object::FindInScene<StartScreenWindowView>() != nullptr;
    };
    const auto carGone = [&] {
        // One car per member is what remains when the device's car is gone: with two members the
        // count falls from three to two. This holds only if the room has no players besides the
        // device and the members.
        for (auto& m : room.members)
            if (m->spawner->NetworkCars().size() != room.members.size()) return false;
        return true;
    };
    const bool back = room.StepUntil(60.0, [&] { return backInGarage() && carGone(); });
    // Reported on success and on timeout alike, with each condition asked again, so the log shows
    // which part of the way back is lacking.
    Say(std::string(backInGarage() ? "back in the garage: " : "not back in the garage: ") + name +
        (mine.InRoom() ? " is still in the room" : " is out of the room") + ", state " +
        std::string(Platform::ToString(mine.State())));
    for (auto& m : room.members) {
        std::string owners;
        for (Engine::SceneObject* go : m->spawner->NetworkCars())
            owners += (owners.empty() ? "" : ", ") + go->GetComponent<NetworkPlayerCarBehaviour>()->OwnerNickname();
        Say(m->name + " has " + std::to_string(m->spawner->NetworkCars().size()) + " car(s) left on its road: " + owners);
    }
    return back ? 0 : 1;
}

void PublicWorldVisit::Close(Engine::MainLoop& loop) {
    Impl& room = *impl_;
    if (room.closed) return;
    // Set before any work, so a second call returns at once and does not destroy or attach
    // anything twice.
    room.closed = true;
    for (auto& m : room.members)
        if (m->spawner && m->spawner->SpawnedViewId() != 0) m->client->Destroy(m->spawner->SpawnedViewId());
    // The members must still be stepped for a moment after the destroy calls, so this comes before
    // their worlds are shut down.
    room.StepUntil(0.2, [] { return false; });
    // The pointers are collected before the shutdown, because they are read from the members it
    // takes down. The connections themselves came from the caller of `AddMember` and go on living,
    // now attached to `loop`.
    std::vector<Platform::MultiplayerClient*> connections;
    for (auto& m : room.members) connections.push_back(m->client);
    ShutdownNetClients(room.members);
    for (Platform::MultiplayerClient* c : connections) c->AttachTo(loop);
}

} // namespace Vantor
