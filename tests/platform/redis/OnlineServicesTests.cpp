// The room-and-database suite: every case runs on the in-process stand-ins and on Redis.
#include "tests/platform/redis/OnlineServicesFixture.h"

#include <nlohmann/json.hpp>

#include "platform/backend/Auth.h"
#include "platform/backend/BackendErrors.h"
#include "platform/backend/Database.h"
#include "platform/backend/IdToken.h"
#include "platform/multiplayer/ChatClient.h"
#include "tests/support/ScopedClock.h"

namespace Platform::Testing {
namespace {

RoomOptions Options(int max, bool visible = true) {
    RoomOptions o;
    o.MaxPlayers = max;
    o.IsVisible = visible;
    return o;
}

// The result points into the list handed in, so it is good only while that list is unchanged. Null
// means the name is not in the list at all, which differs from an entry marked RemovedFromList.
const RoomInfo* Find(const std::vector<RoomInfo>& list, const std::string& name) {
    for (const RoomInfo& r : list)
        if (r.Name == name) return &r;
    return nullptr;
}

// Nothing is waited for here: the task must have finished by the time it is handed in. A failed
// expectation is recorded and Result is still called, since a gtest ASSERT cannot be used in a
// function that returns a value.
template <typename T>
T Await(Engine::Task<T> task) {
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    return task.Result();
}

// Being void, this one can use ASSERT, which leaves only this helper: the test that called it runs
// on after the failure.
void AwaitVoid(Engine::Task<void> task) {
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    task.Result();
}

// The watcher is added first and takes the nickname P1, so a, b and c are P2, P3 and P4. Actor
// numbers are counted per room in the order of joining, which makes the same three 1, 2 and 3.
// That is why actor 1 is expected to be called P2.
TEST_P(OnlineServices, PlayersMeetLeaveAndTheMasterIsHandedOver) {
    TestPlayer& watcher = AddConnectedPlayer();
    watcher->JoinLobby();
    TestPlayer& a = AddConnectedPlayer();
    TestPlayer& b = AddConnectedPlayer();
    TestPlayer& c = AddConnectedPlayer();
    Pump();
    a->CreateRoom("meet", Options(4));
    Pump();
    b->JoinRoom("meet");
    Pump();
    // The room exists by now, so this form must join it: a count of 3 below shows that no second
    // room was made, and the options given here change nothing the test looks at.
    c->JoinOrCreateRoom("meet", Options(4));
    Pump();
    ASSERT_TRUE(c->InRoom());
    EXPECT_EQ(c->CurrentRoom()->PlayerCount(), 3);
    EXPECT_TRUE(a->IsMasterClient());
    EXPECT_EQ(a.listener->lines.back(), "entered 3");
    EXPECT_EQ(c->LocalPlayer().ActorNumber, 3);
    EXPECT_EQ(c->CurrentRoom()->GetPlayer(1)->NickName, "P2");

    // The lobby heard each change of the count.
    std::vector<int> counts;
    // The watcher keeps each list it was sent, and lists without this room are passed over. The
    // result 1, 2, 3 therefore means one announcement for the creation and one for each join, with
    // none doubled or lost.
    for (const auto& list : watcher.listener->roomLists)
        if (const RoomInfo* r = Find(list, "meet")) counts.push_back(r->PlayerCount);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));

    a->LeaveRoom();
    Pump();
    EXPECT_TRUE(a.listener->Saw("left"));
    EXPECT_TRUE(b.listener->Saw("player left 1"));
    // The order counts: b first hears that actor 1 left and last that the master is now 2, the
    // lowest actor number still in the room.
    EXPECT_EQ(b.listener->lines.back(), "master switched 2");
    EXPECT_TRUE(b->IsMasterClient());
    EXPECT_EQ(c->MasterClient()->ActorNumber, 2);

    // Both remaining members go within one pump, and the lobby must still be told.
    b->LeaveRoom();
    c->LeaveRoom();
    Pump();
    ASSERT_FALSE(watcher.listener->roomLists.empty());
    // An emptied room is announced by an entry with RemovedFromList set, not by leaving it out, so
    // the entry has to be found before its flag can be checked.
    const RoomInfo* last = Find(watcher.listener->roomLists.back(), "meet");
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->RemovedFromList);
}

