/*
 * Runs several networked race clients in one process, each with its own world, content, session
 * and race. The engine and the race find these through process-wide pointers, so work on a client
 * goes through ClientScope, which points them at that client and puts the caller's back. A client
 * is made by MakeNetClient, given its session by StartSession and its race by OpenLevel, then
 * advanced with the others by StepNetClients. The race begins when a client's clock reaches the
 * start time set by the ready event. ShutdownNetClients takes everything apart in reverse order of
 * dependence.
 */
#include "app/lib/NetRaceClients.h"

#include <cstdio>

#include "core/CarInstallerConfig.h"
#include "core/GameSession.h"
#include "core/GameSystem.h"
#include "core/ICarInstaller.h"
#include "core/catalog/CatalogLoader.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/InjectionContainer.h"
#include "engine/content/ProjectContainer.h"
#include "engine/content/ServiceInstaller.h"
#include "engine/core/MainLoop.h"
#include "engine/tasks/Scheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "garage/CarInstaller.h"
#include "garage/GarageCarTemplates.h"
#include "garage/PlayerBehaviour.h"
#include "online/ChatSystem.h"
#include "online/VoiceSystem.h"
#include "online/race/NetworkPlayerCarBehaviour.h"
#include "online/race/PlayerNetworkSpawner.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "platform/multiplayer/NetworkView.h"
#include "race/GridPositions.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/RaceRoomNetwork.h"
#include "race/TriggerIdentifier.h"
#include "race/installers/GameInstaller.h"
#include "race/installers/LevelScenes.h"
#include "race/track/TrackLayout.h"
#include "race/track/TrackNode.h"
#include "race/vehicle/TestTracks.h"

