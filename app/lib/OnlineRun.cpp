#include "app/lib/OnlineRun.h"
#include "app/lib/OnlineLevel.h"
#include "app/lib/OnlineRace.h"
#include "app/lib/PublicWorldRun.h"
#include "app/lib/SkinShareRun.h"

#include <cctype>
#include <functional>
#include <memory>
#include <vector>

#include "core/GameSession.h"
#include "core/OnlineServices.h"
#include "core/PlayerDataController.h"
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
#include "platform/backend/AuthUser.h"
#include "platform/backend/CloudBackend.h"
#include "platform/backend/Database.h"
#include "platform/backend/DatabaseReference.h"
#include "platform/backend/Snapshot.h"
#include "platform/multiplayer/MultiplayerAuthority.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "platform/multiplayer/MultiplayerListeners.h"
#include "platform/redis/RedisMultiplayerService.h"
#include "ui/ServerStartup.h"
#include "ui/ServerWindowView.h"
#include "ui/StartScreenWindowView.h"
#include "ui/WindowsManager.h"

namespace Vantor {

namespace {

void Say(const std::string& line) { Engine::Debug::Log("[Online] " + line); }

std::string State(const Platform::MultiplayerClient& c) { return std::string(Platform::ToString(c.State())); }

// Waits for a backend request by playing frames; true when it ended well.
template <typename T>
bool Finish(const AccountRunContext& context, Engine::Task<T>& task) {
    StepUntil(context, 30, [&] { return task.IsCompleted(); });
    if (task.IsCompletedSuccessfully()) return true;
    (void)task.Exception(); // the caller says what failed
    return false;
}

// A computer-driven player: an account of its own on a backend client over the run's store and
// database, its own connection carrying that account's token, and the scene its room asks for.
struct Bot : Platform::IRoomMembersListener {
    Bot(Platform::MultiplayerAuthority& service, int index)
        : backend(Platform::CloudBackend::DefaultInstance().Store()), client(service), name("Bot " + std::to_string(index)),
          email("bot" + std::to_string(index) + "@vantor.local") {
        backend.UseDatabase(Platform::CloudBackend::DefaultInstance().DatabaseAuthority());
        client.SetNickName(name);
        client.SetAuthTokenSource([this] { return backend.GetAuth().CurrentIdToken(); });
        client.AddCallbackTarget(this);
    }
    ~Bot() override { client.RemoveCallbackTarget(this); }
    // Signs in, registering the account on first use.
    bool SignIn(const AccountRunContext& context) {
        Platform::Auth& auth = backend.GetAuth();
        const std::string password = "vantor-bot-pass";
        auto signIn = auth.SignInWithEmailAndPasswordAsync(email, password);
        if (!Finish(context, signIn)) {
            auto signUp = auth.CreateUserWithEmailAndPasswordAsync(email, password);
            if (!Finish(context, signUp)) return false;
            auto named = auth.UpdateUserProfileAsync({name, {}});
            Finish(context, named);
        }
        client.SetUserId(auth.CurrentUserId());
        return auth.IsSignedIn();
    }
    void OnRoomPropertiesChanged(const Platform::NetProperties& changed) override {
        const std::string scene = Platform::PropertyOr<std::string>(changed, "AddressableScene", {});
        const Platform::Room* room = client.CurrentRoom();
        if (scene.empty() || room == nullptr || client.RoomPropertiesSender() != room->MasterClientId) return;
        loadedScene = scene;
        Say(name + " loads " + scene);
    }
    Platform::CloudBackend backend;
    Platform::MultiplayerClient client;
    std::string name;
    std::string email;
    std::string loadedScene;
};

// Two `vantor online --private` runs on one server meet through the shared database: the first
// to arrive hosts and waits for a guest, befriends it (so its private room admits it) and writes
// the room's name; the guest waits for that name and joins.
std::string MeetingKey(const std::string& room) {
    std::string key;
    for (char c : room) key += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
    return key;
}

// Runs its step when the run ends, however it ends.
struct AtExit {
    std::function<void()> step;
    ~AtExit() {
        if (step) step();
    }
};

void PrintRoom(const Platform::MultiplayerClient& client) {
    const Platform::Room* room = client.CurrentRoom();
    if (room == nullptr) return;
    Say("room \"" + room->Name + "\" " + std::to_string(room->PlayerCount()) + "/" + std::to_string(room->MaxPlayers));
    for (const auto& [actor, player] : room->Players)
        Say("  player " + std::to_string(actor) + " " + player.NickName +
            (player.UserId.empty() ? "" : " #" + PlayerDataController::GenerateShortId(player.UserId)) +
            (actor == room->MasterClientId ? " (master)" : ""));
    if (const Platform::Player* master = client.MasterClient()) Say("master " + master->NickName);
}

// The start screen's online button, as the player presses it: true once the service is ready.
bool EnterOnline(const AccountRunContext& context, Platform::MultiplayerClient& device) {
    auto* start = Engine::Object::FindInScene<StartScreenWindowView>();
    if (start == nullptr) return false;
    int started = 0;
    const auto listener = ServerStartup::ServerStarted.AddListener([&] { ++started; });
    start->_serverButton->Press();
    const bool connected = StepUntil(context, 30, [&] { return started > 0; });
    ServerStartup::ServerStarted.RemoveListener(listener);
    if (!connected) {
        Say("not connected, state " + State(device));
        return false;
    }
    Say("connected as " + device.NickName() + ", state " + State(device));
    return true;
}

void PrintPreparedRooms(const MainLobbyView& lobbyView) {
    for (const auto& ref : lobbyView._roomItemViews)
        if (MainRoomItemView* t = ref.Get())
            Say("prepared room \"" + t->RoomName() + "\" " + t->_serverNameLabel->GetText() + " " + t->_countOfPlayer->GetText());
}

} // namespace

int RunOnline(const OnlineRequest& request, const AccountRunContext& context, Engine::MainLoop& loop) {
    OnlineLevel::ForgetLast();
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
        auto bot = std::make_unique<Bot>(OnlineServices::Authority(), i);
        if (!bot->SignIn(context)) {
            Say(bot->name + " could not sign in");
            return 1;
        }
        Say(bot->name + " signed in as " + bot->client.UserId());
        bot->client.AttachTo(loop);
        bot->client.ConnectUsingSettings(settings);
        friends.push_back(bot->client.UserId());
        bots.push_back(std::move(bot));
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
        if (garage == nullptr) return 1;
        // The player has baked the car before going online: the skin goes to the room on joining.
        if (request.privateRoom && DeviceSkinShare::Current() && !BakeInGarage(context, 64, "before going online")) return 1;
        if (!EnterOnline(context, device)) return 1;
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
    PrintPreparedRooms(*lobbyView);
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
    std::string wanted = spawnTile->Scene();
    // Handles, not pointers, from here on: the public flow's scene change takes the garage away.
    const Engine::Ref<InRoomView> inRoomRef = spawn->_inRoomView;

    // On a shared server a private run meets the other process's player.
    auto* shared = dynamic_cast<Platform::RedisMultiplayerService*>(&OnlineServices::Authority());
    const bool meeting = request.privateRoom && shared != nullptr;
    Platform::CloudBackend& backend = Platform::CloudBackend::DefaultInstance();
    const Platform::DatabaseReference meetingRef = backend.GetDatabase().GetReference("meetings").Child(MeetingKey(request.room));
    const std::string uid = backend.GetAuth().CurrentUserId();
    const auto readMeeting = [&](const std::string& child) {
        auto read = meetingRef.Child(child).GetValueAsync();
        return Finish(context, read) ? read.Result() : Platform::Snapshot();
    };
    // The other process's steps take time on the wall clock, a minute at most.
    const double meetingSeconds = 60;
    // Reads the meeting every quarter second until `done` holds for `child`.
    const auto waitForMeeting = [&](const std::string& child, const auto& done) {
        Platform::Snapshot value;
        StepUntilWall(context, meetingSeconds, [&] {
            value = readMeeting(child);
            if (done(value)) return true;
            StepUntilWall(context, 0.25, [] { return false; });
            return false;
        });
        return done(value) ? value : Platform::Snapshot();
    };
    bool guest = false;
    // A host that ends, well or not, leaves no meeting behind: the next runs on this server start afresh.
    AtExit endMeeting;
    if (meeting) {
        const Platform::Snapshot host = readMeeting("host");
        guest = host.Exists() && host.Value().is_string() && host.Value().get<std::string>() != uid;
        // A host that was killed left its entry behind: once its process has gone silent, this
        // run hosts instead.
        const Platform::Snapshot hostProcess = readMeeting("process");
        if (guest && !(hostProcess.Value().is_number_integer() && shared->ProcessAlive(hostProcess.Value().get<long long>()))) {
            Say("the meeting's host went silent; this run hosts");
            guest = false;
        }
        if (!guest) {
            auto claim = meetingRef.SetValueAsync({{"host", uid}, {"process", shared->ProcessId()}});
            if (!Finish(context, claim)) {
                Say("the meeting could not be written");
                return 1;
            }
            StepUntil(context, 0.2, [] { return false; });
            // Two runs that arrived together: the later claim hosts.
            const Platform::Snapshot claimed = readMeeting("host");
            guest = claimed.Exists() && claimed.Value() != nlohmann::json(uid);
        }
        if (guest) {
            auto join = meetingRef.Child("guests").Child(uid).SetValueAsync(device.NickName());
            Finish(context, join);
            Say("meeting \"" + request.room + "\" as a guest");
        } else {
            endMeeting.step = [&] {
                auto ended = meetingRef.RemoveValueAsync();
                Finish(context, ended);
            };
            Say("meeting \"" + request.room + "\" as the host, waiting for a second player");
            const Platform::Snapshot guests = waitForMeeting("guests", [](const Platform::Snapshot& v) { return v.HasChildren(); });
            if (!guests.HasChildren()) {
                Say("no second player came");
                return 1;
            }
            for (const Platform::Snapshot& other : guests.Children()) friends.push_back(other.Key());
            if (GameSession* session = GameSession::Instance()) session->SetFriendIds(friends);
            Say("a second player came");
        }
    }

    // A private room races its level: the members in worlds of their own beside the device's.
    std::unique_ptr<OnlineRoomRace> roomRace;
    std::unique_ptr<PublicWorldVisit> world;
    if (request.privateRoom) roomRace = std::make_unique<OnlineRoomRace>(context, meeting);
    if (guest) {
        spawnTile->_button->Press();
        const Platform::Snapshot room =
            waitForMeeting("room", [](const Platform::Snapshot& v) { return v.Exists() && v.Value().is_string(); });
        if (!room.Exists()) {
            Say("the host made no room");
            return 1;
        }
        const std::string name = room.Value().get<std::string>();
        if (::LobbySystem* lobby = window->LobbySystem()) lobby->JoinRoom(name);
        if (!StepUntilWall(context, meetingSeconds, [&] { return device.InRoom(); })) {
            Say("could not join \"" + name + "\", state " + State(device));
            return 1;
        }
        StepUntil(context, 0.2, [] { return false; });
        Say("joined the private room \"" + name + "\"");
        PrintRoom(device);
        // The master's start names the level.
        StepUntilWall(context, meetingSeconds, [&] {
            const Platform::Room* r = device.CurrentRoom();
            return r && r->CustomProperties.count("AddressableScene") > 0;
        });
        if (const Platform::Room* r = device.CurrentRoom())
            wanted = Platform::PropertyOr<std::string>(r->CustomProperties, "AddressableScene", wanted);
        Say("the master starts " + wanted);
    } else {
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
            if (meeting) {
                auto written = meetingRef.Child("room").SetValueAsync(name);
                Finish(context, written);
                if (!StepUntilWall(context, meetingSeconds, [&] {
                        const Platform::Room* r = device.CurrentRoom();
                        return r && r->PlayerCount() >= 2;
                    })) {
                    Say("the second player did not join");
                    return 1;
                }
            }
            for (auto& b : bots) {
                b->client.JoinRoom(name);
                StepUntil(context, 5, [&] { return b->client.InRoom() || b->client.IsConnectedAndReady(); });
                Say(b->name + (b->client.InRoom() ? " joined" : " was refused (the room holds two)"));
            }
            StepUntil(context, 0.2, [] { return false; });
            PrintRoom(device);
            // A bake in the room's garage goes to the room at once.
            if (DeviceSkinShare::Current() && !BakeInGarage(context, 64, "in the room")) return 1;
            StepUntil(context, 0.2, [] { return false; });
            for (std::size_t i = 0; i < bots.size(); ++i)
                if (Bot& b = *bots[i]; b.client.InRoom())
                    roomRace->AddMember(b.name, b.client, static_cast<int>(i) + 1, b.backend.GetAuth().CurrentUserId(),
                                        b.backend.GetAuth().CurrentIdToken(),
                                        [&b] { return b.backend.GetAuth().CurrentIdToken(); });
            InRoomView* inRoom = inRoomRef.Get();
            if (inRoom == nullptr || !inRoom->_playButton->GetSceneObject().ActiveInHierarchy()) {
                Say("the play button is not the player's");
                return 1;
            }
            Say("the master starts " + wanted);
            inRoom->_playButton->Press();
        } else {
            PrintRoom(device);
            // The members are in the world already: each drives the road in a world of its own.
            world = std::make_unique<PublicWorldVisit>(context);
            for (std::size_t i = 0; i < bots.size(); ++i)
                if (Bot& b = *bots[i]; b.client.InRoom()) world->AddMember(b.name, b.client, static_cast<int>(i) + 1);
        }
    }
    SceneLoader* loader = SceneLoader::Instance();
    const auto isLoaded = [&] { return loader && loader->CurrentScene == wanted; };
    if (roomRace) roomRace->SetScene(wanted);
    const AccountRunContext& room = roomRace ? roomRace->Context() : world ? world->Context() : context;
    const bool loaded = guest ? StepUntilWall(room, meetingSeconds, isLoaded) : StepUntil(room, context.TimeLimit, isLoaded);
    if (loaded) {
        StepUntil(room, 1, [&] { return device.IsMessageQueueRunning(); });
        Say("scene loaded " + wanted + ", message dispatch " + (device.IsMessageQueueRunning() ? "resumed" : "held"));
        if (roomRace && roomRace->Race() != 0) exitCode = 1;
        if (world && (world->Visit() != 0 || world->Leave() != 0)) exitCode = 1;
    } else {
        Say("scene not loaded " + wanted);
        exitCode = 1;
    }
    if (world) {
        // The members put their cars away; their connections stay in the room, on this loop.
        world->Close(loop);
        world.reset();
        // Back to the lobby as the player goes there: the start screen's online button.
        StepUntil(context, 0.5, [] { return false; });
        if (EnterOnline(context, device) && StepUntil(context, 30, [&] { return device.InLobby(); })) {
            StepUntil(context, 0.5, [] { return false; });
            Say("back in the lobby, state " + State(device));
            if (auto* lobbyAgain = Engine::Object::FindInScene<MainLobbyView>()) PrintPreparedRooms(*lobbyAgain);
        } else {
            Say("not back in the lobby, state " + State(device));
            exitCode = 1;
        }
    }
    if (request.skins && !request.privateRoom) {
        // The player's client has left the room; the first client that stays shows what every skin share sees.
        std::vector<SkinPeer> peers;
        for (auto& b : bots)
            if (b->client.InRoom())
                peers.push_back({&b->client, b->name, b->backend.GetAuth().CurrentUserId(),
                                 b->backend.GetAuth().CurrentIdToken()});
        Platform::Auth& auth = Platform::CloudBackend::DefaultInstance().GetAuth();
        SkinPeer viewer{&device, device.LocalPlayer().NickName, auth.CurrentUserId(), auth.CurrentIdToken()};
        if (!device.InRoom() && !peers.empty()) {
            viewer = peers.front();
            peers.erase(peers.begin());
        }
        if (ShareSkins(context, viewer, peers, request.storage) != 0) exitCode = 1;
    }
    for (auto& b : bots)
        if (b->client.InRoom() && request.privateRoom && b->loadedScene != wanted) exitCode = 1;
    roomRace.reset(); // the members' worlds listen to their connections
    for (auto& b : bots) {
        b->client.Disconnect();
        b->client.Detach();
    }
    return exitCode;
}

} // namespace Vantor
