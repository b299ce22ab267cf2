// Whole runs of `vantor` over a temporary data folder: the start-up to the garage, the first-launch
// privacy answer, the forced update, and a race from the garage and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "app/lib/Game.h"
#include "core/TestScenes.h"
#include "core/data/LevelSaveData.h"
#include "core/save/SaveRecordsNrbf.h"
#include "core/save/SaveSystem.h"
#include "engine/io/Application.h"
#include "engine/io/Files.h"
#include "engine/log/Debug.h"
#include "race/scoring/PlayerDataManager.h"
#include "tests/engine/nrbf/MonoInterop.h"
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
    // The level save as the game left it in the data folder.
    Client::LevelSaveData StoredLevels() const {
        auto bytes = Engine::Files::ReadAllBytes(DataFile("levelsave.dat"));
        if (!bytes) {
            ADD_FAILURE() << "no level save: " << bytes.Error;
            return {};
        }
        return Engine::Nrbf::Deserialize<Client::LevelSaveData>(*bytes);
    }
    void WriteDataFile(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        ASSERT_TRUE(Engine::Files::WriteAllBytes(DataFile(name), bytes)) << name;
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

TEST_F(HeadlessRun, TheTestScenesAreLoadedOneByOneWithTheMemoryReportInEach) {
    Vantor::Options options = RunOptions();
    options.testScenes = true;
    Engine::CapturingLogSink log;
    ASSERT_EQ(Vantor::RunGame(options), 0);
    const std::vector<std::string> lines = log.Messages(LogType::Info);
    std::size_t at = 0;
    for (const std::string& key : TestScenes::SceneKeys()) {
        const auto loaded = std::find(lines.begin() + at, lines.end(), "[Vantor] Test scene " + key + " loaded");
        ASSERT_NE(loaded, lines.end()) << key;
        ASSERT_NE(loaded + 1, lines.end());
        EXPECT_EQ((loaded + 1)->rfind("Используется памяти: ", 0), 0u) << key;
        EXPECT_EQ(loaded[1].substr(loaded[1].size() - 3), " MB");
        at = static_cast<std::size_t>(loaded - lines.begin()) + 1;
    }
    EXPECT_TRUE(log.Contains("[Vantor] Test scenes done"));
    // Each scene's buttons do their work: the props come and go, its parts hide and show, the car shows.
    EXPECT_TRUE(log.Has(LogType::Info, "[Vantor]   props spawned (3 pieces) and released, Roads hidden and shown, "
                                       "Terrain hidden and shown, car shown"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Vantor]   props spawned (3 pieces) and released, car shown")) << "TestProps";
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}

TEST_F(HeadlessRun, AnUnreadableRemoteConfigurationFailsTheRun) {
    Vantor::Options options = RunOptions();
    options.remoteConfigFile = RemoteConfig("[1, 2]");
    Engine::CapturingLogSink log;
    EXPECT_EQ(Vantor::RunGame(options), 2);
    EXPECT_TRUE(log.Contains("[Vantor] The remote configuration could not be read"));
}

// A name that is no JSON file (the zero device, a folder, nothing) is said as such and not read.
TEST_F(HeadlessRun, ARemoteConfigurationThatIsNoFileIsNamedAsSuch) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/dev/zero", "[Vantor] The remote configuration /dev/zero is not a regular file"},
        {folder.Path(), "[Vantor] The remote configuration " + folder.Path() + " is a folder, not a JSON file"},
        {folder.File("none.json"), "[Vantor] The remote configuration " + folder.File("none.json") + " does not exist"},
    };
    for (const auto& [path, said] : cases) {
        Vantor::Options options = RunOptions();
        options.remoteConfigFile = path;
        Engine::CapturingLogSink log;
        EXPECT_EQ(Vantor::RunGame(options), 2) << path;
        EXPECT_TRUE(log.Has(LogType::Error, said)) << path;
    }
}

