#include "app/lib/OnlineRun.h"

#include <memory>
#include <vector>

#include "core/GameSession.h"
#include "core/OnlineServices.h"
#include "core/SceneLoader.h"
#include "core/save/BinarySaveSystem.h"
#include "race/windows/SubCategoryWindowView.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Application.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "ui/ProfileSettingView.h"
#include "online/InRoomView.h"
#include "online/LobbySystem.h"
#include "online/MainLobbyView.h"
#include "online/MainRoomItemView.h"
#include "online/SelectSpawnView.h"
#include "platform/backend/Auth.h"
#include "platform/backend/CloudBackend.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "platform/multiplayer/MultiplayerListeners.h"
#include "platform/multiplayer/MultiplayerService.h"
#include "ui/ServerStartup.h"
#include "ui/ServerWindowView.h"
#include "ui/StartScreenWindowView.h"
#include "ui/WindowsManager.h"

namespace Vantor {

namespace {

void Say(const std::string& line) { Engine::Debug::Log("[Online] " + line); }

template <typename Done>
bool StepUntil(const AccountRunContext& context, double seconds, Done done) {
    for (double t = 0; t < seconds && !done(); t += 1.0 / 60.0) context.Step();
    return done();
}

std::string State(const Platform::MultiplayerClient& c) { return std::string(Platform::ToString(c.State())); }

// A computer-driven player: its own connection, and the scene its room asks for.
struct Bot : Platform::IRoomMembersListener {
    explicit Bot(Platform::MultiplayerService& service, int index) : client(service), name("Bot " + std::to_string(index)) {
        client.SetNickName(name);
        client.SetUserId("bot-" + std::to_string(index));
        client.AddCallbackTarget(this);
    }
    ~Bot() override { client.RemoveCallbackTarget(this); }
    void OnRoomPropertiesChanged(const Platform::NetProperties& changed) override {
        const std::string scene = Platform::PropertyOr<std::string>(changed, "AddressableScene", {});
        const Platform::Room* room = client.CurrentRoom();
        if (scene.empty() || room == nullptr || client.RoomPropertiesSender() != room->MasterClientId) return;
        loadedScene = scene;
        Say(name + " loads " + scene);
    }
    Platform::MultiplayerClient client;
    std::string name;
    std::string loadedScene;
};

void PrintRoom(const Platform::MultiplayerClient& client) {
    const Platform::Room* room = client.CurrentRoom();
    if (room == nullptr) return;
    Say("room \"" + room->Name + "\" " + std::to_string(room->PlayerCount()) + "/" + std::to_string(room->MaxPlayers));
    for (const auto& [actor, player] : room->Players)
        Say("  player " + std::to_string(actor) + " " + player.NickName + (actor == room->MasterClientId ? " (master)" : ""));
    if (const Platform::Player* master = client.MasterClient()) Say("master " + master->NickName);
}

} // namespace

int RunOnline(const OnlineRequest& request, const AccountRunContext& context, Engine::MainLoop& loop) {
    const std::string failure = SignInOrRegister(request.account, context);
    if (!failure.empty()) {
        Say("Sign-in failed: " + failure);
        return 1;
    }
    if (auto* popups = Engine::Object::FindInScene<ProfileSettingView>()) Engine::Object::Destroy(&popups->GetSceneObject());
    Platform::MultiplayerClient& device = OnlineServices::Multiplayer();
    Say("signed in as " + Platform::CloudBackend::DefaultInstance().GetAuth().CurrentUser()->DisplayName + ", state " + State(device));

    // The other players come first, so the lobby has something to count.
    std::vector<std::unique_ptr<Bot>> bots;
    std::vector<std::string> friends;
    Platform::AppSettings settings = OnlineServices::MultiplayerSettings();
    settings.AppVersion = Engine::Application::Version();
    settings.FixedRegion = "eu";
    for (int i = 1; i <= request.clients; ++i) {
        bots.push_back(std::make_unique<Bot>(OnlineServices::BuiltInService(), i));
        bots.back()->client.AttachTo(loop);
        bots.back()->client.ConnectUsingSettings(settings);
        friends.push_back(bots.back()->client.UserId());
    }
    StepUntil(context, 10, [&] {
        for (auto& b : bots)
            if (!b->client.IsConnectedAndReady()) return false;
        return true;
    });
    if (!request.privateRoom) {
        Platform::RoomOptions options;
        options.MaxPlayers = request.room == "Vantor map 1" ? 10 : 5;
        for (auto& b : bots) {
            b->client.JoinOrCreateRoom(request.room, options);
            StepUntil(context, 5, [&] { return b->client.InRoom() || b->client.IsConnectedAndReady(); });
        }
    }
    if (GameSession* session = GameSession::Instance()) session->SetFriendIds(friends);

    int exitCode = 0;
    {
        WindowsManager* garage = WindowsManager::Instance();
        // The private rooms offer the levels of the level save: a new player looks at the level
        // list once, which writes the first one.
        if (request.privateRoom && garage != nullptr && !BinarySaveSystem().Load()) {
            garage->OpenWindow<SubCategoryWindowView>();
            if (auto* levels = Engine::Object::FindInScene<SubCategoryWindowView>()) levels->SpawnIcons(Client::GameMode::Circuit);
            StepUntil(context, 0.1, [] { return false; });
            garage->BackWindow();
            StepUntil(context, 0.2, [] { return false; });
            Say("opened the Circuit level list first");
        }
        auto* start = Engine::Object::FindInScene<StartScreenWindowView>();
        if (garage == nullptr || start == nullptr) return 1;
        int started = 0;
        const auto listener = ServerStartup::ServerStarted.AddListener([&] { ++started; });
        start->_serverButton->Press();
        const bool connected = StepUntil(context, 30, [&] { return started > 0; });
        ServerStartup::ServerStarted.RemoveListener(listener);
        if (!connected) {
            Say("not connected, state " + State(device));
            return 1;
        }
        Say("connected as " + device.NickName() + ", state " + State(device));
    }
    auto* lobbyView = Engine::Object::FindInScene<MainLobbyView>();
    auto* window = Engine::Object::FindInScene<ServerWindowView>();
    auto* spawn = Engine::Object::FindInScene<SelectSpawnView>(true);
    if (lobbyView == nullptr || window == nullptr || spawn == nullptr) return 1;
    int tileIndex = -1;
    for (std::size_t i = 0; i < lobbyView->_roomItemViews.size(); ++i)
        if (MainRoomItemView* tile = lobbyView->_roomItemViews[i].Get(); tile && tile->RoomName() == request.room)
            tileIndex = static_cast<int>(i);
    if (tileIndex < 0) {
        Say("no prepared room is called \"" + request.room + "\"");
        return 1;
    }
    if (request.privateRoom) lobbyView->_withFriendsToogle->SetIsOn(true);
    MainRoomItemView* tile = lobbyView->_roomItemViews.at(static_cast<std::size_t>(tileIndex)).Get();
    tile->_button->Press();
    if (!StepUntil(context, 30, [&] { return lobbyView->_nextButton->GetSceneObject().ActiveSelf(); })) {
        Say("the region did not answer");
        return 1;
    }
    Say("region " + device.CloudRegion() + ", ping " + tile->_serverPing->GetText() + " ms");
    StepUntil(context, 30, [&] { return device.InLobby(); });
    StepUntil(context, 0.1, [] { return false; });
    for (const auto& ref : lobbyView->_roomItemViews)
        if (MainRoomItemView* t = ref.Get())
            Say("prepared room \"" + t->RoomName() + "\" " + t->_serverNameLabel->GetText() + " " + t->_countOfPlayer->GetText());
    lobbyView->_nextButton->Press();
    if (!StepUntil(context, 30, [&] { return spawn->GetSceneObject().ActiveInHierarchy(); })) return 1;
    StepUntil(context, 0.1, [] { return false; });
    Say("in the lobby, state " + State(device) + ", " + std::to_string(spawn->_spawnedItems.size()) + " spawn tiles");
    if (spawn->_spawnedItems.empty()) {
        Say("no level to play");
        return 1;
    }
    SpawnRoomItemView* spawnTile = spawn->_spawnedItems.front().Get();
    // The garage's screens go with the garage scene once a level loads.
    const std::string wanted = spawnTile->Scene();
    // Handles, not pointers, from here on: the public flow's scene change takes the garage away.
    const Engine::Ref<InRoomView> inRoomRef = spawn->_inRoomView;
    spawnTile->_button->Press();
    spawn->_playButton->Press();
    if (!StepUntil(context, 30, [&] { return device.InRoom(); })) {
        Say("no room joined, state " + State(device));
        return 1;
    }
    StepUntil(context, 0.1, [] { return false; });
    if (request.privateRoom) {
        const std::string name = device.CurrentRoom()->Name;
        Say("private room \"" + name + "\" made for " + wanted);
        for (auto& b : bots) {
            b->client.JoinRoom(name);
            StepUntil(context, 5, [&] { return b->client.InRoom() || b->client.IsConnectedAndReady(); });
            Say(b->name + (b->client.InRoom() ? " joined" : " was refused (the room holds two)"));
        }
        StepUntil(context, 0.2, [] { return false; });
        PrintRoom(device);
        InRoomView* inRoom = inRoomRef.Get();
        if (inRoom == nullptr || !inRoom->_playButton->GetSceneObject().ActiveInHierarchy()) {
            Say("the play button is not the player's");
            return 1;
        }
        Say("the master starts " + wanted);
        inRoom->_playButton->Press();
    } else {
        PrintRoom(device);
    }
    SceneLoader* loader = SceneLoader::Instance();
    const bool loaded = StepUntil(context, context.TimeLimit, [&] { return loader && loader->CurrentScene == wanted; });
    if (loaded) {
        StepUntil(context, 1, [&] { return device.IsMessageQueueRunning(); });
        Say("scene loaded " + wanted + ", message dispatch " + (device.IsMessageQueueRunning() ? "resumed" : "held"));
    } else if (!request.privateRoom) {
        // The public rooms' open world is content this build does not carry.
        Say("scene requested " + wanted + " (the open world is not in this build)");
    } else {
        Say("scene not loaded " + wanted);
        exitCode = 1;
    }
    for (auto& b : bots)
        if (b->client.InRoom() && request.privateRoom && b->loadedScene != wanted) exitCode = 1;
    for (auto& b : bots) {
        b->client.Disconnect();
        b->client.Detach();
    }
    return exitCode;
}

} // namespace Vantor
