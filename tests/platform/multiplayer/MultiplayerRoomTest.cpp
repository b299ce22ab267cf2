/*
 * Exercises MultiplayerClient against an in-process MultiplayerService, from connecting through
 * rooms, remote calls, network objects, matchmaking and the lobby to voice. Each test builds its
 * own MultiplayerTestRoom, so player names, user ids and actor numbers start again from 1. A
 * request only reports by its return value whether it was accepted; the outcome arrives when Pump
 * services the clients, so the tests ask, pump, and then read client state and the lines the
 * listener wrote down. The last loop test replaces Pump with a MainLoop to show the same delivery
 * driven by frames.
 */
#include <gtest/gtest.h>

#include "engine/core/MainLoop.h"
#include "engine/log/Debug.h"
#include "tests/platform/multiplayer/MultiplayerTestRoom.h"

namespace Platform {
namespace {

using Testing::MultiplayerTestRoom;
using Testing::TestPlayer;

// Leaves every other option at its default. The result is a fresh value, so a test can change
// further fields of its copy before creating a room.
RoomOptions Options(int maxPlayers) {
    RoomOptions o;
    o.MaxPlayers = maxPlayers;
    return o;
}

TEST(MultiplayerConnection, PicksTheBestRegionOrTheFixedOneAndReportsPing) {
    MultiplayerTestRoom t;
    // Has to come before the player is added, because AddConnectedPlayer connects and pumps in one
    // go. With "us" at 12 it is the region the first client must end up in.
    t.service.SetRegionPing("us", 12);
    TestPlayer& best = t.AddConnectedPlayer("");
    EXPECT_EQ(best->CloudRegion(), "us");
    EXPECT_EQ(best->GetPing(), 12);
    EXPECT_EQ(best.listener->lines, (std::vector<std::string>{"connected", "regions 3", "master"}));
    EXPECT_TRUE(best->IsConnectedAndReady());

    // Naming the region skips the choice, so the "regions 3" line is absent from the expected
    // record. The ping of 150 is not set in this test; it comes from the service's own starting
    // values, and changing those changes this expectation.
    TestPlayer& fixed = t.AddConnectedPlayer("asia");
    EXPECT_EQ(fixed->CloudRegion(), "asia");
    EXPECT_EQ(fixed->GetPing(), 150);
    EXPECT_EQ(fixed.listener->lines, (std::vector<std::string>{"connected", "master"}));
}

TEST(MultiplayerConnection, UnknownRegionAndInjectedFailureDisconnect) {
    MultiplayerTestRoom t;
    // AddConnectedPlayer hands the player back even when the connection fails, which is what lets
    // this test inspect the listener and state afterwards.
    TestPlayer& unknown = t.AddConnectedPlayer("mars");
    EXPECT_EQ(unknown.listener->lines, (std::vector<std::string>{"disconnected InvalidRegion"}));
    EXPECT_FALSE(unknown->IsConnected());

    // The fault waits for the next connection attempt, so it is set before AddConnectedPlayer
    // makes that attempt.
    t.service.InjectConnectFailure(DisconnectCause::MaxCcuReached);
    TestPlayer& refused = t.AddConnectedPlayer("eu");
    EXPECT_EQ(refused.listener->lines, (std::vector<std::string>{"disconnected MaxCcuReached"}));
    // The fault is used up: connecting again works.
    AppSettings s;
    s.AppVersion = "1.0";
    ASSERT_TRUE(refused->ConnectUsingSettings(s));
    t.Pump();
    EXPECT_TRUE(refused->IsConnectedAndReady());
}

TEST(MultiplayerRooms, TwoAndThreePlayersSeeEachOtherWithActorNumbersInJoinOrder) {
    MultiplayerTestRoom t;
    TestPlayer& a = t.AddConnectedPlayer();
    TestPlayer& b = t.AddConnectedPlayer();
    TestPlayer& c = t.AddConnectedPlayer();
    ASSERT_TRUE(a->CreateRoom("Vantor map 1", Options(10)));
    EXPECT_EQ(a->State(), ClientState::Joining);
    EXPECT_EQ(a->CurrentRoom(), nullptr);  // nothing is known before the answer is delivered
    t.Pump();
    ASSERT_TRUE(a->InRoom());
    EXPECT_TRUE(a.listener->Saw("created"));
    // Both joins are sent before a single Pump. b comes before c both in the order of asking and
    // in the order Pump services them, which gives b actor number 2 and c number 3.
    ASSERT_TRUE(b->JoinRoom("Vantor map 1"));
    ASSERT_TRUE(c->JoinRoom("Vantor map 1"));
    t.Pump();

    for (TestPlayer* p : {&a, &b, &c}) {
        // Stops the test here if a join failed; the lines below dereference the room pointer,
        // which is null outside a room.
        ASSERT_NE((*p)->CurrentRoom(), nullptr);
        EXPECT_EQ((*p)->CurrentRoom()->PlayerCount(), 3);
        EXPECT_EQ((*p)->CurrentRoom()->MasterClientId, 1);
    }
    EXPECT_EQ(a->LocalPlayer().ActorNumber, 1);
    EXPECT_EQ(b->LocalPlayer().ActorNumber, 2);
    EXPECT_EQ(c->LocalPlayer().ActorNumber, 3);
    EXPECT_TRUE(a->IsMasterClient());
    EXPECT_FALSE(b->IsMasterClient());
    // GetPlayer takes an actor number, not an index. Actor 2 has user id "user-2" only because the
    // players joined in the order they were added; after a rejoin the two numbers drift apart.
    EXPECT_EQ(c->CurrentRoom()->GetPlayer(1)->NickName, "P1");
    EXPECT_EQ(c->CurrentRoom()->GetPlayer(2)->UserId, "user-2");
    EXPECT_TRUE(c->CurrentRoom()->GetPlayer(3)->IsLocal);
    EXPECT_TRUE(c->CurrentRoom()->GetPlayer(1)->IsMasterClient);
    EXPECT_TRUE(a.listener->Saw("entered 2"));
    EXPECT_TRUE(a.listener->Saw("entered 3"));
    EXPECT_TRUE(b.listener->Saw("entered 3"));
    EXPECT_FALSE(c.listener->Saw("entered 3"));  // one's own join is OnRoomJoin
}

TEST(MultiplayerRooms, RefusedJoinsReportTheirReason) {
    struct Case {
        const char* name;
        short code;
        const char* line;
    };
    MultiplayerTestRoom t;
    TestPlayer& host = t.AddConnectedPlayer();
    host->CreateRoom("full", Options(1));
    t.Pump();
    host->LeaveRoom();
    t.Pump();
    // The host stays inside this room, since a room that loses its last member disappears and the
    // join would then fail as nonexistent instead of closed. With one of four seats taken, being
    // full cannot be the reason either.
    host->CreateRoom("closed", Options(4));
    t.Pump();
    host->SetRoomOpen(false);
    TestPlayer& other = t.AddConnectedPlayer();
    other->CreateRoom("full2", Options(1));
    t.Pump();

    const Case cases[] = {
        {"nowhere", ErrorCode::GameDoesNotExist, "join failed 32758"},
        {"full2", ErrorCode::GameFull, "join failed 32765"},
        {"closed", ErrorCode::GameClosed, "join failed 32764"},
    };
    // A new player per case keeps the earlier refusals out of its record, so the last line is the
    // answer to this join. A refused client must fall back to the master server, ready to ask
    // again, rather than stay in the joining state.
    for (const Case& c : cases) {
        TestPlayer& p = t.AddConnectedPlayer();
        ASSERT_TRUE(p->JoinRoom(c.name)) << c.name;
        t.Pump();
        EXPECT_EQ(p.listener->lines.back(), c.line) << c.name;
        EXPECT_EQ(p->State(), ClientState::ConnectedToMaster) << c.name;
        EXPECT_FALSE(p->InRoom()) << c.name;
    }

    TestPlayer& dup = t.AddConnectedPlayer();
    // The name is still held by the host's closed room. Closing a room refuses joiners but does
    // not free its name.
    dup->CreateRoom("closed", Options(4));
    t.Pump();
    EXPECT_EQ(dup.listener->lines.back(), "create failed 32766");

    // The same user id cannot be in a room twice.
    TestPlayer& twin = t.AddConnectedPlayer();
    // "user-2" belongs to the player sitting in "full2", the second one added. That room has one
    // seat, so the full-room answer 32765 is given ahead of any complaint about the repeated id;
    // the "roomy" case below, with one of five seats taken, brings out the id check itself.
    twin->SetUserId("user-2");
    twin->JoinOrCreateRoom("full2", Options(1));
    t.Pump();
    EXPECT_EQ(twin.listener->lines.back(), "join failed 32765");
    TestPlayer& twin2 = t.AddConnectedPlayer();
    TestPlayer& owner = t.AddConnectedPlayer();
    owner->CreateRoom("roomy", Options(5));
    t.Pump();
    // Changing the id after connecting still counts: the service compares the id in force when the
    // join is made.
    twin2->SetUserId(owner->UserId());
    twin2->JoinRoom("roomy");
    t.Pump();
    EXPECT_EQ(twin2.listener->lines.back(), "join failed " + std::to_string(ErrorCode::JoinFailedFoundActiveJoiner));

    // Connecting does not use up a join fault, so it is still waiting when this player first asks
    // for "roomy". It strikes once, and the identical second request succeeds.
    t.service.InjectJoinFailure(ErrorCode::InternalServerError);
    TestPlayer& injected = t.AddConnectedPlayer();
    injected->JoinRoom("roomy");
    t.Pump();
    EXPECT_EQ(injected.listener->lines.back(), "join failed -1");
    injected->JoinRoom("roomy");
    t.Pump();
    EXPECT_TRUE(injected->InRoom());
}

TEST(MultiplayerRooms, RequestsInTheWrongStateAreRefusedWithAWarning) {
    // Declared ahead of the room so that it is already capturing when the first client is created
    // and outlives all of them.
    Engine::CapturingLogSink log;
    MultiplayerTestRoom t;
    TestPlayer& p = t.AddPlayer();
    EXPECT_FALSE(p->JoinRoom("x"));
    EXPECT_FALSE(p->SetRoomProperties({{"a", 1}}));
    EXPECT_FALSE(p->Rpc(0, "Hit", CallTarget::All));
    // Instantiate answers with a view id, and 0 stands for a refusal. Real objects therefore never
    // get id 0.
    EXPECT_EQ(p->Instantiate("NetworkPlayer", {}, {}, 0, {}), 0);
    EXPECT_FALSE(p->LeaveRoom());
    EXPECT_TRUE(log.Has(Engine::LogType::Warning, "[Multiplayer] JoinRoom refused in state PeerCreated"));
    // A second request while the first is on its way is refused too.
    TestPlayer& q = t.AddConnectedPlayer();
    EXPECT_TRUE(q->JoinOrCreateRoom("r", Options(2)));
    // No Pump lies between the two calls, so the first is still unanswered and the client is in
    // the middle of joining. A Pump added here would change what is being tested.
    EXPECT_FALSE(q->JoinOrCreateRoom("r", Options(2)));
}

TEST(MultiplayerRooms, PropertiesReachEveryMemberAndNullRemoves) {
    MultiplayerTestRoom t;
    TestPlayer& a = t.AddConnectedPlayer();
    TestPlayer& b = t.AddConnectedPlayer();
    // Outside a room there is nobody to ask, so the local player's properties change at once. They
    // travel with the player into the room later, where b finds them on actor 1.
    a->SetLocalPlayerProperties({{"AvatarURL", std::string("http://a")}});  // before any room
    EXPECT_EQ(PropertyOr<std::string>(a->LocalPlayer().CustomProperties, "AvatarURL", ""), "http://a");
    RoomOptions o = Options(2);
    o.CustomRoomProperties = {{"scene", std::string("City")}};
    a->CreateRoom("r", o);
    t.Pump();
    b->JoinRoom("r");
    t.Pump();
    ASSERT_TRUE(b->InRoom());
    EXPECT_EQ(PropertyOr<std::string>(b->CurrentRoom()->CustomProperties, "scene", ""), "City");
    EXPECT_EQ(PropertyOr<std::string>(b->CurrentRoom()->GetPlayer(1)->CustomProperties, "AvatarURL", ""), "http://a");

    // Set by a member who is not the master; reaches both, the setter included, at delivery.
    b->SetRoomProperties({{"AddressableScene", std::string("Level1")}, {"scene", NetValue{}}});
    b->SetLocalPlayerProperties({{"skinId", std::string("ab12cd34")}});
    // Inside a room even the setter's own copy waits for delivery, so that every member applies
    // the changes in the same order. Code that reads a property back right after setting it sees
    // the old value.
    EXPECT_EQ(b->CurrentRoom()->CustomProperties.count("AddressableScene"), 0u);
    t.Pump();
    for (TestPlayer* p : {&a, &b}) {
        const Room* room = (*p)->CurrentRoom();
        EXPECT_EQ(PropertyOr<std::string>(room->CustomProperties, "AddressableScene", ""), "Level1");
        EXPECT_EQ(room->CustomProperties.count("scene"), 0u);
        EXPECT_EQ(PropertyOr<std::string>(room->GetPlayer(2)->CustomProperties, "skinId", ""), "ab12cd34");
        EXPECT_TRUE((*p).listener->Saw("room prop AddressableScene=Level1"));
        EXPECT_TRUE((*p).listener->Saw("room prop scene=null"));
        EXPECT_TRUE((*p).listener->Saw("player prop 2 skinId=ab12cd34"));
    }
    EXPECT_EQ(PropertyOr<std::string>(b->LocalPlayer().CustomProperties, "skinId", ""), "ab12cd34");

    // Another member's properties are its own: the master may not set them either.
    EXPECT_FALSE(a->SetPlayerProperties(2, {{"Ready", true}}));
    t.Pump();
    EXPECT_FALSE(PropertyOr<bool>(b->LocalPlayer().CustomProperties, "Ready", false));
    EXPECT_FALSE(b.listener->Saw("player prop 2 Ready=true"));
}

TEST(MultiplayerRooms, MasterLeavingHandsOverToTheNextActor) {
    MultiplayerTestRoom t;
    TestPlayer& a = t.AddConnectedPlayer();
    TestPlayer& b = t.AddConnectedPlayer();
    TestPlayer& c = t.AddConnectedPlayer();
    a->CreateRoom("r", Options(3));
    t.Pump();
    b->JoinRoom("r");
    c->JoinRoom("r");
    t.Pump();
    // Leaving takes effect locally at once, as InRoom shows before the Pump, while the "left" and
    // "master" lines need delivery. Of the remaining actors 2 and 3, the role goes to 2.
    a->LeaveRoom();
    EXPECT_FALSE(a->InRoom());
    t.Pump();
    EXPECT_EQ(a.listener->lines.back(), "master");  // back on the master server after "left"
    EXPECT_TRUE(a.listener->Saw("left"));
    for (TestPlayer* p : {&b, &c}) {
        EXPECT_EQ((*p)->CurrentRoom()->MasterClientId, 2);
        EXPECT_EQ((*p)->CurrentRoom()->PlayerCount(), 2);
        EXPECT_TRUE((*p).listener->Saw("player left 1"));
        EXPECT_TRUE((*p).listener->Saw("master switched 2"));
    }
    EXPECT_TRUE(b->IsMasterClient());
    EXPECT_TRUE(c->CurrentRoom()->GetPlayer(2)->IsMasterClient);
    EXPECT_EQ(c->MasterClient()->NickName, "P2");
    // A newcomer gets the next actor number, never a reused one.
    a->JoinRoom("r");
    t.Pump();
    EXPECT_EQ(a->LocalPlayer().ActorNumber, 4);
    EXPECT_FALSE(a->IsMasterClient());
}

TEST(MultiplayerRooms, EmptiedRoomIsGone) {
    MultiplayerTestRoom t;
    TestPlayer& a = t.AddConnectedPlayer();
    a->CreateRoom("r", Options(2));
    t.Pump();
    EXPECT_EQ(t.service.RoomCount(), 1);
    a->LeaveRoom(true);
    t.Pump();
    EXPECT_EQ(t.service.RoomCount(), 0);
}

TEST(MultiplayerRpc, ToMasterCarriesTheSenderAndTargetsReachTheRightPlayers) {
    MultiplayerTestRoom t;
    TestPlayer& a = t.AddConnectedPlayer();
    TestPlayer& b = t.AddConnectedPlayer();
    TestPlayer& c = t.AddConnectedPlayer();
    a->CreateRoom("race", Options(3));
    t.Pump();
    b->JoinRoom("race");
    c->JoinRoom("race");
    t.Pump();

    // The arguments mix six value types to show that each keeps its type and position; std::get
    // would throw if the stored type had changed on the way.
    ASSERT_TRUE(c->Rpc(0, "RPC_PlayerReady", CallTarget::MasterClient, {true, 3, 1.5f, std::string("x"),
                                                                         std::vector<int>{1, 2},
                                                                         Engine::Vector3(1, 2, 3)}));
    t.Pump();
    ASSERT_EQ(a.listener->rpcs.size(), 1u);
    // Refers into the listener's rpcs vector. The loop further down clears that vector, so nothing
    // may read this reference from there on.
    const RemoteCall& call = a.listener->rpcs[0];
    EXPECT_EQ(call.MethodName, "RPC_PlayerReady");
    EXPECT_EQ(call.Sender.ActorNumber, 3);
    EXPECT_EQ(call.Sender.UserId, "user-3");
    EXPECT_EQ(call.Sender.NickName, "P3");
    ASSERT_EQ(call.Args.size(), 6u);
    EXPECT_EQ(std::get<int>(call.Args[1]), 3);
    EXPECT_EQ(std::get<std::vector<int>>(call.Args[4]), (std::vector<int>{1, 2}));
    EXPECT_TRUE(b.listener->rpcs.empty());
    EXPECT_TRUE(c.listener->rpcs.empty());

    struct Case {
        CallTarget target;
        bool a, b, c;  // who hears c's call
    };
    // Here a is the master, b a bystander and c the caller. For players already in the room a
    // buffered target reaches the same people as its plain form; the difference shows only for
    // somebody who joins later.
    const Case cases[] = {
        {CallTarget::All, true, true, true},
        {CallTarget::Others, true, true, false},
        {CallTarget::AllBuffered, true, true, true},
        {CallTarget::OthersBuffered, true, true, false},
    };
    for (const Case& k : cases) {
        // Calls pile up in the listener across cases, so the lists are emptied first to make a
        // size of 1 mean this case's call alone.
        for (TestPlayer* p : {&a, &b, &c}) (*p).listener->rpcs.clear();
        c->Rpc(7, "Honk", k.target);
        t.Pump();
        EXPECT_EQ(a.listener->rpcs.size(), k.a ? 1u : 0u);
        EXPECT_EQ(b.listener->rpcs.size(), k.b ? 1u : 0u);
        EXPECT_EQ(c.listener->rpcs.size(), k.c ? 1u : 0u);
        // Guards the index into what would otherwise be an empty list. No object with view id 7
        // exists here, yet the call is delivered with the id unchanged.
        if (k.a) {
            EXPECT_EQ(a.listener->rpcs[0].ViewId, 7);
        }
    }
}

TEST(MultiplayerRpc, BufferedCallsAndObjectsAreReplayedToALateJoinerInOrder) {
    MultiplayerTestRoom t;
    TestPlayer& a = t.AddConnectedPlayer();
    TestPlayer& b = t.AddConnectedPlayer();
    a->CreateRoom("race", Options(4));
    t.Pump();
    b->JoinRoom("race");
    t.Pump();
    // The view id is returned immediately, before any Pump, which is why b can aim a call at the
    // car in the same frame.
    const int car = b->Instantiate("NetworkPlayer", {}, {}, 0, {1, 2, 3});
    a->Rpc(0, "RPC_StartRaceForAll", CallTarget::AllBuffered, {42});
    a->Rpc(0, "NotKept", CallTarget::All);
    b->Rpc(car, "Horn", CallTarget::OthersBuffered);
    t.Pump();

    TestPlayer& late = t.AddConnectedPlayer();
    late->JoinRoom("race");
    t.Pump();
    // The whole record is compared, so order matters: the join comes first, then the object, then
    // the buffered calls. "Horn" needs its car to exist already, and "NotKept" is missing because
    // its target was not buffered. OthersBuffered includes the newcomer, as it is not the sender.
    EXPECT_EQ(late.listener->lines,
              (std::vector<std::string>{"connected", "master", "joined", "spawned NetworkPlayer " + std::to_string(car),
                                        "rpc RPC_StartRaceForAll from 1", "rpc Horn from 2"}));
    EXPECT_EQ(std::get<int>(late.listener->rpcs[0].Args[0]), 42);
    EXPECT_TRUE(late.listener->rpcs[0].Buffered);

    // The master drops a's buffered calls; the sender's leave drops b's with its objects.
    a->RemoveBufferedRpcs(1);
    b->LeaveRoom();
    t.Pump();
    TestPlayer& later = t.AddConnectedPlayer();
    later->JoinRoom("race");
    t.Pump();
    // Comparing the full list proves both removals at once: "RPC_StartRaceForAll" left over from
    // actor 1, or the car or "Horn" from actor 2, would each add a line.
    EXPECT_EQ(later.listener->lines, (std::vector<std::string>{"connected", "master", "joined"}));
    // Only one's own buffered calls may be dropped, unless master.
    EXPECT_FALSE(later->RemoveBufferedRpcs(1));
}

TEST(MultiplayerQueue, PausedQueueHoldsMessagesAndDeliversThemInOrder) {
    MultiplayerTestRoom t;
    TestPlayer& a = t.AddConnectedPlayer();
    TestPlayer& b = t.AddConnectedPlayer();
    a->CreateRoom("r", Options(2));
    t.Pump();
    b->JoinRoom("r");
    t.Pump();
    b->SetMessageQueueRunning(false);
    a->SetRoomProperties({{"AddressableScene", std::string("Level")}});
    a->Instantiate("NetworkPlayer", {}, {}, 0, {});
    a->Rpc(0, "First", CallTarget::Others);
    a->Rpc(0, "Second", CallTarget::Others);
    // The queue is already paused, so clearing now removes only the lines from connecting and
    // joining, and whatever follows must come from the four messages above.
    b.listener->lines.clear();
    t.Pump(5);
    EXPECT_TRUE(b.listener->lines.empty());
    // One property change, one object and two calls make four. Pausing holds back state as well as
    // callbacks, so the object is missing from b's list too until the queue runs again.
    EXPECT_EQ(b->PendingMessageCount(), 4u);
    EXPECT_TRUE(b->NetworkObjects().empty());
    b->SetMessageQueueRunning(true);
    t.Pump();
    // A single serviced frame hands over everything that was held, in the order it was sent. The
    // view id is 1 because this is the first object made in the room.
    EXPECT_EQ(b.listener->lines, (std::vector<std::string>{"room prop AddressableScene=Level", "spawned NetworkPlayer 1",
                                                           "rpc First from 1", "rpc Second from 1"}));
    EXPECT_EQ(b->PendingMessageCount(), 0u);
}

TEST(MultiplayerQueue, LatencyDelaysDeliveryByFramesAndMessagesForALeftRoomAreDropped) {
    MultiplayerTestRoom t;
    TestPlayer& a = t.AddConnectedPlayer();
    TestPlayer& b = t.AddConnectedPlayer();
    a->CreateRoom("r", Options(2));
    t.Pump();
    b->JoinRoom("r");
    t.Pump();
    // Set only after the join, so that joining itself is not delayed. A delay of 2 means the call
    // is held for frames one and two and arrives in the third, which is why Pump(2) shows nothing
    // and one more Pump does.
    b->SetLatencyFrames(2);
    a->Rpc(0, "Late", CallTarget::Others);
    t.Pump(2);
    EXPECT_TRUE(b.listener->rpcs.empty());
    t.Pump();
    EXPECT_EQ(b.listener->rpcs.size(), 1u);

    // A call still on its way when the receiver leaves never reaches it.
    a->Rpc(0, "InFlight", CallTarget::Others);
    b->LeaveRoom();
    // Four frames exceed the three the call would need, so its absence means it was dropped and
    // not merely late.
    t.Pump(4);
    EXPECT_EQ(b.listener->rpcs.size(), 1u);
    EXPECT_TRUE(b.listener->Saw("left"));
}

TEST(MultiplayerObjects, LeaversObjectsAreDestroyedRoomObjectsStay) {
    MultiplayerTestRoom t;
    TestPlayer& a = t.AddConnectedPlayer();
    TestPlayer& b = t.AddConnectedPlayer();
    a->CreateRoom("r", Options(2));
    t.Pump();
    b->JoinRoom("r");
    t.Pump();
    const NetArgs data{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};  // record and grid slot
    const int carB = b->Instantiate("NetworkPlayer", Engine::Vector3(1, 0, 2), Engine::Quaternion::identity, 0, data);
    const int flag = b->InstantiateRoomObject("Flag", {}, {}, 0, {});
    // Like a refused Instantiate, a refused room object yields 0, and it does so without waiting
    // for a Pump.
    EXPECT_EQ(flag, 0);  // only the master makes room objects
    const int crate = a->InstantiateRoomObject("Crate", {}, {}, 0, {});
    t.Pump();
    ASSERT_NE(a->FindNetworkObject(carB), nullptr);
    EXPECT_EQ(a->FindNetworkObject(carB)->OwnerActor, 2);
    EXPECT_EQ(a->FindNetworkObject(carB)->InstantiationData.size(), 15u);
    EXPECT_EQ(std::get<int>(a->FindNetworkObject(carB)->InstantiationData[14]), 14);
    EXPECT_TRUE(b->IsMine(carB));
    EXPECT_FALSE(a->IsMine(carB));
    // A room object counts as the master's own rather than belonging to a member's cache, which is
    // why the crate outlasts b's departure while the car does not.
    EXPECT_TRUE(a->IsMine(crate));
    EXPECT_FALSE(a->Destroy(carB));  // not the owner, and the owner is still here

    b->LeaveRoom();
    t.Pump();
    EXPECT_EQ(a->FindNetworkObject(carB), nullptr);
    EXPECT_NE(a->FindNetworkObject(crate), nullptr);
    EXPECT_TRUE(a.listener->Saw("destroyed NetworkPlayer " + std::to_string(carB)));
    // Leaving also empties the leaver's own view of the room, including objects that live on for
    // the others, such as the crate.
    EXPECT_TRUE(b->NetworkObjects().empty());
}

TEST(MultiplayerObjects, WithoutCleanupTheMasterMayDestroyALeaversObject) {
    MultiplayerTestRoom t;
    TestPlayer& a = t.AddConnectedPlayer();
    TestPlayer& b = t.AddConnectedPlayer();
    RoomOptions o = Options(2);
    // With cleanup off the car stays behind although actor 2 is gone. Destroying it is then up to
    // the master; the same request is refused while the owner is still in the room.
    o.CleanupCacheOnLeave = false;
    a->CreateRoom("r", o);
    t.Pump();
    b->JoinRoom("r");
    t.Pump();
    const int car = b->Instantiate("NetworkPlayer", {}, {}, 0, {});
    b->LeaveRoom();
    t.Pump();
    ASSERT_NE(a->FindNetworkObject(car), nullptr);
    EXPECT_TRUE(a->Destroy(car));
    t.Pump();
    EXPECT_EQ(a->FindNetworkObject(car), nullptr);
}

TEST(MultiplayerMatchmaking, JoinRandomFillsPreparedRoomsUpToTheirMaximum) {
    MultiplayerTestRoom t;
    TestPlayer& host1 = t.AddConnectedPlayer();
    TestPlayer& host2 = t.AddConnectedPlayer();
    host1->CreateRoom("Miami beach", Options(3));
    host2->CreateRoom("Russia", Options(2));
    t.Pump();
    std::vector<TestPlayer*> joiners;
    // Keeping pointers is fine because adding players does not move the ones already stored.
    for (int i = 0; i < 4; ++i) joiners.push_back(&t.AddConnectedPlayer());
    for (TestPlayer* j : joiners) ASSERT_TRUE((*j)->JoinRandomRoom());
    t.Pump();
    // The hosts occupy one seat each, leaving two in "Miami beach" and one in "Russia". Four
    // joiners compete for three seats: the rooms are filled one after the other, not evenly, and
    // the fourth is turned away with 32760.
    EXPECT_EQ(host1->CurrentRoom()->PlayerCount(), 3);
    EXPECT_EQ(host2->CurrentRoom()->PlayerCount(), 2);
    EXPECT_EQ((*joiners[0])->CurrentRoom()->Name, "Miami beach");
    EXPECT_EQ((*joiners[1])->CurrentRoom()->Name, "Miami beach");
    EXPECT_EQ((*joiners[2])->CurrentRoom()->Name, "Russia");
    EXPECT_EQ(joiners[3]->listener->lines.back(), "random failed 32760");

    // Both rooms are still full, so the fallback creates a room with the given name and options,
    // and the caller hears "created" just as after CreateRoom.
    ASSERT_TRUE((*joiners[3])->JoinRandomOrCreateRoom({}, 0, "Overflow", Options(5)));
    t.Pump();
    EXPECT_EQ((*joiners[3])->CurrentRoom()->Name, "Overflow");
    EXPECT_TRUE(joiners[3]->listener->Saw("created"));
}

TEST(MultiplayerMatchmaking, JoinRandomFiltersOnLobbyListedPropertiesOnly) {
    MultiplayerTestRoom t;
    TestPlayer& h1 = t.AddConnectedPlayer();
    TestPlayer& h2 = t.AddConnectedPlayer();
    RoomOptions drift = Options(4);
    drift.CustomRoomProperties = {{"gametype", std::string("drift")}, {"secret", 1}};
    drift.CustomRoomPropertiesForLobby = {"gametype"};
    // Copied from drift, so the lobby list and the "secret" value are the same in both rooms and
    // only the game type tells them apart.
    RoomOptions race = drift;
    race.CustomRoomProperties["gametype"] = std::string("race");
    h1->CreateRoom("d", drift);
    h2->CreateRoom("r", race);
    t.Pump();
    TestPlayer& j = t.AddConnectedPlayer();
    j->JoinRandomRoom({{"gametype", std::string("race")}});
    t.Pump();
    EXPECT_EQ(j->CurrentRoom()->Name, "r");
    TestPlayer& k = t.AddConnectedPlayer();
    // Both rooms do hold "secret" with the value 1, so only its absence from the lobby list can
    // cause the failure.
    k->JoinRandomRoom({{"secret", 1}});  // not listed: cannot match
    t.Pump();
    EXPECT_EQ(k.listener->lines.back(), "random failed 32760");
    TestPlayer& m = t.AddConnectedPlayer();
    // Both rooms allow 4 players and have free seats, with one member in "d" and two in "r". The
    // filter of 2 must match a room's maximum; it is not a lower limit, or these rooms would
    // qualify.
    m->JoinRandomRoom({}, 2);  // maximum filter
    t.Pump();
    EXPECT_EQ(m.listener->lines.back(), "random failed 32760");
}

TEST(MultiplayerLobby, ListsVisibleRoomsThenOnlyChanges) {
    MultiplayerTestRoom t;
    TestPlayer& host = t.AddConnectedPlayer();
    RoomOptions o = Options(2);
    o.CustomRoomProperties = {{"AvatarURL", std::string("http://h")}, {"hidden", 5}};
    o.CustomRoomPropertiesForLobby = {"AvatarURL"};
    host->CreateRoom("P1: Level1", o);
    RoomOptions invisible = Options(2);
    invisible.IsVisible = false;
    TestPlayer& ghost = t.AddConnectedPlayer();
    ghost->CreateRoom("hidden room", invisible);
    TestPlayer& other = t.AddConnectedPlayer("us");  // another region has its own lobby
    other->CreateRoom("elsewhere", Options(2));
    t.Pump();

    TestPlayer& watcher = t.AddConnectedPlayer();
    ASSERT_TRUE(watcher->JoinLobby());
    t.Pump();
    ASSERT_TRUE(watcher->InLobby());
    // Joining the lobby brings the complete list once, and every later entry in roomLists holds
    // only what changed.
    ASSERT_EQ(watcher.listener->roomLists.size(), 1u);
    // Refers into roomLists, which may move its elements when the next update is added, so it must
    // not be read after the guest joins.
    const auto& first = watcher.listener->roomLists[0];
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].Name, "P1: Level1");
    EXPECT_EQ(first[0].PlayerCount, 1);
    EXPECT_EQ(first[0].MaxPlayers, 2);
    EXPECT_EQ(PropertyOr<std::string>(first[0].CustomProperties, "AvatarURL", ""), "http://h");
    EXPECT_EQ(first[0].CustomProperties.count("hidden"), 0u);

