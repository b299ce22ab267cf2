#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/io/Files.h"
#include "platform/LocalRemoteConfig.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace Platform::Testing {
namespace {

TEST(RemoteConfigTest, DefaultsUntilAFetchActivatesTheValues) {
    Engine::Testing::TestWorld world;
    LocalRemoteConfig config;
    config.SetRemoteValue("IsGameUpdating", true);
    config.SetRemoteValue("GameUpdateInfo", "New cars!");
    config.SetRemoteValue("ExclusiveCars", nlohmann::json::array({1, 2}));
    // Stored as text on purpose: GetInt has to convert "42" to the number 42.
    config.SetRemoteValue("Count", "42");

    EXPECT_FALSE(config.GetBool("IsGameUpdating"));
    EXPECT_EQ(config.GetString("GameUpdateInfo"), "");

    std::vector<ConfigRequestStatus> seen;
    config.AddFetchCompletedListener([&](const ConfigResponse& r) { seen.push_back(r.RequestStatus); });
    auto fetch = config.FetchConfigsAsync();
    // No time is stepped before this check: with the default behaviour the fetch is complete when
    // the call returns, and the listener has already run.
    ASSERT_TRUE(fetch.IsCompletedSuccessfully());
    EXPECT_EQ(fetch.Result().RequestStatus, ConfigRequestStatus::Success);
    EXPECT_EQ(seen, std::vector<ConfigRequestStatus>{ConfigRequestStatus::Success});

    EXPECT_TRUE(config.GetBool("IsGameUpdating"));
    EXPECT_FALSE(config.GetBool("ShowUpdateInfo"));        // absent: the default
    EXPECT_TRUE(config.GetBool("GameUpdateInfo", true));   // another type: the default
    EXPECT_EQ(config.GetString("GameUpdateInfo"), "New cars!");
    EXPECT_EQ(config.GetInt("Count"), 42);
    EXPECT_EQ(config.GetJson("ExclusiveCars"), "[1,2]");
    EXPECT_EQ(config.GetJson("Missing"), "{}");
}

TEST(RemoteConfigTest, ScriptedFetchesFailAnswerLateOrNever) {
    Engine::Testing::TestWorld world;
    LocalRemoteConfig config;
    config.SetRemoteValue("ShowUpdateInfo", true);

    config.SetFetchBehaviour(FetchBehaviour::Fail);
    auto failed = config.FetchConfigsAsync();
    EXPECT_EQ(failed.Result().RequestStatus, ConfigRequestStatus::Failed);
    EXPECT_FALSE(config.GetBool("ShowUpdateInfo")); // nothing activated

    config.SetFetchBehaviour(FetchBehaviour::Answer, 300);
    auto late = config.FetchConfigsAsync();
    // The delay is in milliseconds: at 0.2 s the 300 ms are not over, and the second step brings
    // the total to 0.4 s.
    world.StepSeconds(0.2);
    EXPECT_FALSE(late.IsCompleted());
    world.StepSeconds(0.2);
    ASSERT_TRUE(late.IsCompletedSuccessfully());
    EXPECT_TRUE(config.GetBool("ShowUpdateInfo"));

    config.SetFetchBehaviour(FetchBehaviour::NeverAnswer);
    auto never = config.FetchConfigsAsync();
    world.StepSeconds(3);
    EXPECT_FALSE(never.IsCompleted());
    // Counts requests and not answers, so the failed fetch and the one still pending are included.
    EXPECT_EQ(config.FetchCount(), 3);
}

TEST(RemoteConfigTest, ValuesFromAFile) {
    Engine::Testing::TempFolder temp;
    Engine::CapturingLogSink log;
    // The console switch is global, so its earlier value is kept and put back at the end. It is
    // off meanwhile because the bad files log errors on purpose.
    const bool console = Engine::Debug::IsConsoleEnabled();
    Engine::Debug::SetConsoleEnabled(false);
    LocalRemoteConfig config;
    Engine::Files::WriteAllText(temp.File("remote.json"), R"({"IsGameUpdating": false, "GameUpdateInfo": "1.2"})");
    ASSERT_TRUE(config.LoadRemoteValuesFromFile(temp.File("remote.json")));
    config.FetchConfigsAsync().Result();
    EXPECT_EQ(config.GetString("GameUpdateInfo"), "1.2");

    Engine::Files::WriteAllText(temp.File("bad.json"), "[1,2]");
    // Valid JSON, but an array has no keys to look values up by, so it is refused.
    EXPECT_FALSE(config.LoadRemoteValuesFromFile(temp.File("bad.json")));
    EXPECT_FALSE(config.LoadRemoteValuesFromFile(temp.File("missing.json")));
    // One error for the array and one for the missing file.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 2u);
    // Fetching again proves that the refused files did not replace the values waiting to be
    // activated.
    config.FetchConfigsAsync().Result();
    EXPECT_EQ(config.GetString("GameUpdateInfo"), "1.2"); // the earlier values stay
    Engine::Debug::SetConsoleEnabled(console);
}

} // namespace
} // namespace Platform::Testing
