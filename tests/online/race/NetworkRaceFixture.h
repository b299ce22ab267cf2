#pragma once
// Two or three clients of one in-process multiplayer service, each in a world of its own with
// physics, a session whose selected car and parts differ per client, a race manager with a
// four-slot grid, the race scene installer, a car installer that builds a kit car (recording the
// record it was given) and the level scene's network spawner. The clients share the process, so
// each world's main loop services its own client.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/GameSession.h"
#include "core/ICarInstaller.h"
#include "core/IPlayerDataController.h"
#include "core/data/CarCustomizationData.h"
#include "core/data/SaveUserData.h"
#include "engine/content/InjectionContainer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "garage/PlayerBehaviour.h"
#include "paint/PaintableMeshTexture.h"
#include "online/race/NetworkPlayerCarBehaviour.h"
#include "online/race/PlayerNetworkSpawner.h"
#include "platform/backend/BackendStore.h"
#include "platform/backend/CloudBackend.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "platform/multiplayer/MultiplayerService.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/KitCarFactory.h"
#include "platform/vehiclekit/KitSettings.h"
#include "platform/vehiclekit/NetworkSync.h"
#include "engine/core/Time.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/RaceRoomNetwork.h"
#include "race/RaceSeams.h"
#include "race/TriggerIdentifier.h"
#include "race/installers/GameInstaller.h"
#include "race/track/WaypointCircuit.h"
#include "tests/support/PhysicsTestContext.h"
#include "tests/support/TempFolder.h"

namespace NetworkRaceTest {

struct QuietController : IPlayerDataController {
    void SaveLocally() override {}
    void TrySyncWithServer(bool) override {}
};

// Builds a kit car for any record, as the game's car installer does from its templates.
class KitCarInstaller : public ICarInstaller {
public:
    explicit KitCarInstaller(Engine::World& world) : world_(world) {}
    std::vector<Client::CarCustomizationData> built;
    int indexOnlyCalls = 0;
    Engine::Task<PlayerBehaviour*> AssembleCarAsync(int, Engine::Vector3, Engine::Vector3) override {
        ++indexOnlyCalls;
        co_return nullptr;
    }
    Engine::Task<PlayerBehaviour*> AssembleCarAsync(const Client::CarCustomizationData& c, Engine::Vector3 position,
                                                    Engine::Vector3 euler) override {
        built.push_back(c);
        auto& kit = Platform::VehicleKit::KitCarFactory::Create(world_, "Car " + std::to_string(c.CarIndex), position,
                                                                Engine::Quaternion::Euler(euler));
        Engine::SceneObject& go = kit.GetSceneObject();
        auto& behaviour = go.AddComponent<PlayerBehaviour>();
        behaviour.CarIndex = c.CarIndex;
        go.AddComponent<RaceCompetitor>();
        go.AddComponent<Platform::VehicleKit::NetworkSync>().SetEnabled(false);
        // The body panel the skins go on: a renderer with its paintable texture.
        auto& body = world_.CreateSceneObject("Body");
        body.GetTransform().SetParent(&go.GetTransform(), false);
        body.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(std::make_shared<Engine::Material>("Standard", "CarPaint"));
        body.AddComponent<PaintableMeshTexture>();
        co_return &behaviour;
    }

private:
    Engine::World& world_;
};

struct OnlineRaceSession : IRaceSession {
    std::string nickname;
    bool IsOnlineMode() const override { return true; }
    std::string GetPlayerNickname() const override { return nickname; }
};

// Drives the own car along the circuit once the race runs, at the speed that brings it over the
// line after `laps` laps at `finishAt` seconds of race time, and enters the finish line as it
// passes (the physics trigger's part).
class RouteDriver : public Engine::Component {
public:
    RouteDriver() = default;
    RouteDriver(const RouteDriver&) = default;
    Dorvex::WaypointCircuit* circuit = nullptr;
    TriggerIdentifier* finishLine = nullptr;
    int laps = 1;
    float finishAt = 30.0f;
    float speed = 0.0f;
    float route = -1.0f;