    TestPlayer& guest = t.AddConnectedPlayer();
    guest->JoinRoom("P1: Level1");
    t.Pump();
    ASSERT_EQ(watcher.listener->roomLists.size(), 2u);
    EXPECT_EQ(watcher.listener->roomLists[1].size(), 1u);
    EXPECT_EQ(watcher.listener->roomLists[1][0].PlayerCount, 2);

    // Closing and hiding (the master starting the game) takes it off the list.
    host->SetRoomOpen(false);
    host->SetRoomVisible(false);
    t.Pump();
    ASSERT_EQ(watcher.listener->roomLists.size(), 4u);
    EXPECT_FALSE(watcher.listener->roomLists[2][0].IsOpen);
    EXPECT_FALSE(watcher.listener->roomLists[2][0].RemovedFromList);
    EXPECT_TRUE(watcher.listener->roomLists[3][0].RemovedFromList);
    EXPECT_FALSE(guest->CurrentRoom()->IsVisible);
    EXPECT_TRUE(t.service.ListedRooms("1.0", "eu").empty());

    // Joining a room leaves the lobby; after leaving the room the client is back on the master.
    watcher->JoinOrCreateRoom("mine", Options(2));
    t.Pump();
    EXPECT_FALSE(watcher->InLobby());
    watcher->LeaveRoom();
    t.Pump();
    EXPECT_EQ(watcher->State(), ClientState::ConnectedToMaster);
}

