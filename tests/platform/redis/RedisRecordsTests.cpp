// The database over Redis keeps each record under a key of its own, and its indexed reads answer
// as a read of the whole tree would.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/backend/DatabaseTree.h"
#include "platform/backend/QueryOptions.h"
#include "platform/redis/RedisConnection.h"
#include "platform/redis/RedisDatabase.h"
#include "platform/redis/RedisMultiplayerService.h"
#include "tests/platform/multiplayer/MultiplayerTestRoom.h"
#include "tests/platform/redis/RedisTestServer.h"
#include "tests/support/TestWorld.h"

namespace Platform::Testing {
namespace {

using nlohmann::json;

QueryOptions ByChild(const char* child, int last, int first = 0) {
    QueryOptions q;
    q.Order = QueryOrder::Child;
    q.ChildPath = {child};
    if (last > 0) q.LimitToLast = last;
    if (first > 0) q.LimitToFirst = first;
    return q;
}

QueryOptions Equal(const char* child, const json& value) {
    QueryOptions q;
    q.Order = QueryOrder::Child;
    q.ChildPath = {child};
    q.StartAt = q.EndAt = std::make_shared<const json>(value);
    return q;
}

TEST(RedisRecords, EachRecordIsAKeyOfItsOwnAndIndexedReadsAnswerAsTheWholeTree) {
    if (!RedisTestServer::Shared().Running()) GTEST_SKIP() << "Redis cases skipped: " << RedisTestServer::Shared().Problem();
    Engine::Testing::TestWorld world;
    const std::string ns = RedisTestServer::FreshNamespace();
    RedisDatabase database(RedisTestServer::Shared().Address(), ns);
    RedisConnection raw(RedisTestServer::Shared().Address());
    json reference = json::object();
    const auto write = [&](std::vector<std::string> path, const json& value, const std::string& uid) {
        database.Write({{path, value}}, uid);
        DatabaseTree::Apply(reference, {{path, value}}, uid);
    };
    // Profiles with ties at the edge of a limit, one without the child, and later one with text.
    const int reputations[] = {5, 9, 9, 2, 9, 7};
    for (int i = 0; i < 6; ++i) {
        const std::string uid = "u" + std::to_string(i);
        write({"profiles", uid}, {{"UserId", uid}, {"ShortUserId", i % 2 ? "aa" : "bb"}, {"Reputations", reputations[i]}}, uid);
    }
    write({"profiles", "u6"}, {{"UserId", "u6"}, {"ShortUserId", "cc"}}, "u6");
    write({"users", "u1", "PlayerName"}, "Ann", "u1");

    // The record's key holds that record alone.
    const RedisReply stored = raw.Command({"GET", database.RecordKey("profiles", "u1")});
    ASSERT_EQ(stored.Type, RedisReply::Kind::String);
    EXPECT_EQ(json::parse(stored.Text), reference["profiles"]["u1"]);
    EXPECT_EQ(json::parse(raw.Command({"GET", database.RecordKey("users", "u1")}).Text), (json{{"PlayerName", "Ann"}}));
    EXPECT_TRUE(raw.Command({"GET", ns + ":db"}).IsNil());  // no tree in one key

    const auto same = [&](const std::vector<std::string>& path, const QueryOptions& q, const char* what) {
        const Snapshot got = database.Read(path, q);
        const Snapshot want = DatabaseTree::Read(reference, path, q);
        EXPECT_EQ(got.Exists(), want.Exists()) << what;
        if (got.Exists() && want.Exists()) {
            EXPECT_EQ(got.Value(), want.Value()) << what;
            std::vector<std::string> gotKeys, wantKeys;
            for (const Snapshot& c : got.Children()) gotKeys.push_back(c.Key());
            for (const Snapshot& c : want.Children()) wantKeys.push_back(c.Key());
            EXPECT_EQ(gotKeys, wantKeys) << what;
        }
    };
    same({"profiles"}, ByChild("Reputations", 2), "the top two, tied");
    same({"profiles"}, ByChild("Reputations", 4), "the top four");
    same({"profiles"}, ByChild("Reputations", 0, 2), "the first two: the one without the child comes first");
    same({"profiles"}, ByChild("Reputations", 20), "more than there are");
    same({"profiles"}, Equal("ShortUserId", "aa"), "by short id");
    same({"profiles"}, Equal("ShortUserId", "zz"), "by an unknown short id");
    write({"profiles", "u3", "Reputations"}, "lots", "u3");  // text sorts above every number
    same({"profiles"}, ByChild("Reputations", 2), "with a text value");
    write({"profiles", "u2"}, nullptr, "u2");
    write({"profiles", "u4", "ShortUserId"}, "aa", "u4");
    same({"profiles"}, ByChild("Reputations", 3), "after a removal");
    same({"profiles"}, Equal("ShortUserId", "aa"), "after a short id moved");
    same({"profiles"}, {}, "the whole node");
    same({}, {}, "the whole tree");

    // A top-level node written whole replaces all its records.
    write({"meetings", "Russia"}, {{"host", "u1"}}, "u1");
    write({"meetings", "Miami-beach"}, {{"host", "u2"}}, "u2");
    write({"meetings"}, {{"Coast", {{"host", "u3"}}}}, "u3");
    same({"meetings"}, {}, "after the node was written whole");
    EXPECT_TRUE(raw.Command({"GET", database.RecordKey("meetings", "Russia")}).IsNil());
    write({"meetings"}, 7, "u3");  // and a node that is no object is a key of its own
    same({"meetings"}, {}, "a plain value");
    same({}, {}, "the whole tree, again");

    // A damaged record reads as absent, with one warning, and the next write replaces it.
    raw.Command({"SET", database.RecordKey("users", "u9"), "{\"Player"});
    EXPECT_FALSE(database.Read({"users", "u9"}, {}).Exists());
    EXPECT_TRUE(world.Log().Contains(Engine::LogType::Warning, "[Database] Dropped the damaged record " +
                                                                   database.RecordKey("users", "u9")));
    database.Write({{{"users", "u9", "PlayerName"}, "Zed"}}, "u9");
    EXPECT_EQ(database.Read({"users", "u9", "PlayerName"}, {}).Value(), "Zed");
}

TEST(RedisRecords, ATreeStoredAsOneKeyByAnEarlierBuildBecomesRecords) {
    if (!RedisTestServer::Shared().Running()) GTEST_SKIP() << "Redis cases skipped: " << RedisTestServer::Shared().Problem();
    Engine::Testing::TestWorld world;
    const std::string ns = RedisTestServer::FreshNamespace();
    RedisConnection raw(RedisTestServer::Shared().Address());
    const json tree = {{"users", {{"u1", {{"PlayerName", "Ann"}, {"Friends", {"u2"}}}}, {"u2", {{"PlayerName", "Bob"}}}}},
                       {"profiles", {{"u1", {{"ShortUserId", "aa"}, {"Reputations", 3}}}}},
                       {"meetings", {{"Russia", {{"host", "u1"}}}}},
                       {"motd", "hello"}};
    raw.Command({"SET", ns + ":db", tree.dump()});
    raw.Command({"SET", ns + ":db:version", "12"});
    RedisDatabase database(RedisTestServer::Shared().Address(), ns);
    EXPECT_EQ(database.Read({}, {}).Value(), tree);
    EXPECT_EQ(database.Read({"profiles"}, Equal("ShortUserId", "aa")).Value(), (json{{"u1", tree["profiles"]["u1"]}}));
    EXPECT_EQ(json::parse(raw.Command({"GET", database.RecordKey("users", "u2")}).Text), tree["users"]["u2"]);
    EXPECT_TRUE(raw.Command({"GET", ns + ":db"}).IsNil());
    EXPECT_EQ(json::parse(raw.Command({"GET", ns + ":db:moved"}).Text), tree);  // kept aside
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Info, "[Database] The tree stored as " + ns + ":db is now 5 records (the old key kept as " + ns + ":db:moved)"));
    // A second process finds nothing left to move.
    RedisDatabase second(RedisTestServer::Shared().Address(), ns);
    EXPECT_EQ(second.Read({"users", "u1", "PlayerName"}, {}).Value(), "Ann");
}

