// The scene lobby on the in-process service with two or three clients: its preferences, log-in,
// room size, start rule, quick match, kicks, the synced start and the score label.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/OnlineServices.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "online/VD_API.h"
#include "online/VD_NimbraLobbyManager.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "platform/multiplayer/MultiplayerService.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

// Kept behind a unique_ptr, so a reference returned by Add stays valid when the list of peers
// grows.
struct LobbyPeer {
    std::unique_ptr<Platform::MultiplayerClient> client;
    VD_NimbraLobbyManager* lobby = nullptr;
    std::vector<std::string> loaded; // scenes this client loaded
};

// Gives each test its own service, world and preferences folder. Peers come from Add and move
// forward through Pump, so a test decides when messages are delivered.
class SceneLobbyTest : public ::testing::Test {
protected:
    SceneLobbyTest() {
        OnlineServices::MultiplayerSettings() = Platform::AppSettings{"", "", "1.0", "eu"};
    }
    // The peers go while the world and the service are still whole, as members are destroyed after
    // this body. The shared online settings are reset last, so the next test does not inherit
    // them.
    ~SceneLobbyTest() override {
        ClearPeers();
        OnlineServices::Reset();
    }

    // The lobbies listen to their clients: they go first.
    void ClearPeers() {
        // Destroyed at once and not at the end of a frame, because the next statement frees the
        // clients the lobbies point to.
        for (auto& p : peers) Engine::Object::DestroyImmediate(&p->lobby->GetSceneObject());
        peers.clear();
    }

    // Starts hidden, so a panel found active later was shown by the lobby.
    Engine::SceneObject& Panel(const std::string& name) {
        auto& go = world.CreateObject(name);
        go.SetActive(false);
        return go;
    }

    // A lobby scene for a new client, enabled; the client logs in as `name` when `login`.
    LobbyPeer& Add(const std::string& name, bool login = true) {
        auto peer = std::make_unique<LobbyPeer>();
        peer->client = std::make_unique<Platform::MultiplayerClient>(service);
        // Numbered by position, so two peers with the same nickname still have different user ids.
        // The count starts again at uid-1 after ClearPeers.
        peer->client->SetUserId("uid-" + std::to_string(peers.size() + 1));
        auto& go = world.CreateObject("Lobby " + name);
        // Inactive while the fields are filled in, so the lobby is enabled with its client and
        // panels in place.
        go.SetActive(false);
        auto& lobby = go.AddComponent<VD_NimbraLobbyManager>();
        lobby.client = peer->client.get();
        // The saved scene number is an index into this list, and the lobby uses the bare file
        // name: 1 gives Race_Time and 2 gives FreeRide.
        lobby.buildScenes = {"Scenes/Lobby.scene", "Scenes/Race_Time.scene", "Scenes/FreeRide.scene"};
        // Records the name in place of loading a scene. The pointer stays good after the peer is
        // moved into the list, since the move passes on ownership and leaves the object where it
        // is.
        lobby.loadScene = [p = peer.get()](int, const std::string& scene) { p->loaded.push_back(scene); };
        lobby.connectingPanel = &Panel("connecting");
        lobby.loginPanel = &Panel("login");
        lobby.selectionPanel = &Panel("selection");
        lobby.createRoomPanel = &Panel("createRoom");
        lobby.creatingRoomPanel = &Panel("creatingRoom");
        lobby.joinRandomRoomPanel = &Panel("joinRandomRoom");
        lobby.joiningPanel = &Panel("joining");
        lobby.roomListPanel = &Panel("roomList");
        lobby.playerListPanel = &Panel("playerList");
        lobby.leavingRoomPanel = &Panel("leavingRoom");
        lobby.startGameButton = &Panel("start");
        lobby.readyInfo = &Panel("readyInfo");
        lobby.noActiveRooms = &Panel("noActiveRooms");
        lobby.readyOnImage = &world.CreateObject("readyOn").AddComponent<Engine::Image>();
        lobby.roomNameInput = &world.CreateObject("roomName").AddComponent<Engine::InputField>();
        lobby.connectionStatusText = &world.CreateObject("status").AddComponent<Engine::Text>();
        lobby.totalOnlinePlayersText = &world.CreateObject("online").AddComponent<Engine::Text>();
        auto& kick = Panel("kickPanel");
        auto& kickText = world.CreateObject("kickText");
        // The text hangs under the kick panel because the question is looked up among that panel's
        // children.
        kickText.GetTransform().SetParent(&kick.GetTransform(), false);
        kickText.AddComponent<Engine::Text>();
        lobby.kickPlayerPanel = &kick;
        lobby.playerListContent = &world.CreateObject("players");
        const Engine::Ref<Engine::Toggle>* toggles[] = {&lobby.maxPlayers2, &lobby.maxPlayers3, &lobby.maxPlayers4,
                                                        &lobby.maxPlayers5, &lobby.maxPlayers6, &lobby.maxPlayers7};
        // Toggle n sits at index n - 2, so the size 2 toggle is at 0 and the size 7 toggle at 5.
        // Each object is named after its size.
        for (int n = 2; n <= 7; ++n)
            *const_cast<Engine::Ref<Engine::Toggle>*>(toggles[n - 2]) =
                &world.CreateObject(std::to_string(n)).AddComponent<Engine::Toggle>();
        peer->lobby = &lobby;
        // The name is one preference shared by the peers, so each Add overwrites it. It is set
        // before the lobby wakes, and a peer that logs in here takes its nickname before the next
        // Add changes the preference.
        VD_API::SetPlayerName(name);
        // The peer joins the list before any pumping, as Pump serves just the clients it finds
        // there.
        peers.push_back(std::move(peer));
        go.SetActive(true);
        world.StepFrame();
        if (login) {
            lobby.LoginButton();
            Pump(4);
        }
        return *peers.back();
    }

