/*
 * Fits a race level with the pieces an online room needs, through a callback that the level
 * builder runs on each scene it builds. Extras captures the lap override and hands the freshly
 * built race and installer to AddRoomPieces, which returns at once unless the current session is
 * online. AddSkinShare hooks the spawner's carBuilt, so skin work starts per car as the cars
 * appear, not when the level is built. The level built last is kept in one file-wide record, which
 * Last exposes and ForgetLast empties.
 */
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
#include "garage/PlayerBehaviour.h"
#include "online/race/NetworkPlayerCarBehaviour.h"
#include "online/race/PlayerNetworkSpawner.h"
#include "online/skins/SkinShareSetup.h"
#include "paint/BakeSystem.h"
#include "paint/screens/BakeSceneSetup.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "race/RaceManager.h"
#include "race/RaceRoomNetwork.h"
#include "race/installers/GameInstaller.h"

namespace OnlineLevel {

namespace {

// Overwritten by each online level and left alone by offline ones, so it can describe an earlier
// level until ForgetLast runs.
Built last;

// The side of the skins a room's level bakes and shares: small, since every client bakes its car.
constexpr int kSkinSize = 64;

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
    // Without a GameSystem or its car data the spawner keeps its own default count.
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

    if (const auto settings = SkinShare::DeviceSettings()) AddSkinShare(make("SkinShare"), spawner, *settings, client);

    // Must follow the lap override above: it records the laps really raced. With laps = 2 that is
    // 2, with laps = 0 the level's own count.
    last = {level.SceneKey, level.LevelId, race.lapCount};
}

} // namespace

LevelScenes::Extras Extras(int laps) {
    return [laps](Engine::Scene& scene, const LevelScenes::Level& level, RaceManager& race, GameInstaller& installer) {
        AddRoomPieces(scene, level, race, installer, laps);
    };
}

void AddSkinShare(Engine::SceneObject& root, PlayerNetworkSpawner& spawner, const SkinShare::SkinShareSettings& settings,
                  Platform::MultiplayerClient& client) {
    SkinShare::AddSkinShare(root, settings, &client);
    // The bake is built before any car exists, so it gets a getter over this shared holder instead
    // of a car. The holder is empty until carBuilt sees the own car, and both lambdas keep it
    // alive.
    auto own = std::make_shared<Engine::Ref<PlayerBehaviour>>();
    BakeSystem& bake = BakeSceneSetup::BuildForCar(root, [own] { return own->Get(); }, kSkinSize, &client);
    spawner.carBuilt = [own, bakeRef = Engine::Ref<BakeSystem>(&bake)](NetworkPlayerCarBehaviour& car) {
        PlayerBehaviour* model = car.Car();
        if (model == nullptr) return;
        // Every car wears its skin on its body; the own one is baked, and the bake hands its skin
        // to the share, which stores it and tells the room.
        CarBodyStandIn::Attach(*model, kSkinSize, 2);
        BakeSystem* bakeNow = bakeRef.Get();
        // Remote cars stop here with a body to wear a skin on; only the own car goes on to be
        // baked.
        if (!car.IsMine() || bakeNow == nullptr) return;
        *own = model;
        // The holder is filled first, because the bake started below finds its car through it.
        BakeSceneSetup::EnsureSavedMaterialOf(*model);
        // A car stand with at least one vinyl layer takes StartBake; no stand, no layers or an
        // empty list takes StartGPUBake.
        const auto layers = bakeNow->CarStand ? bakeNow->CarStand->VinylLayers() : std::nullopt;
        (layers && !layers->empty() ? bakeNow->StartBake() : bakeNow->StartGPUBake()).Forget();
    };
}

const Built& Last() { return last; }
void ForgetLast() { last = {}; }

} // namespace OnlineLevel
