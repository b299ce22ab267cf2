// `vantor social` over a temporary data folder: three players befriend each other, presence,
// a reputation award, the rating board and the nodes written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "app/lib/Game.h"
#include "app/lib/Options.h"
#include "engine/log/Debug.h"
#include "platform/backend/Snapshot.h"
#include "platform/redis/RedisDatabase.h"
#include "tests/platform/redis/RedisTestServer.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::LogType;

class SocialRun : public ::testing::Test {
protected:
    void SetUp() override { setenv("VANTOR_CONTENT_ROOT", VANTOR_SOURCE_DIR "/content", 1); }
    void TearDown() override { unsetenv("VANTOR_CONTENT_ROOT"); }

    Vantor::Options Parse(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--data", folder.PersistentDataPath(), "--time-limit", "300"});
        auto parsed = Vantor::ParseOptions(args);
        EXPECT_TRUE(parsed.options) << parsed.error;
        return parsed.options.value_or(Vantor::Options{});
    }

    Engine::Testing::TempFolder folder;
};

// Players without an avatar of their own see the default pictures the backend's bucket is set up with.
TEST_F(SocialRun, PlayersWithoutAnAvatarGetTheBucketsDefaultPicture) {
    Engine::CapturingLogSink log;
    ASSERT_EQ(Vantor::RunGame(Parse({"social"})), 0);
    EXPECT_TRUE(log.Contains("Error loading player avatar: ")) << "the players have no avatar of their own";
    EXPECT_FALSE(log.Contains("Error loading the default avatar"));
    EXPECT_FALSE(log.Contains("Error fetching the default avatar"));
}

TEST_F(SocialRun, ThreePlayersBefriendEachOtherClaimAnAwardAndReadTheBoard) {
    Engine::CapturingLogSink log;
    ASSERT_EQ(Vantor::RunGame(Parse({"social", "--email", "ace@vantor.test"})), 0);
    for (const char* line : {
             "[Social] Bo's friends:; requests: ",
             "[Social] Bo accepts ",
             "[Social] Bo rejects Cy",
             "[Social] presence seen by Bo: ",
             "[Social] Bo joins a room",
             "[Social] reputation 150, Lvl 2, 150/300",
             // The statistics window's profile panel, which stores the level in the session.
             ", Lvl2, session level 1",
             "[Social] award 1000 Coin claimable",
             "[Social] claims award 1000",
             ", claimed awards: 1000",
             "[Social]   1. Bo 420",
             "150 (you)",
             "[Social]   3. Cy 90",
             // The board is the statistics window's side panel; its cancel button opens the fans tab.
             "[Social] fans tab open, rating board closed",
             "[Social] popup \"DeleteFriend\": ",
             "\"Reputations\":420",
             "{\"removed\":{",
             "[Social] done",
         })
        EXPECT_TRUE(log.Contains(line)) << line;
    EXPECT_TRUE(log.Contains(" Bo online"));
    EXPECT_TRUE(log.Contains(" Bo in game"));
    EXPECT_TRUE(log.Contains("'s friends: Bo"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Social] Cy's friends:"));
    // After Bo deletes the device's player, neither lists the other.
    const std::vector<Engine::LogEntry> lines = log.Entries();
    std::size_t deleted = 0;
    while (deleted < lines.size() && lines[deleted].message.find("[Social] popup \"DeleteFriend\"") == std::string::npos) ++deleted;
    ASSERT_LT(deleted, lines.size());
    bool boListsNobody = false;
    for (std::size_t i = deleted; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].message.find("'s friends: Bo"), std::string::npos) << lines[i].message;
        boListsNobody = boListsNobody || lines[i].message == "[Social] Bo's friends:";
    }
    EXPECT_TRUE(boListsNobody);
    // The removed side takes Bo off through the mark alone, not by removing him once more.
    EXPECT_TRUE(log.Contains("[Friends] Removed by "));
    EXPECT_FALSE(log.Contains(" not found in the list."));

    // Again over the same folder: the award is claimed already, which is said and skipped.
    Engine::CapturingLogSink again;
    ASSERT_EQ(Vantor::RunGame(Parse({"social", "--email", "ace@vantor.test"})), 0);
    EXPECT_TRUE(again.Contains("[Social] award 1000 Coin claimed"));
    EXPECT_TRUE(again.Has(LogType::Info, "[Social] skipped the award: every award of this reputation is claimed already"));
    EXPECT_TRUE(again.Contains("[Social] Bo accepts "));
    EXPECT_TRUE(again.Has(LogType::Info, "[Social] done"));
}

TEST_F(SocialRun, ArgumentsAreChecked) {
    EXPECT_TRUE(Vantor::ParseOptions({"social", "--email", "x@y.z", "--password", "p"}).options);
    EXPECT_FALSE(Vantor::ParseOptions({"social", "--clients", "2"}).options);
}

