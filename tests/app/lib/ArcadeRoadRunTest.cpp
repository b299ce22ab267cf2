// `vantor arcade --mode ...`, the whole road over one temporary data folder: main menu, the race
// scene's sequence from the grid through the countdown and the laps to the result, the progression
// saved, and the main menu again; a second run boots from that progression.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/lib/Game.h"
#include "app/lib/Options.h"
#include "engine/io/Files.h"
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

// The first line that starts so, without its start; empty when none does.
std::string After(const Engine::CapturingLogSink& log, const std::string& start) {
    for (const std::string& line : log.Messages(LogType::Info))
        if (line.rfind(start, 0) == 0) return line.substr(start.size());
    return {};
}

// The coins of the wallet line: first the one at boot, last the one back on the menu.
int Wallet(const Engine::CapturingLogSink& log, bool last) {
    std::string shown;
    for (const std::string& line : log.Messages(LogType::Info))
        if (line.rfind("[Arcade] Wallet: ", 0) == 0 && (last || shown.empty())) shown = line.substr(17);
    std::string digits;
    for (char c : shown)
        if (c >= '0' && c <= '9') digits += c;
    return digits.empty() ? -1 : std::stoi(digits);
}

// The place in "P/N" at the start of the text, 1-based; 0 when it is not there.
int Place(const std::string& text) {
    const auto slash = text.find('/');
    return slash == std::string::npos || slash == 0 ? 0 : std::atoi(text.substr(0, slash).c_str());
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The test tracks' coin tables by place in the menu's data (the menu's own tracks pay others).
const std::vector<int> kCircuitArcadeCoins = {1200, 900, 700, 500, 300, 200, 100, 50};
const std::vector<int> kSprintTimeTrialCoins = {800, 600, 400};
constexpr int kArcadeCupFirstRaceCoins = 600;

void ExpectFoundOnTheSlideShow(const Engine::CapturingLogSink& log, const std::string& card) {
    EXPECT_TRUE(log.Has(LogType::Info, "[Arcade] On the slide show: " + card)) << card;
    EXPECT_FALSE(log.Contains(LogType::Info, "[Arcade] The slide show holds no"));
    EXPECT_FALSE(log.Contains(LogType::Warning, "no leaderboard"));
}

TEST(ArcadeRoadRun, RacesEachModeFromTheMenuToTheResultAndBackAndTheNextRunKeepsTheProgression) {
    setenv("VANTOR_CONTENT_ROOT", VANTOR_SOURCE_DIR "/content", 1);
    Engine::Testing::TempFolder folder;
    {
        Engine::CapturingLogSink log;
        EXPECT_EQ(RunRoad(folder.PersistentDataPath(), {"--mode", "arcade", "--laps", "1"}), 0);
        for (const char* line : {"[Arcade] Players 1, mode arcade, track ArcadeCircuit",
                                 "[Arcade] Race cars: TD-352 KA-21 KA-21 KA-21 KA-21 KA-21 KA-21 KA-21",
                                 "[Arcade] Scene ArcadeCircuit loaded; 1 laps; cursor hidden", "[Arcade] Countdown", "[Arcade] Countdown shows 3",
                                 "[Arcade] Countdown shows 2", "[Arcade] Countdown shows 1", "[Arcade] Countdown shows GO!",
                                 "[Arcade] Go: 8 cars on the grid", "[Arcade] Progression saved as PP_0",
                                 "[Arcade] Back to the main menu",
                                 // The category page and the car page, walked through their buttons; the car
                                 // page's start button loads the track, and the menu reopens the page after a race.
                                 "[Arcade] On the category slide show: 1/2 category_street \"STREET\"",
                                 "[Arcade] Page 15: [SELECT A CAR] [TD-352] [1/1] [START] [BACK]",
                                 "[Arcade] Page 17: [ANOTHER RACE] [MAIN MENU]"})
            EXPECT_TRUE(log.Has(LogType::Info, line)) << line;
        EXPECT_TRUE(log.Has(LogType::Info, "Loading Scene -1with list 0is finished"));
        ExpectFoundOnTheSlideShow(log, "3/4 arcade_circuit \"Arcade Circuit\"");
        EXPECT_TRUE(Starts(log, "[Arcade] Player 1 starts lap 1/1"));
        // The result page, titled with the track's name, lists the finishers with place, name and
        // time, and pays the circuit's coins of the player's place.
        const int place = Place(After(log, "[Arcade] Player 1 finishes "));
        ASSERT_GE(place, 1);
        ASSERT_LE(place, 8);
        const int coins = kCircuitArcadeCoins[static_cast<std::size_t>(place - 1)];
        EXPECT_TRUE(Starts(log, "[Arcade] Page 14: [Arcade Circuit] [1] "));
        EXPECT_TRUE(log.Contains(LogType::Info, "[" + std::to_string(place) + "] [PLAYER 1] "));
        EXPECT_TRUE(log.Contains(LogType::Info, "[+" + std::to_string(coins) + "] [MENU]"));
        EXPECT_EQ(Wallet(log, false), 1000);
        EXPECT_EQ(Wallet(log, true), 1000 + coins);
        EXPECT_EQ(log.Count(LogType::Error), 0u);
    }
    int wallet = 0;
    std::string firstTime;
    const auto timeTrial = [&](Engine::CapturingLogSink& log) {
        EXPECT_EQ(RunRoad(folder.PersistentDataPath(), {"--mode", "time-trial", "--track", "ArcadeSprint"}), 0);
        for (const char* line : {"[Arcade] Race cars: TD-352", "[Arcade] Go: 1 cars on the grid", "[Arcade] Name ACE on the leaderboard"})
            EXPECT_TRUE(log.Has(LogType::Info, line)) << line;
        ExpectFoundOnTheSlideShow(log, "4/4 arcade_sprint \"Arcade Sprint\"");
        // The time-trial page takes a name on its letter wheel.
        EXPECT_TRUE(Starts(log, "[Arcade] Page 9: [ENTER YOUR NAME] "));
        // Alone in time trial, the track page offers the track's leaderboard button in place of
        // the difficulty; it opens the leaderboard page of the track shown.
        EXPECT_TRUE(Starts(log, "[Arcade] Page 18: [LEADERBOARD] [Arcade Sprint] [1] "));
        EXPECT_EQ(log.Count(LogType::Error), 0u);
        return After(log, "[Arcade] Player 1 finishes 1/1 in ");
    };
    {
        // The sprint's own leaderboard: the name lands between its two stored times, second place
        // pays the sprint's second coins.
        Engine::CapturingLogSink log;
        firstTime = timeTrial(log);
        ASSERT_FALSE(firstTime.empty());
        EXPECT_TRUE(log.Has(LogType::Info, "[Arcade] Leaderboard Arcade Sprint: 1. IDA 00:22.000 2. ACE " + firstTime + " 3. JON 01:00.000"));
        EXPECT_TRUE(log.Contains(LogType::Info, "[+" + std::to_string(kSprintTimeTrialCoins[1]) + "] [VALIDATE]"));
        wallet = Wallet(log, true);
        EXPECT_EQ(wallet, Wallet(log, false) + kSprintTimeTrialCoins[1]);
    }
    {
        // A second run boots the sprint's leaderboard from the saved record: the first run's name and
        // time are there, once, beside this run's.
        Engine::CapturingLogSink log;
        const std::string secondTime = timeTrial(log);
        EXPECT_EQ(Wallet(log, false), wallet);
        const std::string board = After(log, "[Arcade] Leaderboard Arcade Sprint: ");
        EXPECT_TRUE(board.starts_with("1. IDA 00:22.000 2. ACE ")) << board;
        EXPECT_TRUE(board.ends_with(" JON 01:00.000")) << board;
        EXPECT_EQ(Occurrences(board, "ACE " + firstTime), 1u) << board;
        EXPECT_EQ(Occurrences(board, "ACE "), secondTime == firstTime ? 1u : 2u) << board;
        // The equal stored time counts ahead of the run: third place and its coins.
        const int coins = kSprintTimeTrialCoins[secondTime >= firstTime ? 2 : 1];
        EXPECT_TRUE(log.Contains(LogType::Info, "[+" + std::to_string(coins) + "] [VALIDATE]"));
        wallet += coins;
        EXPECT_EQ(Wallet(log, true), wallet);
    }
    {
        // The championship of the two test tracks, picked by its first race on the mode page.
        Engine::CapturingLogSink log;
        EXPECT_EQ(RunRoad(folder.PersistentDataPath(), {"--mode", "championship", "--players", "2", "--laps", "1"}), 0);
        for (const char* line : {"[Arcade] Page 9: [CHAMPIONSHIP] [ARCADE CUP] [NEXT RACE] [Arcade Circuit] [Arcade Sprint] [RACE] [BACK]",
                                 "[Arcade] Players 2, mode championship, track ArcadeCircuit", "[Arcade] Scene ArcadeCircuit loaded; 1 laps; cursor hidden"})
            EXPECT_TRUE(log.Has(LogType::Info, line)) << line;
        ExpectFoundOnTheSlideShow(log, "3/3 arcade_cup \"ARCADE CUP\"");
        EXPECT_TRUE(Starts(log, "[Arcade] Player 1 finishes "));
        EXPECT_TRUE(Starts(log, "[Arcade] Player 2 finishes "));
        // The championship page gives each car its points and pays the cup's first race.
        EXPECT_TRUE(Starts(log, "[Arcade] Page 15: [Arcade Circuit] [DRIVER] [1] "));
        EXPECT_TRUE(log.Contains(LogType::Info, "[+10] "));
        EXPECT_TRUE(log.Contains(LogType::Info, "[+" + std::to_string(kArcadeCupFirstRaceCoins) + "] [QUIT] [STANDINGS]"));
        EXPECT_EQ(Wallet(log, false), wallet);
        EXPECT_EQ(Wallet(log, true), wallet + kArcadeCupFirstRaceCoins);
        EXPECT_EQ(log.Count(LogType::Error), 0u);
    }
    {
        // A car the player does not own cannot be picked: with no car of its category, the category
        // page's way on keeps the player there.
        Engine::CapturingLogSink log;
        EXPECT_EQ(RunRoad(folder.PersistentDataPath(), {"--car", "2"}), 1);
        EXPECT_TRUE(log.Has(LogType::Error, "[Arcade] The car page did not open: no owned car of category 1"));
    }
}

// A save where Harbour Run is unlocked in arcade, as the Desert Cup's Harbour Run race leaves it,
// and a sport car (the track's only category) is owned: the game's own record after a first race,
// its arcade track flags (the fourth part) all set and the second car (the first sport car) bought.
void SaveWithArcadeTracksUnlocked(const std::string& data) {
    ASSERT_EQ(RunRoad(data, {"--mode", "arcade", "--laps", "1", "--track", "DesertLoop"}), 0);
    const std::string file = Engine::Files::Combine(data, "PP_0.dat");
    auto read = Engine::Files::ReadAllText(file);
    ASSERT_TRUE(read.Ok()) << read.Error;
    std::string record = *read;
    std::size_t at = 0;
    for (int part = 0; part < 3 && at != std::string::npos; ++part) at = record.find('|', at + 1);
    ASSERT_NE(at, std::string::npos) << record;
    const std::size_t end = record.find('|', at + 1);
    ASSERT_EQ(record.substr(at + 1, end - at - 1), "T_F_T_T") << record;
    record.replace(at + 1, end - at - 1, "T_T_T_T");
    const std::size_t cars = record.find("|4_T_F_F_F_");
    ASSERT_NE(cars, std::string::npos) << record;
    record.replace(cars, 11, "|4_T_T_F_F_");
    ASSERT_TRUE(Engine::Files::WriteAllText(file, record));
}

// Every track the menu offers races from its slide show to its result page: the scene loads with
// its laps, eight cars leave the grid, and the result page lists computer cars that finished
// beside the player.
TEST(ArcadeRoadRun, EachMenuTrackRacesFromTheSlideShowToItsResult) {
    setenv("VANTOR_CONTENT_ROOT", VANTOR_SOURCE_DIR "/content", 1);
    struct Case {
        const char* scene;
        const char* name;
        const char* card;
    };
    for (const Case& c : {Case{"DesertLoop", "Desert Loop", "1/4 desert_loop \"Desert Loop\""},
                          Case{"HarbourRun", "Harbour Run", "2/4 harbour_run \"Harbour Run\""},
                          Case{"ArcadeCircuit", "Arcade Circuit", "3/4 arcade_circuit \"Arcade Circuit\""},
                          Case{"ArcadeSprint", "Arcade Sprint", "4/4 arcade_sprint \"Arcade Sprint\""}}) {
        SCOPED_TRACE(c.scene);
        Engine::Testing::TempFolder folder;
        std::vector<std::string> args = {"--mode", "arcade", "--laps", "1", "--track", c.scene};
        // Harbour Run is locked on a fresh save and races sport cars only: the save has it open and
        // the sport car RX-9 (car 1) bought.
        if (std::string(c.scene) == "HarbourRun") {
            SaveWithArcadeTracksUnlocked(folder.PersistentDataPath());
            args.insert(args.end(), {"--car", "1"});
        }
        Engine::CapturingLogSink log;
        ASSERT_EQ(RunRoad(folder.PersistentDataPath(), args), 0);
        EXPECT_TRUE(Starts(log, std::string("[Arcade] On the slide show: ") + c.card));
        EXPECT_TRUE(log.Has(LogType::Info, std::string("[Arcade] Scene ") + c.scene + " loaded; 1 laps; cursor hidden"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Arcade] Go: 8 cars on the grid"));
        EXPECT_TRUE(Starts(log, "[Arcade] Player 1 finishes "));
        const std::string page = After(log, std::string("[Arcade] Page 14: [") + c.name + "] [1] ");
        ASSERT_FALSE(page.empty());
        EXPECT_NE(page.find("[2] ["), std::string::npos) << page;
        EXPECT_EQ(Occurrences(page, "[PLAYER 1]"), 1u) << page;
        std::size_t computers = 0;
        for (const char* driver : {"[MAX]", "[LEA]", "[KAI]", "[OTTO]", "[IVAN]", "[NINA]", "[SARA]"}) computers += Occurrences(page, driver);
        EXPECT_GE(computers, 2u) << "computer cars finished on the road: " << page;
        EXPECT_TRUE(log.Has(LogType::Info, "[Arcade] Back to the main menu"));
        EXPECT_EQ(log.Count(LogType::Error), 0u);
    }
}

// A locked track or championship keeps its page on a fresh save: the track page's way on (arcade)
// and the mode page's championship button ask the slide show first, and no race is loaded; a track
// whose category the player owns no car of is not raced with a car of another.
TEST(ArcadeRoadRun, ALockedTrackOrChampionshipKeepsItsPageAndIsNotRaced) {
    setenv("VANTOR_CONTENT_ROOT", VANTOR_SOURCE_DIR "/content", 1);
    struct Case {
        const char* mode;
        const char* card;
        const char* error;
    };
    for (const Case& c : {Case{"arcade", "2/4 harbour_run \"Harbour Run\" locked", "[Arcade] The track page stays: the track is locked"},
                          Case{"championship", "2/3 harbour_cup \"HARBOUR CUP\" locked", "[Arcade] The mode page stays: the championship is locked"},
                          // Open in time trial, but only to sport cars, and the fresh save owns none:
                          // the category page shows sport and keeps the player there.
                          Case{"time-trial", "2/4 harbour_run \"Harbour Run\" locked (YOU NEED A CAR OF THIS CATEGORY )",
                               "[Arcade] The car page did not open: no owned car of category 1"}}) {
        SCOPED_TRACE(c.mode);
        Engine::Testing::TempFolder folder;
        Engine::CapturingLogSink log;
        EXPECT_NE(RunRoad(folder.PersistentDataPath(), {"--mode", c.mode, "--laps", "1", "--track", "HarbourRun"}), 0);
        EXPECT_TRUE(Starts(log, std::string("[Arcade] On the slide show: ") + c.card));
        EXPECT_TRUE(log.Has(LogType::Error, c.error));
        EXPECT_FALSE(Starts(log, "[Arcade] Scene HarbourRun loaded"));
        EXPECT_FALSE(Starts(log, "[Arcade] Page 15: [SELECT A CAR]"));
    }
}

// A run leaves nothing behind that changes the next: the same race, played after a run of another
// mode with another grid in the same process, reads line for line as when it was played first.
TEST(ArcadeRoadRun, ARaceAfterAnotherRunInTheSameProcessPlaysAsTheFirst) {
    setenv("VANTOR_CONTENT_ROOT", VANTOR_SOURCE_DIR "/content", 1);
    const std::vector<std::string> race = {"--mode", "arcade", "--laps", "1"};
    const auto play = [](const std::vector<std::string>& args) {
        Engine::Testing::TempFolder folder;
        Engine::CapturingLogSink log;
        EXPECT_EQ(RunRoad(folder.PersistentDataPath(), args), 0);
        EXPECT_EQ(log.Count(LogType::Error), 0u);
        return log.Messages(LogType::Info);
    };
    const std::vector<std::string> first = play(race);
    ASSERT_FALSE(first.empty());
    play({"--mode", "championship", "--players", "2", "--laps", "1"});
    EXPECT_EQ(play(race), first);
}

// The stands' zone on the circuit's start straight quietens the crowd's ambience as the cars drive
// through it, and lets it back once they are past.
TEST(ArcadeRoadRun, TheCarsDrivingPastTheStandsQuietenTheAmbience) {
    setenv("VANTOR_CONTENT_ROOT", VANTOR_SOURCE_DIR "/content", 1);
    Engine::Testing::TempFolder folder;
    Engine::CapturingLogSink log;
    ASSERT_EQ(RunRoad(folder.PersistentDataPath(), {"--mode", "arcade", "--laps", "1"}), 0);
    ASSERT_TRUE(log.Has(LogType::Info, "[Arcade] Players 1, mode arcade, track ArcadeCircuit"));
    EXPECT_TRUE(log.Has(LogType::Info, "---> Disable AMbiance 2"));
}

} // namespace
