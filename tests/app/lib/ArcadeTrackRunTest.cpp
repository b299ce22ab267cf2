// `vantor arcade track`: scripted cars on the arcade test tracks, from the grid to the finish.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/lib/Game.h"
#include "app/lib/Options.h"
#include "engine/log/Debug.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::LogType;

// Plays a track race inside the test process and judges it by the exit code and the captured Info
// lines. The tests that race go through the first helper, which points the game at the source
// tree's content, gives it a fresh data folder and hands back the log in order. They then look for
// whole lines, or for openings where the rest is a measured value. As no saved data carries over
// between calls, two runs of one track can be compared line by line.
std::vector<std::string> RunTrack(const std::string& track, int* exitCode) {
    setenv("VANTOR_CONTENT_ROOT", VANTOR_SOURCE_DIR "/content", 1);
    Engine::Testing::TempFolder folder;
    Vantor::Options options;
    options.dataFolder = folder.PersistentDataPath();
    options.arcadeTrack = track;
    // The sink has to exist before the game starts, or the lines looked for later would not be
    // collected.
    Engine::CapturingLogSink log;
    *exitCode = Vantor::RunGame(options);
    unsetenv("VANTOR_CONTENT_ROOT");
    return log.Messages(LogType::Info);
}

// Searching backwards from position 0 can match only at the start of a line. An empty log gives
// false, so a check that a prefix is absent needs other checks to show that the run logged
// something.
bool HasPrefix(const std::vector<std::string>& lines, const std::string& prefix) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

TEST(ArcadeTrackRun, TheCircuitFromTheGridToTheFinishTheSameEveryRun) {
    int code = -1;
    const auto lines = RunTrack("ArcadeCircuit", &code);
    EXPECT_EQ(code, 0);
    // Whole lines, so the printed form counts too, down to "-0.0". With two cars a line, slot 7
    // stands in the fourth line: three lines span the 60 m from x -90 to -30, 20 m apart. The
    // player in slot 0 is rearmost, hence position 8/8.
    for (const char* line : {"[Track] ArcadeCircuit: 12 checkpoints, 1800.0 m, a circuit of 2 laps",
                             "[Track] Grid (along the path, 2 a line, run-up 90 m):",
                             "[Track]   slot 0 Car0 (player) at (-90.0, 0.0, 3.0) facing (1.0, 0.0, -0.0)",
                             "[Track]   slot 7 Car7 at (-30.0, 0.0, -3.0) facing (1.0, 0.0, -0.0)",
                             "[Track] Screen (1 player): P1_Camera 0.0,0.0,1.0,1.0",
                             "[Track] Player's screen: lap 1/2, position 8/8, time 00:00.000", "[Track] Go",
                             "[Track] Finish order:"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    // Times and finishing places are left open here. An eighth place with no ninth below holds the
    // result list to eight cars.
    for (const char* prefix : {"[Track] Route 1: 1856.1 m, alternative 1 at checkpoint 2", "[Track] Car0 starts lap 2/2, lap time ",
                               "[Track] Car0 finishes in ", "[Track] Player's screen: lap 2/2, position ", "[Track] Standings at 00:15.0",
                               "[Track] Car1 takes route 1", "[Track]   8. Car"})
        EXPECT_TRUE(HasPrefix(lines, prefix)) << prefix;
    EXPECT_FALSE(HasPrefix(lines, "[Track] Car0 takes route")) << "the player's car never draws at the fork";
    EXPECT_FALSE(HasPrefix(lines, "[Track]   9. Car"));
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("penalised") != std::string::npos; }));
    // Vector equality covers the order and number of lines, so text that varies between runs, such
    // as a folder path or real time, would fail it.
    int again = -1;
    EXPECT_EQ(RunTrack("ArcadeCircuit", &again), lines);
}

TEST(ArcadeTrackRun, ThePointToPointTrackFinishesAtItsEndLine) {
    int code = -1;
    const auto lines = RunTrack("ArcadeSprint", &code);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(HasPrefix(lines, "[Track] ArcadeSprint: 9 checkpoints"));
    EXPECT_TRUE(HasPrefix(lines, "[Track]   slot 0 Car0 (player) at (-3.0, 0.0, -70.0) facing (0.0, 0.0, 1.0)"));
    EXPECT_TRUE(HasPrefix(lines, "[Track] Car0 finishes in "));
    EXPECT_TRUE(HasPrefix(lines, "[Track]   4. Car"));
}

TEST(ArcadeTrackRun, TheCommandLine) {
    auto plain = Vantor::ParseOptions({"arcade", "track"});
    ASSERT_TRUE(plain.options);
    EXPECT_EQ(plain.options->arcadeTrack, "ArcadeCircuit");
    EXPECT_FALSE(plain.options->arcade);
    auto named = Vantor::ParseOptions({"arcade", "track", "--track", "ArcadeSprint"});
    ASSERT_TRUE(named.options);
    EXPECT_EQ(named.options->arcadeTrack, "ArcadeSprint");
    EXPECT_FALSE(Vantor::ParseOptions({"arcade", "track", "--laps"}).options);
    // Starting from -1 keeps an unwritten code from passing as the expected 1.
    int code = -1;
    RunTrack("NoSuchTrack", &code);
    EXPECT_EQ(code, 1);
}

} // namespace
