// What a process reads from the shared server came from any process of the deployment: bad
// messages and damaged state entries are dropped with one warning, and the process goes on.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/io/Clock.h"
#include "engine/log/Debug.h"
#include "platform/backend/IdToken.h"
#include "platform/multiplayer/ChatClient.h"
#include "platform/redis/MultiplayerWire.h"
#include "platform/redis/RedisConnection.h"
#include "platform/redis/RedisMultiplayerService.h"
#include "tests/platform/multiplayer/MultiplayerTestRoom.h"
#include "tests/platform/redis/RedisTestServer.h"
#include "tests/support/TestWorld.h"

namespace Platform::Testing {
namespace {

using nlohmann::json;

// Calls pump and then checks, up to 1000 times with 10 milliseconds between, so it gives up after
// ten seconds at the earliest. A loop is needed because answers travel through the server and one
// round may be too early. False means the condition never came true.
bool PumpUntil(const std::function<void()>& pump, const std::function<bool()>& done) {
    for (int i = 0; i < 1000; ++i) {
        pump();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Counts log lines, not occurrences, so a line holding the fragment twice counts once. The whole
// log since the test began is searched, which is how the tests show that a warning was not
// repeated later.
std::size_t WarningsWith(const Engine::CapturingLogSink& log, const std::string& fragment) {
    std::size_t n = 0;
    for (const std::string& line : log.Messages(Engine::LogType::Warning))
        if (line.find(fragment) != std::string::npos) ++n;
    return n;
}

std::size_t LinesWith(const Engine::CapturingLogSink& log, const std::string& fragment) {
    std::size_t n = 0;
    for (const std::string& line : log.Messages(Engine::LogType::Info))
        if (line.find(fragment) != std::string::npos) ++n;
    return n;
}

// Two processes' services on one namespace, a client on each, both in room "r".
struct TwoProcesses {
    // Comes first because members are built in the order they are declared, and both services need
    // the namespace.
    std::string ns = RedisTestServer::FreshNamespace();
    RedisMultiplayerService first{RedisTestServer::Shared().Address(), {ns, 3000}};
    RedisMultiplayerService second{RedisTestServer::Shared().Address(), {ns, 3000}};
    MultiplayerClient a{first}, b{second};
    // Declared after the clients and therefore destroyed before them, which is why the destructor
    // has to take them off first.
    RecordingListener la, lb;
    // A connection of its own beside both services, used to plant and inspect their keys directly.
    RedisConnection raw{RedisTestServer::Shared().Address()};

    TwoProcesses() {
        a.AddCallbackTarget(&la);
        b.AddCallbackTarget(&lb);
        a.SetUserId("a");
        b.SetUserId("b");
    }
    ~TwoProcesses() {
        a.RemoveCallbackTarget(&la);
        b.RemoveCallbackTarget(&lb);
    }
    void Pump() {
        a.Service();
        b.Service();
    }
    // Connects both, lets a create the room and only then lets b join, waiting after each step
    // because the next one depends on it. It ends when a also sees two players, so both sides
    // agree before a test goes on. False means that one of the steps timed out.
    bool Meet() {
        AppSettings settings;
        settings.AppVersion = "1.0";
        a.ConnectUsingSettings(settings);
        b.ConnectUsingSettings(settings);
        if (!PumpUntil([&] { Pump(); }, [&] { return a.IsConnectedAndReady() && b.IsConnectedAndReady(); })) return false;
        a.CreateRoom("r", {});
        if (!PumpUntil([&] { Pump(); }, [&] { return a.InRoom(); })) return false;
        b.JoinRoom("r");
        return PumpUntil([&] { Pump(); }, [&] { return b.InRoom() && a.CurrentRoom()->PlayerCount() == 2; });
    }
    // A missing key gives a null json, which the tests use as proof that a record was deleted. A
    // stored text that is not JSON would throw here.
    json Record(const std::string& key) {
        const RedisReply stored = raw.Command({"GET", ns + ":mp:" + key});
        return stored.Type == RedisReply::Kind::String ? json::parse(stored.Text) : json();
    }
    // Finds the session of the room client in a process, passing over chat sessions and ids
    // without a record. Zero means there is none.
    long long SessionOf(long long process) {
        for (const RedisReply& e : raw.Command({"SMEMBERS", ns + ":mp:procsessions:" + std::to_string(process)}).Elements) {
            const json s = Record("session:" + e.Text);
            if (s.is_object() && !s.value("chat", false)) return std::stoll(e.Text);
        }
        return 0;
    }
};

// Messages are pushed straight into the second process's inbox, as any peer could do. Most rows
// pair a message with its own warning, and after all of them the process must still be in its room
// and hear a real call.
TEST(RedisPeerInput, BadInboxMessagesAreDroppedWithOneWarningAndTheProcessGoesOn) {
    if (!RedisTestServer::Shared().Running()) GTEST_SKIP() << "Redis cases skipped: " << RedisTestServer::Shared().Problem();
    Engine::Testing::TestWorld world;
    TwoProcesses t;
    ASSERT_TRUE(t.Meet());
    // The rows need a session that truly belongs to the second process, so that they are judged by
    // their content.
    const std::string to = std::to_string(t.SessionOf(t.second.ProcessId()));
    ASSERT_NE(to, "0");
    struct Case {
        std::string text;
        const char* warning;  // a part of the one warning it gives
    };
    // The session id is spliced into the raw strings: with id 12 the first row reads
    // {"to":12,"k":"joined"}. The last three rows share one sender and no kind, so they look for
    // the same warning, and their order matters: the first of them makes the line that the other
    // two must not repeat.
    const Case cases[] = {
        // The message that aborted the process: a kind without the fields it needs.
        {R"({"to":)" + to + R"(,"k":"joined"})", "kind \"joined\" from an unknown sender: message has no \"roomId\""},
        {R"({"to":)" + to + R"(,"from":7,"k":"connected","region":5,"best":true})", "kind \"connected\" from process 7"},
        {R"({"to":)" + to + R"(,"from":7,"k":"rpc","room":1,"call":{"view":"x","method":"M"}})", "kind \"rpc\" from process 7"},
        {R"({"to":)" + to + R"(,"from":7,"k":"playerProps","actor":1,"changes":{"a":{"t":"f","v":1e300}}})",
         "kind \"playerProps\" from process 7"},
        {R"({"to":)" + to + R"(,"from":7,"k":"spawn","object":{"view":1,"template":"x","owner":1,"pos":{"t":"s","v":"x"}}})",
         "kind \"spawn\" from process 7"},
        {R"({"to":)" + to + R"(,"from":7,"k":"chatJoined","channels":["a"],"results":[true,1]})", "kind \"chatJoined\""},
        {R"({"to":-4,"from":8,"k":"left"})", "kind \"left\" from process 8"},
        {R"({"to":)" + to + R"(,"from":9,"k":"no such kind"})", "unknown kind of message"},
        {"not json at all", "of no kind from an unknown sender: not JSON"},
        // Of the same (unknown) sender and no kind as the line before: within the ten seconds
        // they give no line of their own.
        {"[1,2,3]", "of no kind from an unknown sender"},
        {R"({"to":)" + to + R"(,"k":"rpc","call":)" + std::string(100000, '['), "of no kind from an unknown sender"},
    };
    for (const Case& c : cases) {
        // Twice each: the second is dropped without a line of its own.
        t.raw.Command({"RPUSH", t.ns + ":mp:inbox:" + std::to_string(t.second.ProcessId()), c.text, c.text});
        // One Service call is enough, since both copies are in the inbox once the push has been
        // answered.
        t.b.Service();
        // The count runs over the whole log, so for the last two rows it stays at 1 only if they
        // add nothing. The text is cut to 80 characters because one row holds 100000 brackets.
        EXPECT_EQ(WarningsWith(world.Log(), c.warning), 1u) << c.text.substr(0, 80);
    }
    EXPECT_TRUE(t.b.InRoom());
    // The process still hears its peers.
    t.a.Rpc(0, "StillThere", CallTarget::Others);
    // The call travels from the first process to the second through the same inbox, so it also
    // proves that the bad messages do not block what follows them.
    ASSERT_TRUE(PumpUntil([&] { t.Pump(); }, [&] { return t.lb.Saw("rpc StillThere from 1"); }));
}

TEST(RedisPeerInput, ADamagedRecordIsDroppedOnceAndTheRestOfTheServiceGoesOn) {
    if (!RedisTestServer::Shared().Running()) GTEST_SKIP() << "Redis cases skipped: " << RedisTestServer::Shared().Problem();
    Engine::Testing::TestWorld world;
    TwoProcesses t;
    ASSERT_TRUE(t.Meet());
    // Another writer leaves mistyped records beside the good ones: a room in the lobby's list, a
    // session of a process that went silent, one whose id is no id, a chat channel.
    const std::string scope = json::array({"1.0", "eu"}).dump();
    const std::string roomId = t.raw.Command({"GET", t.ns + ":mp:roomname:" + json::array({"1.0", "eu", "r"}).dump()}).Text;
    // Starts from the good room, so that the record is whole apart from what is changed here. The
    // fault the warning must name is the text ten where a whole number belongs.
    json bad = t.Record("room:" + roomId);
    ASSERT_TRUE(bad.is_object());
    bad["id"] = 99;
    bad["name"] = "broken";
    bad["by"] = 5;
    bad["opt"]["max"] = "ten";
    bad["members"] = json::array();
    t.raw.Command({"SET", t.ns + ":mp:room:99", bad.dump()});
    // The listing goes by this sorted set, so without the entry the damaged room would never be
    // read.
    t.raw.Command({"ZADD", t.ns + ":mp:rooms:" + scope, "99", "99"});
    // The room field holds a text where a session keeps a room number.
    t.raw.Command({"SET", t.ns + ":mp:session:77", json{{"proc", 6}, {"room", "lobby"}}.dump()});
    // Lists two sessions for process 6: 77, whose record is mistyped, and x, which is no number
    // and has no record at all. No alive key is set for the process, so it counts as silent.
    t.raw.Command({"SADD", t.ns + ":mp:procsessions:6", "77", "x"});
    t.raw.Command({"SADD", t.ns + ":mp:procs", "6"});
    t.raw.Command({"SET", t.ns + ":mp:chat:GlobalChat", json{{"subs", "all"}}.dump()});
    // Many decisions follow; each damaged record gives one line, and the room still works.
    for (int i = 0; i < 20; ++i) {
        t.a.SetLocalPlayerProperties({{"n", i}});
        t.first.ListedRooms("1.0", "eu");
        t.Pump();
    }
    // The last value of the loop must arrive, so the changes kept flowing through all the rounds.
    ASSERT_TRUE(PumpUntil([&] { t.Pump(); }, [&] { return t.lb.Saw("player prop 1 n=19"); }));
    IChatListener heard;
    ChatClient chat(t.first, heard);
    ASSERT_TRUE(chat.Connect("chat", "1.0", "a"));
    ASSERT_TRUE(PumpUntil([&] { chat.Service(); }, [&] { return chat.CanChat(); }));
    // Subscribing is what makes the service read the damaged channel, which nothing before this
    // had touched.
    chat.Subscribe({"GlobalChat"});
    ASSERT_TRUE(PumpUntil([&] { chat.Service(); }, [&] { return chat.PublicChannels().count("GlobalChat") == 1; }));
    EXPECT_EQ(WarningsWith(world.Log(), "Dropped a damaged room entry \"broken\" from process 5 in the service state: "
                                        "options: room options field \"max\" is not a whole number"),
              1u);
    EXPECT_EQ(WarningsWith(world.Log(), "Dropped a damaged session entry 77 from process 6"), 1u);
    EXPECT_EQ(WarningsWith(world.Log(), "Dropped a damaged session entry x from an unknown sender"), 1u);
    EXPECT_EQ(WarningsWith(world.Log(), "Dropped a damaged channel entry \"GlobalChat\""), 1u);
    // Damage from outside is worth a warning, never an error.
    EXPECT_EQ(world.Log().Count(Engine::LogType::Error), 0u);
    // Deleted, so no other process meets them again; the channel is made afresh.
    const std::vector<RoomInfo> listed = t.first.ListedRooms("1.0", "eu");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].Name, "r");
    // Null means that the key is gone from the server.
    EXPECT_TRUE(t.Record("room:99").is_null());
    EXPECT_TRUE(t.Record("session:77").is_null());
    // The subscribers are a list again, where the damaged record had a text.
    EXPECT_TRUE(t.Record("chat:GlobalChat")["subs"].is_array());
}

// The old single value is built by hand with good and damaged entries side by side. Constructing
// the service turns it into records, and the rest of the test checks that play goes on with the
// numbers that were stored.
TEST(RedisPeerInput, AStateAnEarlierBuildKeptAsOneValueBecomesRecordsWithoutItsDamagedEntries) {
    if (!RedisTestServer::Shared().Running()) GTEST_SKIP() << "Redis cases skipped: " << RedisTestServer::Shared().Problem();
    Engine::Testing::TestWorld world;
    const std::string ns = RedisTestServer::FreshNamespace();
    RedisConnection raw(RedisTestServer::Shared().Address());
    // A host in room "r" on a process that still beats, a chat subscriber, and damaged entries.
    raw.Command({"SET", ns + ":mp:alive:40", "1", "PX", "60000"});
    Player host;
    host.ActorNumber = 1;
    host.NickName = "host";
    host.UserId = "h";
    RoomOptions options;
    options.MaxPlayers = 4;
    // The stored counters decide what comes later: a nextActor of 2 makes the guest the second
    // actor.
    json room = {{"id", 3}, {"by", 40}, {"name", "r"}, {"version", "1.0"}, {"region", "eu"}, {"opt", Wire::ToJson(options)},
                 {"members", json::array({{{"sid", 1}, {"player", Wire::ToJson(host)}, {"speaking", false}}})},
                 {"nextActor", 2}, {"master", 1}, {"cache", json::array()}, {"objects", json::object()}, {"nextView", 1}};
    // With nextRoom at 4 and generated at 2, the next unnamed room must get id 4 and the name Room
    // 3.
    json state = {{"rooms", json::array({room})}, {"nextRoom", 4}, {"generated", 2}};
    state["sessions"]["1"] = {{"proc", 40}, {"connected", true}, {"uid", "h"}, {"version", "1.0"}, {"region", "eu"},
                              {"room", 3}, {"actor", 1}};
    state["sessions"]["2"] = {{"proc", 40}, {"chat", true}, {"user", "c"}};
    // The subscriber is written on the channel's side only; session 2 above says nothing of its
    // channels.
    state["chat"]["Lobby"] = {{"history", json::array()}, {"next", 1}, {"subs", json::array({2})}};
    // A copy taken after the good room was complete, so changing it leaves that one as it is.
    json broken = room;
    broken["id"] = 99;
    broken["name"] = "broken";
    broken["by"] = 5;
    broken["opt"]["max"] = "ten";
    state["rooms"].push_back(broken);
    state["sessions"]["77"] = {{"proc", 6}, {"room", "lobby"}};
    state["sessions"]["x"] = 1;
    state["chat"]["GlobalChat"] = {{"subs", "all"}};
    raw.Command({"SET", ns + ":mp:world", state.dump()});
    raw.Command({"SET", ns + ":mp:next:session", "2"});  // the earlier build's counter

    // The move happens inside the constructor: the checks below come before any client is served.
    RedisMultiplayerService service(RedisTestServer::Shared().Address(), {ns, 3000});
    EXPECT_EQ(WarningsWith(world.Log(), "Dropped a damaged room entry \"broken\" from process 5"), 1u);
    EXPECT_EQ(WarningsWith(world.Log(), "Dropped a damaged session entry 77 from process 6"), 1u);
    EXPECT_EQ(WarningsWith(world.Log(), "Dropped a damaged session entry x from an unknown sender"), 1u);
    EXPECT_EQ(WarningsWith(world.Log(), "Dropped a damaged channel entry \"GlobalChat\""), 1u);
    // The four records are the room r, the sessions 1 and 2 and the channel Lobby. The four
    // damaged entries are not counted.
    EXPECT_EQ(LinesWith(world.Log(), "The service state stored as " + ns + ":mp:world is now 4 records (the old key kept as " +
                                         ns + ":mp:world:moved)"),
              1u);
    EXPECT_EQ(raw.Command({"EXISTS", ns + ":mp:world"}).Integer, 0);
    EXPECT_EQ(raw.Command({"EXISTS", ns + ":mp:world:moved"}).Integer, 1);
    const json chatSession = json::parse(raw.Command({"GET", ns + ":mp:session:2"}).Text);
    // The list of channels was not in the old session. It is worked out from the subscribers of
    // Lobby, which name session 2.
    EXPECT_EQ(chatSession["channels"], json::array({"Lobby"}));

    // The room goes on as it was: listed with its host, joined by a guest as its second actor.
    const std::vector<RoomInfo> listed = service.ListedRooms("1.0", "eu");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].Name, "r");
    EXPECT_EQ(listed[0].PlayerCount, 1);
    MultiplayerClient guest(service);
    RecordingListener heard;
    guest.AddCallbackTarget(&heard);
    guest.SetUserId("g");
    AppSettings settings;
    settings.AppVersion = "1.0";
    guest.ConnectUsingSettings(settings);
    ASSERT_TRUE(PumpUntil([&] { guest.Service(); }, [&] { return guest.IsConnectedAndReady(); }));
    guest.JoinRoom("r");
    ASSERT_TRUE(PumpUntil([&] { guest.Service(); }, [&] { return guest.InRoom(); }));
    // The host keeps actor number 1, though no client for it runs here.
    EXPECT_EQ(guest.LocalPlayer().ActorNumber, 2);
    EXPECT_EQ(guest.CurrentRoom()->PlayerCount(), 2);
    // A room made without a name goes on from the moved count, under an id after the moved ones.
    guest.LeaveRoom();
    // Waits for both conditions, because having left the room does not yet mean that the client
    // can ask for a new one.
    ASSERT_TRUE(PumpUntil([&] { guest.Service(); }, [&] { return !guest.InRoom() && guest.IsConnectedAndReady(); }));
    guest.CreateRoom("", {});
    ASSERT_TRUE(PumpUntil([&] { guest.Service(); }, [&] { return guest.InRoom(); }));
    EXPECT_EQ(guest.CurrentRoom()->Name, "Room 3");
    EXPECT_EQ(raw.Command({"EXISTS", ns + ":mp:room:4"}).Integer, 1);
    guest.RemoveCallbackTarget(&heard);

