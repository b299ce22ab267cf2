// The race-start handshake between the clients of one room: three in-process clients, each with
// its own world and race manager, talking through the multiplayer service.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "race/RaceManager.h"
#include "race/RaceRoomNetwork.h"
#include "race/RaceSeams.h"
#include "tests/platform/multiplayer/MultiplayerTestRoom.h"
#include "tests/support/TestWorld.h"

namespace {

using Platform::Testing::MultiplayerTestRoom;
using Platform::Testing::TestPlayer;

struct OnlineSession : IRaceSession {
    bool IsOnlineMode() const override { return true; }
    std::string GetPlayerNickname() const override { return "Online"; }
};

// One client of the room: its connection, its world, its race scene's manager and network view.
struct Peer {
    TestPlayer* player = nullptr;
    std::unique_ptr<Engine::Testing::TestWorld> world;
    RaceManager* manager = nullptr;
    RaceRoomNetwork* view = nullptr;
    int Actor() const { return player->client->LocalPlayer().ActorNumber; }
};

class RaceRoomNetworkTest : public ::testing::Test {
protected:
    ~RaceRoomNetworkTest() override {
        peers.clear(); // the worlds go before the clients their views listen to
        RaceManager::GrivoIsReady.Clear();
        RaceManager::OnRaceStateChanged.Clear();
    }

    Peer& Join() {
        auto peer = std::make_unique<Peer>();
        peer->player = &room.AddConnectedPlayer();
        (*peer->player)->JoinOrCreateRoom("race", Platform::RoomOptions{});
        room.Pump(2);
        peer->world = std::make_unique<Engine::Testing::TestWorld>();
        peers.push_back(std::move(peer));
        return *peers.back();
    }

    // The race scene of `peer`: the view first on the manager's object, so the manager's own set-up
    // already sees the room.
    void OpenRaceScene(Peer& peer, bool activate = true) {
        Engine::World::SetCurrent(&peer.world->GetWorld());
        RaceManager::instance = nullptr; // one race scene per world; the instance is process-wide
        auto& go = peer.world->CreateObject("RaceManager");
        go.SetActive(false);
        auto& view = go.AddComponent<RaceRoomNetwork>();
        auto& manager = go.AddComponent<RaceManager>();
        view.client = peer.player->client.get();
        view.raceManager = &manager;
        manager.session = &session;
        manager.readyTimeout = 5.0f;
        peer.manager = &manager;
        peer.view = &view;
        if (activate) go.SetActive(true);
    }

    Peer& JoinWithRaceScene() {
        Peer& peer = Join();
        OpenRaceScene(peer);
        return peer;
    }

    int Started() const {
        int n = 0;
        for (const auto& p : peers) n += p->manager && p->manager->StartCallReceived() ? 1 : 0;
        return n;
    }