// Two rooms are prepared, one that is open with a single place left and one that is closed, and
// then a table of requests is run against them, each by a new client. The expected text is the
// last line its listener recorded, with the service's error number when the request fails.
TEST_P(OnlineServices, EveryJoinFormAnswersOrSaysWhyNot) {
    TestPlayer& host = AddConnectedPlayer();
    // Two places, one of them taken by the host. The mode is set as a property and also named for
    // the lobby, and the random joins below filter on it.
    RoomOptions listed = Options(2);
    listed.CustomRoomProperties["mode"] = std::string("drift");
    listed.CustomRoomPropertiesForLobby = {"mode"};
    host->CreateRoom("drift", listed);
    Pump();
    TestPlayer& closer = AddConnectedPlayer();
    closer->CreateRoom("closed", Options(4));
    Pump();
    // The room is closed only after it was created, by the client that made it and is its only
    // member.
    closer->SetRoomOpen(false);
    Pump();

    struct Case {
        const char* what;
        std::function<void(MultiplayerClient&)> request;
        std::string expected;
    };
    // The order of the rows matters. The random join on drift takes the second of the two places,
    // and only then does the next row find the room full and get 32765. Rows added before it must
    // not enter that room, or the filter row would fail instead.
    const std::vector<Case> cases = {
        {"join a missing room", [](MultiplayerClient& c) { c.JoinRoom("nowhere"); }, "join failed 32758"},
        {"create a taken name", [](MultiplayerClient& c) { c.CreateRoom("drift", Options(2)); }, "create failed 32766"},
        {"join a closed room", [](MultiplayerClient& c) { c.JoinRoom("closed"); }, "join failed 32764"},
        {"random with no match", [](MultiplayerClient& c) { c.JoinRandomRoom({{"mode", std::string("race")}}); },
         "random failed 32760"},
        {"random on a filter", [](MultiplayerClient& c) { c.JoinRandomRoom({{"mode", std::string("drift")}}, 2); },
         "joined"},
        {"join a full room", [](MultiplayerClient& c) { c.JoinRoom("drift"); }, "join failed 32765"},
        {"random or create", [](MultiplayerClient& c) { c.JoinRandomOrCreateRoom({}, 7, "made", Options(7)); },
         "joined"},
    };
    for (const Case& test : cases) {
        // A new client for each row has no room and no earlier answers, so its last line after the
        // pump belongs to this request. The earlier clients stay in their rooms, which keeps drift
        // full.
        TestPlayer& p = AddConnectedPlayer();
        test.request(*p);
        Pump();
        EXPECT_EQ(p.listener->lines.back(), test.expected) << test.what;
    }
    // Joined alone would also fit entering an existing room. By the last row drift is full and the
    // other room is closed, so the request has to fall through to creating, and the created line
    // proves it did.
    EXPECT_TRUE(players.back().listener->Saw("created"));
    EXPECT_EQ(players.back()->CurrentRoom()->Name, "made");
}

// Follows room properties, player properties and the visible flag from the member that sets them
// to the other members and to a lobby watcher, then checks who may set whose properties. In this
// room a is actor 1 and master, and b is actor 2.
TEST_P(OnlineServices, PropertiesAndFlagsReachEveryMemberAndTheLobby) {
    TestPlayer& watcher = AddConnectedPlayer();
    watcher->JoinLobby();
    TestPlayer& a = AddConnectedPlayer();
    TestPlayer& b = AddConnectedPlayer();
    RoomOptions options = Options(4);
    // Only track is named for the lobby. The laps property set later reaches the members but has
    // to stay out of the listed entry, which the count check on laps proves.
    options.CustomRoomPropertiesForLobby = {"track"};
    a->CreateRoom("props", options);
    Pump();
    b->JoinRoom("props");
    Pump();
    // Both changes go out before the pump, so each client must hear the other's change in the same
    // round in which its own is handled.
    a->SetRoomProperties({{"track", std::string("coast")}, {"laps", 3}});
    b->SetLocalPlayerProperties({{"car", 7}});
    Pump();
    EXPECT_EQ(PropertyOr<int>(b->CurrentRoom()->CustomProperties, "laps", 0), 3);
    EXPECT_EQ(PropertyOr<int>(a->CurrentRoom()->GetPlayer(2)->CustomProperties, "car", 0), 7);
    EXPECT_TRUE(a.listener->Saw("player prop 2 car=7"));
    const RoomInfo* listed = Find(watcher.listener->roomLists.back(), "props");
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(PropertyOr<std::string>(listed->CustomProperties, "track", ""), "coast");
    EXPECT_FALSE(listed->CustomProperties.count("laps"));

    // The request comes from b, who is not the master: the flag is open to any member.
    b->SetRoomVisible(false);
    Pump();
    EXPECT_FALSE(a->CurrentRoom()->IsVisible);
    // To the lobby a hidden room looks like one that is gone, though its members stay in it.
    EXPECT_TRUE(Find(watcher.listener->roomLists.back(), "props")->RemovedFromList);
    TestPlayer& late = AddConnectedPlayer();
    // The hidden room is the only one there is, so the random join has nothing to match and gives
    // 32760.
    late->JoinRandomRoom();
    Pump();
    EXPECT_EQ(late.listener->lines.back(), "random failed 32760");
    late->JoinRoom("props");  // hidden rooms still take a join by name
    Pump();
    EXPECT_EQ(late.listener->lines.back(), "joined");
    // The car property was set before this client came, so it must arrive with the room itself and
    // not as a change.
    EXPECT_EQ(PropertyOr<int>(late->CurrentRoom()->GetPlayer(2)->CustomProperties, "car", 0), 7);

    // A member sets only its own properties: not another's, the master's neither.
    EXPECT_FALSE(b->SetPlayerProperties(1, {{"car", 9}}));
    EXPECT_FALSE(a->SetPlayerProperties(2, {{"car", 9}}));
    EXPECT_TRUE(b->SetPlayerProperties(2, {{"car", 8}}));
    Pump();
    // Each client keeps its own copy of the room, so all three are asked: actor 1 must have no car
    // at all, and actor 2 must have the 8 it set itself, not the 9 that a tried.
    for (TestPlayer* p : {&a, &b, &late}) {
        EXPECT_FALSE((*p)->CurrentRoom()->GetPlayer(1)->CustomProperties.count("car"));
        EXPECT_EQ(PropertyOr<int>((*p)->CurrentRoom()->GetPlayer(2)->CustomProperties, "car", 0), 8);
        EXPECT_FALSE(p->listener->Saw("player prop 1 car=9"));
        EXPECT_FALSE(p->listener->Saw("player prop 2 car=9"));
    }
}