// A run that cannot save says why and fails before it plays: a data path that is a file, a
// folder that cannot be made, a folder it may not write in.
TEST_F(HeadlessRun, ARunThatCannotSaveFailsWithTheReason) {
    const std::string file = folder.File("a-file");
    std::ofstream(file) << "x";
    std::vector<std::pair<std::string, std::string>> paths = {
        {file, "[Vantor] The run cannot save: the data path " + file + " is a file, not a folder"},
        {file + "/data", "[Vantor] The run cannot save: the data folder cannot be made"},
    };
    const std::string locked = folder.File("locked");
    std::filesystem::create_directories(locked);
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (geteuid() != 0) paths.emplace_back(locked, "[Vantor] The run cannot save: nothing can be saved in the data folder " + locked);
    for (const auto& [path, said] : paths)
        for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
                 {}, {"race", "--mode", "Circuit", "--level", "0"}, {"character"}, {"arcade", "garage"}}) {
            std::vector<std::string> args{"--data", path};
            args.insert(args.end(), command.begin(), command.end());
            const auto parsed = Vantor::ParseOptions(args);
            ASSERT_TRUE(parsed.options) << parsed.error;
            Engine::CapturingLogSink log;
            EXPECT_EQ(Vantor::RunGame(*parsed.options), 2) << path << " " << (command.empty() ? "" : command[0]);
            EXPECT_TRUE(log.Contains(LogType::Error, said)) << path;
        }
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    // Writes that fail once the run is under way: the preferences saved at quit say so, and the run fails.
    {
        Engine::Files::SetWriteFault([](Engine::Files::WriteStage stage, const std::string& path) {
            return stage == Engine::Files::WriteStage::Rename && Engine::Files::GetFileName(path) == "prefs.json";
        });
        Engine::CapturingLogSink log;
        const int code = Vantor::RunGame(RunOptions());
        Engine::Files::SetWriteFault({});
        EXPECT_EQ(code, 1);
        EXPECT_TRUE(log.Has(LogType::Error, "[Vantor] The preferences could not be saved in " + folder.PersistentDataPath()));
    }
    // A folder that is not there yet is made, and the run saves in it.
    Vantor::Options options = RunOptions();
    options.dataFolder = folder.File("new/data");
    EXPECT_EQ(Vantor::RunGame(options), 0);
    EXPECT_TRUE(Engine::Files::Exists(folder.File("new/data/prefs.json")));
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
    // Every lap was counted as the car crossed the line, never a sensor fixed to it.
    EXPECT_FALSE(log.Contains("Короткий круг"));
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