TEST(MultiplayerLobby, AnotherVersionDoesNotMeetThisOne) {
    MultiplayerTestRoom t;
    TestPlayer& a = t.AddConnectedPlayer("eu", "1.0");
    TestPlayer& b = t.AddConnectedPlayer("eu", "1.1");
    a->CreateRoom("Vantor map 1", Options(10));
    // Had the versions shared rooms, this would have joined a's room and made its count 2. Instead
    // b creates a second room under the same name, so a name is unique only within one version.
    b->JoinOrCreateRoom("Vantor map 1", Options(10));
    t.Pump();
    EXPECT_EQ(a->CurrentRoom()->PlayerCount(), 1);
    EXPECT_EQ(b->CurrentRoom()->PlayerCount(), 1);
    EXPECT_TRUE(b.listener->Saw("created"));
}

TEST(MultiplayerFaults, DroppedConnectionLeavesTheRoomAndLosesQueuedMessages) {
    MultiplayerTestRoom t;
    TestPlayer& a = t.AddConnectedPlayer();
    TestPlayer& b = t.AddConnectedPlayer();
    a->CreateRoom("r", Options(2));
    t.Pump();
    b->JoinRoom("r");
    t.Pump();
    const int car = b->Instantiate("NetworkPlayer", {}, {}, 0, {});
    t.Pump();
    a->Rpc(0, "Lost", CallTarget::Others);
    // Comes before any Pump, while the call is still queued for b. To the others the drop looks
    // like an ordinary leave, so the player's car is cleaned up as well.
    t.service.DropConnection(*b.client, DisconnectCause::ServerTimeout);
    t.Pump();
    EXPECT_EQ(b.listener->lines.back(), "disconnected ServerTimeout");
    EXPECT_FALSE(b.listener->Saw("rpc Lost from 1"));
    EXPECT_FALSE(b->IsConnected());
    EXPECT_EQ(b->CurrentRoom(), nullptr);
    EXPECT_TRUE(a.listener->Saw("player left 2"));
    EXPECT_EQ(a->FindNetworkObject(car), nullptr);

    // Destroying a client in a room is a leave for the others.
    {
        TestPlayer& c = t.AddConnectedPlayer();
        c->JoinRoom("r");
        t.Pump();
        // Only the client goes; the entry stays in the player list with an empty pointer, which
        // Pump skips. The newcomer was actor 3 because 2 had been used by the dropped player.
        c.client.reset();
    }
    t.Pump();
    EXPECT_TRUE(a.listener->Saw("player left 3"));
    EXPECT_EQ(a->CurrentRoom()->PlayerCount(), 1);
}