// The calls are sent by b, the second actor, so that the master target means somebody else. Three
// joiners then come one after another, and what each of them hears shows which calls the room
// still keeps at that moment.
TEST_P(OnlineServices, CallsReachTheirTargetsAndBufferedOnesWaitForLateJoiners) {
    TestPlayer& a = AddConnectedPlayer();
    TestPlayer& b = AddConnectedPlayer();
    a->CreateRoom("calls", Options(4));
    Pump();
    b->JoinRoom("calls");
    Pump();
    b->Rpc(0, "ToAll", CallTarget::All, {1, std::string("x")});
    b->Rpc(0, "ToOthers", CallTarget::Others);
    b->Rpc(0, "ToMaster", CallTarget::MasterClient);
    // This call and the next are the two buffered ones, one from each member, so their fates can
    // be told apart when b leaves.
    a->Rpc(0, "Kept", CallTarget::AllBuffered, {Engine::Vector3{1, 2, 3}});
    b->Rpc(0, "KeptOfB", CallTarget::OthersBuffered);
    Pump();
    EXPECT_TRUE(a.listener->Saw("rpc ToAll from 2"));
    EXPECT_TRUE(a.listener->Saw("rpc ToOthers from 2"));
    EXPECT_TRUE(a.listener->Saw("rpc ToMaster from 2"));
    EXPECT_TRUE(b.listener->Saw("rpc ToAll from 2"));
    // The sender counts as a receiver only under All; Others leaves it out, and MasterClient goes
    // to a alone.
    EXPECT_FALSE(b.listener->Saw("rpc ToOthers from 2"));
    EXPECT_FALSE(b.listener->Saw("rpc ToMaster from 2"));
    ASSERT_FALSE(a.listener->rpcs.empty());
    // ToAll was sent first, so it is the front call at a. Comparing whole argument lists checks
    // both the values and their types after the trip.
    EXPECT_EQ(a.listener->rpcs.front().Args, (NetArgs{1, std::string("x")}));
    EXPECT_EQ(a.listener->rpcs.front().Sender.UserId, "user-2");

    TestPlayer& late = AddConnectedPlayer();
    late->JoinRoom("calls");
    Pump();
    EXPECT_TRUE(late.listener->Saw("rpc Kept from 1"));
    EXPECT_TRUE(late.listener->Saw("rpc KeptOfB from 2"));
    // Kept must be the first call the late joiner gets. Had the unbuffered ToAll been replayed, it
    // would stand here in its place. The vector also shows that arguments survive being stored.
    EXPECT_EQ(std::get<Engine::Vector3>(late.listener->rpcs.front().Args[0]).z, 3.0f);

    // The buffered calls go with their sender.
    b->LeaveRoom();
    Pump();
    TestPlayer& later = AddConnectedPlayer();
    later->JoinRoom("calls");
    Pump();
    EXPECT_TRUE(later.listener->Saw("rpc Kept from 1"));
    EXPECT_FALSE(later.listener->Saw("rpc KeptOfB from 2"));
    // While a stays in the room its buffered call goes only on request: the joiner before this
    // line still heard Kept, the one after it does not.
    EXPECT_TRUE(a->RemoveBufferedRpcs(1));
    Pump();
    TestPlayer& last = AddConnectedPlayer();
    last->JoinRoom("calls");
    Pump();
    EXPECT_FALSE(last.listener->Saw("rpc Kept from 1"));
}

