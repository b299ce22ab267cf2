#include "app/lib/NetRaceRun.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <memory>
#include <set>
#include <vector>

#include "core/CarInstallerConfig.h"
#include "core/GameSession.h"
#include "core/GameSystem.h"
#include "core/catalog/CatalogLoader.h"
#include "core/ICarInstaller.h"
#include "core/IPlayerDataController.h"
#include "core/data/SaveUserData.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/InjectionContainer.h"
#include "engine/content/ProjectContainer.h"
#include "engine/content/ServiceInstaller.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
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
#include "platform/multiplayer/MultiplayerService.h"
#include "platform/redis/RedisConnection.h"
#include "platform/redis/RedisMultiplayerService.h"
#include "platform/multiplayer/NetworkView.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/KitSettings.h"
#include "platform/vehiclekit/NetworkSync.h"
#include "race/RaceCompetitor.h"
#include "race/GridPositions.h"
#include "race/RaceManager.h"
#include "race/RaceRoomNetwork.h"
#include "race/RaceSeams.h"
#include "race/TriggerIdentifier.h"
#include "race/installers/GameInstaller.h"
#include "race/installers/RaceAiBridge.h"
#include "race/track/TrackLayout.h"
#include "race/track/TrackNode.h"
#include "race/vehicle/TestTracks.h"

namespace Vantor {

namespace {

constexpr double kFrame = 0.02;
constexpr float kTolerance = 2.0f; // metres between a remote copy and its owner's car, plus its delay
constexpr const char* kLevel = "NetRace";
constexpr int kLaps = 2;
constexpr int kPacedFrameMicros = 5000; // a 20 ms frame every 5 ms of the wall clock: four times real time
constexpr double kRaceLimit = 300.0; // seconds of race time before the run gives up on a finish

void Say(const std::string& line) { Engine::Debug::Log("[NetRace] " + line); }

std::string Format(Engine::Vector3 v) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return text;
}

struct OnlineRace : IRaceSession {
    std::string nickname;
    bool IsOnlineMode() const override { return true; }
    std::string GetPlayerNickname() const override { return nickname; }
};

struct Quiet : IPlayerDataController {
    void SaveLocally() override {}
    void TrySyncWithServer(bool) override {}
};

// The project services a level's networked cars are built with: the catalogue, this player's
// session and the garage's car installer, which takes each car's own record.
class NetRaceProject : public Engine::ServiceInstaller {
public:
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

// Declared so that the scene container goes first, then the world (whose components listen to the
// client), then the client.
struct NetClient {
    std::string name;
    std::unique_ptr<Platform::MultiplayerClient> client;
    Server::SaveUserData record;
    Quiet controller;
    OnlineRace raceSession;
    RaceAiBridge vehicles;
    std::unique_ptr<Engine::MainLoop> loop;
    std::unique_ptr<Engine::ContentSystem> content;
    std::unique_ptr<Engine::ProjectContainer> project;
    std::unique_ptr<Engine::InjectionContainer> scene;
    GameSession* session = nullptr;
    RaceManager* race = nullptr;
    PlayerNetworkSpawner* spawner = nullptr;
    ChatSystem* chat = nullptr;
    Engine::Text* chatText = nullptr;
    Engine::InputField* chatField = nullptr;
    Engine::Button* chatSend = nullptr;
    VoiceSystem* voice = nullptr;
    Engine::Button* micButton = nullptr;
    bool levelOpen = false;