    void Update() override {
        RaceCompetitor* me = GetComponent<RaceCompetitor>();
        if (!circuit || !me || !me->raceStarted || me->finished) return;
        const float length = circuit->trackLength();
        if (route < 0.0f) {
            route = me->GetDistanceOnTrack();
            speed = ((length - route) + static_cast<float>(laps) * length) / finishAt;
        }
        const float before = route;
        route += speed * Engine::Time::deltaTime();
        GetTransform().SetPosition(circuit->GetRoutePosition(route) + Engine::Vector3{0.0f, 0.6f, 0.0f});
        GetTransform().LookAt(circuit->GetRoutePosition(route + 1.0f) + Engine::Vector3{0.0f, 0.6f, 0.0f});
        if (std::floor(route / length) > std::floor(before / length)) {
            me->EnterTrigger(*finishLine);
            finishLine->CompetitorEntered(*me);
        }
    }
};

// Declared so that the scene container goes first, then the world (whose components listen to the
// client), then the client.
struct Peer {
    std::unique_ptr<Platform::MultiplayerClient> client;
    std::unique_ptr<KitCarInstaller> installer;
    Server::SaveUserData record;
    QuietController controller;
    OnlineRaceSession raceSession;
    std::unique_ptr<Engine::Testing::PhysicsTestContext> ctx;
    GameSession* session = nullptr;
    std::unique_ptr<Engine::InjectionContainer> scene;
    RaceManager* race = nullptr;
    GameInstaller* gameInstaller = nullptr;
    PlayerNetworkSpawner* spawner = nullptr;
    Dorvex::WaypointCircuit* circuit = nullptr;
    TriggerIdentifier* finishLine = nullptr;

    int Actor() const { return client->LocalPlayer().ActorNumber; }
    // The networked cars this client shows, by their owners' actor numbers.
    std::vector<NetworkPlayerCarBehaviour*> Cars() const {
        std::vector<NetworkPlayerCarBehaviour*> out;
        for (Engine::SceneObject* go : spawner->NetworkCars())
            if (auto* car = go->GetComponent<NetworkPlayerCarBehaviour>()) out.push_back(car);
        return out;
    }
    NetworkPlayerCarBehaviour* CarOf(int actor) const {
        for (auto* car : Cars())
            if (car->GetComponent<Platform::NetworkView>()->object.OwnerActor == actor) return car;
        return nullptr;
    }
};

class NetworkRaceFixture : public ::testing::Test {
protected:
    NetworkRaceFixture() : backend(store) {
        Platform::CloudBackend::SetDefaultInstance(&backend);
        Platform::VehicleKit::KitSettings::Reset();
    }
    ~NetworkRaceFixture() override {
        for (auto& p : peers) p->client->Detach();
        peers.clear();
        RaceManager::instance = nullptr;
        RaceManager::PlayerSpawned.Clear();
        RaceManager::GrivoIsReady.Clear();
        Platform::VehicleKit::KitSettings::Reset();
        Platform::CloudBackend::SetDefaultInstance(nullptr);
    }

    // A client in the room "race" whose garage selects car `carIndex` with spoiler `spoiler`.
    Peer& Join(int carIndex, int spoiler) {
        auto peer = std::make_unique<Peer>();
        peer->ctx = std::make_unique<Engine::Testing::PhysicsTestContext>();
        Engine::World& world = peer->ctx->GetWorld();
        Engine::World::SetCurrent(&world);
        peer->client = std::make_unique<Platform::MultiplayerClient>(service);
        const std::string n = std::to_string(peers.size() + 1);
        peer->client->SetNickName("P" + n);
        peer->client->SetUserId("user-" + n);
        peer->client->AttachTo(peer->ctx->Loop());
        peer->client->ConnectUsingSettings(Platform::AppSettings{"", "", "1.0", "eu"});
        auto& sessionGo = world.CreateSceneObject("GameSession");
        peer->session = &sessionGo.AddComponent<GameSession>();
        peer->record.Garage.Cars.resize(1);
        peer->record.Garage.Cars[0].CarIndex = carIndex;
        peer->record.Garage.Cars[0].LastActiveSpoiler = spoiler;
        peer->record.Garage.LastActiveCar = carIndex;
        peer->record.Garage.SelectedCarIndex = carIndex;
        peer->session->Init(peer->record, peer->controller);
        peer->session->ApplySaveData(peer->record);
        peer->session->IsOnlineMode = true;
        peers.push_back(std::move(peer));
        Peer& p = *peers.back();
        Pump(3);
        p.client->JoinOrCreateRoom("race", Platform::RoomOptions{});
        Pump(3);
        return p;
    }