// Two kinds of object are compared: a car that belongs to the player who made it, and a flag that
// belongs to the room. They differ in who may create them, who may destroy them and what happens
// when their maker leaves.
TEST_P(OnlineServices, NetworkedObjectsComeToLateJoinersAndGoWithTheirOwner) {
    TestPlayer& a = AddConnectedPlayer();
    TestPlayer& b = AddConnectedPlayer();
    a->CreateRoom("cars", Options(4));
    Pump();
    b->JoinRoom("cars");
    Pump();
    // Instantiate returns the id of the new object, and the same id names it on each client, which
    // is what lets the other listeners' lines be compared with it. Zero means that the request was
    // refused.
    const int car = b->Instantiate("Car", {1, 0, 2}, {}, 0, {std::vector<int>{4, 5}});
    const int flag = a->InstantiateRoomObject("Flag", {}, {}, 0, {});
    EXPECT_EQ(b->InstantiateRoomObject("Flag", {}, {}, 0, {}), 0);  // only the master
    Pump();
    ASSERT_NE(car, 0);
    ASSERT_NE(car, flag);
    ASSERT_NE(a->FindNetworkObject(car), nullptr);
    EXPECT_EQ(a->FindNetworkObject(car)->InstantiationData, (NetArgs{std::vector<int>{4, 5}}));
    EXPECT_TRUE(b->IsMine(car));
    EXPECT_FALSE(a->IsMine(car));
    // Being master does not help here: a may not destroy a car that b owns.
    EXPECT_FALSE(a->Destroy(car));  // not the owner

    TestPlayer& late = AddConnectedPlayer();
    late->JoinRoom("cars");
    Pump();
    // Both objects were made before this client joined, so it must be told of them as spawned on
    // entering.
    EXPECT_TRUE(late.listener->Saw("spawned Car " + std::to_string(car)));
    EXPECT_TRUE(late.listener->Saw("spawned Flag " + std::to_string(flag)));

    // With b gone its car is destroyed for those who stay, while the flag remains because no
    // single player owns it.
    b->LeaveRoom();
    Pump();
    EXPECT_TRUE(late.listener->Saw("destroyed Car " + std::to_string(car)));
    EXPECT_EQ(late->FindNetworkObject(car), nullptr);
    ASSERT_NE(late->FindNetworkObject(flag), nullptr);
    // The flag needs the master to take it away, and a is still that.
    EXPECT_TRUE(a->Destroy(flag));
    Pump();
    EXPECT_EQ(late->FindNetworkObject(flag), nullptr);
}

// Each object state is written down by a second listener on each client, so the full lists can be
// compared and an unwanted extra delivery would show as well.
TEST_P(OnlineServices, ObjectStatesGoFromTheControllerToTheOthersOnly) {
    // One line per update, made of the object id, the sending actor and the first value only. Each
    // state sent here must hold at least one value, since at(0) throws on an empty list.
    struct States : INetworkEventListener {
        std::vector<std::string> lines;
        void OnNetworkObjectState(const ObjectStateUpdate& u) override {
            lines.push_back(std::to_string(u.ViewId) + " from " + std::to_string(u.SenderActor) + " " +
                            ToString(u.State.at(0)));
        }
    };
    TestPlayer& a = AddConnectedPlayer();
    TestPlayer& b = AddConnectedPlayer();
    a->CreateRoom("states", Options(4));
    Pump();
    b->JoinRoom("states");
    Pump();
    States seenByA, seenByB;
    a->AddCallbackTarget(&seenByA);
    b->AddCallbackTarget(&seenByB);
    const int car = b->Instantiate("Car", {}, {}, 0, {});
    const int flag = a->InstantiateRoomObject("Flag", {}, {}, 0, {});
    Pump();
    EXPECT_TRUE(b->SendObjectState(car, {Engine::Vector3{1, 2, 3}}));
    EXPECT_TRUE(a->SendObjectState(flag, {std::string("waving")}));
    EXPECT_FALSE(a->SendObjectState(car, {1}));   // not the owner
    EXPECT_FALSE(b->SendObjectState(flag, {1}));  // room objects move with the master
    Pump();
    // Exactly one line each: the sender did not hear its own state, and the two refused sends
    // reached nobody.
    EXPECT_EQ(seenByA.lines, (std::vector<std::string>{std::to_string(car) + " from 2 (1, 2, 3)"}));
    EXPECT_EQ(seenByB.lines, (std::vector<std::string>{std::to_string(flag) + " from 1 waving"}));

    TestPlayer& late = AddConnectedPlayer();
    States seenByLate;
    // Attached before the join, so that states replayed on entering would be caught.
    late->AddCallbackTarget(&seenByLate);
    late->JoinRoom("states");
    Pump();
    EXPECT_TRUE(seenByLate.lines.empty());  // states are not kept
    // The listeners live on this test's stack while the clients live until TearDown, so each must
    // be taken off before the test returns, or a client would keep a pointer to a dead object.
    a->RemoveCallbackTarget(&seenByA);
    b->RemoveCallbackTarget(&seenByB);
    late->RemoveCallbackTarget(&seenByLate);
}

