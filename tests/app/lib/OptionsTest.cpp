/*
 * Feeds argument lists to ParseOptions and checks the result, which carries either parsed options
 * or an error text. Accepted lists are checked field by field, and refused ones must leave the
 * options empty, in several tests with a check of the message too. ASSERT_TRUE on the options ends
 * a test at once, so the field checks below it never read an empty result. The tests share no
 * state and can run in any order.
 */
#include "app/lib/Options.h"

#include <gtest/gtest.h>

using Vantor::ParseOptions;

// A value is the list element after its option, while --verbose stands alone. Passing all of them
// in one call also shows that no option swallows its neighbour: if --verbose or --seed took the
// wrong number of elements, another check here would fail.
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
    // 2.5 has an exact binary form, so comparing with EXPECT_EQ needs no tolerance.
    EXPECT_EQ(r.options->seconds.value(), 2.5);
    EXPECT_EQ(r.options->command, "race");
    // The command word ends the general options: --seconds before it is parsed, while --mode after
    // it is kept, in order, as an argument of race.
    EXPECT_EQ(r.options->arguments, (std::vector<std::string>{"--mode", "Circuit"}));
}

TEST(Options, TestScenesTakesNoArguments) {
    auto r = ParseOptions({"test-scenes"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_TRUE(r.options->testScenes);
    EXPECT_FALSE(r.options->stats);
    auto extra = ParseOptions({"test-scenes", "TestProps"});
    EXPECT_FALSE(extra.options);
    // The whole message is compared, so rewording it in the parser means changing this line as
    // well.
    EXPECT_EQ(extra.error, "test-scenes: unexpected argument TestProps");
}

TEST(Options, BadOptionsAreRefusedWithAReason) {
    // In order: a missing value, text for a number, a negative count, "nan" (which the standard
    // float parsers accept as a number), a fraction for a whole number, an empty folder and an
    // unknown option.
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

    // An empty list is valid input and yields the defaults, so later checks also show which fields
    // stay unset until asked for.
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
    // With no --mode, tasks falls back to PointToPoint, whereas race without a mode is refused.
    // Its settings live in tasksRace, so race stays empty.
    EXPECT_EQ(tasks.options->tasksRace.mode, "PointToPoint");
    auto drift = ParseOptions({"tasks", "--mode", "Drift", "--level", "1"});
    ASSERT_TRUE(drift.options) << drift.error;
    EXPECT_EQ(drift.options->tasksRace.mode, "Drift");
    EXPECT_EQ(drift.options->tasksRace.level, 1);
}

TEST(Options, BadStartUpAndRaceOptionsAreRefused) {
    // The second clock value differs from the accepted one only by its missing Z, so a time
    // without a zone is refused. A time limit of 0 is refused too, and so is a negative level.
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
        // Prints the whole list, because several cases begin with the same word and args[0] would
        // not tell them apart.
        EXPECT_FALSE(r.options) << ::testing::PrintToString(args);
        EXPECT_FALSE(r.error.empty());
    }
}

TEST(Options, TheArcadeRoadTakesItsModePlayersTrackCarAndLaps) {
    auto plain = ParseOptions({"arcade"});
    ASSERT_TRUE(plain.options) << plain.error;
    EXPECT_TRUE(plain.options->arcade) << "without arguments: the menu walk";
    // Bare arcade sets only the arcade flag; with road arguments, as below, arcadeRoad is set and
    // arcade stays false.
    EXPECT_FALSE(plain.options->arcadeRoad);
    auto r = ParseOptions({"arcade", "--mode", "championship", "--players", "2", "--track", "ArcadeSprint", "--car", "1", "--laps", "1"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_TRUE(r.options->arcadeRoad);
    EXPECT_FALSE(r.options->arcade);
    // The mode is given as a word but stored as a number: championship becomes 2.
    EXPECT_EQ(r.options->arcadeMode, 2);
    EXPECT_EQ(r.options->arcadePlayers, 2);
    EXPECT_EQ(r.options->arcadeRaceTrack, "ArcadeSprint");
    EXPECT_EQ(r.options->arcadeCar, 1);
    EXPECT_EQ(r.options->arcadeRoadLaps, 1);
    // The failure text reads args[1] and args[2], so a case added here needs at least three
    // elements.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"arcade", "--mode", "drift"}, {"arcade", "--players", "3"}, {"arcade", "--laps", "0"}, {"arcade", "--car", "x"}})
        EXPECT_FALSE(ParseOptions(args).options) << args[1] << " " << args[2];
}

// Values a run cannot use are refused before it starts, each with what was wrong, instead of a
// run that never ends, a name that leaves the content folder or a raw JSON error deep inside.
TEST(Options, OutOfRangeValuesAreRefusedWithWhatWasWrong) {
    const std::string longName(65, 'n');
    // 250 letters plus the 5 of "@x.io" make 255 bytes, one over the limit of 254.
    const std::string longEmail = std::string(250, 'e') + "@x.io";
    // The byte 0xff never occurs in valid UTF-8, so the readable letters before it do not save the
    // name.
    const std::string notUtf8 = "Игрок\xff";
    struct Case {
        std::vector<std::string> args;
        // A part of the expected error, matched with find, so a case may give just the piece that
        // matters.
        const char* said;
    };
    // Lap counts are weighed against the time limit, 600 s when none is given. 600 s for 9 laps
    // leaves about 67 s each and is refused, as are 120 s for 3 and 100 s for 2; 600 s for 8 and
    // 1500 s for 20 both leave 75 s and pass below. Text limits count bytes, not letters.
    const std::vector<Case> cases = {
        {{"--frames", "5184001"}, "--frames needs a whole number of frames from 0 to 5184000"},
        {{"--frames", "99999999999"}, "--frames needs"},
        {{"--seconds", "86401"}, "--seconds needs a number of seconds from 0 to 86400"},
        {{"--time-limit", "1e9"}, "--time-limit needs"},
        {{"arcade", "--laps", "9"}, "arcade: 9 laps cannot end within the time limit of 600 s; at most 8"},
        {{"--time-limit", "120", "arcade", "drive", "--ai", "3", "--laps", "3"}, "arcade: 3 laps cannot end within the time limit of 120 s"},
        {{"--time-limit", "100", "online", "--private", "--laps", "2"}, "online: 2 laps cannot end within the time limit of 100 s"},
        {{"arcade", "track", "--track", "../../etc/passwd"}, "arcade track: --track needs a plain name"},
        {{"arcade", "--track", "/tmp/x"}, "arcade: --track needs a plain name"},
        {{"arcade", "drive", "--ai", "1", "--track", "a/b"}, "arcade drive: --track needs a plain name"},
        {{"arcade", "track", "--track", std::string(65, 't')}, "needs a name of 1 to 64 characters"},
        {{"account", "--name", longName}, "account: --name is 65 bytes long; at most 64"},
        {{"account", "--name", notUtf8}, "account: --name is not UTF-8 text"},
        {{"account", "--name", "a\nb"}, "account: --name is not UTF-8 text (or holds control characters)"},
        {{"account", "--email", longEmail}, "account: --email is 255 bytes long; at most 254"},
        {{"online", "--email", notUtf8}, "online: --email is not UTF-8"},
        {{"online", "--room", notUtf8}, "online: --room is not UTF-8"},
        {{"social", "--email", "\xc0\xaf@x"}, "social: --email is not UTF-8"},
        {{"social", "--password", std::string(129, 'p')}, "social: --password is 129 bytes long"},
        {{"--device-id", std::string(129, 'd')}, "--device-id is 129 bytes long"},
    };
    for (const Case& c : cases) {
        const auto r = ParseOptions(c.args);
        EXPECT_FALSE(r.options) << c.said;
        EXPECT_NE(r.error.find(c.said), std::string::npos) << r.error;
    }
    // The edges themselves are taken.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--frames", "5184000"},
             {"--seconds", "86400"},
             {"arcade", "--laps", "8"},
             {"--time-limit", "1500", "arcade", "--laps", "20"},
             {"account", "--name", "Гонщик_42", "--email", "racer@vantor.test"},
             {"online", "--private", "--laps", "8"},
             {"arcade", "track", "--track", "ArcadeSprint"}}) {
        // Several of these sit one step inside a refused case, such as 5184000 frames against
        // 5184001, so an off-by-one in a limit shows up here. The Cyrillic name shows that valid
        // UTF-8 beyond ASCII is accepted.
        const auto r = ParseOptions(args);
        EXPECT_TRUE(r.options) << r.error;
    }
}