    // Nothing attaches these clients to the world's loop, so their messages move when Service is
    // called here. Several rounds are the rule, because a request, its answer and the reaction of
    // another client need not fit into one.
    void Pump(int frames = 3) {
        for (int f = 0; f < frames; ++f) {
            // The clients are served before the frame, so the lobbies' frame already sees what has
            // arrived.
            for (auto& p : peers) p->client->Service();
            world.StepFrame();
        }
    }

    // Gives a readable word when no panel is current, so a failed comparison prints it and a null
    // panel is not followed.
    static std::string PanelName(const LobbyPeer& p) {
        return p.lobby->CurrentPanel() ? p.lobby->CurrentPanel()->Name() : "none";
    }

    Engine::Testing::TempFolder folder; // the preferences live here
    // Declared before the peers, whose clients are built on it, so it outlives them.
    Platform::MultiplayerService service;
    Engine::Testing::TestWorld world;
    std::vector<std::unique_ptr<LobbyPeer>> peers;
};

TEST_F(SceneLobbyTest, PreferencesKeepTheLobbysSettingsUnderTheirKeys) {
    EXPECT_EQ("", VD_API::GetPlayerName());
    EXPECT_FALSE(VD_API::IsMultiplayer());
    EXPECT_EQ(0, VD_API::GetDriftPoints());
    EXPECT_EQ(0, VD_API::GetGameType());
    // With nothing stored the scene is 1, the first entry after the lobby in the list used by Add,
    // while the other numbers start at 0.
    EXPECT_EQ(1, VD_API::GetScene());
    int named = 0;
    VD_API::OnPlayerNameChanged.AddListener([&] { ++named; });
    VD_API::SetPlayerName("Anna");
    EXPECT_EQ(1, named);
    EXPECT_EQ("Anna", Engine::Preferences::GetString("PlayerName"));
    VD_API::SetMultiplayer(true);
    EXPECT_EQ(1, Engine::Preferences::GetInt("Multiplayer"));
    // Only a stored 1 means multiplayer; another non-zero number such as 2 reads as false.
    Engine::Preferences::SetInt("Multiplayer", 2);
    EXPECT_FALSE(VD_API::IsMultiplayer());
    VD_API::SetGameType(1);
    VD_API::SetScene(2);
    EXPECT_EQ(1, Engine::Preferences::GetInt("GameType"));
    EXPECT_EQ(2, Engine::Preferences::GetInt("Scene"));
    // The event outlives the test and the listener holds a reference to a local, so it has to go
    // before the test returns.
    VD_API::OnPlayerNameChanged.RemoveAllListeners();
}