namespace Vantor {

namespace {

// The project services a level's networked cars are built with: the catalogue, this player's
// session and the garage's car installer, which takes each car's own record.
class NetRaceProject : public Engine::ServiceInstaller {
public:
    // Keeps a reference only: the session is a component of the client's world, so the project
    // container has to go before the loop does.
    explicit NetRaceProject(GameSession& session) : session_(session) {}
    void InstallBindings() override {
        auto& c = Container();
        c.BindFromTemplate<GameSystem>(GameSystem::TemplateKey);
        c.BindObject(session_);
        c.BindObject(config_);
        c.Bind<ICarInstaller, CarInstaller>().Shared();
    }

private:
    GameSession& session_;
    CarInstallerConfig config_;
};

Engine::SceneObject& Make(NetClient& c, const std::string& name) { return c.World().CreateSceneObject(name); }

// While it lives, the client's world, scheduler, clock, content and race are the process's; the
// caller's come back after it.
class ClientScope {
public:
    // Saves the caller's pointers first, then switches. A client without a loop leaves world and
    // scheduler as they are, while content and race still become that client's, null if it has
    // none.
    explicit ClientScope(NetClient& c)
        : world_(Engine::World::Current()), scheduler_(Engine::Scheduler::Current()),
          content_(Engine::ContentSystem::Current()), race_(RaceManager::instance) {
        if (c.loop) {
            Engine::World::SetCurrent(&c.World());
            Engine::Scheduler::SetCurrent(&c.loop->GetScheduler());
        }
        Engine::ContentSystem::SetCurrent(c.content.get());
        RaceManager::instance = c.race;
        // Runs last, with the client's pointers in place; the function it returns, if any, is
        // called when the scope ends.
        if (c.scopeHook) leave_ = c.scopeHook();
    }
    ~ClientScope() {
        // Undone in reverse: the hook's leave function runs while the client's pointers are still
        // set. Nested scopes unwind properly for the same reason.
        if (leave_) leave_();
        RaceManager::instance = race_;
        Engine::ContentSystem::SetCurrent(content_);
        Engine::Scheduler::SetCurrent(scheduler_);
        Engine::World::SetCurrent(world_);
    }
    // A copy would restore the saved pointers a second time, at the wrong moment.
    ClientScope(const ClientScope&) = delete;
    ClientScope& operator=(const ClientScope&) = delete;

private:
    Engine::World* world_;
    Engine::Scheduler* scheduler_;
    Engine::ContentSystem* content_;
    RaceManager* race_;
    std::function<void()> leave_;
};

// The level's track: the level's route with its finish line, the autopilot's layout and the grid.
GridPositions& BuildTrack(NetClient& c, int levelId) {
    Engine::World& world = c.World();
    Client::TestTracks::EnsureRaceLayers();
    const Client::TestTrack track = LevelScenes::BuildTrack(world, levelId);
    AddLapLine(world, track, "FinishLine");
    BuildWorldAutopilotLayout(world, track);
    auto& gridGo = world.CreateSceneObject("Grid");
    auto& grid = gridGo.AddComponent<GridPositions>();
    // Six slots, numbered 0 to 5, each a child of the grid and placed in world space from the
    // track.
    for (int i = 0; i < 6; ++i) {
        auto& slot = world.CreateSceneObject("Slot " + std::to_string(i));
        slot.GetTransform().SetParent(&gridGo.GetTransform(), false);
        const auto [position, rotation] = Client::TestTracks::GridSlot(track, i);
        slot.GetTransform().SetPositionAndRotation(position, rotation);
    }
    return grid;
}

// Starts the race of the client whose scope is open; both callers see to that. The flag goes up
// first, so a start made inside a frame isn't repeated by the check that StepNetClients makes
// after that frame.
void BeginRace(NetClient& c) {
    c.started = true;
    RaceManager* race = c.race;
    race->DisableKinematic();
    race->StartCountdownSequence();
    race->StartRace();
    race->EnableAIForPlayerVehicle();
}

} // namespace

// Gives the autopilot a node for each route point, in route order. The rotations are fixed once
// all nodes are in the list and before the layout wakes.
void BuildWorldAutopilotLayout(Engine::World& world, const Client::TestTrack& track) {
    auto& layoutGo = world.CreateSceneObject("TrackLayout");
    layoutGo.SetActive(false); // the layout reads its nodes when it wakes
    auto& layout = layoutGo.AddComponent<TrackLayout>();
    for (const Engine::Vector3& at : track.route) {
        auto& node = world.CreateSceneObject("Node");
        node.GetTransform().SetParent(&layoutGo.GetTransform(), false);
        node.GetTransform().SetPosition(at);
        auto& n = node.AddComponent<TrackNode>();
        // Six to each side of the node, so twelve across.
        n.leftWidth = n.rightWidth = 6.0f;
        n.targetSpeed = 60.0f;
        layout.nodes.emplace_back(&node.GetTransform());
    }
    layout.FixNodeRotation();
    layoutGo.SetActive(true);
}

// Puts a finish-line trigger at the first route point, turned towards the second, so the route
// needs at least two points that differ. A negative layer leaves the object on the layer it was
// created with.
Engine::SceneObject& AddLapLine(Engine::World& world, const Client::TestTrack& track, const std::string& name, int layer) {
    auto& line = world.CreateSceneObject(name);
    if (layer >= 0) line.SetLayer(layer);
    const Engine::Vector3 along = (track.route[1] - track.route[0]).Normalized();
    line.GetTransform().SetPositionAndRotation(track.route[0] + Engine::Vector3(0.0f, 1.0f, 0.0f),
                                               Engine::Quaternion::LookRotation(along, Engine::Vector3::up));
    auto& box = line.AddComponent<Engine::BoxCollider>();
    box.SetIsTrigger(true);
    // Local axes after the rotation: 24 across the track, 4 high and 1 along the route.
    box.SetSize({24.0f, 4.0f, 1.0f});
    line.AddComponent<TriggerIdentifier>().triggerType = TriggerType::FinishLine;
    return line;
}

NetClient::NetClient() = default;
NetClient::~NetClient() = default;

Engine::World& NetClient::World() { return loop->GetWorld(); }

// Null before the level is open, as there is no spawner yet, and when no spawned car belongs to
// that actor.
NetworkPlayerCarBehaviour* NetClient::CarOf(int actor) const {
    if (!spawner) return nullptr;
    for (Engine::SceneObject* go : spawner->NetworkCars())
        if (go->GetComponent<Platform::NetworkView>()->object.OwnerActor == actor)
            return go->GetComponent<NetworkPlayerCarBehaviour>();
    return nullptr;
}

// Builds a client up to its project services, without a session start or a level. A connection
// that is passed in stays the caller's and keeps its nickname; without one the client makes and
// owns its own, named after it.
std::unique_ptr<NetClient> MakeNetClient(const std::string& name, const std::string& contentRoot,
                                         Platform::MultiplayerAuthority& service, Platform::MultiplayerClient* connection) {
    auto c = std::make_unique<NetClient>();
    c->name = name;
    {
        // A new loop makes its world and scheduler the process's: the caller's stay.
        NetClient none;
        // The empty client switches no world, but the scope still remembers the caller's and
        // restores it after the loop's constructor has replaced it.
        ClientScope caller(none);
        c->loop = std::make_unique<Engine::MainLoop>();
    }
    ClientScope scope(*c);
    Engine::PhysicsScene::Install(*c->loop);
    if (connection) {
        c->client = connection;
        // Taken off the loop it may have been running on before it is attached to the new one.
        c->client->Detach();
    } else {
        c->ownClient = std::make_unique<Platform::MultiplayerClient>(service);
        c->client = c->ownClient.get();
        c->client->SetNickName(name);
    }
    c->client->AttachTo(*c->loop);
    c->session = &Make(*c, "GameSession").AddComponent<GameSession>();
    c->content = std::make_unique<Engine::ContentSystem>(c->World());
    c->content->SetContentRoot(contentRoot);
    // The registry is filled before the project container exists, since the installer binds
    // GameSystem by its template key.
    CatalogLoader::Register(c->content->Registry(), contentRoot);
    GameSystem::RegisterTemplate(c->content->Registry());
    GarageCarTemplates::Register(c->content->Registry(), contentRoot);
    c->project = std::make_unique<Engine::ProjectContainer>(c->World(), *c->content);
    c->project->AddInstaller<NetRaceProject>(*c->session);
    return c;
}

// Reads the record and the controller from the client, so both have to be filled in before the
// call.
void StartSession(NetClient& c) {
    ClientScope scope(c);
    c.session->Init(c.record, c.controller);
    c.session->ApplySaveData(c.record);
    c.session->IsOnlineMode = true;
}

// One process holds every client: the scene's race is the one of the world that steps.
void StepNetClients(NetClients& clients, int frames, double delta) {
    for (int f = 0; f < frames; ++f) {
        for (auto& c : clients) {
            ClientScope scope(*c); // cars are made in the stepping world
            c->loop->Step(delta);
            c->clock += delta;
            // A negative startAt means that no start is set. The clock has already moved: with
            // startAt 3.0 and steps of 0.5, the race begins after the step that brings the clock
            // to 3.0.
            if (c->race && !c->started && c->startAt >= 0.0 && c->clock >= c->startAt) BeginRace(*c);
        }
    }
}

void OpenLevel(NetClient& c, int levelId, int laps) {
    // Cleared before the scope opens, because the scope copies c.race into RaceManager::instance
    // and the old race would otherwise be current during the set-up.
    c.race = nullptr; // one race scene per world; the instance is process-wide
    ClientScope scope(c);
    GridPositions& grid = BuildTrack(c, levelId);
    // The race's view of the room first on its object, so the race manager's set-up sees the room.
    auto& raceGo = Make(c, "RaceManager");
    // Inactive while it is wired, like the installer and the spawner below, so that no component
    // wakes before its fields are set.
    raceGo.SetActive(false);
    auto& view = raceGo.AddComponent<RaceRoomNetwork>();
    auto& race = raceGo.AddComponent<RaceManager>();
    view.client = c.client;
    view.raceManager = &race;
    c.raceSession.nickname = c.name;
    race.session = &c.raceSession;
    race.vehicles = &c.vehicles;
    race.lapCount = laps;
    race.standingStartGrid = &grid;
    // The countdown is left to BeginRace, which runs on the client's own clock.
    race.autoStartCountdownSequence = false;
    raceGo.SetActive(true);
    race.SetupGridPositions();
    c.race = &race;
    // Holds for the rest of this function only, as the scope restores the caller's race at its
    // end. Later scopes take it from c.race.
    RaceManager::instance = &race;
    // The scene container gets the project's as its parent, and EnsureInstalled makes sure that
    // the project bindings are there first.
    c.scene = std::make_unique<Engine::InjectionContainer>(c.World(), c.content.get(), &c.project->EnsureInstalled());
    auto& installerGo = Make(c, "GameInstaller");
    installerGo.SetActive(false);
    auto& installer = installerGo.AddComponent<GameInstaller>();
    installer._network = c.client;
    installerGo.SetActive(true); // resumes this client's room messages
    c.scene->Install(installer);
    auto& spawnerGo = Make(c, "PlayerNetworkSpawner");
    spawnerGo.SetActive(false);
    auto& spawner = spawnerGo.AddComponent<PlayerNetworkSpawner>();
    spawner.client = c.client;
    spawner.raceManager = &race;
    spawner.gameInstaller = &installer;
    spawner.catalogueCarCount = 10;
    // Injected while still inactive, so the spawner has its dependencies when it wakes and can
    // build cars.
    c.scene->InjectSceneObject(spawnerGo);
    spawnerGo.SetActive(true);
    c.spawner = &spawner;
    c.levelOpen = true;
}

// The scope is closed by its destructor, so the caller's pointers come back even if the work
// throws.
void InClientScope(NetClient& c, const std::function<void()>& work) {
    ClientScope scope(c);
    work();
}

// Needs only a made client, not an open level. The texts, fields and buttons are created first and
// assigned while each system is inactive; chat talks to the service's authority, voice to the
// client itself.
void AddChatAndVoice(NetClient& c) {
    ClientScope scope(c);
    auto& chatGo = Make(c, "ChatSystem");
    chatGo.SetActive(false);
    c.chatText = &Make(c, "ChatText").AddComponent<Engine::Text>();
    c.chatField = &Make(c, "ChatField").AddComponent<Engine::InputField>();
    c.chatSend = &Make(c, "ChatSend").AddComponent<Engine::Button>();
    c.chat = &chatGo.AddComponent<ChatSystem>();
    c.chat->_chatText = c.chatText;
    c.chat->_sendMessageText = c.chatField;
    c.chat->_sendMessageButton = c.chatSend;
    c.chat->service = &c.client->Authority();
    chatGo.SetActive(true);
    auto& voiceGo = Make(c, "VoiceSystem");
    voiceGo.SetActive(false);
    c.micButton = &Make(c, "Microphone").AddComponent<Engine::Button>();
    c.voice = &voiceGo.AddComponent<VoiceSystem>();
    c.voice->_microphoneButton = c.micButton;
    c.voice->_microphoneImage = &Make(c, "MicrophoneImage").AddComponent<Engine::Image>();
    c.voice->client = c.client;
    voiceGo.SetActive(true);
}

// Returns the subscription's id, to be passed to EndRaceStart. The handler keeps a reference to
// the client list, so the list has to outlive the subscription.
std::uint64_t StartRacesOnTheMastersCall(NetClients& clients, double countdown) {
    return RaceManager::GrivoIsReady.Subscribe([&clients, countdown] {
        RaceManager* race = RaceManager::instance; // the client whose message this is
        for (auto& c : clients) {
            // Picks the client being stepped and ignores a repeated call, which would otherwise
            // push its start back.
            if (c->race != race || c->startAt >= 0.0) continue;
            // The clock moves only after the step, so this is the time before the current frame:
            // at clock 12 with a countdown of 3, the start is set to 15.
            c->startAt = c->clock + countdown;
            if (countdown <= 0.0) BeginRace(*c); // within the client's frame
        }
    });
}

void EndRaceStart(std::uint64_t listener) { RaceManager::GrivoIsReady.Unsubscribe(listener); }

// Works on the cars present now: one whose model isn't built yet is passed over, and later cars
// keep their colliders. The player's own car is left alone, and colliders on inactive children are
// switched off too.
void DisableRemoteColliders(PlayerNetworkSpawner& spawner) {
    for (Engine::SceneObject* go : spawner.NetworkCars())
        if (auto* car = go->GetComponent<NetworkPlayerCarBehaviour>(); !car->IsMine() && car->Car())
            for (auto* col : car->Car()->GetSceneObject().GetComponentsInChildren<Engine::Collider>(true))
                col->SetEnabled(false);
}

void ShutdownNetClients(NetClients& clients) {
    // All clients are detached before the first world goes, so none is still attached while
    // another is being taken apart.
    for (auto& c : clients) c->client->Detach();
    for (auto& c : clients) {
        ClientScope scope(*c);
        // The scene container refers to the project's, and both refer to the content and the
        // world, so the loop goes last. A scope hook's leave function runs after that and must not
        // touch the client's world.
        c->scene.reset();
        c->project.reset();
        c->content.reset();
        // The race and the spawner are components of the world about to be destroyed.
        c->race = nullptr;
        c->spawner = nullptr;
        c->loop.reset();
    }
    clients.clear();
}

// Needs an open level, as the race is used without a check.
void ReportReady(NetClient& c) {
    ClientScope scope(c);
    c.race->ReportPlayerReady();
}

// Call AddChatAndVoice first. The voice system's own switch and the recorder's transmit flag are
// shown separately, so a mismatch is visible.
std::string MicState(const NetClient& c) {
    return c.name + " microphone " + (c.voice->_isMicEnabled ? "on" : "off") + ", transmitting " +
           (c.client->Recorder().TransmitEnabled() ? "yes" : "no");
}

std::string GridLine(const NetworkPlayerCarBehaviour& car) {
    const Client::CarCustomizationData& r = car.Customization();
    // Null until the car's model has been built; the line then says "none".
    const PlayerBehaviour* model = car.Car();
    return car.OwnerNickname() + " in slot " + std::to_string(car.SpawnPositionIndex()) + ", car " +
           std::to_string(r.CarIndex) + ", rims " + std::to_string(r.RimsIndex) + ", exhaust " +
           std::to_string(r.ExhaustIndex) + ", hood " + std::to_string(r.HoodIndex) + ", spoiler " +
           std::to_string(r.SpoilerIndex) + ", model " + (model ? model->GetSceneObject().Name() : std::string("none")) +
           (car.IsMine() ? " (own car, in the race)" : " (remote, follows its owner)");
}

// Splits on newlines and drops empty lines: "a\n\nb\n" gives "a" and "b", and an empty text gives
// no lines.
std::vector<std::string> ChatLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The start may equal the size, after a trailing newline or for an empty text; find then
    // fails, the empty rest is dropped and the loop ends.
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty()) lines.push_back(std::move(line));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

