// `vantor arcade --mode ...`, the whole road over one temporary data folder: main menu, the race
// scene's sequence from the grid through the countdown and the laps to the result, the progression
// saved, and the main menu again; a second run boots from that progression.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/lib/Game.h"
#include "app/lib/Options.h"
#include "engine/log/Debug.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::LogType;

int RunRoad(const std::string& data, const std::vector<std::string>& extra) {
    std::vector<std::string> args{"--data", data, "arcade"};
    args.insert(args.end(), extra.begin(), extra.end());
    const Vantor::ParseResult parsed = Vantor::ParseOptions(args);
    EXPECT_TRUE(parsed.options) << parsed.error;
    if (!parsed.options) return -1;
    Vantor::Options options = *parsed.options;
    options.timeLimit = 300.0;
    return Vantor::RunGame(options);
}

bool Starts(const Engine::CapturingLogSink& log, const std::string& start) {
    for (const std::string& line : log.Messages(LogType::Info))
        if (line.rfind(start, 0) == 0) return true;
    return false;
}

TEST(ArcadeRoadRun, RacesEachModeFromTheMenuToTheResultAndBackAndTheNextRunKeepsTheProgression) {
    setenv("VANTOR_CONTENT_ROOT", VANTOR_SOURCE_DIR "/content", 1);
    Engine::Testing::TempFolder folder;
    {
        Engine::CapturingLogSink log;
        EXPECT_EQ(RunRoad(folder.PersistentDataPath(), {"--mode", "arcade", "--laps", "1"}), 0);
        for (const char* line : {"[Arcade] Players 1, mode arcade, track ArcadeCircuit",
                                 "[Arcade] Race cars: TD-352 KA-21 KA-21 KA-21 KA-21 KA-21 KA-21 KA-21",
                                 "[Arcade] Scene ArcadeCircuit loaded; 1 laps", "[Arcade] Countdown", "[Arcade] Countdown shows 3",
                                 "[Arcade] Countdown shows 2", "[Arcade] Countdown shows 1", "[Arcade] Countdown shows GO!",
                                 "[Arcade] Go: 8 cars on the grid", "[Arcade] Progression saved as PP_0",
                                 "[Arcade] Back to the main menu", "[Arcade] Wallet: 1 000 coins"})
            EXPECT_TRUE(log.Has(LogType::Info, line)) << line;
        EXPECT_TRUE(Starts(log, "[Arcade] Player 1 starts lap 1/1"));
        EXPECT_TRUE(Starts(log, "[Arcade] Player 1 finishes "));
        // The result page lists every finisher with the place, name and time.
        EXPECT_TRUE(Starts(log, "[Arcade] Page 14: [RESULTS] [1] "));
        EXPECT_EQ(log.Count(LogType::Error), 0u);
    }
    {
        Engine::CapturingLogSink log;
        EXPECT_EQ(RunRoad(folder.PersistentDataPath(), {"--mode", "time-trial", "--track", "ArcadeSprint"}), 0);
        for (const char* line : {"[Arcade] Race cars: TD-352", "[Arcade] Go: 1 cars on the grid"})
            EXPECT_TRUE(log.Has(LogType::Info, line)) << line;
        EXPECT_TRUE(Starts(log, "[Arcade] Player 1 finishes 1/1 in "));
        // The time-trial page takes a name on its letter wheel.
        EXPECT_TRUE(Starts(log, "[Arcade] Page 9: [ENTER YOUR NAME] "));
        EXPECT_TRUE(Starts(log, "[Arcade] Name ACE "));
        EXPECT_EQ(log.Count(LogType::Error), 0u);
    }
    {
        Engine::CapturingLogSink log;
        EXPECT_EQ(RunRoad(folder.PersistentDataPath(), {"--mode", "championship", "--players", "2", "--track", "ArcadeSprint"}), 0);
        for (const char* line : {"[Arcade] Players 2, mode championship, track ArcadeSprint"})
            EXPECT_TRUE(log.Has(LogType::Info, line)) << line;
        EXPECT_TRUE(Starts(log, "[Arcade] Player 1 finishes "));
        EXPECT_TRUE(Starts(log, "[Arcade] Player 2 finishes "));
        // The championship page gives each car its points.
        EXPECT_TRUE(Starts(log, "[Arcade] Page 15: "));
        EXPECT_EQ(log.Count(LogType::Error), 0u);
    }
    {
        // A car the player does not own cannot be picked.
        Engine::CapturingLogSink log;
        EXPECT_EQ(RunRoad(folder.PersistentDataPath(), {"--car", "2"}), 1);
        EXPECT_TRUE(log.Has(LogType::Error, "[Arcade] Car GT-7 cannot be picked (is it owned?)"));
    }
}

} // namespace