// Each client sees chat traffic only when its Service runs, so the Service calls between the steps
// fix the order in which the two listeners record things.
TEST_P(OnlineServices, ChatChannelsKeepHistoryForLaterSubscribers) {
    struct Chat : IChatListener {
        std::vector<std::string> lines;
        void OnChannelMessages(const std::string& channel, const std::vector<std::string>& senders,
                               const std::vector<std::string>& messages) override {
            // Senders and messages are parallel lists, with one index naming one chat line.
            for (std::size_t i = 0; i < senders.size(); ++i) lines.push_back(channel + " " + senders[i] + ": " + messages[i]);
        }
        void OnUserJoinedChannel(const std::string& channel, const std::string& user) override {
            lines.push_back(user + " joined " + channel);
        }
    };
    Chat ann, bob;
    // Declared after the listeners they are given, so the clients are destroyed first.
    ChatClient a(*service, ann);
    ChatClient b(*service, bob);
    ASSERT_TRUE(a.Connect("chat", "1.0", "ann"));
    ASSERT_TRUE(b.Connect("chat", "1.0", "bob"));
    a.Service();
    b.Service();
    a.Subscribe({"eu"});
    a.Service();
    a.PublishMessage("eu", "first");
    a.PublishMessage("eu", "second");
    a.Service();
    // Two lines are already in the channel. With these arguments b receives just one of them, and
    // it is the newest: second, but not first.
    b.Subscribe({"eu"}, 0, 1);
    b.Service();
    a.Service();
    // Bob's list holds no line about himself joining; only ann, who was there before, is told.
    EXPECT_EQ(bob.lines, (std::vector<std::string>{"eu ann: second"}));
    b.PublishMessage("eu", "hi");
    a.Service();
    b.Service();
    // The whole list pins the order: her own two lines come back to her, then the join, then the
    // answer.
    EXPECT_EQ(ann.lines, (std::vector<std::string>{"eu ann: first", "eu ann: second", "bob joined eu", "eu bob: hi"}));
    EXPECT_TRUE(b.PublicChannels().count("eu"));
}

// Three clients connect to a service that checks tokens: one with a good token and a false user
// id, one with the right id and an altered token, and one with no token. What counts must be the
// token and never the id the client states. The chat is then held to the same rule.
TEST_P(OnlineServices, TheUserIdIsTheOneTheBackendTokenProves) {
    service->SetTokenVerifier([this](const std::string& token) { return store->VerifyIdToken(token); });
    auto backend = NewBackend();
    const AuthUser user = Await(backend->GetAuth().CreateUserWithEmailAndPasswordAsync("ann@example.com", "secret1"));

    // AddPlayer and not AddConnectedPlayer, since the id and the token have to be set before
    // connecting.
    TestPlayer& honest = AddPlayer();
    honest->SetUserId("someone-else");
    honest->SetAuthToken(backend->GetAuth().CurrentIdToken());
    TestPlayer& forger = AddPlayer();
    forger->SetUserId(user.UserId);
    std::string forged = backend->GetAuth().CurrentIdToken();
    // Changes a single character, the fifth from the end. Choosing B when an A is there and A
    // otherwise makes sure that it differs from what stood there.
    char& inSignature = forged[forged.size() - 5];
    inSignature = inSignature == 'A' ? 'B' : 'A';
    forger->SetAuthToken(forged);
    TestPlayer& anonymous = AddPlayer();
    AppSettings settings;
    settings.AppVersion = "1.0";
    for (TestPlayer* p : {&honest, &forger, &anonymous}) (*p)->ConnectUsingSettings(settings);
    Pump();

    // The first line is looked at because it holds the answer to the connect request.
    EXPECT_EQ(honest.listener->lines.front(), "connected");
    // The id set by hand is replaced by the one the token proves, and the client itself can see
    // it.
    EXPECT_EQ(honest->UserId(), user.UserId);
    EXPECT_EQ(forger.listener->lines.front(), "disconnected InvalidAuthentication");
    EXPECT_EQ(anonymous.listener->lines.front(), "disconnected InvalidAuthentication");
    // Setting another id once connected must not help either: the room entry below still carries
    // the proven one.
    honest->SetUserId("spoofed-later");
    honest->CreateRoom("who", Options(2));
    Pump();
    EXPECT_EQ(honest->CurrentRoom()->GetPlayer(1)->UserId, user.UserId);

    // The chat names the sender the token proves, too.
    struct Quiet : IChatListener {
        std::vector<std::string> senders;
        void OnChannelMessages(const std::string&, const std::vector<std::string>& from,
                               const std::vector<std::string>&) override {
            senders.insert(senders.end(), from.begin(), from.end());
        }
    } heard;
    ChatClient chat(*service, heard);
    // Both chat clients share one listener. The altered one never connects, so each sender
    // recorded comes from the honest client.
    ChatClient forgedChat(*service, heard);
    forgedChat.SetAuthToken(forged);
    EXPECT_FALSE(forgedChat.Connect("chat", "1.0", user.UserId));
    chat.SetAuthToken(backend->GetAuth().CurrentIdToken());
    // The name asked for is admin, but the connection goes on under the id from the token, and
    // that id is what the channel shows as sender.
    ASSERT_TRUE(chat.Connect("chat", "1.0", "admin"));
    EXPECT_EQ(chat.UserId(), user.UserId);
    chat.Service();
    chat.Subscribe({"eu"});
    chat.Service();
    chat.PublishMessage("eu", "hello");
    chat.Service();
    EXPECT_EQ(heard.senders, (std::vector<std::string>{user.UserId}));
}

