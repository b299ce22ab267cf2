#include "app/lib/OnlineWorld.h"

#include <vector>

#include "core/GameSession.h"
#include "core/GameSystem.h"
#include "core/OnlineServices.h"
#include "core/catalog/CarShopData.h"
#include "core/installers/FreeRide.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "online/ChatSystem.h"
#include "online/VoiceSystem.h"
#include "garage/PlayerBehaviour.h"
#include "online/race/NetworkPlayerCarBehaviour.h"
#include "online/race/PlayerNetworkSpawner.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "platform/vehiclekit/NetworkSync.h"
#include "race/GridPositions.h"
#include "race/RaceManager.h"
#include "race/RaceSeams.h"
#include "race/installers/GameInstaller.h"

namespace OnlineWorld {

namespace {

// The race manager's view of the session in the room's world: online, so the manager keeps every
// place of the grid for the room's cars. It joins once the manager's own creation step has run,
// which sets the ride up as it would offline: a ride has no race-start handshake to wait for.
class RoomWorldSession : public Engine::Component, public IRaceSession {
public:
    RoomWorldSession() = default;
    RoomWorldSession(const RoomWorldSession&) = default;

    Engine::Ref<RaceManager> race;

    bool IsOnlineMode() const override {
        const GameSession* session = GameSession::Instance();
        return session && session->IsOnlineMode;
    }
    std::string GetPlayerNickname() const override {
        const GameSession* session = GameSession::Instance();
        return session ? session->GetPlayerNickname() : std::string();
    }

protected:
    void OnCreate() override {
        if (RaceManager* manager = race.Get()) manager->session = this;
    }
    void OnDestroy() override {
        if (RaceManager* manager = race.Get(); manager && manager->session == this) manager->session = nullptr;
    }
};

// The ride's grid has one place; the room's cars get a place each, in rows of two behind it.
void WidenGrid(Engine::Scene& scene, RaceManager& race) {
    GridPositions* grid = race.standingStartGrid.Get();
    if (!grid) return;
    const std::vector<Engine::Transform*> slots = grid->GetGridPositions();
    if (slots.empty() || static_cast<int>(slots.size()) >= GridSlots) return;
    const Engine::Transform& first = *slots.front();
    const Engine::Vector3 forward = first.Forward();
    const Engine::Vector3 right = Engine::Vector3::Cross(Engine::Vector3::up, forward);
    for (int i = static_cast<int>(slots.size()); i < GridSlots; ++i) {
        Engine::SceneObject& slot = scene.GetWorld().CreateSceneObject("Slot", &scene);
        slot.GetTransform().SetParent(&grid->GetSceneObject().GetTransform(), false);
        const Engine::Vector3 at =
            first.Position() - forward * (8.0f * static_cast<float>(i / 2)) + right * (i % 2 == 0 ? 0.0f : 5.0f);
        slot.GetTransform().SetPositionAndRotation(at, first.Rotation());
    }
    grid->UpdateGridPositionNames();
}

void AddRoomPieces(Engine::Scene& scene, RaceManager& race, TestSceneInstaller&, FreeRide& ride) {
    GameSession* session = GameSession::Instance();
    if (!session || !session->IsOnlineMode) return;
    Platform::MultiplayerClient& client = OnlineServices::Multiplayer();
    Engine::World& world = scene.GetWorld();
    const auto make = [&](const char* name) -> Engine::SceneObject& { return world.CreateSceneObject(name, &scene); };

    WidenGrid(scene, race);
    make("RoomWorldSession").AddComponent<RoomWorldSession>().race = &race;

    // The installer lets the room's held messages in when it wakes and hands the networked car to
    // the race manager, whose player on the road the ride then lets go.
    Engine::SceneObject& installerObject = make("GameInstaller");
    auto& installer = installerObject.AddComponent<GameInstaller>();
    installer._raceManager = &race;
    installer._network = &client;
    for (Engine::SceneObject* root : scene.GetRootSceneObjects())
        if (root->Name() == "PlayerSpawn") installer._spawnPosition = &root->GetTransform();

    auto& spawner = make("PlayerNetworkSpawner").AddComponent<PlayerNetworkSpawner>();
    spawner.client = &client;
    spawner.raceManager = &race;
    spawner.gameInstaller = &installer;
    if (const auto* system = Engine::Object::FindInScene<GameSystem>(true); system && system->CarData)
        spawner.catalogueCarCount = static_cast<int>(system->CarData->CarItems.size());

    auto& chat = make("ChatSystem").AddComponent<ChatSystem>();
    chat._chatText = &make("ChatText").AddComponent<Engine::Text>();
    chat._sendMessageText = &make("ChatField").AddComponent<Engine::InputField>();
    chat._sendMessageButton = &make("ChatSend").AddComponent<Engine::Button>();
    auto& voice = make("VoiceSystem").AddComponent<VoiceSystem>();
    voice._microphoneButton = &make("Microphone").AddComponent<Engine::Button>();
    voice._microphoneImage = &make("MicrophoneImage").AddComponent<Engine::Image>();
    voice.client = &client;

    // Out of the world is out of the room: the others' worlds drop the car at once. The own car
    // stops sending its state first, as a client out of the room has nobody to send it to.
    if (Engine::Button* garage = ride._garageButton.Get())
        garage->OnClick().AddListener([&client, spawnerRef = Engine::Ref<PlayerNetworkSpawner>(&spawner)] {
            if (!client.InRoom()) return;
            if (PlayerNetworkSpawner* cars = spawnerRef.Get())
                for (Engine::SceneObject* go : cars->NetworkCars())
                    if (auto* car = go->GetComponent<NetworkPlayerCarBehaviour>(); car && car->IsMine() && car->Car())
                        if (auto* sync = car->Car()->GetSceneObject().GetComponentInChildren<Platform::VehicleKit::NetworkSync>(true))
                            sync->SetEnabled(false);
            Engine::Debug::Log("[OnlineWorld] Leaving the room for the lobby");
            client.LeaveRoom(false);
        });
}

} // namespace

FreeRideScene::Extras Extras() {
    return [](Engine::Scene& scene, const std::string&, RaceManager& race, TestSceneInstaller& installer, FreeRide& ride) {
        AddRoomPieces(scene, race, installer, ride);
    };
}

} // namespace OnlineWorld