// The arcade scenes name the physics layers their own way; a race run after one in the same process still
// finds the game's own layers, so its lap sensors and ghost cars work as in a fresh process.
TEST_F(HeadlessRun, ARaceAfterAnArcadeRunInTheSameProcessCountsItsLapsAtTheLine) {
    Vantor::Options arcade = RunOptions();
    arcade.arcade = arcade.arcadeDrive = true;
    ASSERT_EQ(Vantor::RunGame(arcade), 0);
    Vantor::Options options = RunOptions();
    options.timeLimit = 400.0;
    options.race = Vantor::RaceRequest{"Circuit", 0};
    Engine::CapturingLogSink log;
    ASSERT_EQ(Vantor::RunGame(options), 0);
    EXPECT_TRUE(log.Has(LogType::Info, "[RaceManager] 🏁 LapCompleted: Player - Круг 4/3, IsPlayer: True"));
    EXPECT_FALSE(log.Contains("Короткий круг"));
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

// The starting 1 000 coins buy no car on sale: the session says so, does what they buy on the
// selected car, and a second run skips what is owned or beyond the wallet; both runs succeed.
TEST_F(HeadlessRun, TheGarageSessionOnAFreshSaveDoesWhatTheCoinsBuyAndSaysWhatItSkipped) {
    Vantor::Options options = RunOptions();
    options.garage = true;
    {
        Engine::CapturingLogSink log;
        ASSERT_EQ(Vantor::RunGame(options), 0);
        EXPECT_TRUE(log.Has(LogType::Info, "[GarageScript] Skipped the car: no car on sale that is not owned costs 1000 coins or less"));
        EXPECT_TRUE(log.Has(LogType::Info, "[GarageScript] Body kit: front bumper 1 fitted | coins 0, gems 10"));
        EXPECT_TRUE(log.Has(LogType::Info, "[GarageScript] Skipped the engine level: it costs 1000, the wallet holds 0 coins"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Vantor] Garage session done: coins 0, gems 10"));
        EXPECT_FALSE(log.Contains(LogType::Error, "[GarageScript]"));
    }
    Engine::CapturingLogSink log;
    ASSERT_EQ(Vantor::RunGame(options), 0);
    EXPECT_TRUE(log.Has(LogType::Info, "[GarageScript] Skipped the front bumper: variant 1 is owned already"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Vantor] Garage session done: coins 0, gems 10"));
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

// 100 random bytes as the level save, and two races: the first keeps the damaged file aside and
// races through the level screen's rebuilt tiles, the second continues from its progress.
TEST_F(HeadlessRun, ADamagedLevelSaveIsKeptAsideAndTheCareerGoesOn) {
    std::vector<std::uint8_t> garbage(100);
    std::uint32_t x = 2463534242u;
    for (auto& byte : garbage) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        byte = static_cast<std::uint8_t>(x);
    }
    WriteDataFile("levelsave.dat", garbage);
    Vantor::Options options = RunOptions();
    options.timeLimit = 400.0;
    options.race = Vantor::RaceRequest{"Circuit", 0};
    {
        Engine::CapturingLogSink log;
        ASSERT_EQ(Vantor::RunGame(options), 0);
        EXPECT_TRUE(log.Contains("[Data] The level save cannot be read: "));
        EXPECT_TRUE(log.Has(LogType::Info, "[Data] Data is null, creating first data"));
        EXPECT_TRUE(log.Has(LogType::Warning, "[Data] The unreadable level save was kept as " +
                                                  DataFile("levelsave.dat") + ".bad"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Vantor] The level screen shows level 0 open"));
        EXPECT_TRUE(log.Contains("[Vantor] Back in the garage. Rewards: coins +"));
    }
    auto kept = Engine::Files::ReadAllBytes(DataFile("levelsave.dat.bad"));
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, garbage);
    const Client::LevelSaveData first = StoredLevels();
    EXPECT_EQ(first.LevelDatasByMode.Size(), 7u) << "every catalogued mode";
    ASSERT_TRUE(first.LevelDatasByMode.Contains(Client::GameMode::Circuit));
    EXPECT_TRUE((*first.LevelDatasByMode.Find(Client::GameMode::Circuit))[1].IsComplete) << "the race opened level 1";

    Engine::CapturingLogSink log;
    ASSERT_EQ(Vantor::RunGame(options), 0);
    EXPECT_FALSE(log.Contains("[Data] The level save cannot be read"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Data] Check data for new levels"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Vantor] The level screen shows level 0 open"));
    EXPECT_TRUE(log.Contains("[Vantor] Back in the garage. Rewards: coins +"));
}

// A level save from an older catalogue (Circuit levels 0 and 1, and Drift): the level screen adds
// the rest, and the completion at the end of the race writes the same record, not an older copy.
TEST_F(HeadlessRun, ARaceKeepsTheLevelsAndModesTheLevelScreenAdded) {
    Client::LevelSaveData old;
    for (Client::GameMode mode : {Client::GameMode::Circuit, Client::GameMode::Drift}) {
        std::vector<Client::LevelData> levels;
        const std::string name = mode == Client::GameMode::Circuit ? "Circuit" : "Drift";
        for (int id = 0; id < (mode == Client::GameMode::Circuit ? 2 : 3); ++id) {
            Client::LevelData level;
            level.LevelId = id;
            level.IsComplete = id == 0;
            level.GameScene = name + "_Level_" + std::to_string(id);
            level.LevelInformation = Client::LevelInformation{5500, 0.0f, 20, 100};
            levels.push_back(level);
        }
        old.LevelDatasByMode.Set(mode, levels);
    }
    WriteDataFile("levelsave.dat", Engine::Nrbf::Serialize(old));
    Vantor::Options options = RunOptions();
    options.timeLimit = 400.0;
    options.race = Vantor::RaceRequest{"Circuit", 0};
    Engine::CapturingLogSink log;
    ASSERT_EQ(Vantor::RunGame(options), 0);
    EXPECT_TRUE(log.Has(LogType::Info, "[Data] Saving updated data"));
    EXPECT_TRUE(log.Contains("Level 0 completed with score: "));

    const Client::LevelSaveData stored = StoredLevels();
    EXPECT_EQ(stored.LevelDatasByMode.Size(), 7u) << "Circuit, Drift and the five modes the screen added";
    const auto* circuit = stored.LevelDatasByMode.Find(Client::GameMode::Circuit);
    ASSERT_NE(circuit, nullptr);
    ASSERT_EQ(circuit->size(), 3u);
    EXPECT_TRUE((*circuit)[0].IsComplete);
    EXPECT_TRUE((*circuit)[1].IsComplete) << "opened by the race";
    EXPECT_EQ((*circuit)[2].LevelId, 2);
    EXPECT_FALSE((*circuit)[2].IsComplete);
}

// The race scene's racer profile: the race leaves a "savefile.dat" with its distance and win,
// which .NET's own reader reads back.
TEST_F(HeadlessRun, ARaceWritesTheRacerProfile) {
    Vantor::Options options = RunOptions();
    options.timeLimit = 400.0;
    options.race = Vantor::RaceRequest{"Circuit", 0};
    {
        Engine::CapturingLogSink log;
        ASSERT_EQ(Vantor::RunGame(options), 0);
    }
    auto bytes = Engine::Files::ReadAllBytes(DataFile("savefile.dat"));
    ASSERT_TRUE(bytes) << "no racer profile";
    Client::PlayerDataManager::PlayerData profile;
    std::string error;
    ASSERT_TRUE(Client::PlayerDataManager::Deserialize(*bytes, profile, error)) << error;
    EXPECT_GT(profile.totalDistance, 2000.0f) << "three laps";
    EXPECT_EQ(profile.totalWins, 1);

    // A second race adds to the same profile.
    ASSERT_EQ(Vantor::RunGame(options), 0);
    auto again = Engine::Files::ReadAllBytes(DataFile("savefile.dat"));
    ASSERT_TRUE(again);
    Client::PlayerDataManager::PlayerData after;
    ASSERT_TRUE(Client::PlayerDataManager::Deserialize(*again, after, error)) << error;
    EXPECT_GT(after.totalDistance, profile.totalDistance);
    EXPECT_EQ(after.totalWins, 2);

    std::string whyNot;
    const NrbfTest::MonoInterop* mono = NrbfTest::MonoInterop::Get(whyNot);
    if (!mono) {
        if (whyNot.rfind("mcs or mono is not installed", 0) == 0) GTEST_SKIP() << whyNot;
        FAIL() << whyNot;
    }
    auto dump = mono->Dump(*again, error);
    ASSERT_TRUE(dump) << error;
    EXPECT_NE(dump->find("Client.PlayerDataManager+PlayerData {"), std::string::npos) << *dump;
    EXPECT_NE(dump->find("totalWins = 2\n"), std::string::npos) << *dump;
    EXPECT_EQ(dump->find("totalDistance = 0\n"), std::string::npos) << *dump;
}

TEST_F(HeadlessRun, ARaceThatCannotStartOrEndFailsWithAReason) {
    const struct {
        Vantor::RaceRequest race;
        double limit;
        int exitCode;
        const char* line;
        bool started;
    } cases[] = {
        {{"Rally", 0}, 120.0, 2, "[Vantor] Unknown game mode Rally", false},
        {{"Circuit", 99}, 120.0, 2, "[Vantor] The catalogue has no level 99 of mode Circuit", false},
        {{"Circuit", 2}, 120.0, 1, "[Vantor] The level screen shows level 2 of mode Circuit locked; a player cannot start it",
         false},
        {{"PointToPoint", 0}, 12.0, 1, "s of game time", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Vantor::Options options = RunOptions();
        options.race = c.race;
        options.timeLimit = c.limit;
        Engine::CapturingLogSink log;
        EXPECT_EQ(Vantor::RunGame(options), c.exitCode);
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_EQ(log.Contains("[Vantor] Starting "), c.started);
    }
}

// A catalogued level the level screen shows no tile for is not started around the screen. The
// first record numbers a mode's levels by their place in the catalogue, so a catalogue whose
// second Circuit level is numbered 5 has no tile "5" on a first visit.
TEST_F(HeadlessRun, ALevelTheLevelScreenDoesNotShowIsNotStarted) {
    const std::string content = folder.File("content");
    std::filesystem::copy(VANTOR_SOURCE_DIR "/content", content, std::filesystem::copy_options::recursive);
    const std::string catalogue = content + "/catalog/GameSubCategoryData.json";
    std::string text;
    {
        std::ifstream in(catalogue);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::size_t at = text.find("\"LevelId\": 1,");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string("\"LevelId\": 1,").size(), "\"LevelId\": 5,");
    std::ofstream(catalogue) << text;
    setenv("VANTOR_CONTENT_ROOT", content.c_str(), 1);

    Vantor::Options options = RunOptions();
    options.race = Vantor::RaceRequest{"Circuit", 5};
    Engine::CapturingLogSink log;
    EXPECT_EQ(Vantor::RunGame(options), 1);
    EXPECT_TRUE(log.Has(LogType::Error, "[Vantor] The level screen has no tile for level 5 of mode Circuit"));
    EXPECT_FALSE(log.Contains("[Vantor] Starting "));
}

} // namespace
