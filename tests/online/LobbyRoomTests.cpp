// The lobby service and the lobby, spawn and room screens of the online window as the garage
// builds them, with other players on the same in-process service.
#include <gtest/gtest.h>

#include <cmath>

#include "core/save/BinarySaveSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "online/InRoomView.h"
#include "online/MainLobbyView.h"
#include "online/MainRoomItemView.h"
#include "online/OnlineWaits.h"
#include "ui/LoadingScreen.h"
#include "online/RoomView.h"
#include "online/SelectSpawnView.h"
#include "tests/online/OnlineTestWorld.h"
#include "ui/ServerWindowView.h"
#include "ui/StartScreenWindowView.h"
#include "ui/WindowsManager.h"

namespace {

using OnlineTesting::OnlineTestWorld;
using Platform::RoomInfo;

// Builds one entry of a lobby update. With removed set, the entry asks for its name to be dropped
// from the cache, so the player count it carries then has no effect.
RoomInfo Listing(std::string name, int players, int max, bool removed = false) {
    RoomInfo r;
    r.Name = std::move(name);
    r.PlayerCount = players;
    r.MaxPlayers = max;
    r.RemovedFromList = removed;
    return r;
}

// --- the lobby service on its own ---

TEST(LobbyCache, UpdatesStoreReplaceAndRemoveByName) {
    // One lobby lives through all the steps, so each expected map is the total left by every
    // update up to that row, not the effect of that row alone.
    OnlineTestWorld w;
    LobbySystem& lobby = *w.lobby;
    std::vector<std::string> order;
    // Both listeners write into one vector, so the test can check the order of the two events and
    // not just that each was raised.
    lobby.LobbyListUpdated.AddListener([&](const LobbySystem::RoomMap&) { order.push_back("lobby"); });
    lobby.RoomListUpdated.AddListener([&](const std::vector<RoomInfo>&) { order.push_back("rooms"); });
    struct Step {
        std::vector<RoomInfo> update;
        std::map<std::string, int> expected; // name -> player count
    } steps[] = {
        {{Listing("A", 1, 5), Listing("B", 2, 5)}, {{"A", 1}, {"B", 2}}},
        {{Listing("Gone", 0, 5, true)}, {{"A", 1}, {"B", 2}}},          // unknown removal: no change
        {{Listing("A", 3, 5), Listing("A", 4, 5)}, {{"A", 4}, {"B", 2}}}, // named twice: the later wins
        {{Listing("B", 0, 5, true)}, {{"A", 4}}},
        {{}, {{"A", 4}}},
    };
    for (const Step& step : steps) {
        order.clear();
        lobby.OnRoomListUpdate(step.update);
        // The cache is reduced to name and player count so that it can be compared with the row as
        // a whole, which also catches a leftover or missing room.
        std::map<std::string, int> got;
        for (const auto& [name, info] : lobby.CachedRoomList) got[name] = info.PlayerCount;
        EXPECT_EQ(got, step.expected);
        // Every update raises both events exactly once, the lobby event first, even when the
        // update is empty or removes an unknown room.
        EXPECT_EQ(order, (std::vector<std::string>{"lobby", "rooms"}));
        // RoomList mirrors the last update, while CachedRoomList is the merged result. After the
        // third step RoomList has two entries, both named A, and the cache holds A and B.
        EXPECT_EQ(lobby.RoomList.size(), step.update.size());
    }
    // The cache still holds A with 4 players here, so finding it empty shows that joining a lobby
    // discards the listings gathered before.
    lobby.OnLobbyJoin();
    EXPECT_TRUE(lobby.CachedRoomList.empty());
}

TEST(LobbyRequests, RoomCreatedComesWithTheAnswerAndARefusalIsHeard) {
    OnlineTestWorld w;
    Platform::MultiplayerClient& client = w.Device();
    client.ConnectUsingSettings({});
    ASSERT_TRUE(w.Step([&] { return client.IsConnectedAndReady(); }));
    std::vector<std::string> created, failed;
    w.lobby->RoomCreated.AddListener([&](std::string name) { created.push_back(name); });
    w.lobby->RoomRequestFailed.AddListener([&](std::string message) { failed.push_back(message); });

    // The injected failure is used up by the next request, which is why the same CreateRoom call
    // succeeds when it is repeated below.
    w.service.InjectJoinFailure(Platform::ErrorCode::GameIdAlreadyExists);
    w.lobby->CreateRoom("  Night run  ", 3);
    EXPECT_TRUE(created.empty()); // nothing before the answer
    ASSERT_TRUE(w.Step([&] { return !failed.empty(); }));
    // A refused request raises only RoomRequestFailed. Listeners of RoomCreated may therefore take
    // the event as proof that the room exists.
    EXPECT_TRUE(created.empty());

    w.lobby->CreateRoom("  Night run  ", 3);
    EXPECT_TRUE(created.empty());
    ASSERT_TRUE(w.Step([&] { return !created.empty(); }));
    // Comparing the whole vector also shows that the event came once, and that the refused attempt
    // added nothing late.
    EXPECT_EQ(created, std::vector<std::string>{"Night run"}); // trimmed
    ASSERT_NE(client.CurrentRoom(), nullptr);
    EXPECT_EQ(client.CurrentRoom()->MaxPlayers, 3);
}

// The room has two slots, taken by the other player and the device. The other player stays inside,
// so the room lives on, and the second join can succeed only if leaving gave the device's slot
// back.
TEST(LobbyRequests, LeavingFreesTheSlot) {
    OnlineTestWorld w;
    Platform::MultiplayerClient& other = w.Player(1);
    for (Platform::MultiplayerClient* c : {&w.Device(), &other}) c->ConnectUsingSettings({});
    ASSERT_TRUE(w.Step([&] { return w.Device().IsConnectedAndReady() && other.IsConnectedAndReady(); }));
    Platform::RoomOptions two;
    two.MaxPlayers = 2;
    other.CreateRoom("Pair", two);
    ASSERT_TRUE(w.Step([&] { return other.InRoom(); }));
    w.lobby->JoinRoom("Pair");
    ASSERT_TRUE(w.Step([&] { return w.Device().InRoom(); }));
    w.lobby->LeaveFromCurrentRoom();
    // The room being gone is not enough: the client must also be ready again before the next join
    // is sent, so both conditions are awaited.
    ASSERT_TRUE(w.Step([&] { return w.Device().CurrentRoom() == nullptr && w.Device().IsConnectedAndReady(); }));
    w.lobby->JoinRoom("Pair");
    EXPECT_TRUE(w.Step([&] { return w.Device().InRoom(); }));
}

TEST(RoomNames, TypedNamesAreTrimmedAndLimited) {
    // The limit of 32 counts characters, not bytes. In the last row 31 x and two Cyrillic letters
    // make 33 characters, and the result keeps 32 of them, which take 33 bytes in UTF-8. Names
    // with nothing left after trimming give no value at all, so a caller can tell them from a
    // usable name.
    struct Case {
        std::string typed;
        std::optional<std::string> expected;
    } cases[] = {
        {"Drift club", "Drift club"},
        {"   padded\t", "padded"},
        {"   ", std::nullopt},
        {"", std::nullopt},
        {std::string(40, 'x'), std::string(32, 'x')},
        {std::string(31, 'x') + "ёж", std::string(31, 'x') + "ё"}, // never cut inside a character
    };
    for (const Case& c : cases) EXPECT_EQ(LobbySystem::CleanRoomName(c.typed), c.expected) << c.typed;
}

// --- the screens ---

class RoomScreensTest : public ::testing::Test {
protected:
    // The level save is written before the garage opens, so the screens built there can find it.
    // Its single Circuit level, Level_01, is what the private room tests expect as the only spawn
    // tile and as the one scene that may be loaded. The user is registered as well, because the
    // online button needs a signed-in player.
    void SetUp() override {
        Client::LevelSaveData save;
        Client::LevelData level;
        level.LevelId = 1;
        level.GameScene = "Level_01";
        save.LevelDatasByMode.Set(Client::GameMode::Circuit, {level});
        BinarySaveSystem().Save(save);
        w.OpenGarage();
        uid = w.Register("host@x.io", "Host");
        startedListener = ServerStartup::ServerStarted.AddListener([this] { ++starts; });
    }
    // ServerStarted is static and outlives the fixture, while the listener captures this. Left in
    // place, it would write to a destroyed object when a later test connects.
    void TearDown() override { ServerStartup::ServerStarted.RemoveListener(startedListener); }

