// What `vantor race` shows of the pieces every race level carries: the touch layout and its pause,
// the music, the live standings and the progress bar, the catch-up, the computer cars' skid trails,
// the racer profile's reward; and a time trial with the ghost of the best lap beside the player.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "app/lib/Game.h"
#include "engine/log/Debug.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::LogType;

class RaceRunPieces : public ::testing::Test {
protected:
    void SetUp() override { setenv("VANTOR_CONTENT_ROOT", VANTOR_SOURCE_DIR "/content", 1); }
    void TearDown() override { unsetenv("VANTOR_CONTENT_ROOT"); }

    Vantor::Options RunOptions(const char* mode) const {
        Vantor::Options options;
        options.dataFolder = folder.PersistentDataPath();
        options.frames = 10;
        options.timeLimit = 400.0;
        options.clock = "2024-05-01T10:00:00Z";
        options.race = Vantor::RaceRequest{mode, 0};
        return options;
    }
    static bool Matches(const Engine::CapturingLogSink& log, const std::string& pattern) {
        const std::regex re(pattern);
        for (const auto& entry : log.Entries())
            if (std::regex_search(entry.message, re)) return true;
        return false;
    }

    Engine::Testing::TempFolder folder;
};

TEST_F(RaceRunPieces, ACircuitShowsEveryPieceOfTheLevelAtWork) {
    Engine::CapturingLogSink log;
    ASSERT_EQ(Vantor::RunGame(RunOptions("Circuit")), 0);
    EXPECT_TRUE(log.Has(LogType::Info,
                        "[Vantor] Touch controls: TouchSteerLayout: Throttle, Brake, Handbrake, Nitro, ChangeCamera, Pause, Steer"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Vantor] The vehicle kit's behaviour override: off"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Vantor] Music: \"Night Drive\" playing on the \"Music\" group"));
    // The player's pause from the touch layout holds the race and its music.
    EXPECT_TRUE(log.Has(LogType::Info, "[Vantor] The player taps the touch pause button"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Vantor] The race is Pause"));
    EXPECT_TRUE(Matches(log, R"(^\[Vantor\] Music: "Night Drive" paused with the race, [0-9.]+ s in$)"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Vantor] The race is Race"));
    EXPECT_TRUE(Matches(log, R"(^\[Vantor\] Music: "Night Drive" plays on from [0-9.]+ s$)"));
    // The race panel: the player's place and every other car's gap; an icon per car on the bar.
    EXPECT_TRUE(Matches(log, R"(^\[Vantor\]   standings: (.* \| )?[0-9]+(st|nd|rd|th) [^|]+( \| [A-Za-z]+ -?[0-9]+\.[0-9] s)+$)"));
    EXPECT_TRUE(Matches(log, R"(^\[Vantor\]   progress bar \(4 icons\): Player [0-9]+%( \| [A-Za-z]+ [0-9]+%){3}$)"));
    EXPECT_TRUE(log.Contains("[Vantor] Catch-up, the leaders it slowed:"));
    EXPECT_TRUE(Matches(log, R"(^\[Vantor\]   [A-Za-z]+ for [0-9.]+ s, at most [0-9.]+ m/s² \([0-9.]+ m ahead of the last car\)$)"));
    EXPECT_TRUE(Matches(log, R"(^\[Vantor\] Skid trails and smoke of the computer cars' slides: .*[1-9][0-9]*\.[0-9] s on [1-4] wheels?)"));
    EXPECT_TRUE(Matches(log, R"(^\[Vantor\] Racer profile: currency \+[1-9][0-9]* \(now [0-9]+\), experience \+[1-9][0-9]*)"));
}

TEST_F(RaceRunPieces, ATimeTrialDrivesTheGhostOfTheBestLapBesideThePlayer) {
    Engine::CapturingLogSink log;
    ASSERT_EQ(Vantor::RunGame(RunOptions("TimeTrial")), 0);
    EXPECT_TRUE(log.Has(LogType::Info, "[Vantor] Starting a time trial on level 0's track (TimeTrial_Level_0)"));
    for (const char* lap : {"1", "2", "3"}) EXPECT_TRUE(Matches(log, std::string(R"(^\[Vantor\] Lap )") + lap + R"(: [0-9.]+ s \(best)"));
    EXPECT_TRUE(Matches(log, R"(^\[Vantor\]   10 s into lap 2: the ghost of the best lap \([0-9.]+ s\) drives [0-9.]+ m from the player's car$)"));
    EXPECT_TRUE(Matches(log, R"(^\[Vantor\]   30 s into lap 3: the ghost of the best lap)"));
    EXPECT_FALSE(log.Contains("no ghost shown"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Vantor] Back in the garage after the time trial"));
}

} // namespace