#ifdef VANTOR_EXECUTABLE
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The value of the first "<prefix>VALUE" in `output`, VALUE running to the end of its line.
std::string After(const std::string& output, const std::string& prefix) {
    const auto at = output.find(prefix);
    if (at == std::string::npos) return {};
    const auto start = at + prefix.size();
    return output.substr(start, output.find('\n', start) - start);
}

TEST(SocialRunTwoProcesses, TwoRunsOnOneServerBefriendEachOtherByShortId) {
    using Platform::Testing::RedisTestServer;
    if (!RedisTestServer::Shared().Running())
        GTEST_SKIP() << "Redis cases skipped: " << RedisTestServer::Shared().Problem();
    Engine::Testing::TempFolder temp;
    const std::string folder = temp.Path();
    const std::string run = "env -u VANTOR_CONTENT_ROOT -u VANTOR_SOURCE_DIR '" VANTOR_EXECUTABLE "' --backend " +
                            RedisTestServer::Shared().Address().Text() + " --time-limit 120";
    // Each process has its own data folder and account; the second starts once the first waits.
    const std::string command =
        "cd '" + folder + "' && (" + run + " --data first social --email first@vantor.test > first.txt 2>&1; "
        "echo $? > first.rc) & for i in $(seq 1200); do grep -q 'waits for a second player' '" + folder +
        "/first.txt' 2>/dev/null && break; sleep 0.05; done; cd '" + folder + "' && " + run +
        " --data second social --email second@vantor.test > second.txt 2>&1; echo $? > second.rc; wait";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string first = ReadFile(folder + "/first.txt"), second = ReadFile(folder + "/second.txt");
    EXPECT_EQ(ReadFile(folder + "/first.rc"), "0\n") << first;
    EXPECT_EQ(ReadFile(folder + "/second.rc"), "0\n") << second;

    const std::regex ids("\\[Social\\] (Player[0-9]+): uid ([A-Za-z0-9]+), short id ([0-9a-f]+)");
    std::smatch a, b;
    ASSERT_TRUE(std::regex_search(first, a, ids)) << first;
    ASSERT_TRUE(std::regex_search(second, b, ids)) << second;
    const std::string firstName = a[1], firstUid = a[2], firstShort = a[3];
    const std::string secondName = b[1], secondUid = b[2], secondShort = b[3];
    EXPECT_NE(firstUid, secondUid);
    // Both on the default seed, yet not under one name: the server hands out each name once.
    EXPECT_NE(firstName, secondName);
    // The second sends by the first's short id; the first accepts the request from the second.
    EXPECT_NE(second.find("[Social] meets the first player; sends a request to " + firstShort), std::string::npos) << second;
    EXPECT_NE(first.find("[Social] request from "), std::string::npos) << first;
    EXPECT_NE(first.find(" #" + secondShort + "; accepts it"), std::string::npos) << first;
    EXPECT_NE(second.find("[Social] " + firstShort + " accepted the request"), std::string::npos) << second;
    // Both friend lists hold the other, and the second's outgoing entry is gone.
    EXPECT_EQ(After(first, "[Social] " + firstName + " #" + firstShort + "'s friends: "), secondName + " #" + secondShort)
        << first;
    EXPECT_EQ(After(second, "[Social] " + secondName + " #" + secondShort + "'s friends: "), firstName + " #" + firstShort)
        << second;
    Platform::RedisDatabase database(RedisTestServer::Shared().Address());
    EXPECT_FALSE(database.Read({"friendRequests", secondUid, "outgoing"}, {}).Exists());
    EXPECT_FALSE(database.Read({"friendRequests", firstUid, "incoming"}, {}).Exists());
    EXPECT_NE(database.Read({"users", firstUid, "Friends"}, {}).Value().dump().find(secondUid), std::string::npos);
    EXPECT_NE(database.Read({"users", secondUid, "Friends"}, {}).Value().dump().find(firstUid), std::string::npos);
    // The first leaves no meeting behind for the next runs on the server.
    EXPECT_FALSE(database.Read({"socialMeetings", "pair"}, {}).Exists());
    for (const std::string* output : {&first, &second}) EXPECT_NE(output->find("[Social] done"), std::string::npos);

    // The same two again: friends already, so no request is sent or awaited, and both are done.
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string firstAgain = ReadFile(folder + "/first.txt"), secondAgain = ReadFile(folder + "/second.txt");
    EXPECT_EQ(ReadFile(folder + "/first.rc"), "0\n") << firstAgain;
    EXPECT_EQ(ReadFile(folder + "/second.rc"), "0\n") << secondAgain;
    EXPECT_NE(secondAgain.find("[Social] meets the first player; skipped the request: " + firstShort + " is a friend already"),
              std::string::npos) << secondAgain;
    EXPECT_NE(firstAgain.find("[Social] skipped the request: #" + secondShort + " is a friend already"), std::string::npos)
        << firstAgain;
    for (const std::string* output : {&firstAgain, &secondAgain}) EXPECT_NE(output->find("[Social] done"), std::string::npos);
}
#endif

} // namespace