    // Needs the registered user from SetUp. The counter is never reset, so this waits properly
    // only for the first connection of a test. A failed ASSERT here returns from the helper, not
    // from the test that called it.
    void EnterOnline() {
        ASSERT_TRUE(w.shell.StartScreen->_serverButton->Press());
        ASSERT_TRUE(w.Step([&] { return starts > 0; }));
        w.t.world.StepFrames(2);
    }
    // The order is that of the prepared rooms, and the tests index into it: 0 is the Europe tile
    // with the room Vantor map 1, 1 is in region us, and 3 is the room Russia. The pointers are
    // fetched anew on each call, so none is kept across a rebuild of the list.
    std::vector<MainRoomItemView*> Tiles() {
        std::vector<MainRoomItemView*> tiles;
        for (const auto& ref : w.shell.Online.Lobby->_roomItemViews) tiles.push_back(ref.Get());
        return tiles;
    }
    // Tap a prepared tile, wait for its region, press Next and wait for the spawn screen.
    void PickRoom(int index) {
        // The checked access makes a wrong index throw and fail the test instead of reading past
        // the end of the list.
        ASSERT_TRUE(Tiles().at(static_cast<std::size_t>(index))->_button->Press());
        // The Next button is shown only once the region has answered, so its active state serves
        // as the signal that the region is ready.
        ASSERT_TRUE(w.Step([&] { return w.shell.Online.Lobby->_nextButton->GetSceneObject().ActiveSelf(); }));
        ASSERT_TRUE(w.shell.Online.Lobby->_nextButton->Press());
        ASSERT_TRUE(w.Step([&] { return w.shell.Online.Spawn->GetSceneObject().ActiveSelf(); }));
        w.t.world.StepFrame();
    }
    // Connects a second player beside the garage's own. The id and nickname are set before
    // connecting, and the version is the application's own. The region defaults to "eu", where the
    // garage's player can see the rooms this player makes.
    void ConnectOther(Platform::MultiplayerClient& c, const std::string& userId, const std::string& nick,
                      const std::string& region = "eu") {
        c.SetUserId(userId);
        c.SetNickName(nick);
        Platform::AppSettings settings;
        settings.AppVersion = Engine::Application::Version();
        settings.FixedRegion = region;
        c.ConnectUsingSettings(settings);
        ASSERT_TRUE(w.Step([&] { return c.IsConnectedAndReady(); }));
    }
    SelectSpawnView& Spawn() { return *w.shell.Online.Spawn; }
    InRoomView& InRoom() { return *w.shell.Online.InRoom; }
    // The label reads as players over slots, so "2/4" means two players in a room for four.
    std::string Count() { return InRoom()._countPlayers->GetText(); }