namespace {
// One key for the writer and the reader below, which have to agree on it.
constexpr const char* kResultsTaken = "ResultsTaken";
}

void MarkResultsTaken(Platform::MultiplayerClient& client) {
    client.SetLocalPlayerProperties({{kResultsTaken, true}});
}

// Without a room there is nobody to wait for, so the answer is true. A member whose property isn't
// set counts as not done.
bool EveryMemberHasTakenResults(const Platform::MultiplayerClient& client) {
    const Platform::Room* room = client.CurrentRoom();
    if (!room) return true;
    for (const auto& [actor, player] : room->Players)
        if (!Platform::PropertyOr<bool>(player.CustomProperties, kResultsTaken, false)) return false;
    return true;
}

std::string ResultLine(const RaceCompetitor& competitor) {
    char times[96];
    // snprintf cuts the text to the buffer and always terminates it. A finished winner might read
    // "1. Anna 62.50 s, best lap 30.25 s"; for an unfinished car the times are formatted but not
    // used.
    std::snprintf(times, sizeof times, " %.2f s, best lap %.2f s", static_cast<double>(competitor.totalRaceTime),
                  static_cast<double>(competitor.bestLapTime));
    return std::to_string(competitor.position) + ". " + competitor.competitorInformation.name +
           (competitor.finished ? times : " did not finish");
}

} // namespace Vantor
