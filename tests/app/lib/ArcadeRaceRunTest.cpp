// `vantor arcade drive --ai N --laps L`: the player's car and computer drivers race on the arcade
// car physics from the grid to the finish.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/lib/Game.h"
#include "app/lib/Options.h"
#include "engine/log/Debug.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::LogType;

std::vector<std::string> RunRace(int ai, int laps, int* exitCode, const std::string& track = "ArcadeCircuit", int players = 1) {
    setenv("VANTOR_CONTENT_ROOT", VANTOR_SOURCE_DIR "/content", 1);
    Engine::Testing::TempFolder folder;
    Vantor::Options options;
    options.dataFolder = folder.PersistentDataPath();
    options.arcadeDrive = true;
    options.arcadeAi = ai;
    options.arcadeLaps = laps;
    options.arcadeRaceTrack = track;
    options.arcadePlayers = players;
    Engine::CapturingLogSink log;
    *exitCode = Vantor::RunGame(options);
    unsetenv("VANTOR_CONTENT_ROOT");
    return log.Messages(LogType::Info);
}

long Count(const std::vector<std::string>& lines, const std::string& prefix) {
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

TEST(ArcadeRaceRun, EightCarsRaceTwoLapsOfTheCircuitTheSameEveryRun) {
    int code = -1;
    const auto lines = RunRace(7, 2, &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Count(lines, "[Race] ArcadeCircuit: 12 checkpoints, 1800.0 m, 2 laps"), 1);
    EXPECT_EQ(Count(lines, "[Race]   slot "), 8);
    EXPECT_EQ(Count(lines, "[Race]   slot 0 Player "), 1);
    EXPECT_GE(Count(lines, "[Race] Standings at "), 4);
    // The computer cars' probes come on near the player and go off again.
    EXPECT_GE(Count(lines, "[Race] Reflection probes on: none"), 2);
    EXPECT_GE(Count(lines, "[Race] Reflection probes on: AI"), 1);
    // Every car finishes, each with two laps timed, and the order is printed once per car.
    EXPECT_EQ(Count(lines, "[Race] Finish order:"), 1);
    long finished = 0;
    for (const auto& l : lines)
        if (l.rfind("[Race]   ", 0) == 0 && l.find(" (laps ") != std::string::npos && l.find("slot") == std::string::npos) {
            ++finished;
            const auto laps = l.substr(l.find(" (laps ") + 7);
            EXPECT_EQ(std::count(laps.begin(), laps.end(), ' '), 1) << l;
        }
    EXPECT_EQ(finished, 8);
    EXPECT_EQ(Count(lines, "[Race] Player respawned "), 1);
    EXPECT_EQ(Count(lines, "[Race] AI7 respawned "), 1);
    int again = -1;
    EXPECT_EQ(RunRace(7, 2, &again), lines);
}

TEST(ArcadeRaceRun, ThreeDriversReachTheEndOfThePointToPointTrack) {
    int code = -1;
    const auto lines = RunRace(3, 1, &code, "ArcadeSprint");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Count(lines, "[Race] ArcadeSprint: 9 checkpoints, 2183.7 m, point to point"), 1);
    EXPECT_EQ(Count(lines, "[Race]   4. "), 1);
}

TEST(ArcadeRaceRun, TheCarsWearTheirLooksThePlayersTheirChoicesTheOthersByTheirRule) {
    // The test car's sections: paint by the player number modulo its four colours, livery from
    // the list {2, 1}, spoiler always the first, trim at random. The second player's car wears
    // the computer-car look of player number 1.
    struct Car {
        const char* name;
        const char* paint;
        const char* rest;
    };
    struct Case {
        int players;
        std::vector<Car> cars;
    };
    for (const Case& c : {Case{1, {{"Player", "D81E1E", "Livery plain, Spoiler spoiler_low"}, {"AI1", "1E64D8", "Livery stripes, Spoiler spoiler_low"},
                                   {"AI2", "F2C200", "Livery flames, Spoiler spoiler_low"}}},
                          Case{2, {{"Player", "D81E1E", "Livery plain, Spoiler spoiler_low"}, {"Player2", "1E64D8", "Livery stripes, Spoiler spoiler_low"},
                                   {"AI1", "F2C200", "Livery flames, Spoiler spoiler_low"}, {"AI2", "2BB24C", "Livery stripes, Spoiler spoiler_low"}}}}) {
        int code = -1;
        const auto lines = RunRace(2, 1, &code, "ArcadeCircuit", c.players);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(Count(lines, "[Race] Looks:"), 1);
        for (const Car& car : c.cars) {
            const std::string head = std::string("[Race]   ") + car.name + ": Paint " + car.paint + ", Trim ";
            const auto line = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(head, 0) == 0; });
            ASSERT_NE(line, lines.end()) << head;
            EXPECT_EQ(line->substr(line->size() - std::string(car.rest).size()), car.rest) << *line;
        }
        // The players' own choices: the store's, the first trim included.
        EXPECT_EQ(Count(lines, "[Race]   Player: Paint D81E1E, Trim FFFFFF, Livery plain, Spoiler spoiler_low"), 1);
        EXPECT_EQ(Count(lines, "[Race]   slot "), 2 + c.players);
    }
}

TEST(ArcadeRaceRun, DriveOptionsReadTheDriversAndLaps) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        int ai, laps;
    };
    for (const Case& c : {Case{{"arcade", "drive", "--ai", "7", "--laps", "3"}, true, 7, 3}, Case{{"arcade", "drive", "--ai", "0"}, false, 0, 0},
                          Case{{"arcade", "drive", "--laps", "x"}, false, 0, 0}, Case{{"arcade", "drive", "--ai", "2", "--track", "ArcadeSprint"}, true, 2, 2}}) {
        const Vantor::ParseResult r = Vantor::ParseOptions(c.args);
        EXPECT_EQ(r.options.has_value(), c.ok) << r.error;
        if (r.options) {
            EXPECT_EQ(r.options->arcadeAi, c.ai);
            EXPECT_EQ(r.options->arcadeLaps, c.laps);
        }
    }
}

} // namespace