    OnlineTestWorld w;
    std::string uid;
    int starts = 0;
    Engine::ListenerId startedListener = 0;
};

TEST_F(RoomScreensTest, TheLobbyShowsThePreparedRoomsWithTheirCountsAndTheTappedRegionsPing) {
    Platform::MultiplayerClient& other = w.Player(1);
    ConnectOther(other, "u-other", "Other");
    Platform::RoomOptions five;
    five.MaxPlayers = 5;
    // The name and size match the fourth prepared room, so the listing is matched to that tile by
    // name. It shows 1/5, while tiles without a live room show zero and their prepared size.
    other.CreateRoom("Russia", five);
    ASSERT_TRUE(w.Step([&] { return other.InRoom(); }));

    EnterOnline();
    // The screen waits in the lobby of the region it reached, so the counts are live.
    ASSERT_TRUE(w.Step([&] { return w.Device().InLobby(); }));
    w.t.world.StepFrames(2);
    std::vector<std::string> counts;
    for (MainRoomItemView* tile : Tiles()) counts.push_back(tile->_countOfPlayer->GetText());
    EXPECT_EQ(counts, (std::vector<std::string>{"0/10", "0/5", "0/5", "1/5"}));
    EXPECT_TRUE(w.Logged("[Room Debug]: Vantor map 1 is not Exist but we using"));
    EXPECT_EQ(Tiles()[0]->_serverNameLabel->GetText(), "Europe");

    PickRoom(3);
    w.t.world.StepFrames(3);
    EXPECT_EQ(Tiles()[3]->_serverPing->GetText(), "30");
    EXPECT_EQ(Tiles()[3]->_countOfPlayer->GetText(), "1/5");
    EXPECT_EQ(w.shell.Online.Lobby->CurrentRoom().Name, "Russia");
    // Picking a tile only selects a room and moves on to the spawn screen. The device is still in
    // the lobby; the join waits for the Play button there.
    EXPECT_TRUE(w.Device().InLobby());
    EXPECT_TRUE(w.Logged("[SERVER] Connected to region and lobby — not joining room yet"));
}

TEST_F(RoomScreensTest, ARegionThatNeverAnswersEndsWithTheTimeOutPopup) {
    EnterOnline();
    // The delay is set after the first connection is up, so only the change of region hangs. A
    // million frames is far longer than the time-out.
    w.Device().SetLatencyFrames(1000000);
    ASSERT_TRUE(Tiles()[1]->_button->Press());
    w.t.world.StepFrames(2);
    EXPECT_TRUE(w.shell.Loading->IsShown());
    // The wait is given five seconds more than the screen's own time-out, so it is the screen that
    // gives up first and not the test.
    ASSERT_TRUE(w.Step([&] { return w.PopupShown("The server did not answer in time. Please try again."); },
                       OnlineWaits::TimeoutSeconds + 5));
    EXPECT_FALSE(w.shell.Loading->IsShown());
    EXPECT_FALSE(w.shell.Online.Lobby->_nextButton->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(w.Logged("[Server] Timed out waiting for region us"));
}

TEST_F(RoomScreensTest, TheTilesSpinnerTurnsOnceASecondWhateverTheFrameRate) {
    EnterOnline();
    w.Device().SetLatencyFrames(1000000);
    MainRoomItemView& tile = *Tiles()[1];
    ASSERT_TRUE(tile._button->Press());
    Engine::Transform& spinner = tile._loaderImage->GetSceneObject().GetTransform();
    // A quarter of a second at 30 frames a second, then at 120: a quarter turn each time.
    for (const double dt : {1.0 / 30.0, 1.0 / 120.0}) {
        const float before = spinner.LocalEulerAngles().z;
        for (int i = 0; i < static_cast<int>(0.25 / dt + 0.5); ++i) w.t.world.StepFrame(dt);
        // The angle falls as the spinner turns, so the turn is before minus after. Adding 720
        // keeps the sum positive across the wrap: from 10 to 280 gives -270, then 450, then 90.
        const float turned = std::fmod(before - spinner.LocalEulerAngles().z + 720.0f, 360.0f);
        EXPECT_NEAR(turned, 90.0f, 12.0f) << "frame time " << dt;
    }
    EXPECT_TRUE(tile._loaderImage->GetSceneObject().ActiveSelf());
}

TEST_F(RoomScreensTest, ThePublicFlowJoinsTheChosenRoomPausesDispatchAndLoadsTheWorld) {
    EnterOnline();
    PickRoom(0);
    ASSERT_EQ(Spawn()._spawnedItems.size(), 6u);
    // Which spawn tile is tapped does not affect the room: the name and size checked below come
    // from the lobby tile picked before.
    SpawnRoomItemView* tile = Spawn()._spawnedItems[2].Get();
    ASSERT_TRUE(tile->_button->Press());
    ASSERT_TRUE(Spawn()._playButton->GetSceneObject().ActiveSelf());
    ASSERT_TRUE(Spawn()._playButton->Press());
    ASSERT_TRUE(w.Step([&] { return w.Device().InRoom(); }));
    w.t.world.StepFrames(2);
    EXPECT_EQ(w.Device().CurrentRoom()->Name, "Vantor map 1");
    EXPECT_EQ(w.Device().CurrentRoom()->MaxPlayers, 10);
    // A stopped message queue is how these tests see that a level load has begun: network messages
    // are held back while the scene changes.
    EXPECT_FALSE(w.Device().IsMessageQueueRunning());
    EXPECT_TRUE(InRoom().GetSceneObject().ActiveSelf());
    EXPECT_EQ(InRoom()._serverNameLobby->GetText(), "Vantor map 1");
}

TEST_F(RoomScreensTest, APrivateRoomAdmitsOnlyTheHostsFriendsAndTheMastersPlayLoadsTheLevelOnce) {
    Platform::MultiplayerClient& friendClient = w.Player(1);
    Platform::MultiplayerClient& stranger = w.Player(2);
    ConnectOther(friendClient, "u-friend", "Host"); // the same nickname as the host
    ConnectOther(stranger, "u-stranger", "Stranger");
    // The list holds user ids, not nicknames, and is set before the room is created. The friend
    // shares the host's nickname, so a check for the master made by name would wrongly accept the
    // scene the friend sets further down.
    w.session->SetFriendIds({"u-friend"});
    EnterOnline();
    ASSERT_TRUE(w.shell.Online.Lobby->_withFriendsToogle->Press());
    EXPECT_TRUE(w.shell.Online.Window->IsPrivateRoom());
    PickRoom(0);
    ASSERT_EQ(Spawn()._spawnedItems.size(), 1u); // the one Circuit level of the level save
    ASSERT_TRUE(Spawn()._spawnedItems[0]->_button->Press());
    ASSERT_TRUE(Spawn()._playButton->Press());
    ASSERT_TRUE(w.Step([&] { return w.Device().InRoom() && InRoom().GetSceneObject().ActiveSelf(); }));
    // This refers to the room object held by the device, so it may be used only while the device
    // stays in that room.
    const Platform::Room& room = *w.Device().CurrentRoom();
    EXPECT_EQ(room.Name, SelectSpawnView::PrivateRoomName("Host", "Level_01", uid));
    EXPECT_TRUE(room.Name.starts_with("Host: Level_01"));
    EXPECT_EQ(room.MaxPlayers, 2);
    // The fallback differs from the expected value, so a room without the property fails the check
    // instead of passing by default.
    EXPECT_EQ(Platform::PropertyOr<std::string>(room.CustomProperties, "AvatarURL", "x"), "");
    EXPECT_TRUE(InRoom()._playButton->GetSceneObject().ActiveSelf()); // the host is the master

    // A stranger who knows the name is refused; the friend gets in.
    stranger.JoinRoom(room.Name);
    // A refusal gives nothing to wait for on the stranger's side, so a fixed number of frames
    // passes before the check.
    w.t.world.StepFrames(5);
    EXPECT_FALSE(stranger.InRoom());
    friendClient.JoinRoom(room.Name);
    // Waiting for the label too makes sure that the host's screen has handled the arrival, not
    // only that the friend's client is in.
    ASSERT_TRUE(w.Step([&] { return friendClient.InRoom() && Count() == "2/2"; }));

    // A scene set by someone who is not the master is ignored.
    friendClient.SetRoomProperties({{"AddressableScene", std::string("Level_01")}});
    w.t.world.StepFrames(5);
    EXPECT_TRUE(w.Device().IsMessageQueueRunning());
    EXPECT_TRUE(w.Logged("not set by the master client"));

    ASSERT_TRUE(InRoom()._playButton->Press());
    ASSERT_TRUE(w.Step([&] { return !w.Device().IsMessageQueueRunning(); }));
    // Play closes and hides the room, so nobody can find or join it once the level is loading.
    EXPECT_FALSE(w.Device().CurrentRoom()->IsOpen);
    EXPECT_FALSE(w.Device().CurrentRoom()->IsVisible);
    // The value is read from the friend's copy of the room, which shows that it went through the
    // service.
    EXPECT_EQ(Platform::PropertyOr<std::string>(friendClient.CurrentRoom()->CustomProperties, "AddressableScene", {}),
              "Level_01");
    // Each matching entry adds one, so a second load would give 2. Checking only that the message
    // was logged would miss it.
    int loads = 0;
    for (const auto& e : w.t.world.Log().Entries()) loads += e.message == "[Room] Loading Level_01";
    EXPECT_EQ(loads, 1);
}

TEST_F(RoomScreensTest, PlayInPrivateModeLeavesTheCurrentRoomFirst) {
    Platform::MultiplayerClient& other = w.Player(1);
    ConnectOther(other, "u-other", "Other");
    Platform::RoomOptions options;
    options.MaxPlayers = 4;
    other.CreateRoom("Open room", options);
    ASSERT_TRUE(w.Step([&] { return other.InRoom(); }));
    EnterOnline();
    ASSERT_TRUE(w.shell.Online.Lobby->_withFriendsToogle->Press());
    PickRoom(0);
    // The join goes straight through the lobby service while the spawn screen stays open, so that
    // Play finds the device already in a room.
    w.lobby->JoinRoom("Open room");
    ASSERT_TRUE(w.Step([&] { return w.Device().InRoom(); }));
    ASSERT_TRUE(Spawn()._spawnedItems.at(0)->_button->Press());
    ASSERT_TRUE(Spawn()._playButton->Press());
    // Being in a room is true from the start here, so the name has to differ as well. InRoom is
    // tested first, which keeps CurrentRoom from being read while it is null between the two
    // rooms.
    ASSERT_TRUE(w.Step([&] { return w.Device().InRoom() && w.Device().CurrentRoom()->Name != "Open room"; }));
    EXPECT_TRUE(w.Logged("[Nimbra] Leaving current room..."));
    EXPECT_TRUE(w.Device().CurrentRoom()->Name.starts_with("Host: Level_01"));
    // The other player's copy counts only that player, so the device really left and did not just
    // switch its own screen.
    EXPECT_EQ(other.CurrentRoom()->PlayerCount(), 1);
}

TEST_F(RoomScreensTest, TheMastersSceneMustBeAKnownLevel) {
    EnterOnline();
    PickRoom(0);
    Platform::MultiplayerClient& host = w.Player(1);
    ConnectOther(host, "u-host", "Host");
    Platform::RoomOptions options;
    options.MaxPlayers = 4;
    host.CreateRoom("Open room", options);
    ASSERT_TRUE(w.Step([&] { return host.InRoom(); }));
    // The toggle switches the spawn screen to the list of open rooms. Its tiles appear only after
    // the listing arrives, hence the wait before the first one is pressed.
    ASSERT_TRUE(w.shell.Online.Spawn->_showFriendRoomsToogle->Press());
    ASSERT_TRUE(w.Step([&] { return !Spawn()._roomItemViews.empty(); }));
    ASSERT_TRUE(Spawn()._roomItemViews[0]->_button->Press());
    ASSERT_TRUE(w.Step([&] { return w.Device().InRoom() && InRoom().GetSceneObject().ActiveSelf(); }));
    EXPECT_FALSE(InRoom()._playButton->GetSceneObject().ActiveSelf()); // not the master

    // The accepted level must stay last: it stops the message queue, nothing starts it again, and
    // a later row would then see a load that is not its own. The number checks that a property of
    // the wrong type is ignored like an unknown name.
    struct Case {
        Platform::NetValue value;
        bool loads;
    } cases[] = {{std::string("Boot"), false}, {std::string("NoSuchLevel"), false}, {42, false},
                 {std::string("Level_01"), true}};
    for (const Case& c : cases) {
        host.SetRoomProperties({{"AddressableScene", c.value}});
        w.t.world.StepFrames(5);
        EXPECT_EQ(!w.Device().IsMessageQueueRunning(), c.loads) << Platform::ToString(c.value);
    }
}

TEST_F(RoomScreensTest, AMasterSwitchMakesTheOthersLeaveAndARefusedJoinIsShown) {
    EnterOnline();
    PickRoom(0);
    Platform::MultiplayerClient& host = w.Player(1);
    ConnectOther(host, "u-host", "Host");
    Platform::RoomOptions options;
    options.MaxPlayers = 4;
    host.CreateRoom("Open room", options);
    ASSERT_TRUE(w.Step([&] { return host.InRoom(); }));
    ASSERT_TRUE(Spawn()._showFriendRoomsToogle->Press());
    ASSERT_TRUE(w.Step([&] { return !Spawn()._roomItemViews.empty(); }));
    ASSERT_TRUE(Spawn()._roomItemViews[0]->_button->Press());
    ASSERT_TRUE(w.Step([&] { return w.Device().InRoom() && Count() == "2/4"; }));
    EXPECT_EQ(InRoom()._roomPlayers.size(), 2u);

    // The host's leaving makes the device the master. It is expected to leave too, without any
    // call from the test, and its room screen must close and drop its player entries.
    host.LeaveRoom();
    ASSERT_TRUE(w.Step([&] { return w.Device().CurrentRoom() == nullptr; }));
    EXPECT_FALSE(InRoom().GetSceneObject().ActiveSelf());
    EXPECT_TRUE(InRoom()._roomPlayers.empty());

    // The room is gone: joining it again is refused, and the player is told.
    ASSERT_TRUE(w.Step([&] { return w.Device().IsConnectedAndReady(); }));
    // The room ended when its last player left, so no tile can lead to it. The request is made
    // through the lobby service, and the refusal still has to reach the player as a popup.
    w.lobby->JoinRoom("Open room");
    ASSERT_TRUE(w.Step([&] { return w.PopupShown("The room could not be joined or created."); }));
}

TEST_F(RoomScreensTest, TheCreateFormAsksForTrimmedNamesAndSlotsFromTheDropDown) {
    EnterOnline();
    RoomView& page = *w.shell.Online.Rooms;
    CreateRoomView& form = *page._createRoomView;
    std::vector<std::pair<std::string, int>> asked;
    // The form does not create the room itself; it raises this event with the name and slots.
    // Recording the calls is enough to test it.
    form.LobbyCreatedRoom.AddListener([&](std::string name, int slots) { asked.emplace_back(name, slots); });
    page.GetSceneObject().SetActive(true);
    ASSERT_TRUE(page._createRoomButton->Press());
    ASSERT_TRUE(form.GetSceneObject().ActiveSelf());
    // A name of spaces only raises no event and keeps the form open, so the player can correct it.
    form._nameOfServerField->SetText("   ");
    ASSERT_TRUE(form._createLobbyButton->Press());
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(form.GetSceneObject().ActiveSelf());
    form._nameOfServerField->SetText(" Club ");
    // The value is the position in the list, not the number of slots: position 3 gives a room for
    // 5.
    form._countOfSlotDropdown->SetValue(3);
    ASSERT_TRUE(form._createLobbyButton->Press());
    EXPECT_EQ(asked, (std::vector<std::pair<std::string, int>>{{"Club", 5}}));
    EXPECT_FALSE(form.GetSceneObject().ActiveSelf());
}

} // namespace