// Connecting once is not enough to keep speaking. The clock is moved by hand through two token
// lifetimes, first with a fixed token, then with a source that can renew it, and last with a
// source that speaks for somebody else.
TEST_P(OnlineServices, EveryChatLineIsCheckedAgainstATokenAndARefreshedClientGoesOn) {
    Engine::Testing::ScopedClock clock;
    service->SetTokenVerifier([this](const std::string& token) { return store->VerifyIdToken(token); });
    auto backend = NewBackend();
    const AuthUser user = Await(backend->GetAuth().CreateUserWithEmailAndPasswordAsync("ann@example.com", "secret1"));
    struct Heard : IChatListener {
        std::vector<std::string> lines;
        void OnChannelMessages(const std::string&, const std::vector<std::string>&,
                               const std::vector<std::string>& messages) override {
            lines.insert(lines.end(), messages.begin(), messages.end());
        }
    } heard;
    ChatClient chat(*service, heard);
    chat.SetAuthToken(backend->GetAuth().CurrentIdToken());
    // No name is given, so the user id has to come from the token.
    ASSERT_TRUE(chat.Connect("chat", "1.0", ""));
    chat.Service();
    chat.Subscribe({"eu"});
    chat.Service();
    EXPECT_TRUE(chat.PublishMessage("eu", "at once"));
    // The hour of the token passes: a line under it is refused, and nobody hears it.
    clock.Advance(Engine::TimeSpan::FromMinutes(61));
    EXPECT_FALSE(chat.PublishMessage("eu", "an hour on"));
    chat.Service();
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"at once"}));
    // The caller gets only false; the reason goes to the log, where one text covers both an
    // expired token and another user's.
    EXPECT_TRUE(world.Log().Contains(Engine::LogType::Warning,
                                     "[Chat] Publish refused: the identity token expired or proves another user"));
    // A client that takes its token from the auth service goes on, as the same user.
    chat.SetAuthTokenSource([&] { return backend->GetAuth().CurrentIdToken(); });
    EXPECT_TRUE(chat.PublishMessage("eu", "still here"));
    chat.Service();
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"at once", "still here"}));
    EXPECT_EQ(chat.UserId(), user.UserId);
    // A source that hands another user's token does not speak for this one.
    auto other = NewBackend();
    Await(other->GetAuth().CreateUserWithEmailAndPasswordAsync("bob@example.com", "secret2"));
    // After this hour a token left over from the first source is no good either, so the client
    // depends on what the new source gives it.
    clock.Advance(Engine::TimeSpan::FromMinutes(61));
    chat.SetAuthTokenSource([&] { return other->GetAuth().CurrentIdToken(); });
    // The token itself is fresh and correctly signed, but it names bob, and the connection was
    // made as ann.
    EXPECT_FALSE(chat.PublishMessage("eu", "as bob"));
}

TEST_P(OnlineServices, ATokenThatExpiredOrComesUnderAnotherKeyProvesNobody) {
    Engine::Testing::ScopedClock clock;
    service->SetTokenVerifier([this](const std::string& token) { return store->VerifyIdToken(token); });
    auto backend = NewBackend();
    const AuthUser user = Await(backend->GetAuth().CreateUserWithEmailAndPasswordAsync("eve@example.com", "secret1"));
    // Taken once as plain text, so it ages with the clock. Two clients below carry this same
    // token, one connecting within its hour and one after it.
    const std::string token = backend->GetAuth().CurrentIdToken();
    // Another deployment's store, the same account id: its tokens name the user, under another key.
    BackendStoreOptions otherOptions;
    otherOptions.Folder = temp.File("other");
    otherOptions.TokenKey = "another-deployments-key-0123456789";
    BackendStore other(otherOptions);

    TestPlayer& foreign = AddPlayer();
    // The other store has no such account but will still sign a token for the id it is given. Only
    // the key sets this token apart from a good one.
    foreign->SetAuthToken(other.IssueIdToken(user.UserId));
    TestPlayer& late = AddPlayer();
    late->SetAuthToken(token);
    TestPlayer& holder = AddPlayer();
    holder->SetAuthToken(token);
    AppSettings settings;
    settings.AppVersion = "1.0";
    foreign->ConnectUsingSettings(settings);
    holder->ConnectUsingSettings(settings);
    Pump();
    EXPECT_EQ(foreign.listener->lines.front(), "disconnected InvalidAuthentication");
    ASSERT_EQ(holder.listener->lines.front(), "connected");
    holder->CreateRoom("expiring", Options(2));
    Pump();
    ASSERT_TRUE(holder->InRoom());

    // An hour later the token has expired: no connect takes it, and the connected client's next
    // request is refused and ends its connection.
    clock.Advance(Engine::TimeSpan::FromSeconds(3601));
    late->ConnectUsingSettings(settings);
    Pump();
    EXPECT_EQ(late.listener->lines.front(), "disconnected InvalidAuthentication");
    // The refusal shows twice: at once as the false result, and after the pump as a disconnect
    // that also takes the client out of its room.
    EXPECT_FALSE(holder->SetRoomProperties({{"late", true}}));
    Pump();
    EXPECT_EQ(holder.listener->lines.back(), "disconnected InvalidAuthentication");
    EXPECT_FALSE(holder->InRoom());

    // A client with a token source takes a fresh token and goes on.
    TestPlayer& renewing = AddPlayer();
    renewing->SetAuthTokenSource([&] { return backend->GetAuth().CurrentIdToken(); });
    renewing->ConnectUsingSettings(settings);
    Pump();
    ASSERT_EQ(renewing.listener->lines.front(), "connected");
    // The token used for connecting has now run out as well. That the next request succeeds shows
    // the source is asked again later on, not just at connect.
    clock.Advance(Engine::TimeSpan::FromSeconds(3601));
    renewing->CreateRoom("renewed", Options(2));
    Pump();
    EXPECT_TRUE(renewing->InRoom());
    EXPECT_EQ(renewing->UserId(), user.UserId);
}

