#include "app/lib/OnlineLevel.h"

#include "core/GameSession.h"
#include "core/GameSystem.h"
#include "core/OnlineServices.h"
#include "core/catalog/CarShopData.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "online/ChatSystem.h"
#include "online/VoiceSystem.h"
#include "online/race/PlayerNetworkSpawner.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "race/RaceManager.h"
#include "race/RaceRoomNetwork.h"
#include "race/installers/GameInstaller.h"

namespace OnlineLevel {

namespace {

Built last;

void AddRoomPieces(Engine::Scene& scene, const LevelScenes::Level& level, RaceManager& race, GameInstaller& installer,
                   int laps) {
    GameSession* session = GameSession::Instance();
    if (!session || !session->IsOnlineMode) return;
    Platform::MultiplayerClient& client = OnlineServices::Multiplayer();
    Engine::World& world = scene.GetWorld();
    const auto make = [&](const char* name) -> Engine::SceneObject& { return world.CreateSceneObject(name, &scene); };

    // The view is the manager's before the manager wakes, so its set-up sees the room.
    auto& view = race.GetSceneObject().AddComponent<RaceRoomNetwork>();
    view.client = &client;
    view.raceManager = &race;
    race.network = &view;
    if (laps > 0) race.lapCount = laps;
    installer._network = &client;

    auto& spawner = make("PlayerNetworkSpawner").AddComponent<PlayerNetworkSpawner>();
    spawner.client = &client;
    spawner.raceManager = &race;
    spawner.gameInstaller = &installer;
    if (const auto* system = Engine::Object::FindInScene<GameSystem>(true); system && system->CarData)
        spawner.catalogueCarCount = static_cast<int>(system->CarData->CarItems.size());

    Engine::SceneObject& chatObject = make("ChatSystem");
    auto& chat = chatObject.AddComponent<ChatSystem>();
    chat._chatText = &make("ChatText").AddComponent<Engine::Text>();
    chat._sendMessageText = &make("ChatField").AddComponent<Engine::InputField>();
    chat._sendMessageButton = &make("ChatSend").AddComponent<Engine::Button>();
    auto& voice = make("VoiceSystem").AddComponent<VoiceSystem>();
    voice._microphoneButton = &make("Microphone").AddComponent<Engine::Button>();
    voice._microphoneImage = &make("MicrophoneImage").AddComponent<Engine::Image>();
    voice.client = &client;

    last = {level.SceneKey, level.LevelId, race.lapCount};
}

} // namespace

LevelScenes::Extras Extras(int laps) {
    return [laps](Engine::Scene& scene, const LevelScenes::Level& level, RaceManager& race, GameInstaller& installer) {
        AddRoomPieces(scene, level, race, installer, laps);
    };
}

const Built& Last() { return last; }
void ForgetLast() { last = {}; }

} // namespace OnlineLevel
