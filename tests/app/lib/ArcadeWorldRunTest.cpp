// What a player sees of the circuit's world in the headless races: the tutorial, the scenery the
// world grid keeps on round the player, the lamps and floodlights, the minimap's markers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/lib/Game.h"
#include "app/lib/Options.h"
#include "engine/log/Debug.h"
#include "tests/support/TempFolder.h"

namespace {

// Runs a headless race with the options a test chose and returns its Info lines, which the tests
// search for what the world reported. The options come by value, so pointing them at the temporary
// folder leaves the caller's copy alone. The circuit's expectations are shared by two kinds of
// run, a track run and a drive run, which differ in the prefix on their lines; the sprint has its
// own list, including what must be absent.
std::vector<std::string> RunOnce(Vantor::Options options, int* exitCode) {
    setenv("VANTOR_CONTENT_ROOT", VANTOR_SOURCE_DIR "/content", 1);
    Engine::Testing::TempFolder folder;
    options.dataFolder = folder.PersistentDataPath();
    // Declared after the folder, the sink is destroyed first; the returned messages are taken
    // before either goes.
    Engine::CapturingLogSink log;
    *exitCode = Vantor::RunGame(options);
    unsetenv("VANTOR_CONTENT_ROOT");
    return log.Messages(Engine::LogType::Info);
}

// True if at least one line starts with the prefix; how often it occurs or in what order is not
// looked at.
bool Has(const std::vector<std::string>& lines, const std::string& prefix) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

// Lines every run of the circuit shows, after the run's own prefix.
void ExpectTheCircuitsWorld(const std::vector<std::string>& lines, const std::string& run) {
    // The run's prefix is joined to the text and the whole line must match, so it has to end with
    // its space: "[Track] " and "Lamps: 3 by the track" give "[Track] Lamps: 3 by the track".
    for (const char* line : {"Tutorial 1: 1 of 2 steps at the start, Tuto_1 = Done",
                             "World grid: 48 cells, 5 scenery groups, 1 target(s), 6 cells on", "Scenery on: Scenery_Stands",
                             "Lamps: 3 by the track"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), run + line), lines.end()) << run << line;
    // Round the lap the player's car passes every group but the far hills, and every lamp.
    for (const char* prefix : {"Scenery on: Scenery_TreesEast", "Scenery on: Scenery_Barn", "Scenery on: Scenery_TreesWest",
                               "Lamp_Start lights up", "Lamp_East lights up", "Lamp_North lights up", "Lamp_North goes dark",
                               "Floodlights go off", "Floodlights come on", "World grid: "})
        EXPECT_TRUE(Has(lines, run + prefix)) << run << prefix;
    // Searched anywhere in the line, so a mention of the hills fails whatever the wording or
    // prefix around it.
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("Scenery_Hills") != std::string::npos; }));
}

TEST(ArcadeWorldRun, TheTrackRunShowsTheCircuitsWorld) {
    Vantor::Options options;
    options.arcadeTrack = "ArcadeCircuit";
    int code = -1;
    const auto lines = RunOnce(options, &code);
    EXPECT_EQ(code, 0);
    ExpectTheCircuitsWorld(lines, "[Track] ");
    // One player: the second panel and its markers are hidden.
    for (const char* line : {"[Track] Minimap: 8 cars, 8 markers shown", "[Track] Minimap: 8 markers at the finish"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

TEST(ArcadeWorldRun, TheDriveRunShowsTheCircuitsWorldForTheSpawnedCars) {
    Vantor::Options options;
    options.arcadeDrive = true;
    // Three computer cars and the player make the four cars the minimap line reports below.
    options.arcadeAi = 3;
    options.arcadeLaps = 2;
    options.arcadeRaceTrack = "ArcadeCircuit";
    int code = -1;
    const auto lines = RunOnce(options, &code);
    EXPECT_EQ(code, 0);
    ExpectTheCircuitsWorld(lines, "[Race] ");
    EXPECT_TRUE(Has(lines, "[Race] Tutorial 1: the brake hint listens to button 8")) << "the ground's inputs are there";
    // The prefix stops after the car count, leaving the number of markers shown open, unlike the
    // track runs, which match that line whole.
    EXPECT_TRUE(Has(lines, "[Race] Minimap: 4 cars, "));
}

TEST(ArcadeWorldRun, TheSprintsLampsAndMinimapInTheWorld) {
    Vantor::Options options;
    options.arcadeTrack = "ArcadeSprint";
    int code = -1;
    const auto lines = RunOnce(options, &code);
    EXPECT_EQ(code, 0);
    for (const char* line : {"[Track] Lamps: 2 by the track", "[Track] Minimap: 4 cars, 4 markers shown", "[Track] Minimap: 4 markers at the finish"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    for (const char* prefix : {"[Track] Lamp_Straight lights up", "[Track] Lamp_Bend lights up"}) EXPECT_TRUE(Has(lines, prefix)) << prefix;
    // These parts belong to the circuit, so the sprint must not report them. The lines required
    // above show that the log was filled, without which an empty one would pass here.
    for (const char* prefix : {"[Track] Tutorial", "[Track] World grid", "[Track] Scenery"}) EXPECT_FALSE(Has(lines, prefix)) << prefix;
}

} // namespace
