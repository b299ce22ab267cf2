// The race-start handshake of a race room, with a scripted room.
#include "tests/race/RaceFixture.h"

#include <algorithm>

namespace RaceTest {
namespace {

// A room without a network: the test sets the members and the master by hand, and sending only
// records the call in sent. Nothing is delivered back, so the tests play the receiving side by
// calling the RPC_ methods themselves.
struct FakeRoom : IRaceNetwork {
    bool master = true;
    int local = 1, masterActor = 1;
    std::vector<int> members{1, 2};
    std::vector<std::string> sent;
    bool IsConnectedAndReady() const override { return true; }
    bool InRoom() const override { return true; }
    bool IsMasterClient() const override { return master; }
    int LocalActorNumber() const override { return local; }
    int MasterActorNumber() const override { return masterActor; }
    std::vector<int> RoomActorNumbers() const override { return members; }
    void SendToMaster(const std::string& method, int argument) override { sent.push_back(method + " " + std::to_string(argument)); }
    void SendToAllBuffered(const std::string& method) override { sent.push_back(method); }
};

class RaceStartHandshakeTest : public RaceFixture {
protected:
    RaceManager& Online() {
        session.online = true;
        auto& go = world.CreateObject("RaceManager");
        // The object stays inactive while the component is added, so the session, the network and
        // the time-out are in place before activation lets the manager run its set-up.
        go.SetActive(false);
        auto& m = go.AddComponent<RaceManager>();
        m.session = &session;
        m.network = &room;
        m.readyTimeout = 10.0f;
        go.SetActive(true);
        RaceManager::GrivoIsReady.Subscribe([this] { ++starts; });
        return m;
    }
    long Count(const std::string& what) const { return std::count(room.sent.begin(), room.sent.end(), what); }
    FakeRoom room;
    int starts = 0;
};

TEST_F(RaceStartHandshakeTest, MasterStartsOnceEveryMemberIsReady) {
    auto& m = Online();
    m.ReportPlayerReady();
    EXPECT_EQ(1, Count("RPC_PlayerReady 1"));
    // The first argument is the actor reported as ready, the second is the sender. Recording a
    // send in the room counts nobody, so the report has to be handed in here.
    m.RPC_PlayerReady(1, 1);
    m.RPC_PlayerReady(1, 1); // the same actor twice counts once
    EXPECT_EQ(1u, m._readyPlayers.size());
    EXPECT_TRUE(world.Log().Has("[RaceManager] Игрок готов: 1/2"));
    EXPECT_EQ(0, Count("RPC_StartRaceForAll"));
    m.RPC_PlayerReady(2, 2);
    EXPECT_EQ(1, Count("RPC_StartRaceForAll"));
    m.RPC_PlayerReady(3, 3); // not in the room, and the start went out already
    EXPECT_EQ(1, Count("RPC_StartRaceForAll"));
    EXPECT_TRUE(world.Log().Contains(Engine::LogType::Warning, "Ready report from 3, who is not in the room"));
}

TEST_F(RaceStartHandshakeTest, SenderIsCountedNotTheArgument) {
    auto& m = Online();
    m.RPC_PlayerReady(2, 1); // actor 1 claims actor 2 is ready
    // Had the argument been believed, the set would hold 2, and one client could report the whole
    // room ready.
    EXPECT_EQ(std::set<int>{1}, m._readyPlayers);
    EXPECT_EQ(0, Count("RPC_StartRaceForAll"));
}

TEST_F(RaceStartHandshakeTest, NonMasterIgnoresReadyReports) {
    room.master = false;
    room.local = 2;
    auto& m = Online();
    // The report itself is valid, from a member about itself. It is dropped only because this
    // client is not the master, so two clients cannot both decide on the start.
    m.RPC_PlayerReady(2, 2);
    EXPECT_TRUE(m._readyPlayers.empty());
    EXPECT_EQ(0, Count("RPC_StartRaceForAll"));
}

TEST_F(RaceStartHandshakeTest, StartAcceptedOnlyFromTheMasterAndOnce) {
    auto& m = Online();
    // The argument is the sender. The room's master is actor 1, so a start from actor 2 is
    // ignored.
    m.RPC_StartRaceForAll(2);
    EXPECT_EQ(0, starts);
    m.RPC_StartRaceForAll(1);
    m.RPC_StartRaceForAll(1); // a repeated start must not restart the countdown
    EXPECT_EQ(1, starts);
}

TEST_F(RaceStartHandshakeTest, LeaverAndTimeOutDoNotStallTheRace) {
    room.members = {1, 2, 3};
    auto& m = Online();
    m.RPC_PlayerReady(1, 1);
    m.RPC_PlayerReady(2, 2);
    room.members = {1, 2}; // 3 left without reporting
    // The leaver lowers the number needed from 3 to 2, and both reports are already in. No further
    // report will come, so the departure itself has to trigger the check. The member list is
    // updated first because that check reads it.
    m.OnPlayerLeave(3);
    EXPECT_EQ(1, Count("RPC_StartRaceForAll"));
}

TEST_F(RaceStartHandshakeTest, ReadyTimeOut) {
    room.members = {1, 2, 3};
    auto& m = Online();
    m.RPC_PlayerReady(1, 1);
    world.StepSeconds(9.0);
    EXPECT_EQ(0, Count("RPC_StartRaceForAll"));
    // The time-out is 10 s: at 9.0 s nothing is sent, at 10.5 s the race starts with the one
    // player who reported.
    world.StepSeconds(1.5);
    EXPECT_EQ(1, Count("RPC_StartRaceForAll"));
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Warning, "[RaceManager] Ready time-out: starting with 1 of 3 players"));
    m.RPC_PlayerReady(2, 2);
    EXPECT_EQ(1, Count("RPC_StartRaceForAll"));
}

TEST_F(RaceStartHandshakeTest, NotReadyServiceSkipsEarlySetup) {
    session.online = true;
    // Still in a room and still master; only the connection is not ready. The early set-up
    // therefore has to stop on that answer alone, before it creates the minimap object.
    struct Offline : FakeRoom { bool IsConnectedAndReady() const override { return false; } } offline;
    auto& go = world.CreateObject("RaceManager");
    go.SetActive(false);
    auto& m = go.AddComponent<RaceManager>();
    m.session = &session;
    m.network = &offline;
    go.SetActive(true);
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Warning, "[RaceManager] Nimbra not ready yet — skipping early setup"));
    EXPECT_FALSE(m.standingStartGrid);
    EXPECT_EQ(nullptr, Engine::SceneObject::Find("MinimapIcons"));
}

} // namespace
} // namespace RaceTest