    // The level scene of `peer`: grid, race manager, installer, spawner. With `laps`, an online
    // race of that many laps on a round circuit with its finish line, its grid behind the line and
    // the race manager's view of the room.
    void OpenLevel(Peer& peer, int laps = 0) {
        Engine::World& world = peer.ctx->GetWorld();
        Engine::World::SetCurrent(&world);
        RaceManager::instance = nullptr;
        peer.installer = std::make_unique<KitCarInstaller>(world);
        Dorvex::WaypointCircuit* circuit = laps > 0 ? &BuildCircuit(peer) : nullptr;
        auto& raceGo = world.CreateSceneObject("RaceManager");
        raceGo.SetActive(false);
        if (laps > 0) {
            auto& view = raceGo.AddComponent<RaceRoomNetwork>(); // first: the manager's set-up reads the room
            view.client = peer.client.get();
        }
        auto& race = raceGo.AddComponent<RaceManager>();
        race.autoStartCountdownSequence = false;
        if (laps > 0) {
            raceGo.GetComponent<RaceRoomNetwork>()->raceManager = &race;
            peer.raceSession.nickname = peer.client->NickName();
            race.session = &peer.raceSession;
            race.lapCount = laps;
        }
        const float length = circuit ? circuit->trackLength() : 0.0f;
        for (int i = 0; i < 4; ++i) {
            auto& slot = world.CreateSceneObject("Grid " + std::to_string(i));
            if (circuit) {
                const float d = length - 10.0f - 8.0f * static_cast<float>(i);
                slot.GetTransform().SetPosition(circuit->GetRoutePosition(d) + Engine::Vector3{0.0f, 0.6f, 0.0f});
                slot.GetTransform().LookAt(circuit->GetRoutePosition(d + 1.0f) + Engine::Vector3{0.0f, 0.6f, 0.0f});
            } else {
                slot.GetTransform().SetPosition({static_cast<float>(i % 2) * 6.0f - 3.0f, 0.6f, -60.0f - 8.0f * static_cast<float>(i)});
            }
            race.gridPositions.emplace_back(&slot.GetTransform());
        }
        raceGo.SetActive(true);
        peer.race = &race;
        peer.scene = std::make_unique<Engine::InjectionContainer>(world, nullptr);
        peer.scene->BindObject<ICarInstaller>(*peer.installer);
        peer.scene->BindObject(*peer.session);
        auto& installerGo = world.CreateSceneObject("GameInstaller");
        installerGo.SetActive(false); // its creation resumes the dispatch of this client
        auto& gameInstaller = installerGo.AddComponent<GameInstaller>();
        gameInstaller._network = peer.client.get();
        installerGo.SetActive(true);
        peer.scene->Install(gameInstaller);
        peer.gameInstaller = &gameInstaller;
        auto& spawnerGo = world.CreateSceneObject("PlayerNetworkSpawner");
        spawnerGo.SetActive(false);
        auto& spawner = spawnerGo.AddComponent<PlayerNetworkSpawner>();
        spawner.client = peer.client.get();
        spawner.raceManager = &race;
        spawner.gameInstaller = &gameInstaller;
        spawner.catalogueCarCount = 10;
        spawner.random = Engine::RandomSource(static_cast<std::uint32_t>(peers.size()));
        peer.scene->InjectSceneObject(spawnerGo);
        spawnerGo.SetActive(true);
        peer.spawner = &spawner;
    }

    // A round circuit of 16 nodes, 60 m across, with the finish line at its start.
    Dorvex::WaypointCircuit& BuildCircuit(Peer& peer) {
        Engine::World& world = peer.ctx->GetWorld();
        auto& go = world.CreateSceneObject("Circuit");
        go.SetActive(false);
        auto& circuit = go.AddComponent<Dorvex::WaypointCircuit>();
        circuit.smoothRoute = false;
        for (int k = 0; k < 16; ++k) {
            const float a = 2.0f * 3.14159265f * static_cast<float>(k) / 16.0f;
            auto& node = world.CreateSceneObject("Node - " + std::to_string(k));
            node.GetTransform().SetParent(&go.GetTransform());
            node.GetTransform().SetPosition({30.0f * std::sin(a), 0.0f, 30.0f * std::cos(a) - 30.0f});
            circuit.waypointList.items.emplace_back(&node.GetTransform());
        }
        circuit.FixNodeRotation();
        circuit.startNode = circuit.waypointList.items[0].Get();
        go.SetActive(true);
        peer.finishLine = &world.CreateSceneObject("FinishLine").AddComponent<TriggerIdentifier>();
        peer.finishLine->triggerType = TriggerType::FinishLine;
        peer.circuit = &circuit;
        return circuit;
    }

    // One frame of every client's world. One process holds every client, so the scene's race is
    // the one of the world that steps.
    void Pump(int frames = 1) {
        for (int f = 0; f < frames; ++f)
            for (auto& p : peers) {
                Engine::World::SetCurrent(&p->ctx->GetWorld());
                if (p->race) RaceManager::instance = p->race;
                p->ctx->SimulateSingleStep();
            }
    }

    Engine::Testing::TempFolder folder;
    Platform::BackendStore store{Platform::BackendStoreOptions{.Folder = folder.File("backend"), .PasswordIterations = 8}};
    Platform::CloudBackend backend;
    Platform::MultiplayerService service;
    std::vector<std::unique_ptr<Peer>> peers;
};

} // namespace NetworkRaceTest