TEST_F(SceneLobbyTest, LogInNeedsANameThenReachesTheSelectionAndTheRoomSizeFollowsTheToggles) {
    // Logs in by hand, because the refusal of a blank name is part of what is tested.
    LobbyPeer& p = Add("", false);
    EXPECT_EQ("login", PanelName(p));
    // Compares the first eight characters and leaves the rest of the suggested name open.
    EXPECT_EQ("'s Room ", p.lobby->roomNameInput->GetText().substr(0, 8));
    p.lobby->LoginButton();
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Error, "Player Name is invalid."));
    EXPECT_EQ("login", PanelName(p));

    VD_API::SetPlayerName("Anna");
    p.lobby->LoginButton();
    // The panel changes within the button call; reaching the selection takes the pumping that
    // follows.
    EXPECT_EQ("connecting", PanelName(p));
    Pump(4);
    EXPECT_EQ("selection", PanelName(p));
    EXPECT_EQ("Anna", p.client->NickName());
    EXPECT_TRUE(p.client->InLobby());
    EXPECT_EQ("Connection Status: JoinedLobby", p.lobby->connectionStatusText->GetText());
    EXPECT_EQ("Online Players: -", p.lobby->totalOnlinePlayersText->GetText());

    EXPECT_EQ(4, p.lobby->currentMaxPlayers);
    EXPECT_TRUE(p.lobby->maxPlayers4->IsOn());
    // Choosing one size must switch the other five off by code, since the toggles are in no group
    // here.
    p.lobby->SetMaxPlayersByToggle(*p.lobby->maxPlayers6);
    EXPECT_EQ(6, p.lobby->currentMaxPlayers);
    for (auto* t : {p.lobby->maxPlayers2.Get(), p.lobby->maxPlayers3.Get(), p.lobby->maxPlayers4.Get(),
                    p.lobby->maxPlayers5.Get(), p.lobby->maxPlayers7.Get()})
        EXPECT_FALSE(t->IsOn());
    EXPECT_TRUE(p.lobby->maxPlayers6->IsOn());
    // A toggle that is none of the lobby's six must leave the size as it was, at 6.
    auto& eight = world.CreateObject("8").AddComponent<Engine::Toggle>();
    p.lobby->SetMaxPlayersByToggle(eight);
    EXPECT_EQ(6, p.lobby->currentMaxPlayers);
}

TEST_F(SceneLobbyTest, TheStartButtonFollowsTheGameTypeAndTheReadyStates) {
    LobbyPeer& master = Add("Anna");
    // Type and scene are chosen before the room is created, because the room carries them as
    // properties: type 1 becomes Time and scene 1 becomes Race_Time.
    VD_API::SetGameType(1);
    VD_API::SetScene(1);
    master.lobby->roomNameInput->SetText("Time room");
    master.lobby->CreateRoomButton();
    EXPECT_EQ("creatingRoom", PanelName(master));
    Pump();

    EXPECT_EQ("playerList", PanelName(master));
    const Platform::Room* room = master.client->CurrentRoom();
    ASSERT_NE(nullptr, room);
    EXPECT_EQ("Race_Time", Platform::PropertyOr<std::string>(room->CustomProperties, "scene", ""));
    EXPECT_EQ("Time", Platform::PropertyOr<std::string>(room->CustomProperties, "gametype", ""));
    EXPECT_TRUE(master.lobby->readyInfo->ActiveSelf());

    // One player, ready: a time race needs a rival.
    master.lobby->ReadyButton();
    Pump();
    EXPECT_FALSE(master.lobby->startGameButton->ActiveSelf());

    // Add changes the shared name to Boris, but Anna logged in earlier and keeps her nickname,
    // which is also the key of her line in the list.
    LobbyPeer& guest = Add("Boris");
    guest.lobby->JoinToRoom("Time room");
    Pump();
    EXPECT_EQ("playerList", PanelName(guest));
    EXPECT_EQ(2u, master.lobby->playerListEntries.size());
    EXPECT_FALSE(master.lobby->startGameButton->ActiveSelf()); // Boris is not ready
    EXPECT_EQ("Not Ready", master.lobby->playerListEntries["Boris"]->PlayerReadyText->GetText());
    // Only the master's lines of others carry a kick button.
    EXPECT_TRUE(master.lobby->playerListEntries["Boris"]->kickButton->ActiveSelf());
    EXPECT_FALSE(master.lobby->playerListEntries["Anna"]->kickButton->ActiveSelf());
    EXPECT_FALSE(guest.lobby->playerListEntries["Anna"]->kickButton->ActiveSelf());

    guest.lobby->ReadyButton();
    Pump();
    EXPECT_EQ("Ready", master.lobby->playerListEntries["Boris"]->PlayerReadyText->GetText());
    EXPECT_TRUE(master.lobby->startGameButton->ActiveSelf());
    // Both are ready now, yet the button belongs to the master alone.
    EXPECT_FALSE(guest.lobby->startGameButton->ActiveSelf());
    EXPECT_EQ(master.lobby->readyOnColor, master.lobby->readyOnImage->GetColor());

    // A waiting line does not hold the start back.
    master.lobby->playerListEntries["Boris"]->SetPlayerReady(false);
    // The line has just been set to not ready, which would hide the button by itself. The waiting
    // name is what takes it out of the count.
    master.lobby->playerListEntries["Boris"]->PlayerNameText->SetText(VD_NimbraLobbyManager::kWaitingPlayer);
    // Called by hand, as editing the line directly sends no message that would make the lobby
    // check again.
    master.lobby->CheckButtonsInRoom();
    EXPECT_TRUE(master.lobby->startGameButton->ActiveSelf());
}

