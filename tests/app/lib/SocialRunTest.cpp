// `vantor social` over a temporary data folder: three players befriend each other, presence,
// a reputation award, the rating board and the nodes written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/lib/Game.h"
#include "app/lib/Options.h"
#include "engine/log/Debug.h"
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
             "[Social] award 1000 Coin claimable",
             "[Social] claims award 1000",
             ", claimed awards: 1000",
             "[Social]   1. Bo 420",
             "150 (you)",
             "[Social]   3. Cy 90",
             "[Social] popup \"DeleteFriend\": ",
             "\"Reputations\":420",
             "{\"accepted\":{",
             "[Social] done",
         })
        EXPECT_TRUE(log.Contains(line)) << line;
    EXPECT_TRUE(log.Contains(" Bo online"));
    EXPECT_TRUE(log.Contains(" Bo in game"));
    EXPECT_TRUE(log.Contains("'s friends: Bo"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Social] Cy's friends:"));
}

TEST_F(SocialRun, ArgumentsAreChecked) {
    EXPECT_TRUE(Vantor::ParseOptions({"social", "--email", "x@y.z", "--password", "p"}).options);
    EXPECT_FALSE(Vantor::ParseOptions({"social", "--clients", "2"}).options);
}

} // namespace
