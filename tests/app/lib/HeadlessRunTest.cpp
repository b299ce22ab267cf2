// Whole runs of `vantor` over a temporary data folder: the start-up to the garage, the first-launch
// privacy answer, the forced update, and a race from the garage and back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "app/lib/Game.h"
#include "core/save/SaveSystem.h"
#include "engine/io/Application.h"
#include "engine/io/Files.h"
#include "engine/log/Debug.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::LogType;

class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override { setenv("VANTOR_CONTENT_ROOT", VANTOR_SOURCE_DIR "/content", 1); }
    void TearDown() override { unsetenv("VANTOR_CONTENT_ROOT"); }

    Vantor::Options RunOptions() const {
        Vantor::Options options;
        options.dataFolder = folder.PersistentDataPath();
        options.frames = 10;
        options.timeLimit = 120.0;
        options.clock = "2024-05-01T10:00:00Z";
        return options;
    }
    std::string DataFile(const std::string& name) const {
        return Engine::Files::Combine(folder.PersistentDataPath(), name);
    }
    std::string RemoteConfig(const std::string& json) const {
        const std::string path = folder.File("remote.json");
        std::ofstream(path) << json;
        return path;
    }

    Engine::Testing::TempFolder folder;
};

TEST_F(HeadlessRun, FirstRunAcceptsPrivacyReachesTheGarageAndTheSecondRunFindsTheSave) {
    {
        Engine::CapturingLogSink log;
        EXPECT_EQ(Vantor::RunGame(RunOptions()), 0);
        EXPECT_TRUE(log.Has(LogType::Info, "[Vantor] Privacy policy: accepted"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Vantor] In the garage"));
        EXPECT_TRUE(log.Has(LogType::Info, "[PlayerDataController] Созданы дефолтные данные"));
        EXPECT_EQ(log.Count(LogType::Error), 0u);
    }
    ASSERT_TRUE(Engine::Files::Exists(DataFile(SaveSystem::FileName)));

    Engine::CapturingLogSink log;
    EXPECT_EQ(Vantor::RunGame(RunOptions()), 0);
    EXPECT_TRUE(log.Has(LogType::Info, "[PlayerDataController] Загружены локальные данные"));
    // Not a first launch any more: no privacy step.
    EXPECT_FALSE(log.Contains("[Vantor] Privacy policy"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Vantor] In the garage"));
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}

TEST_F(HeadlessRun, AStartRemovesWhatWritesOfAKilledRunLeftBehind) {
    // No process can have the id 99999999: these are from a run that is gone.
    const std::string save = DataFile("gamesave.dat.tmp-99999999-0");
    const std::string prefs = DataFile("prefs.json.tmp-99999999-7");
    const std::string other = DataFile("notes.tmp-99999999");
    for (const std::string& path : {save, prefs, other}) ASSERT_TRUE(Engine::Files::WriteAllText(path, "half"));
    Engine::CapturingLogSink log;
    EXPECT_EQ(Vantor::RunGame(RunOptions()), 0);
    EXPECT_FALSE(Engine::Files::Exists(save));
    EXPECT_FALSE(Engine::Files::Exists(prefs));
    EXPECT_TRUE(Engine::Files::Exists(other));
    EXPECT_TRUE(log.Has(LogType::Info, "[Vantor] Removed the unfinished write " + save));
}

TEST_F(HeadlessRun, ForcedUpdateShowsItsPopupAndQuitsWithoutTheGarage) {
    Vantor::Options options = RunOptions();
    options.remoteConfigFile = RemoteConfig(R"({"IsGameUpdating": true})");
    Engine::CapturingLogSink log;
    EXPECT_EQ(Vantor::RunGame(options), 0);
    EXPECT_TRUE(log.Has(LogType::Info, "[Vantor] Popup \"GameUpdated\""));
    EXPECT_TRUE(log.Has(LogType::Info, "[Vantor] The game quit before the garage"));
    EXPECT_FALSE(log.Contains("[Vantor] In the garage"));
}

TEST_F(HeadlessRun, DecliningPrivacyQuitsAndTheNextLaunchAsksAgain) {
    Vantor::Options options = RunOptions();
    options.privacy = Vantor::PrivacyAnswer::Decline;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Engine::CapturingLogSink log;
        EXPECT_EQ(Vantor::RunGame(options), 0);
        EXPECT_TRUE(log.Has(LogType::Info, "[Vantor] Privacy policy: declined"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Vantor] The game quit before the garage"));
        EXPECT_FALSE(log.Contains("[Vantor] In the garage"));
    }
}

TEST_F(HeadlessRun, AnUnreadableRemoteConfigurationFailsTheRun) {
    Vantor::Options options = RunOptions();
    options.remoteConfigFile = RemoteConfig("[1, 2]");
    Engine::CapturingLogSink log;
    EXPECT_EQ(Vantor::RunGame(options), 2);
    EXPECT_TRUE(log.Contains("[Vantor] The remote configuration could not be read"));
}

TEST_F(HeadlessRun, ARaceFromTheGarageIsDrivenToTheEndAndPaid) {
    Vantor::Options options = RunOptions();
    options.timeLimit = 300.0;
    options.race = Vantor::RaceRequest{"PointToPoint", 0};
    {
        Engine::CapturingLogSink log;
        ASSERT_EQ(Vantor::RunGame(options), 0);
        EXPECT_TRUE(log.Has(LogType::Info, "[Vantor] The player's car is driven by the race autopilot"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Vantor] Grid:"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Vantor] Final positions:"));
        EXPECT_TRUE(log.Contains("[Vantor] Back in the garage. Rewards: coins +"));
    }
    for (const char* file : {"gamesave.dat", "levelsave.dat"})
        EXPECT_TRUE(Engine::Files::Exists(DataFile(file))) << file;
    Engine::Application::SetPersistentDataPath(folder.PersistentDataPath());
    auto saved = SaveSystem::Load();
    ASSERT_TRUE(saved.has_value());
    const int coinsAfterFirst = saved->Currency.Coins;
    EXPECT_GT(coinsAfterFirst, 1000) << "the race paid coins";

    // The second run continues from the first one's coins and level progress.
    Engine::CapturingLogSink log;
    ASSERT_EQ(Vantor::RunGame(options), 0);
    EXPECT_TRUE(log.Has(LogType::Info, "[PlayerDataController] Загружены локальные данные"));
    EXPECT_FALSE(log.Contains("[Data] Data is null, creating first data")) << "the level save was found";
    EXPECT_TRUE(log.Contains("[Vantor] Back in the garage. Rewards: coins +"));
    Engine::Application::SetPersistentDataPath(folder.PersistentDataPath());
    auto again = SaveSystem::Load();
    ASSERT_TRUE(again.has_value());
    EXPECT_GE(again->Currency.Coins, coinsAfterFirst);
}

TEST_F(HeadlessRun, ACircuitIsWatchedToTheEndWithEveryDriversTimeAndRoad) {
    Vantor::Options options = RunOptions();
    options.timeLimit = 400.0;
    options.race = Vantor::RaceRequest{"Circuit", 0};
    Engine::CapturingLogSink log;
    ASSERT_EQ(Vantor::RunGame(options), 0);
    EXPECT_TRUE(log.Has(LogType::Info, "[RaceManager] 🏁 LapCompleted: Player - Круг 4/3, IsPlayer: True"))
        << "three laps";
    EXPECT_TRUE(log.Contains("[Vantor] The player is through after "));
    EXPECT_TRUE(log.Has(LogType::Info, "[Vantor] Final positions:"));
    // The computer drivers race on after the player and finish too, in the order of their times.
    EXPECT_TRUE(log.Contains("[Vantor] Race finished after "));
    EXPECT_FALSE(log.Contains("still racing"));
    for (const char* driver : {"Dmitri", "Anna", "Elena"}) {
        SCOPED_TRACE(driver);
        EXPECT_TRUE(log.Contains(std::string("[RaceManager] 🏁 LapCompleted: ") + driver + " - Круг 4/3, IsPlayer: False"));
    }
    // Every car of the grid is in the standings, each computer driver with its road report.
    for (const char* driver : {"Player (player)", "Dmitri", "Anna", "Elena"}) {
        SCOPED_TRACE(driver);
        EXPECT_TRUE(log.Contains(std::string(". ") + driver + " ")) << "in the final positions";
    }
    EXPECT_TRUE(log.Has(LogType::Info, "[Vantor] Computer drivers:"));
    for (const char* driver : {"Dmitri", "Anna", "Elena"}) {
        SCOPED_TRACE(driver);
        EXPECT_TRUE(log.Contains(std::string("[Vantor]   ") + driver + " stayed on the road (at most "));
    }
    // The post-race pages waited for the end of the watch before they went on to the garage.
    EXPECT_TRUE(log.Contains("[Vantor] Back in the garage. Rewards: coins +5500"));
}

TEST_F(HeadlessRun, TheTourRacesSpendsTheWinningsAndRacesTheNewCarAndARepeatGoesOnWithIt) {
    Vantor::Options options = RunOptions();
    options.timeLimit = 400.0;
    options.tour = true;
    {
        Engine::CapturingLogSink log;
        ASSERT_EQ(Vantor::RunGame(options), 0);
        EXPECT_TRUE(log.Has(LogType::Info, "[Vantor] The player's car: Strela GT (car 0), front bumper 0, rims 0"));
        EXPECT_TRUE(log.Has(LogType::Info, "[GarageScript] Bought Kestrel RS | coins 4500, gems 10"));
        EXPECT_TRUE(log.Contains("[GarageScript] Done | coins "));
        EXPECT_TRUE(log.Has(LogType::Info, "[Vantor] Starting Circuit level 1 (Circuit_Level_1)"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Vantor] The player's car: Kestrel RS (car 1), front bumper 1, rims 1"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Vantor] Tour done"));
    }
    // Everything on sale is owned now: the garage step has nothing to buy and the tour goes on.
    Engine::CapturingLogSink log;
    ASSERT_EQ(Vantor::RunGame(options), 0);
    EXPECT_TRUE(log.Has(LogType::Info, "[Vantor] Nothing left to buy in the garage"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Vantor] Tour done"));
}

TEST_F(HeadlessRun, ParkingGoesThroughTheModeScreenIntoTheLotAndBack) {
    Vantor::Options options = RunOptions();
    options.race = Vantor::RaceRequest{"Parking", 0};
    Engine::CapturingLogSink log;
    ASSERT_EQ(Vantor::RunGame(options), 0);
    EXPECT_TRUE(log.Has(LogType::Info, "[Vantor] The level screen shows level 0 locked; the parking level is started "
                                       "from the garage's own code"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Vantor] Parking mode set"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Vantor] Starting Parking level 0 (Parking_Level_0)"));
    // The plain car on the level's only spot, facing (0, 90, 0), still in play.
    EXPECT_TRUE(log.Contains("placed at spot 0 (-20.00, 0.60, 0.00), rotation (0, 90, 0), in play"));
    EXPECT_TRUE(log.Contains("[Vantor] Parking: the car stands at "));
    EXPECT_TRUE(log.Contains(", 0.0 km/h")) << "braked to a stand";
    EXPECT_TRUE(log.Has(LogType::Info, "[Vantor] Back in the garage after parking"));
    EXPECT_FALSE(log.Contains("[GameInstaller]")) << "no race installer, no failed placement";
    EXPECT_FALSE(log.Contains("[Vantor] The catalogue has no level"));
}

TEST_F(HeadlessRun, ARaceThatCannotStartOrEndFailsWithAReason) {
    const struct {
        Vantor::RaceRequest race;
        double limit;
        int exitCode;
        const char* line;
    } cases[] = {
        {{"Rally", 0}, 120.0, 2, "[Vantor] Unknown game mode Rally"},
        {{"Circuit", 99}, 120.0, 2, "[Vantor] The catalogue has no level 99 of mode Circuit"},
        {{"PointToPoint", 0}, 12.0, 1, "s of game time"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Vantor::Options options = RunOptions();
        options.race = c.race;
        options.timeLimit = c.limit;
        Engine::CapturingLogSink log;
        EXPECT_EQ(Vantor::RunGame(options), c.exitCode);
        EXPECT_TRUE(log.Contains(c.line));
    }
}

} // namespace