    Engine::World& World() { return loop->GetWorld(); }
    NetworkPlayerCarBehaviour* CarOf(int actor) const {
        if (!spawner) return nullptr;
        for (Engine::SceneObject* go : spawner->NetworkCars())
            if (go->GetComponent<Platform::NetworkView>()->object.OwnerActor == actor)
                return go->GetComponent<NetworkPlayerCarBehaviour>();
        return nullptr;
    }
};

// Frames of a run whose room spans processes go at a fixed pace on the wall clock, so that every
// process's clock runs alike (the cars' states are timed by their senders' clocks).
struct Pacer {
    bool wallClock = false;
    std::chrono::steady_clock::time_point next = std::chrono::steady_clock::now();
    void Wait() {
        if (!wallClock) return;
        next += std::chrono::microseconds(kPacedFrameMicros);
        std::this_thread::sleep_until(next);
    }
};

// One process holds every client: the scene's race is the one of the world that steps.
void Step(std::vector<std::unique_ptr<NetClient>>& clients, int frames, Pacer& pace) {
    for (int f = 0; f < frames; ++f) {
        for (auto& c : clients) {
            Engine::World::SetCurrent(&c->World());
            if (c->race) RaceManager::instance = c->race;
            Engine::ContentSystem::SetCurrent(c->content.get()); // cars are made in the stepping world
            c->loop->Step(kFrame);
        }
        pace.Wait();
    }
}

// Steps until `done`, for at most `seconds` of game time.
template <typename Done>
bool StepUntil(std::vector<std::unique_ptr<NetClient>>& clients, Pacer& pace, double seconds, Done done) {
    for (double t = 0.0; t < seconds && !done(); t += kFrame) Step(clients, 1, pace);
    return done();
}

// The level's track: the oval with its finish line, the autopilot's layout and the grid.
GridPositions& BuildTrack(NetClient& c) {
    Engine::World& world = c.World();
    Client::TestTracks::EnsureRaceLayers();
    const Client::TestTrack track = Client::TestTracks::BuildOval(world);
    auto& line = world.CreateSceneObject("FinishLine");
    const Engine::Vector3 along = (track.route[1] - track.route[0]).Normalized();
    line.GetTransform().SetPositionAndRotation(track.route[0] + Engine::Vector3(0.0f, 1.0f, 0.0f),
                                               Engine::Quaternion::LookRotation(along, Engine::Vector3::up));
    auto& box = line.AddComponent<Engine::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({24.0f, 4.0f, 1.0f});
    line.AddComponent<TriggerIdentifier>().triggerType = TriggerType::FinishLine;
    auto& layoutGo = world.CreateSceneObject("TrackLayout");
    layoutGo.SetActive(false); // the layout reads its nodes when it wakes
    auto& layout = layoutGo.AddComponent<TrackLayout>();
    for (const Engine::Vector3& at : track.route) {
        auto& node = world.CreateSceneObject("Node");
        node.GetTransform().SetParent(&layoutGo.GetTransform(), false);
        node.GetTransform().SetPosition(at);
        auto& n = node.AddComponent<TrackNode>();
        n.leftWidth = n.rightWidth = 6.0f;
        n.targetSpeed = 60.0f;
        layout.nodes.emplace_back(&node.GetTransform());
    }
    layout.FixNodeRotation();
    layoutGo.SetActive(true);
    auto& gridGo = world.CreateSceneObject("Grid");
    auto& grid = gridGo.AddComponent<GridPositions>();
    for (int i = 0; i < 6; ++i) {
        auto& slot = world.CreateSceneObject("Slot " + std::to_string(i));
        slot.GetTransform().SetParent(&gridGo.GetTransform(), false);
        const auto [position, rotation] = Client::TestTracks::GridSlot(track, i);
        slot.GetTransform().SetPositionAndRotation(position, rotation);
    }
    return grid;
}

Engine::SceneObject& Make(NetClient& c, const std::string& name) { return c.World().CreateSceneObject(name); }

void OpenLevel(NetClient& c) {
    Engine::World::SetCurrent(&c.World());
    RaceManager::instance = nullptr; // one race scene per world; the instance is process-wide
    GridPositions& grid = BuildTrack(c);
    // The race's view of the room first on its object, so the race manager's set-up sees the room.
    auto& raceGo = Make(c, "RaceManager");
    raceGo.SetActive(false);
    auto& view = raceGo.AddComponent<RaceRoomNetwork>();
    auto& race = raceGo.AddComponent<RaceManager>();
    view.client = c.client.get();
    view.raceManager = &race;
    c.raceSession.nickname = c.name;
    race.session = &c.raceSession;
    race.vehicles = &c.vehicles;
    race.lapCount = kLaps;
    race.standingStartGrid = &grid;
    race.autoStartCountdownSequence = false;
    raceGo.SetActive(true);
    race.SetupGridPositions();
    c.race = &race;
    c.scene = std::make_unique<Engine::InjectionContainer>(c.World(), c.content.get(), &c.project->EnsureInstalled());
    auto& installerGo = Make(c, "GameInstaller");
    installerGo.SetActive(false);
    auto& installer = installerGo.AddComponent<GameInstaller>();
    installer._network = c.client.get();
    installerGo.SetActive(true); // resumes this client's room messages
    c.scene->Install(installer);
    auto& spawnerGo = Make(c, "PlayerNetworkSpawner");
    spawnerGo.SetActive(false);
    auto& spawner = spawnerGo.AddComponent<PlayerNetworkSpawner>();
    spawner.client = c.client.get();
    spawner.raceManager = &race;
    spawner.gameInstaller = &installer;
    spawner.catalogueCarCount = 10;
    c.scene->InjectSceneObject(spawnerGo);
    spawnerGo.SetActive(true);
    c.spawner = &spawner;
    c.levelOpen = true;
}

void AddChatAndVoice(NetClient& c) {
    Engine::World::SetCurrent(&c.World());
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
    c.voice->client = c.client.get();
    voiceGo.SetActive(true);
}

// The worlds go before the clients and the service they listen to.
void Shutdown(std::vector<std::unique_ptr<NetClient>>& clients) {
    for (auto& c : clients) c->client->Detach();
    for (auto& c : clients) {
        Engine::World::SetCurrent(&c->World());
        Engine::ContentSystem::SetCurrent(c->content.get());
        c->scene.reset();
        c->project.reset();
        c->content.reset();
        c->loop.reset();
    }
    clients.clear();
    Engine::ContentSystem::SetCurrent(nullptr);
    RaceManager::instance = nullptr;
    Platform::VehicleKit::KitSettings::Reset();
}

std::string MicState(const NetClient& c) {
    return c.name + " microphone " + (c.voice->_isMicEnabled ? "on" : "off") + ", transmitting " +
           (c.client->Recorder().TransmitEnabled() ? "yes" : "no");
}

} // namespace

int RunNetRace(const NetRaceRequest& request) {
    Platform::VehicleKit::KitSettings::Reset();
    // One service for all clients in this process, or the server other processes race on.
    std::unique_ptr<Platform::MultiplayerAuthority> service;
    const bool shared = !request.backend.empty();
    if (shared) {
        std::string why;
        const auto address = Platform::ParseRedisAddress(request.backend, why);
        try {
            if (!address) throw Platform::RedisError(why);
            service = std::make_unique<Platform::RedisMultiplayerService>(*address);
        } catch (const Platform::RedisError& e) {
            Engine::Debug::LogError(std::string("[NetRace] The server cannot be used: ") + e.what());
            return 2;
        }
    } else {
        service = std::make_unique<Platform::MultiplayerService>();
    }
    const int count = request.clients;
    const int players = std::max(request.players, count);
    // Names and ids of their own in every process of a shared room.
    const std::string tag = shared ? "-" + std::to_string(::getpid()) : std::string();
    std::vector<std::unique_ptr<NetClient>> clients;
    for (int i = 0; i < count; ++i) {
        auto c = std::make_unique<NetClient>();
        c->name = "P" + std::to_string(i + 1) + tag;
        c->loop = std::make_unique<Engine::MainLoop>();
        Engine::World::SetCurrent(&c->World());
        Engine::PhysicsScene::Install(*c->loop);
        c->client = std::make_unique<Platform::MultiplayerClient>(*service);
        c->client->SetNickName(c->name);
        c->client->SetUserId("netrace-user-" + std::to_string(i + 1) + tag);
        c->client->AttachTo(*c->loop);
        c->session = &Make(*c, "GameSession").AddComponent<GameSession>();
        c->content = std::make_unique<Engine::ContentSystem>(c->World());
        c->content->SetContentRoot(request.contentRoot);
        CatalogLoader::Register(c->content->Registry(), request.contentRoot);
        GameSystem::RegisterTemplate(c->content->Registry());
        GarageCarTemplates::Register(c->content->Registry(), request.contentRoot);
        c->project = std::make_unique<Engine::ProjectContainer>(c->World(), *c->content);
        c->project->AddInstaller<NetRaceProject>(*c->session);
        // Each player's own garage: another car of the catalogue and other parts (three of each).
        c->record.Garage.Cars.resize(1);
        auto& car = c->record.Garage.Cars[0];
        car.CarIndex = i % 3;
        car.LastActiveSpoiler = (i + 1) % 3;
        car.LastActiveHood = (2 * i) % 3;
        car.LastActiveExhaust = (count - i) % 3;
        c->record.Garage.LastActiveCar = car.CarIndex;
        c->record.Garage.SelectedCarIndex = car.CarIndex;
        c->session->Init(c->record, c->controller);
        c->session->ApplySaveData(c->record);
        c->session->IsOnlineMode = true;
        c->client->ConnectUsingSettings(Platform::AppSettings{"", "", "1.0", "eu"});
        clients.push_back(std::move(c));
    }
    Pacer pace{shared};
    Step(clients, 3, pace);
    Platform::RoomOptions privateRoom;
    privateRoom.MaxPlayers = players;
    privateRoom.IsVisible = false;
    for (auto& c : clients) {
        c->client->JoinOrCreateRoom("netrace", privateRoom);
        StepUntil(clients, pace, 10.0, [&c] { return c->client->InRoom(); });
    }
    for (auto& c : clients) AddChatAndVoice(*c);
    Step(clients, 3, pace);
    // The other processes' players come when they come: a minute at most.
    const auto roomFull = [&clients, players] {
        const Platform::Room* room = clients.front()->client->CurrentRoom();
        return room && room->PlayerCount() >= players;
    };
    if (!StepUntil(clients, pace, 60.0, roomFull)) {
        Say("the room \"netrace\" did not fill");
        Shutdown(clients);
        return 1;
    }
    NetClient* master = nullptr;
    for (auto& c : clients)
        if (c->client->IsMasterClient()) master = c.get();
    const Platform::Room& room = *clients.front()->client->CurrentRoom();
    const Platform::Player* masterPlayer = clients.front()->client->MasterClient();
    Say((masterPlayer ? masterPlayer->NickName : std::string("nobody")) + " is the master of the room \"netrace\" with " +
        std::to_string(room.PlayerCount()) + " players");

    // The master starts: closes and hides the room, then names the level; everyone loads it.
    if (master) {
        master->client->SetRoomOpen(false);
        master->client->SetRoomVisible(false);
        master->client->SetRoomProperties({{"AddressableScene", std::string(kLevel)}});
    }
    const auto everyCarBuilt = [&clients, players] {
        for (auto& c : clients) {
            const Platform::Room* r = c->client->CurrentRoom();
            if (!c->levelOpen && r && Platform::PropertyOr<std::string>(r->CustomProperties, "AddressableScene", "") == kLevel) {
                c->client->SetMessageQueueRunning(false); // the level's installer lets them in again
                Say(c->name + " loads the level " + kLevel);
                OpenLevel(*c);
            }
        }
        for (auto& c : clients) {
            if (!c->levelOpen || c->spawner->NetworkCars().size() < static_cast<std::size_t>(players)) return false;
            for (Engine::SceneObject* go : c->spawner->NetworkCars())
                if (!go->GetComponent<NetworkPlayerCarBehaviour>()->Assembled()) return false;
        }
        return true;
    };
    StepUntil(clients, pace, 60.0, everyCarBuilt);
    Step(clients, 30, pace);

    bool ok = true;
    for (auto& viewer : clients) {
        if (!viewer->levelOpen) {
            Say(viewer->name + " never loaded the level");
            ok = false;
            continue;
        }
        std::set<int> slots;
        for (Engine::SceneObject* go : viewer->spawner->NetworkCars()) {
            auto* car = go->GetComponent<NetworkPlayerCarBehaviour>();
            if (!car->Assembled()) continue;
            const Client::CarCustomizationData& r = car->Customization();
            // This process's players' records are at hand: their cars must wear them.
            bool own = true;
            for (auto& owner : clients)
                if (owner->client->LocalPlayer().ActorNumber == car->GetComponent<Platform::NetworkView>()->object.OwnerActor)
                    own = r == owner->session->GetSelectedCarCustomization();
            ok = ok && own;
            slots.insert(car->SpawnPositionIndex());
            Say(viewer->name + " grid: " + car->OwnerNickname() + " in slot " + std::to_string(car->SpawnPositionIndex()) +
                ", car " + std::to_string(r.CarIndex) + ", rims " + std::to_string(r.RimsIndex) + ", exhaust " +
                std::to_string(r.ExhaustIndex) + ", hood " + std::to_string(r.HoodIndex) + ", spoiler " +
                std::to_string(r.SpoilerIndex) + ", model " + car->Car()->GetSceneObject().Name() +
                (car->IsMine() ? " (own car, in the race)" : " (remote, follows its owner)") +
                (own ? "" : " WRONG PARTS"));
        }
        Say(viewer->name + " race has " + std::to_string(viewer->race->raceCompetitors.size()) + " registered car(s)");
        if (static_cast<int>(viewer->race->raceCompetitors.size()) != players) {
            Say(viewer->name + " misses a car of the room");
            ok = false;
        }
        if (static_cast<int>(slots.size()) != players) {
            Say("two cars share a grid slot");
            ok = false;
        }
    }
    if (!ok) {
        Shutdown(clients);
        return 1;
    }

    // A shared process: a world's copy of another client's car must not push that client's own car.
    for (auto& viewer : clients)
        for (Engine::SceneObject* go : viewer->spawner->NetworkCars())
            if (auto* car = go->GetComponent<NetworkPlayerCarBehaviour>(); !car->IsMine())
                for (auto* col : car->Car()->GetSceneObject().GetComponentsInChildren<Engine::Collider>(true))
                    col->SetEnabled(false);
    // The start over the room: each client reports its scene ready, the master starts the race for
    // all, and on each client the race autopilot takes the own car.
    const auto startListener = RaceManager::GrivoIsReady.Subscribe([] {
        RaceManager* race = RaceManager::instance; // the client whose message this is
        race->DisableKinematic();
        race->StartCountdownSequence();
        race->StartRace();
        race->EnableAIForPlayerVehicle();
    });
    for (auto& c : clients) {
        RaceManager::instance = c->race;
        c->race->ReportPlayerReady();
    }
    StepUntil(clients, pace, 30.0, [&clients] {
        for (auto& c : clients)
            if (!c->race->raceStarted) return false;
        return true;
    });
    for (auto& c : clients)
        Say(c->name + (c->race->raceStarted ? " starts the race on the master's call" : " never got the start"));

    // Chat while driving; the second player mutes half way.
    clients[0]->chatField->SetText("gl hf");
    clients[0]->chatSend->OnClick().Invoke();
    if (clients.size() > 1) {
        clients[1]->chatField->SetText("<b>see you at the line</b>");
        clients[1]->chatSend->OnClick().Invoke();
    }
    for (auto& c : clients) Say(MicState(*c));
    float worstGap = 0.0f;
    const auto allFinished = [&clients] {
        for (auto& c : clients)
            if (!c->race->raceFinished) return false;
        return true;
    };
    const int limit = static_cast<int>(kRaceLimit);
    for (int s = 1; s <= limit && !allFinished(); ++s) {
        Step(clients, static_cast<int>(1.0 / kFrame), pace);
        if (s == 2 && clients.size() > 1) {
            clients[1]->micButton->OnClick().Invoke();
            Say(MicState(*clients[1]) + " after a press");
        }
        for (auto& viewer : clients)
            for (Engine::SceneObject* go : viewer->spawner->NetworkCars()) {
                auto* car = go->GetComponent<NetworkPlayerCarBehaviour>();
                if (car->IsMine()) continue;
                const Engine::Vector3 at = car->Car()->GetSceneObject().GetTransform().Position();
                const int actor = car->GetComponent<Platform::NetworkView>()->object.OwnerActor;
                NetClient* owner = nullptr;
                for (auto& c : clients)
                    if (c->client->LocalPlayer().ActorNumber == actor) owner = c.get();
                if (!owner) { // another process's car: where it is, as this client sees it
                    if (s % 10 == 0) Say(std::to_string(s) + " s " + viewer->name + " sees " + car->OwnerNickname() + " at " + Format(at));
                    continue;
                }
                const PlayerBehaviour* original = owner->CarOf(actor)->Car();
                const Engine::Vector3 truth = original->GetSceneObject().GetTransform().Position();
                const float speed = original->GetComponent<Engine::Rigidbody>()->Velocity().Magnitude();
                const float gap = Engine::Vector3::Distance(at, truth);
                const float allowed = kTolerance + speed * 0.3f;
                worstGap = std::max(worstGap, gap);
                char line[64];
                std::snprintf(line, sizeof line, ", %.1f m behind at %.1f m/s", static_cast<double>(gap),
                              static_cast<double>(speed));
                if (s % 10 == 0)
                    Say(std::to_string(s) + " s " + viewer->name + " sees " + owner->name + " at " + Format(at) +
                        ", owner at " + Format(truth) + line);
                if (gap > allowed) ok = false;
            }
    }
    // The results as each client's race has them: one order on every client, each car with its
    // owner's times. Printed before anyone leaves, which takes its car out of the others' races.
    std::string firstOrder;
    bool sameOrder = true;
    for (auto& c : clients) {
        std::string order;
        for (const RaceCompetitor* competitor : c->race->raceCompetitors) {
            char times[96];
            std::snprintf(times, sizeof times, " %.2f s, best lap %.2f s", static_cast<double>(competitor->totalRaceTime),
                          static_cast<double>(competitor->bestLapTime));
            Say(c->name + " results: " + std::to_string(competitor->position) + ". " + competitor->competitorInformation.name +
                (competitor->finished ? times : " did not finish"));
            if (!order.empty()) order += ", ";
            order += competitor->competitorInformation.name;
        }
        if (firstOrder.empty()) firstOrder = order;
        sameOrder = sameOrder && order == firstOrder && c->race->raceFinished;
    }
    if (sameOrder) {
        Say("Every client has the finishing order " + firstOrder);
    } else {
        Say("The clients' finishing orders differ, or a race did not finish");
        ok = false;
    }
    RaceManager::GrivoIsReady.Unsubscribe(startListener);
    // The other processes take the last reports and the chat lines before this one goes.
    if (shared) StepUntil(clients, pace, 2.0, [] { return false; });
    for (auto& c : clients) {
        Say(c->name + " chat:");
        const std::string& text = c->chatText->GetText();
        std::size_t start = 0;
        while (start <= text.size()) {
            const std::size_t end = text.find('\n', start);
            const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!line.empty()) Say("  " + line);
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    char worst[64];
    std::snprintf(worst, sizeof worst, "%.2f m", static_cast<double>(worstGap));
    if (count < 2)
        Say("The remote cars are other processes': each as this client saw it above");
    else
        Say(std::string(ok ? "Every client saw every remote car follow its owner's; largest gap " : "A remote car strayed; largest gap ") +
            worst);

    for (auto& c : clients) c->client->Disconnect();
    Shutdown(clients);
    return ok ? 0 : 1;
}

} // namespace Vantor
