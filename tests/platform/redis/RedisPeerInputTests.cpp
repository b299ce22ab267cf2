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
#include "platform/redis/RedisConnection.h"
#include "platform/redis/RedisMultiplayerService.h"
#include "tests/platform/multiplayer/MultiplayerTestRoom.h"
#include "tests/platform/redis/RedisTestServer.h"
#include "tests/support/TestWorld.h"

namespace Platform::Testing {
namespace {

using nlohmann::json;

bool PumpUntil(const std::function<void()>& pump, const std::function<bool()>& done) {
    for (int i = 0; i < 1000; ++i) {
        pump();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::size_t WarningsWith(const Engine::CapturingLogSink& log, const std::string& fragment) {
    std::size_t n = 0;
    for (const std::string& line : log.Messages(Engine::LogType::Warning))
        if (line.find(fragment) != std::string::npos) ++n;
    return n;
}

// Two processes' services on one namespace, a client on each, both in room "r".
struct TwoProcesses {
    std::string ns = RedisTestServer::FreshNamespace();
    RedisMultiplayerService first{RedisTestServer::Shared().Address(), {ns, 3000}};
    RedisMultiplayerService second{RedisTestServer::Shared().Address(), {ns, 3000}};
    MultiplayerClient a{first}, b{second};
    RecordingListener la, lb;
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
    json World() {
        const RedisReply stored = raw.Command({"GET", ns + ":mp:world"});
        return stored.Type == RedisReply::Kind::String ? json::parse(stored.Text) : json::object();
    }
    long long SessionOf(long long process) {
        const json world = World();
        for (const auto& [key, s] : world["sessions"].items())
            if (s["proc"] == process && !s.value("chat", false)) return std::stoll(key);
        return 0;
    }
};

TEST(RedisPeerInput, BadInboxMessagesAreDroppedWithOneWarningAndTheProcessGoesOn) {
    if (!RedisTestServer::Shared().Running()) GTEST_SKIP() << "Redis cases skipped: " << RedisTestServer::Shared().Problem();
    Engine::Testing::TestWorld world;
    TwoProcesses t;
    ASSERT_TRUE(t.Meet());
    const std::string to = std::to_string(t.SessionOf(t.second.ProcessId()));
    ASSERT_NE(to, "0");
    struct Case {
        std::string text;
        const char* warning;  // a part of the one warning it gives
    };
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
        t.b.Service();
        EXPECT_EQ(WarningsWith(world.Log(), c.warning), 1u) << c.text.substr(0, 80);
    }
    EXPECT_TRUE(t.b.InRoom());
    // The process still hears its peers.
    t.a.Rpc(0, "StillThere", CallTarget::Others);
    ASSERT_TRUE(PumpUntil([&] { t.Pump(); }, [&] { return t.lb.Saw("rpc StillThere from 1"); }));
}

TEST(RedisPeerInput, ADamagedStateEntryIsDroppedOnceAndTheRestOfTheServiceGoesOn) {
    if (!RedisTestServer::Shared().Running()) GTEST_SKIP() << "Redis cases skipped: " << RedisTestServer::Shared().Problem();
    Engine::Testing::TestWorld world;
    TwoProcesses t;
    ASSERT_TRUE(t.Meet());
    // Another writer leaves mistyped entries beside the good ones.
    json state = t.World();
    json bad = state["rooms"][0];
    bad["id"] = 99;
    bad["name"] = "broken";
    bad["by"] = 5;
    bad["opt"]["max"] = "ten";
    bad["members"] = json::array();
    state["rooms"].push_back(bad);
    state["sessions"]["77"] = {{"proc", 6}, {"room", "lobby"}};
    state["sessions"]["x"] = 1;
    state["chat"]["GlobalChat"] = {{"subs", "all"}};
    t.raw.Command({"SET", t.ns + ":mp:world", state.dump()});
    // Many decisions follow; each damaged entry gives one line, and the room still works.
    for (int i = 0; i < 20; ++i) {
        t.a.SetLocalPlayerProperties({{"n", i}});
        t.Pump();
    }
    ASSERT_TRUE(PumpUntil([&] { t.Pump(); }, [&] { return t.lb.Saw("player prop 1 n=19"); }));
    EXPECT_EQ(WarningsWith(world.Log(), "Dropped a damaged room entry \"broken\" from process 5 in the service state: "
                                        "options: room options field \"max\" is not a whole number"),
              1u);
    EXPECT_EQ(WarningsWith(world.Log(), "Dropped a damaged session entry 77 from process 6"), 1u);
    EXPECT_EQ(WarningsWith(world.Log(), "Dropped a damaged session entry x from an unknown sender"), 1u);
    EXPECT_EQ(WarningsWith(world.Log(), "Dropped a damaged channel entry \"GlobalChat\""), 1u);
    EXPECT_EQ(world.Log().Count(Engine::LogType::Error), 0u);
    // Stored back without them, so no other process meets them again.
    const json after = t.World();
    ASSERT_EQ(after["rooms"].size(), 1u);
    EXPECT_EQ(after["rooms"][0]["name"], "r");
    EXPECT_FALSE(after["sessions"].contains("77"));
    EXPECT_FALSE(after["chat"].contains("GlobalChat"));

    // A state that is not JSON at all starts over with one line.
    t.raw.Command({"SET", t.ns + ":mp:world", "{\"rooms\": [tru"});
    for (int i = 0; i < 5; ++i) {
        t.b.SetLocalPlayerProperties({{"m", i}});
        t.Pump();
    }
    EXPECT_EQ(WarningsWith(world.Log(), "The service state at the server is damaged (not JSON); starting it over"), 1u);
}

TEST(RedisPeerInput, ASessionIsTheUserItsTokenNamesNotTheOneItsProcessWroteDown) {
    if (!RedisTestServer::Shared().Running()) GTEST_SKIP() << "Redis cases skipped: " << RedisTestServer::Shared().Problem();
    Engine::Testing::TestWorld world;
    const std::string key = "deployment-key-for-this-test-0123";
    const std::string ns = RedisTestServer::FreshNamespace();
    RedisMultiplayerService checking(RedisTestServer::Shared().Address(), {ns, 3000, key});
    RedisConnection raw(RedisTestServer::Shared().Address());
    const std::int64_t now = Engine::Clock::UtcNow().ToUnixTimeMilliseconds() / 1000;
    json state = {{"rooms", json::array()}, {"sessions", json::object()}, {"chat", json::object()}, {"nextRoom", 1}, {"generated", 0}};
    // Each session of a process of its own that still beats (warnings go one per sender).
    const auto session = [&](int proc, const std::string& uid, const std::string& token) {
        raw.Command({"SET", ns + ":mp:alive:" + std::to_string(proc), "1", "PX", "60000"});
        return json{{"proc", proc}, {"connected", true}, {"verified", true}, {"uid", uid}, {"token", token},
                    {"version", "1.0"}, {"region", "eu"}, {"lobby", false}, {"room", 0}, {"actor", 0}};
    };
    state["sessions"]["1"] = session(41, "ann", IdToken::Sign("ann", key, now - 7200, 3600));  // expired: still ann
    state["sessions"]["2"] = session(42, "admin", IdToken::Sign("ann", key, now, 3600));        // names another
    state["sessions"]["3"] = session(43, "bob", IdToken::Sign("bob", "some-other-key-0123456", now, 3600));
    state["sessions"]["4"] = session(44, "cid", "");
    raw.Command({"SET", ns + ":mp:world", state.dump()});
    checking.ListedRooms("1.0", "eu");  // one decision reads (and stores back) the state
    const json after = json::parse(raw.Command({"GET", ns + ":mp:world"}).Text);
    EXPECT_TRUE(after["sessions"].contains("1")) << after.dump();
    for (const char* gone : {"2", "3", "4"}) {
        EXPECT_FALSE(after["sessions"].contains(gone)) << gone;
        EXPECT_EQ(WarningsWith(world.Log(), std::string("Dropped a damaged session entry ") + gone + " from process 4" +
                                                gone + " in the service state: its token does not name its user"),
                  1u);
    }
}

} // namespace
} // namespace Platform::Testing