TEST(MultiplayerFriends, LookupAnswersOnlineStateAndRoomInTheOrderAsked) {
    MultiplayerTestRoom t;
    TestPlayer& a = t.AddConnectedPlayer();
    TestPlayer& b = t.AddConnectedPlayer();
    // Becomes "user-3", who is online but in no room. The test needs no reference to it, since the
    // test room keeps it alive.
    t.AddConnectedPlayer();
    b->CreateRoom("Russia", Options(5));
    t.Pump();
    ASSERT_TRUE(a->FindFriends({"nobody", "user-2", "user-3"}));
    t.Pump();
    const auto& f = a.listener->friends;
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0].UserId, "nobody");
    EXPECT_FALSE(f[0].IsOnline);
    EXPECT_TRUE(f[1].IsOnline);
    EXPECT_TRUE(f[1].IsInRoom);
    EXPECT_EQ(f[1].Room, "Russia");
    EXPECT_TRUE(f[2].IsOnline);
    EXPECT_FALSE(f[2].IsInRoom);
}

TEST(MultiplayerVoice, TransmittingPlayerIsSeenSpeakingByTheOthers) {
    MultiplayerTestRoom t;
    TestPlayer& a = t.AddConnectedPlayer();
    TestPlayer& b = t.AddConnectedPlayer();
    a->CreateRoom("r", Options(2));
    t.Pump();
    b->JoinRoom("r");
    t.Pump();
    // Detected voice alone sends nothing; transmission must be enabled too. The speaker's own
    // client then shows it at once, while b learns of it only through the next Pump.
    a->Recorder().SetVoiceDetected(true);
    EXPECT_FALSE(a->Recorder().IsCurrentlyTransmitting());  // transmission starts switched off
    a->Recorder().SetTransmitEnabled(true);
    EXPECT_TRUE(a->IsSpeaking(1));
    t.Pump();
    EXPECT_TRUE(b->IsSpeaking(1));
    EXPECT_TRUE(b.listener->Saw("speaking 1 on"));
    a->Recorder().SetTransmitEnabled(false);
    t.Pump();
    EXPECT_FALSE(b->IsSpeaking(1));
}

TEST(MultiplayerLoop, AttachedClientIsServicedEveryFrame) {
    Engine::MainLoop loop;
    // Comes after the loop so that the clients, destroyed with the room, are gone before the loop
    // they may be attached to.
    MultiplayerTestRoom t;
    TestPlayer& a = t.AddPlayer();
    a->AttachTo(loop);
    AppSettings s;
    s.AppVersion = "1.0";
    a->ConnectUsingSettings(s);
    // No Pump is called in this test, so the connection can complete only because the loop
    // services the attached client.
    loop.Step(1.0 / 60);
    EXPECT_TRUE(a->IsConnectedAndReady());
    a->Detach();
    a->CreateRoom("r", Options(2));
    // After Detach the same step no longer services the client, so the answer to CreateRoom stays
    // undelivered.
    loop.Step(1.0 / 60);
    EXPECT_FALSE(a->InRoom());
}

} // namespace
} // namespace Platform
