// `vantor account` and `vantor online` over a temporary data folder: registration, the stored
// avatar, a wrong password, the lobby's counts and ping, the public room and the private room whose
// master starts the level on every member.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/lib/Game.h"
#include "app/lib/Options.h"
#include "engine/log/Debug.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::LogType;

class OnlineRun : public ::testing::Test {
protected:
    void SetUp() override { setenv("VANTOR_CONTENT_ROOT", VANTOR_SOURCE_DIR "/content", 1); }
    void TearDown() override { unsetenv("VANTOR_CONTENT_ROOT"); }

    Vantor::Options Parse(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--data", folder.PersistentDataPath(), "--time-limit", "300"});
        auto parsed = Vantor::ParseOptions(args);
        EXPECT_TRUE(parsed.options) << parsed.error;
        return parsed.options.value_or(Vantor::Options{});
    }
    bool Contains(const Engine::CapturingLogSink& log, const std::string& text) const { return log.Contains(text); }

    Engine::Testing::TempFolder folder;
};

TEST_F(OnlineRun, AccountRegistersStoresTheAvatarAndRefusesAWrongPassword) {
    {
        Engine::CapturingLogSink log;
        ASSERT_EQ(Vantor::RunGame(Parse({"account", "--email", "nova@vantor.test", "--password", "pass-1234"})), 0);
        EXPECT_TRUE(log.Has(LogType::Info, "[Account] No account yet: registering nova@vantor.test"));
        EXPECT_TRUE(log.Contains("[Account] uid "));
        EXPECT_TRUE(log.Contains("[Account] short id "));
        EXPECT_TRUE(log.Contains("[Account] name Player"));
        EXPECT_TRUE(log.Contains(".jpg (image/jpeg, "));
        EXPECT_TRUE(log.Contains(" bytes, 128x128)"));
    }
    {
        Engine::CapturingLogSink log;
        EXPECT_EQ(Vantor::RunGame(Parse({"account", "--email", "nova@vantor.test", "--password", "wrong"})), 1);
        EXPECT_TRUE(log.Contains("[Account] Sign-in failed: The password is invalid"));
        EXPECT_TRUE(log.Contains("! \n Please try again"));
    }
    Engine::CapturingLogSink log;
    ASSERT_EQ(Vantor::RunGame(Parse({"account", "--email", "nova@vantor.test", "--password", "pass-1234", "--name", "Nova"})), 0);
    EXPECT_TRUE(log.Has(LogType::Info, "[Account] name Nova"));
}

TEST_F(OnlineRun, ThePlayerMeetsTheClientsInThePublicRoom) {
    Engine::CapturingLogSink log;
    ASSERT_EQ(Vantor::RunGame(Parse({"online", "--clients", "2"})), 0);
    EXPECT_TRUE(log.Has(LogType::Info, "[Online] region eu, ping 30 ms"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Online] prepared room \"Vantor map 1\" Europe 2/10"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Online] prepared room \"Russia\" Russia 0/5"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Online] room \"Vantor map 1\" 3/10"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Online] master Bot 1"));
    EXPECT_TRUE(log.Contains("[Online] scene requested VantorWorld"));
}

TEST_F(OnlineRun, ThePrivateRoomsMasterStartsTheLevelForEveryMember) {
    Engine::CapturingLogSink log;
    ASSERT_EQ(Vantor::RunGame(Parse({"online", "--clients", "2", "--private"})), 0);
    EXPECT_TRUE(log.Has(LogType::Info, "[Online] Bot 1 joined"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Online] Bot 2 was refused (the room holds two)"));
    EXPECT_TRUE(log.Contains(": Circuit_Level_0 #"));
    EXPECT_TRUE(log.Contains("\" 2/2"));
    EXPECT_TRUE(log.Contains("(master)"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Online] Bot 1 loads Circuit_Level_0"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Online] scene loaded Circuit_Level_0, message dispatch resumed"));
}

TEST_F(OnlineRun, ArgumentsAreChecked) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
    } cases[] = {
        {{"online", "--clients", "3", "--room", "Russia"}, true},
        {{"online", "--clients", "-1"}, false},
        {{"online", "--avatar", "x.png"}, false},
        {{"account", "--avatar", "x.png", "--name", "N"}, true},
        {{"account", "--clients", "2"}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Vantor::ParseOptions(c.args).options.has_value(), c.ok) << c.args[1];
}

} // namespace
