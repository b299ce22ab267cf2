#include "app/lib/Options.h"

#include <gtest/gtest.h>

using Vantor::ParseOptions;

TEST(Options, ReadsEveryOption) {
    auto r = ParseOptions({"--data", "d", "--frames", "10", "--seed", "7", "--device-id", "abc", "--verbose"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->dataFolder, "d");
    EXPECT_EQ(r.options->frames, 10);
    EXPECT_EQ(r.options->seed, 7u);
    EXPECT_EQ(r.options->deviceId, "abc");
    EXPECT_TRUE(r.options->verbose);
}

TEST(Options, SubcommandTakesTheRestAsArguments) {
    auto r = ParseOptions({"--seconds", "2.5", "race", "--mode", "Circuit"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->seconds.value(), 2.5);
    EXPECT_EQ(r.options->command, "race");
    EXPECT_EQ(r.options->arguments, (std::vector<std::string>{"--mode", "Circuit"}));
}

TEST(Options, TestScenesTakesNoArguments) {
    auto r = ParseOptions({"test-scenes"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_TRUE(r.options->testScenes);
    EXPECT_FALSE(r.options->stats);
    auto extra = ParseOptions({"test-scenes", "TestProps"});
    EXPECT_FALSE(extra.options);
    EXPECT_EQ(extra.error, "test-scenes: unexpected argument TestProps");
}

TEST(Options, BadOptionsAreRefusedWithAReason) {
    const std::vector<std::vector<std::string>> cases = {
        {"--frames"}, {"--frames", "x"}, {"--frames", "-3"}, {"--seconds", "nan"},
        {"--seed", "1.5"}, {"--data", ""}, {"--bogus"},
    };
    for (const auto& args : cases) {
        auto r = ParseOptions(args);
        EXPECT_FALSE(r.options) << args[0];
        EXPECT_FALSE(r.error.empty()) << args[0];
    }
}

TEST(Options, ReadsTheStartUpAndRaceOptions) {
    auto r = ParseOptions({"--remote-config", "r.json", "--privacy", "decline", "--clock", "2024-05-01T10:00:00Z",
                           "--time-limit", "90", "race", "--mode", "Duel", "--level", "2"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->remoteConfigFile, "r.json");
    EXPECT_EQ(r.options->privacy, Vantor::PrivacyAnswer::Decline);
    EXPECT_EQ(r.options->clock.value(), "2024-05-01T10:00:00Z");
    EXPECT_EQ(r.options->timeLimit, 90.0);
    ASSERT_TRUE(r.options->race);
    EXPECT_EQ(r.options->race->mode, "Duel");
    EXPECT_EQ(r.options->race->level, 2);

    auto defaults = ParseOptions({});
    ASSERT_TRUE(defaults.options);
    EXPECT_EQ(defaults.options->privacy, Vantor::PrivacyAnswer::Accept);
    EXPECT_FALSE(defaults.options->clock);
    EXPECT_FALSE(defaults.options->race);
    EXPECT_FALSE(defaults.options->tour);
    EXPECT_TRUE(ParseOptions({"tour"}).options->tour);

    auto tasks = ParseOptions({"tasks"});
    ASSERT_TRUE(tasks.options) << tasks.error;
    EXPECT_TRUE(tasks.options->tasks);
    EXPECT_FALSE(tasks.options->race) << "the tasks command is not the race command";
    EXPECT_EQ(tasks.options->tasksRace.mode, "PointToPoint");
    auto drift = ParseOptions({"tasks", "--mode", "Drift", "--level", "1"});
    ASSERT_TRUE(drift.options) << drift.error;
    EXPECT_EQ(drift.options->tasksRace.mode, "Drift");
    EXPECT_EQ(drift.options->tasksRace.level, 1);
}

TEST(Options, BadStartUpAndRaceOptionsAreRefused) {
    const std::vector<std::vector<std::string>> cases = {
        {"--privacy", "maybe"},       {"--clock", "yesterday"},       {"--clock", "2024-05-01T10:00:00"},
        {"--time-limit", "0"},        {"--remote-config"},            {"race"},
        {"race", "--level", "1"},     {"race", "--mode", "Duel", "--level", "-1"},
        {"race", "--mode", "Duel", "--lap", "3"},                     {"fly"},
        {"tour", "--mode", "Duel"},   {"garage", "now"},
        {"tasks", "now"},             {"tasks", "--level", "-2"},     {"tasks", "--mode", ""},
    };
    for (const auto& args : cases) {
        auto r = ParseOptions(args);
        EXPECT_FALSE(r.options) << ::testing::PrintToString(args);
        EXPECT_FALSE(r.error.empty());
    }
}

TEST(Options, TheArcadeRoadTakesItsModePlayersTrackCarAndLaps) {
    auto plain = ParseOptions({"arcade"});
    ASSERT_TRUE(plain.options) << plain.error;
    EXPECT_TRUE(plain.options->arcade) << "without arguments: the menu walk";
    EXPECT_FALSE(plain.options->arcadeRoad);
    auto r = ParseOptions({"arcade", "--mode", "championship", "--players", "2", "--track", "ArcadeSprint", "--car", "1", "--laps", "1"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_TRUE(r.options->arcadeRoad);
    EXPECT_FALSE(r.options->arcade);
    EXPECT_EQ(r.options->arcadeMode, 2);
    EXPECT_EQ(r.options->arcadePlayers, 2);
    EXPECT_EQ(r.options->arcadeRaceTrack, "ArcadeSprint");
    EXPECT_EQ(r.options->arcadeCar, 1);
    EXPECT_EQ(r.options->arcadeRoadLaps, 1);
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"arcade", "--mode", "drift"}, {"arcade", "--players", "3"}, {"arcade", "--laps", "0"}, {"arcade", "--car", "x"}})
        EXPECT_FALSE(ParseOptions(args).options) << args[1] << " " << args[2];
}