// Two signed-in clients work on one database. The listeners belong to b, so they also prove that
// what a writes reaches the other client. Each event is kept as a sign and a key, where plus is
// added, tilde is changed and minus is removed.
TEST_P(OnlineServices, DatabaseValuesUpdatesQueriesEventsAndTheOwnerRule) {
    auto a = NewBackend();
    auto b = NewBackend();
    const std::string ann = Await(a->GetAuth().CreateUserWithEmailAndPasswordAsync("ann@example.com", "secret1")).UserId;
    const std::string bob = Await(b->GetAuth().CreateUserWithEmailAndPasswordAsync("bob@example.com", "secret2")).UserId;
    std::vector<std::string> events;
    auto users = b->GetDatabase().GetReference("users");
    users.AddChildAddedListener([&](const DatabaseEventArgs& e) { events.push_back("+" + e.Snapshot.Key()); });
    users.AddChildChangedListener([&](const DatabaseEventArgs& e) { events.push_back("~" + e.Snapshot.Key()); });
    users.AddChildRemovedListener([&](const DatabaseEventArgs& e) { events.push_back("-" + e.Snapshot.Key()); });
    // Settled once with no users written, so the listeners are in place before the first write.
    Settle();

    // The same kind of node is written in two ways, as a value by a and as raw JSON by b, and both
    // must give the same sort of event.
    AwaitVoid(a->GetDatabase().GetReference("users").Child(ann).SetValueAsync({{"ShortUserId", "A1"}, {"Level", 3}}));
    AwaitVoid(b->GetDatabase().GetReference("users").Child(bob).SetRawJsonValueAsync(R"({"ShortUserId":"B2","Level":5})"));
    Settle();
    // One added event for each user node: the fields inside a node do not give events of their own
    // at this level.
    EXPECT_EQ(events, (std::vector<std::string>{"+" + ann, "+" + bob}));

    // Several paths as one write, and a query by a child's value.
    AwaitVoid(a->GetDatabase().GetReference("users").Child(ann).UpdateChildrenAsync({{"Level", 4}, {"Car/Name", "Vega"}}));
    Settle();
    EXPECT_EQ(events.back(), "~" + ann);
    const Snapshot found =
        Await(a->GetDatabase().GetReference("users").OrderByChild("ShortUserId").EqualTo("B2").LimitToFirst(1).GetValueAsync());
    ASSERT_EQ(found.ChildrenCount(), 1u);
    EXPECT_EQ(found.Child(bob).Child("Level").Value().get<int>(), 5);
    const Snapshot car = Await(b->GetDatabase().GetReference("users").Child(ann).Child("Car").GetValueAsync());
    EXPECT_EQ(car.Child("Name").Value().get<std::string>(), "Vega");

    // Nobody writes another user's node, not even inside a multi-path write.
    auto denied = a->GetDatabase().GetReference("").UpdateChildrenAsync({{"users/" + ann + "/Level", 9}, {"users/" + bob + "/Level", 0}});
    ASSERT_TRUE(denied.IsFaulted());
    try {
        // The failure is held inside the task, and rethrowing it is the way to get at its error
        // code.
        std::rethrow_exception(denied.Exception());
    } catch (const DatabaseException& e) {
        EXPECT_EQ(e.ErrorCode(), DatabaseError::PermissionDenied);
    }
    EXPECT_EQ(Await(b->GetDatabase().GetReference("users").Child(ann).Child("Level").GetValueAsync()).Value().get<int>(), 4);

    AwaitVoid(b->GetDatabase().GetReference("users").Child(bob).RemoveValueAsync());
    Settle();
    EXPECT_EQ(events.back(), "-" + bob);
}