    // A state that is not JSON at all starts over with one line, kept aside as well.
    const std::string other = RedisTestServer::FreshNamespace();
    // Cut off in the middle of a word, so the parser cannot read it.
    raw.Command({"SET", other + ":mp:world", "{\"rooms\": [tru"});
    RedisMultiplayerService fresh(RedisTestServer::Shared().Address(), {other, 3000});
    EXPECT_EQ(WarningsWith(world.Log(), "The service state at the server is damaged (not JSON); starting it over"), 1u);
    EXPECT_EQ(raw.Command({"EXISTS", other + ":mp:world:moved"}).Integer, 1);
    EXPECT_TRUE(fresh.ListedRooms("1.0", "eu").empty());
}

// The service is given the deployment's key and can check the token kept with each session. Five
// sessions are tried, four through the old single value and one written as a record, and only the
// one whose token names its own user may stay.
TEST(RedisPeerInput, ASessionIsTheUserItsTokenNamesNotTheOneItsProcessWroteDown) {
    if (!RedisTestServer::Shared().Running()) GTEST_SKIP() << "Redis cases skipped: " << RedisTestServer::Shared().Problem();
    Engine::Testing::TestWorld world;
    const std::string key = "deployment-key-for-this-test-0123";
    const std::string ns = RedisTestServer::FreshNamespace();
    RedisConnection raw(RedisTestServer::Shared().Address());
    const std::int64_t now = Engine::Clock::UtcNow().ToUnixTimeMilliseconds() / 1000;
    // Each session of a process of its own that still beats (warnings go one per sender).
    const auto session = [&](int proc, const std::string& uid, const std::string& token) {
        raw.Command({"SET", ns + ":mp:alive:" + std::to_string(proc), "1", "PX", "60000"});
        return json{{"proc", proc}, {"connected", true}, {"verified", true}, {"uid", uid}, {"token", token},
                    {"version", "1.0"}, {"region", "eu"}, {"lobby", false}, {"room", 0}, {"actor", 0}};
    };
    // Relies on the numbering of the test: session 2 belongs to process 42, session 3 to 43 and so
    // on, so the process number is a 4 followed by the session id.
    const auto dropped = [&](const std::string& sid) {
        return WarningsWith(world.Log(), "Dropped a damaged session entry " + sid + " from process 4" + sid +
                                             " in the service state: its token does not name its user");
    };
    // As an earlier build kept them, in one value: checked as they become records.
    json state = {{"rooms", json::array()}, {"sessions", json::object()}, {"chat", json::object()}, {"nextRoom", 1}, {"generated", 0}};
    // Signed 7200 seconds ago for 3600, so it ran out an hour ago. The session stays, because the
    // signature still proves whose it is and only the name is checked here.
    state["sessions"]["1"] = session(41, "ann", IdToken::Sign("ann", key, now - 7200, 3600));  // expired: still ann
    state["sessions"]["2"] = session(42, "admin", IdToken::Sign("ann", key, now, 3600));        // names another
    state["sessions"]["3"] = session(43, "bob", IdToken::Sign("bob", "some-other-key-0123456", now, 3600));
    state["sessions"]["4"] = session(44, "cid", "");
    raw.Command({"SET", ns + ":mp:world", state.dump()});
    raw.Command({"SET", ns + ":mp:next:session", "5"});  // the earlier build's counter
    // The third option is the key that the tokens are checked against; the other tests in this
    // file leave it out.
    RedisMultiplayerService checking(RedisTestServer::Shared().Address(), {ns, 3000, key});
    EXPECT_EQ(raw.Command({"EXISTS", ns + ":mp:session:1"}).Integer, 1);
    for (const char* gone : {"2", "3", "4"}) {
        EXPECT_EQ(raw.Command({"EXISTS", std::string(ns + ":mp:session:") + gone}).Integer, 0) << gone;
        EXPECT_EQ(dropped(gone), 1u) << gone;
    }

    // Written as a record by a process today: dropped when read, so a friend search does not
    // find "admin" online.
    raw.Command({"SET", ns + ":mp:session:5", session(45, "admin", IdToken::Sign("ann", key, now, 3600)).dump()});
    // Both sets must name the session and its process, or a search that goes through them would
    // never come to the record.
    raw.Command({"SADD", ns + ":mp:procsessions:45", "5"});
    raw.Command({"SADD", ns + ":mp:procs", "45"});
    MultiplayerClient asker(checking);
    RecordingListener heard;
    asker.AddCallbackTarget(&heard);
    asker.SetUserId("cid");
    AppSettings settings;
    settings.AppVersion = "1.0";
    asker.ConnectUsingSettings(settings);
    ASSERT_TRUE(PumpUntil([&] { asker.Service(); }, [&] { return asker.IsConnectedAndReady(); }));
    asker.FindFriends({"admin", "ann"});
    // The answers are in the order asked, so the first one is about admin.
    ASSERT_TRUE(PumpUntil([&] { asker.Service(); }, [&] { return heard.friends.size() == 2; }));
    EXPECT_FALSE(heard.friends[0].IsOnline);
    // The drop came from reading the record during the search, and it is reported once and deleted
    // at the server as well.
    EXPECT_EQ(dropped("5"), 1u);
    EXPECT_EQ(raw.Command({"EXISTS", ns + ":mp:session:5"}).Integer, 0);
    asker.RemoveCallbackTarget(&heard);
}

} // namespace
} // namespace Platform::Testing
