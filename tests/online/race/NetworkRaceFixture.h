#pragma once
// Two or three clients of one in-process multiplayer service, each in a world of its own with
// physics, a session whose selected car and parts differ per client, a race manager with a
// four-slot grid, the race scene installer, a car installer that builds a kit car (recording the
// record it was given) and the level scene's network spawner. The clients share the process, so
// each world's main loop services its own client.
#include <gtest/gtest.h>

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
#include "garage/PlayerBehaviour.h"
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
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/installers/GameInstaller.h"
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
        co_return &behaviour;
    }

private:
    Engine::World& world_;
};

// Declared so that the scene container goes first, then the world (whose components listen to the
// client), then the client.
struct Peer {
    std::unique_ptr<Platform::MultiplayerClient> client;
    std::unique_ptr<KitCarInstaller> installer;
    Server::SaveUserData record;
    QuietController controller;
    std::unique_ptr<Engine::Testing::PhysicsTestContext> ctx;
    GameSession* session = nullptr;
    std::unique_ptr<Engine::InjectionContainer> scene;
    RaceManager* race = nullptr;
    GameInstaller* gameInstaller = nullptr;
    PlayerNetworkSpawner* spawner = nullptr;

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

    // The level scene of `peer`: grid, race manager, installer, spawner.
    void OpenLevel(Peer& peer) {
        Engine::World& world = peer.ctx->GetWorld();
        Engine::World::SetCurrent(&world);
        RaceManager::instance = nullptr;
        peer.installer = std::make_unique<KitCarInstaller>(world);
        auto& raceGo = world.CreateSceneObject("RaceManager");
        raceGo.SetActive(false);
        auto& race = raceGo.AddComponent<RaceManager>();
        race.autoStartCountdownSequence = false;
        for (int i = 0; i < 4; ++i) {
            auto& slot = world.CreateSceneObject("Grid " + std::to_string(i));
            slot.GetTransform().SetPosition({static_cast<float>(i % 2) * 6.0f - 3.0f, 0.6f, -60.0f - 8.0f * static_cast<float>(i)});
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

    // One frame of every client's world.
    void Pump(int frames = 1) {
        for (int f = 0; f < frames; ++f)
            for (auto& p : peers) {
                Engine::World::SetCurrent(&p->ctx->GetWorld());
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