TEST_F(SceneLobbyTest, TheStartLoadsTheRoomsSceneOnEveryClientAndClosesOnlyATimeRoom) {
    // Type 0 is a free ride, which others may join after the start, and type 1 is a time race,
    // which is shut to them.
    const struct {
        int gameType;
        bool staysOpen;
    } cases[] = {{0, true}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gameType);
        // The second case starts with new clients and empty lists of loaded scenes, so nothing
        // recorded in the first can satisfy it.
        ClearPeers();
        LobbyPeer& master = Add("Anna");
        VD_API::SetGameType(c.gameType);
        VD_API::SetScene(2);
        const std::string roomName = "Room " + std::to_string(c.gameType);
        master.lobby->roomNameInput->SetText(roomName);
        master.lobby->CreateRoomButton();
        Pump();
        LobbyPeer& guest = Add("Boris");
        guest.lobby->JoinToRoom(roomName);
        Pump();
        // Neither player has pressed ready. The handler is called directly, so the rule that shows
        // or hides the button plays no part in the time race case.
        master.lobby->StartGameButton();
        EXPECT_EQ("joining", PanelName(master));
        Pump();
        // Comparing the whole list also catches a second load, which could happen if the master
        // loaded both on the click and on the message.
        EXPECT_EQ(std::vector<std::string>{"FreeRide"}, master.loaded);
        EXPECT_EQ(std::vector<std::string>{"FreeRide"}, guest.loaded);
        // A closed room is hidden from the list as well, so both flags must change together.
        EXPECT_EQ(c.staysOpen, master.client->CurrentRoom()->IsOpen);
        EXPECT_EQ(c.staysOpen, master.client->CurrentRoom()->IsVisible);
    }
}

TEST_F(SceneLobbyTest, AQuickMatchCreatesAFreeRideRoomTheNextQuickMatchFinds) {
    LobbyPeer& a = Add("Anna");
    // No room exists yet, so the random join finds nothing and the lobby falls back to creating
    // one.
    a.lobby->QuickMatchingButton();
    EXPECT_EQ("joinRandomRoom", PanelName(a));
    Pump();
    ASSERT_TRUE(a.client->InRoom());
    EXPECT_EQ("FreeRide", Platform::PropertyOr<std::string>(a.client->CurrentRoom()->CustomProperties, "gametype", ""));
    LobbyPeer& b = Add("Boris");
    b.lobby->QuickMatchingButton();
    // One round of pumping is enough here, as Boris joins Anna's room and needs no fallback.
    Pump();
    ASSERT_TRUE(b.client->InRoom());
    EXPECT_EQ(a.client->CurrentRoom()->Name, b.client->CurrentRoom()->Name);
    EXPECT_EQ(0, VD_API::GetGameType()); // read from the joined room
}