    MultiplayerTestRoom room;
    OnlineSession session;
    std::vector<std::unique_ptr<Peer>> peers;
    int readySignals = 0;
    void CountReadySignals() {
        RaceManager::GrivoIsReady.Subscribe([this] { ++readySignals; });
    }
};

TEST_F(RaceRoomNetworkTest, TheRaceStartsForEveryoneOnceAllAreReady) {
    Peer& a = JoinWithRaceScene();
    Peer& b = JoinWithRaceScene();
    Peer& c = JoinWithRaceScene();
    CountReadySignals();
    ASSERT_TRUE(a.player->client->IsMasterClient());
    EXPECT_EQ(a.manager->network, a.view);
    EXPECT_TRUE(a.manager->minimapIconContainer); // the room was seen at creation: full set-up

    b.manager->ReportPlayerReady();
    c.manager->ReportPlayerReady();
    room.Pump(2);
    EXPECT_EQ((std::set<int>{b.Actor(), c.Actor()}), a.manager->_readyPlayers);
    EXPECT_TRUE(b.manager->_readyPlayers.empty()); // only the master counts
    EXPECT_EQ(0, Started());

    a.manager->ReportPlayerReady();
    room.Pump(2);
    EXPECT_EQ(3, Started());
    EXPECT_EQ(3, readySignals);

    a.manager->ReportPlayerReady(); // a late repeat changes nothing
    room.Pump(2);
    EXPECT_EQ(3, readySignals);
}

TEST_F(RaceRoomNetworkTest, ALeaverThatNeverReportedDoesNotStallTheStart) {
    Peer& a = JoinWithRaceScene();
    Peer& b = JoinWithRaceScene();
    Peer& c = JoinWithRaceScene();
    a.manager->ReportPlayerReady();
    b.manager->ReportPlayerReady();
    room.Pump(2);
    EXPECT_EQ(0, Started());
    (*c.player)->LeaveRoom();
    room.Pump(2);
    EXPECT_TRUE(a.manager->StartCallReceived());
    EXPECT_TRUE(b.manager->StartCallReceived());
    EXPECT_FALSE(c.manager->StartCallReceived());
}

TEST_F(RaceRoomNetworkTest, AClientThatNeverReportsIsStartedByTheTimeOut) {
    Peer& a = JoinWithRaceScene();
    Peer& b = JoinWithRaceScene();
    JoinWithRaceScene();
    a.manager->ReportPlayerReady();
    b.manager->ReportPlayerReady();
    room.Pump(2);
    a.world->StepSeconds(4.0);
    room.Pump(2);
    EXPECT_EQ(0, Started());
    a.world->StepSeconds(1.5);
    room.Pump(2);
    EXPECT_EQ(3, Started()); // the silent client is started too
}

TEST_F(RaceRoomNetworkTest, ANewMasterIsToldAgainWhoIsReady) {
    Peer& a = JoinWithRaceScene();
    Peer& b = JoinWithRaceScene();
    Peer& c = JoinWithRaceScene();
    b.manager->ReportPlayerReady();
    c.manager->ReportPlayerReady();
    room.Pump(2);
    EXPECT_EQ(2u, a.manager->_readyPlayers.size());
    (*a.player)->LeaveRoom(); // the master goes before it is ready itself
    room.Pump(3);
    ASSERT_TRUE(b.player->client->IsMasterClient() || c.player->client->IsMasterClient());
    EXPECT_TRUE(b.manager->StartCallReceived());
    EXPECT_TRUE(c.manager->StartCallReceived());
}

TEST_F(RaceRoomNetworkTest, AClientArrivingAfterTheStartStillReceivesIt) {
    Peer& a = JoinWithRaceScene();
    Peer& b = JoinWithRaceScene();
    a.manager->ReportPlayerReady();
    b.manager->ReportPlayerReady();
    room.Pump(2);
    ASSERT_EQ(2, Started());

    // The late client's view listens before it is in the room; the manager is not yet created.
    auto peer = std::make_unique<Peer>();
    peer->player = &room.AddConnectedPlayer();
    peer->world = std::make_unique<Engine::Testing::TestWorld>();
    peers.push_back(std::move(peer));
    Peer& late = *peers.back();
    OpenRaceScene(late, false);
    auto& viewObject = late.world->CreateObject("View");
    viewObject.SetActive(false);
    auto& view = viewObject.AddComponent<RaceRoomNetwork>();
    view.client = late.player->client.get();
    view.raceManager = late.manager;
    viewObject.SetActive(true);
    (*late.player)->JoinRoom("race");
    room.Pump(2);
    EXPECT_TRUE(late.manager->StartCallReceived());
}

TEST_F(RaceRoomNetworkTest, CallsForOtherViewsAndUnknownCallsAreNotTheManagers) {
    Peer& a = JoinWithRaceScene();
    Peer& b = JoinWithRaceScene();
    (*b.player)->Rpc(7, "RPC_PlayerReady", Platform::CallTarget::MasterClient, {b.Actor()});
    (*b.player)->Rpc(RaceRoomNetwork::kSceneViewId, "RPC_Unknown", Platform::CallTarget::MasterClient);
    // A malformed argument: the sender still counts as itself.
    (*b.player)->Rpc(RaceRoomNetwork::kSceneViewId, "RPC_PlayerReady", Platform::CallTarget::MasterClient,
                     {std::string("two")});
    room.Pump(2);
    EXPECT_EQ(std::set<int>{b.Actor()}, a.manager->_readyPlayers);
}

TEST_F(RaceRoomNetworkTest, AViewThatGoesLetsGoOfTheManagerAndTheClient) {
    Peer& a = JoinWithRaceScene();
    Engine::World::SetCurrent(&a.world->GetWorld());
    Engine::Object::DestroyImmediate(a.view);
    EXPECT_EQ(nullptr, a.manager->network);
    JoinWithRaceScene(); // the room keeps talking to a's client: nothing may reach the gone view
    room.Pump(2);
}

} // namespace