// Tokens are handed to the database directly here, below the client that would normally fetch
// them, so that ones it would never produce can be tried too.
TEST_P(OnlineServices, AWriteIsTheUserItsTokenProvesAndAnExpiredOrForeignTokenIsRefused) {
    Engine::Testing::ScopedClock clock(Engine::DateTime(2026, 3, 1, 12, 0, 0, Engine::DateTimeKind::Utc));
    auto a = NewBackend();
    const std::string ann = Await(a->GetAuth().CreateUserWithEmailAndPasswordAsync("ann@example.com", "secret1")).UserId;
    // Performs a real write of 7 to ann's Level and returns true only when it was denied with this
    // very reason. Success and a denial with another text both give false. The same words are
    // expected for a foreign key, for text that is no token and for an expired token.
    const auto refused = [&](const std::string& token) {
        try {
            database->WriteAs({{{"users", ann, "Level"}, 7}}, token);
        } catch (const DatabaseException& e) {
            return e.ErrorCode() == DatabaseError::PermissionDenied &&
                   std::string(e.what()).find("the identity token expired") != std::string::npos;
        }
        return false;
    };
    const std::string early = store->IssueIdToken(ann);
    // Milliseconds since 1970 divided by 1000 give whole seconds, the unit of the 3600 passed
    // beside it.
    const std::int64_t now = Engine::Clock::UtcNow().ToUnixTimeMilliseconds() / 1000;
    // The user and the times are right for ann, so the key is the only thing wrong with this
    // token.
    EXPECT_TRUE(refused(IdToken::Sign(ann, "a-key-of-another-deployment-0123", now, 3600)));
    EXPECT_TRUE(refused("not a token"));
    EXPECT_FALSE(refused(early));  // still fresh: written
    // Two hours on, the token of the sign-in has expired: the write under it is refused ...
    clock.Advance(Engine::TimeSpan::FromHours(2));
    EXPECT_TRUE(refused(early));
    // The 7 comes from the one write that was let through above.
    EXPECT_EQ(Await(a->GetDatabase().GetReference("users").Child(ann).Child("Level").GetValueAsync()).Value(), 7);
    // ... while the signed-in client goes on: each write carries a token the auth service gives now.
    AwaitVoid(a->GetDatabase().GetReference("users").Child(ann).Child("Level").SetValueAsync(8));
    EXPECT_EQ(Await(a->GetDatabase().GetReference("users").Child(ann).Child("Level").GetValueAsync()).Value(), 8);
}

// An incoming request sits under the receiver and is named after the sender, so here it is at
// friendRequests/bob/incoming/ann with the real ids in place of the names. The sender alone may
// set it and the receiver alone may remove it.
TEST_P(OnlineServices, FriendRequestEntriesHaveOneWriterEach) {
    auto a = NewBackend();
    auto b = NewBackend();
    const std::string ann = Await(a->GetAuth().CreateUserWithEmailAndPasswordAsync("ann@example.com", "secret1")).UserId;
    const std::string bob = Await(b->GetAuth().CreateUserWithEmailAndPasswordAsync("bob@example.com", "secret2")).UserId;
    const std::string incoming = "friendRequests/" + bob + "/incoming/" + ann;
    // Sets the entry to true or removes it, in the name of the given client, and reports whether
    // that was allowed. A refusal is an ordinary result here and does not fail the test by itself.
    auto write = [this](CloudBackend& by, const std::string& path, bool set) {
        auto ref = by.GetDatabase().GetReference(path);
        auto task = set ? ref.SetValueAsync(true) : ref.RemoveValueAsync();
        Settle();
        const bool ok = task.IsCompletedSuccessfully();
        if (!ok) (void)task.Exception();
        return ok;
    };
    // The order of these lines is part of the test: this one comes before the entry exists, and
    // the refused removal needs the entry that the line before it made. Were that removal let
    // through, there would be nothing left for bob to take away.
    EXPECT_FALSE(write(*b, incoming, true));  // in the sender's name
    EXPECT_TRUE(write(*a, incoming, true));   // by its sender
    EXPECT_FALSE(write(*a, incoming, false)); // only the receiver takes it away
    // Neither bob's accepted list nor his profile is open to ann.
    EXPECT_FALSE(write(*a, "friendRequests/" + bob + "/accepted/" + ann, true));
    EXPECT_FALSE(write(*a, "profiles/" + bob, true));
    EXPECT_TRUE(write(*b, incoming, false));
    EXPECT_FALSE(Await(a->GetDatabase().GetReference(incoming).GetValueAsync()).Exists());
}

INSTANTIATE_TEST_SUITE_P(Both, OnlineServices, ::testing::Values(ServiceKind::InProcess, ServiceKind::Redis), KindName);

} // namespace
} // namespace Platform::Testing