// The room's master leaves: the player who takes over sees the start button and the kick buttons
// at once, without waiting for somebody's ready toggle.
TEST_F(SceneLobbyTest, TheNewMasterGetsTheStartButtonAndTheKickButtons) {
    // In a free ride the start button does not wait for ready states, so nobody presses ready in
    // this test.
    VD_API::SetGameType(0);
    VD_API::SetScene(2);
    LobbyPeer& a = Add("Anna");
    a.lobby->roomNameInput->SetText("Ride room");
    a.lobby->CreateRoomButton();
    Pump();
    LobbyPeer& b = Add("Boris");
    b.lobby->JoinToRoom("Ride room");
    Pump();
    LobbyPeer& c = Add("Cara");
    c.lobby->JoinToRoom("Ride room");
    Pump();
    // Asserted before the lines are looked up by name, since indexing a missing key would insert
    // an empty entry and the access after it would fail.
    ASSERT_EQ(3u, b.lobby->playerListEntries.size());
    EXPECT_FALSE(b.lobby->startGameButton->ActiveSelf());
    EXPECT_FALSE(b.lobby->playerListEntries["Cara"]->kickButton->ActiveSelf());

    a.lobby->LeaveRoom();
    Pump(4);
    // Which of the two takes over is the service's choice, so the test asks for it and does not
    // assume the order of joining.
    LobbyPeer& next = b.client->IsMasterClient() ? b : c;
    // Compares addresses, because both names are references to peers.
    LobbyPeer& other = &next == &b ? c : b;
    ASSERT_TRUE(next.client->IsMasterClient());
    ASSERT_EQ(2u, next.lobby->playerListEntries.size());
    EXPECT_TRUE(next.lobby->startGameButton->ActiveSelf());
    EXPECT_TRUE(next.lobby->playerListEntries[other.client->NickName()]->kickButton->ActiveSelf());
    EXPECT_FALSE(next.lobby->playerListEntries[next.client->NickName()]->kickButton->ActiveSelf());
    EXPECT_FALSE(other.lobby->startGameButton->ActiveSelf());
}

TEST_F(SceneLobbyTest, OnlyTheMastersKickCountsAndItSendsAwayOnlyThatPlayer) {
    LobbyPeer& master = Add("Anna");
    master.lobby->roomNameInput->SetText("Twins");
    master.lobby->CreateRoomButton();
    Pump();
    LobbyPeer& first = Add("Twin");
    first.lobby->JoinToRoom("Twins");
    Pump();
    // Same nickname on purpose, so the name cannot tell the two apart and the actor number has to.
    LobbyPeer& second = Add("Twin");
    second.lobby->JoinToRoom("Twins");
    Pump();
    // Counted on the room, as the lobby's lines are keyed by nickname and the twins share one.
    ASSERT_EQ(3, master.client->CurrentRoom()->PlayerCount());

    // Anyone but the master: ignored.
    second.client->Rpc(VD_NimbraLobbyManager::kViewId, "KickPlayerRPC", Platform::CallTarget::All,
                       {std::string("Twin"), first.client->LocalPlayer().ActorNumber});
    // The call goes to everyone, so the targeted client receives it too and has to turn it down
    // because the sender is not the master.
    Pump();
    EXPECT_TRUE(first.client->InRoom());

    // Opens the question and remembers whom it is about. The player is sent away when KickPlayer
    // confirms it.
    master.lobby->KickPlayerPanel("Twin", second.client->LocalPlayer().ActorNumber);
    EXPECT_TRUE(master.lobby->kickPlayerPanel->ActiveSelf());
    EXPECT_EQ("Kick Player Twin?", master.lobby->kickPlayerPanel->GetComponentInChildren<Engine::Text>(true)->GetText());
    master.lobby->KickPlayer();
    EXPECT_FALSE(master.lobby->kickPlayerPanel->ActiveSelf());
    // Longer than the default, because the kicked client must receive the call, leave the room and
    // get back to the selection.
    Pump(4);
    EXPECT_FALSE(second.client->InRoom());
    EXPECT_TRUE(first.client->InRoom()); // the same nickname stays
    EXPECT_EQ("selection", PanelName(second));
    EXPECT_EQ(2, master.client->CurrentRoom()->PlayerCount());
}

TEST_F(SceneLobbyTest, TheScoreLabelHidesOnceFiveSecondsHaveAddedUp) {
    auto& go = world.CreateObject("Score");
    auto& score = go.AddComponent<VD_UI_NetworkPlayerScore>();
    score.playerPlace = &world.CreateObject("Place").AddComponent<Engine::Text>();
    // The steps add up to 4.9 and then 5.1 seconds, one on each side of the limit, so the label
    // must still be there after the first and gone after the second.
    world.StepSeconds(4.9);
    EXPECT_TRUE(go.ActiveSelf());
    world.StepSeconds(0.2);
    EXPECT_FALSE(go.ActiveSelf());
    EXPECT_EQ("0", score.playerPlace->GetText());
}

} // namespace