bool PumpUntil(const std::function<void()>& pump, const std::function<bool()>& done) {
    for (int i = 0; i < 1000; ++i) {
        pump();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST(RedisRecords, AJoinAmongManyRoomsReadsAndWritesOnlyItsRoomsRecord) {
    if (!RedisTestServer::Shared().Running()) GTEST_SKIP() << "Redis cases skipped: " << RedisTestServer::Shared().Problem();
    Engine::Testing::TestWorld world;
    const std::string ns = RedisTestServer::FreshNamespace();
    RedisMultiplayerService service(RedisTestServer::Shared().Address(), {ns, 3000});
    AppSettings settings;
    settings.AppVersion = "1.0";
    std::vector<std::unique_ptr<MultiplayerClient>> hosts;
    for (int i = 0; i < 12; ++i) {
        auto host = std::make_unique<MultiplayerClient>(service);
        host->SetUserId("host" + std::to_string(i));
        host->ConnectUsingSettings(settings);
        ASSERT_TRUE(PumpUntil([&] { host->Service(); }, [&] { return host->IsConnectedAndReady(); }));
        host->CreateRoom("room " + std::to_string(i), {});
        ASSERT_TRUE(PumpUntil([&] { host->Service(); }, [&] { return host->InRoom(); }));
        hosts.push_back(std::move(host));
    }
    MultiplayerClient joiner(service);
    joiner.SetUserId("joiner");
    joiner.ConnectUsingSettings(settings);
    ASSERT_TRUE(PumpUntil([&] { joiner.Service(); }, [&] { return joiner.IsConnectedAndReady(); }));
    RedisConnection raw(RedisTestServer::Shared().Address());
    std::vector<std::string> roomKeys, roomIds;
    for (int i = 0; i < 12; ++i) {
        const RedisReply id = raw.Command({"GET", ns + ":mp:roomname:" + json::array({"1.0", "eu", "room " + std::to_string(i)}).dump()});
        ASSERT_EQ(id.Type, RedisReply::Kind::String) << i;
        roomKeys.push_back("\"" + ns + ":mp:room:" + id.Text + "\"");
        roomIds.push_back(id.Text);
    }

    // Every command the server runs while one player joins "room 7".
    RedisConnection monitor(RedisTestServer::Shared().Address());
    monitor.Command({"MONITOR"});
    joiner.JoinRoom("room 7");
    ASSERT_TRUE(PumpUntil([&] { joiner.Service(); }, [&] { return joiner.InRoom(); }));
    ASSERT_EQ(joiner.CurrentRoom()->PlayerCount(), 2);
    std::vector<std::string> seen;
    while (const std::optional<RedisReply> line = monitor.ReadPushed(200)) seen.push_back(line->Text);
    const auto named = [&](const std::string& key) {
        return std::any_of(seen.begin(), seen.end(), [&](const std::string& l) { return l.find(key) != std::string::npos; });
    };
    EXPECT_TRUE(named(roomKeys[7]));
    // Its change is named as the database names its records.
    EXPECT_TRUE(named("\"" + ns + ":mp:changed\" \"room:" + roomIds[7] + "\""));
    for (int i = 0; i < 12; ++i) {
        if (i == 7) continue;
        EXPECT_FALSE(named(roomKeys[i])) << "room " << i;
    }
    EXPECT_FALSE(named(ns + ":mp:world"));
}

} // namespace
} // namespace Platform::Testing
