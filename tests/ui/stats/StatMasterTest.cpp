/*
 * Runs the statistics store against real files in a temporary folder and checks how its values are
 * shown. A test writes the JSON files first, then activates a StatMaster, which loads them into a
 * static list that the static calls read and change. Ticks, pause and quit write that list back to
 * the main file and its backup, and ReadBack parses what reached the disk. The list and the change
 * event are shared by the whole process, so the fixture empties both after each test. The display
 * tests at the end hand statistics straight to a StatElementUI and compare its text.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/io/Files.h"
#include "engine/ui/Text.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"
#include "ui/stats/StatElementUI.h"
#include "ui/stats/StatMaster.h"
#include "ui/stats/TallyonEvents.h"
#include "ui/stats/StatsFile.h"

namespace {

using Engine::Files;
using Engine::LogType;
using Tallyon::HowToDisplayTimeStat;
using Tallyon::Stat;
using Tallyon::StatMaster;
using Tallyon::TypeOfStat;

// Numerical statistics keep their amount in value, while time spans keep whole seconds as text in
// timeSpan. The defaults give a tracked statistic shown in hours.
Stat MakeStat(int id, std::string name, TypeOfStat type, float value = 0.0f, bool track = true,
              std::string timeSpan = "1", HowToDisplayTimeStat display = HowToDisplayTimeStat::JustHours) {
    Stat s;
    s.id = id;
    s.name = std::move(name);
    s.typeOfStat = type;
    s.value = value;
    s.trackStat = track;
    s.timeSpan = std::move(timeSpan);
    s.howToDisplayTimeStat = display;
    return s;
}

class StatMasterTest : public ::testing::Test {
protected:
    // Without this the next test would start with the statistics of this one, and a listener that
    // captured a local variable by reference would be called after that variable is gone.
    ~StatMasterTest() override {
        StatMaster::statMaster.clear();
        TallyonEvents::StatValueChanged.RemoveAllListeners();
    }
    std::string Persistent(const char* name) const { return Files::Combine(folder.PersistentDataPath(), name); }
    // Writes to the streaming assets, the place the first load copies from when the persistent
    // folder has no file yet. WriteFile below writes the persistent file itself.
    void WriteSeed(const std::vector<Stat>& stats) {
        ASSERT_TRUE(Files::WriteAllText(Files::Combine(folder.StreamingAssetsPath(), "Stats.json"),
                                        Tallyon::StatsFile::ToJson({stats})));
    }
    void WriteFile(const char* name, const std::vector<Stat>& stats) {
        ASSERT_TRUE(Files::WriteAllText(Persistent(name), Tallyon::StatsFile::ToJson({stats})));
    }
    // The object stays inactive until autosave is set, because activation loads the files and runs
    // the first ticks. Files that a test wants loaded must be written before this call.
    StatMaster& MakeMaster(bool autosave = true) {
        auto& go = world.CreateObject("StatMaster");
        go.SetActive(false);
        auto& master = go.AddComponent<StatMaster>();
        master._tallyonTaskSettingsData.autosave = autosave;
        go.SetActive(true);
        return master;
    }
    // A missing or unreadable file gives an empty list, so index 0 may be used only where a
    // statistic is known to have been written.
    std::vector<Stat> ReadBack(const char* name) const {
        auto text = Files::ReadAllText(Persistent(name));
        if (!text) return {};
        auto list = Tallyon::StatsFile::FromJson(*text);
        return list ? list->StatList : std::vector<Stat>{};
    }

    // Declared before world and so destroyed after it: the folder is still there while the world
    // and its objects are torn down.
    Engine::Testing::TempFolder folder;
    Engine::Testing::TestWorld world;
};

TEST_F(StatMasterTest, TheFileKeepsTheRecordLayout) {
    // The whole text is compared, so key order, indentation and the number behind each enum value
    // are fixed: Numerical is written as 1 and JustHours as 4. A change to any of them would alter
    // files that players already have.
    Stat s = MakeStat(7, "Distance", TypeOfStat::Numerical, 1.5f);
    s.linkedStat1 = "a";
    EXPECT_EQ(Tallyon::StatsFile::ToJson({{s}}),
              "{\n  \"StatList\": [\n    {\n      \"id\": 7,\n      \"name\": \"Distance\",\n"
              "      \"description\": \"Description of the Stat\",\n      \"value\": 1.5,\n"
              "      \"trackStat\": true,\n      \"showStatInUI\": false,\n      \"linkedStat1\": \"a\",\n"
              "      \"linkedStat2\": \"\",\n      \"timeSpan\": \"1\",\n      \"typeOfStat\": 1,\n"
              "      \"howToDisplayTimeStat\": 4\n    }\n  ]\n}");
}

TEST(StatsFileTest, AValueNoFloatHoldsMakesTheFileUnreadable) {
    struct Case {
        const char* value;
        bool read;
    } cases[] = {{"3.4e38", true}, {"-3.4e38", true}, {"12.5", true}, {"3.5e38", false}, {"-1e39", false}, {"4.4e111", false}};
    // The largest float is about 3.4028e38, so 3.4e38 still fits and 3.5e38 does not. One such
    // value makes the whole file unreadable instead of loading as infinity.
    for (const Case& c : cases) {
        const std::string text = std::string("{\"StatList\": [{\"id\": 1, \"name\": \"Distance\", \"value\": ") + c.value + "}]}";
        std::string error;
        const auto list = Tallyon::StatsFile::FromJson(text, &error);
        EXPECT_EQ(list.has_value(), c.read) << c.value << ": " << error;
        if (!list) continue;
        // Text that was written, read and written again must come out the same, so repeated saves
        // do not make values drift.
        const std::string written = Tallyon::StatsFile::ToJson(*list);
        const auto again = Tallyon::StatsFile::FromJson(written);
        ASSERT_TRUE(again) << written;
        EXPECT_EQ(Tallyon::StatsFile::ToJson(*again), written);
    }
}

TEST_F(StatMasterTest, TheFirstLoadCopiesTheSeed) {
    WriteSeed({MakeStat(1, "Cars", TypeOfStat::Numerical, 3.0f)});
    MakeMaster();
    ASSERT_EQ(StatMaster::statMaster.size(), 1u);
    EXPECT_EQ(StatMaster::ReturnStatCurrentValue("Cars"), 3.0f);
    EXPECT_TRUE(Files::Exists(Persistent("Stats.json")));
}

TEST_F(StatMasterTest, NoFileAndNoSeedGiveAnEmptyList) {
    MakeMaster();
    EXPECT_TRUE(StatMaster::statMaster.empty());
    EXPECT_TRUE(world.Log().Has(LogType::Error, "Neither Achievements file nor Demo-Achievements file found."));
    // Quitting would be the moment to save, but with nothing loaded no empty file may appear, or
    // the next start would find it in place of a seed.
    world.Loop().Quit();
    EXPECT_FALSE(Files::Exists(Persistent("Stats.json")));
}

TEST_F(StatMasterTest, ADamagedFileIsReadFromTheBackup) {
    WriteFile("Stats-Backup.json", {MakeStat(2, "Distance", TypeOfStat::Numerical, 42.0f)});
    // The text breaks off in the middle of a key, as an interrupted write would leave it. The
    // backup holds 42, so that value can have come only from there.
    ASSERT_TRUE(Files::WriteAllText(Persistent("Stats.json"), "{\"StatList\": [ {\"id\": 2, \"na"));
    MakeMaster();
    EXPECT_EQ(StatMaster::ReturnStatCurrentValue(2), 42.0f);
    EXPECT_TRUE(world.Log().Has(LogType::Warning, "[Stats] Stats.json is damaged, using Stats-Backup.json"));
}

TEST_F(StatMasterTest, ADamagedFileWithoutABackupIsNeverOverwritten) {
    ASSERT_TRUE(Files::WriteAllText(Persistent("Stats.json"), "not json"));
    MakeMaster();
    EXPECT_TRUE(StatMaster::statMaster.empty());
    // The list is empty at this point, so a save on pause or quit would replace the damaged text
    // with nothing. Both moments are tried, and the original bytes must remain.
    world.Loop().SendApplicationPause(true);
    world.Loop().Quit();
    EXPECT_EQ(*Files::ReadAllText(Persistent("Stats.json")), "not json");
}

TEST_F(StatMasterTest, ChangesAreWrittenOnPauseAndQuit) {
    WriteFile("Stats.json", {MakeStat(2, "Distance", TypeOfStat::Numerical)});
    MakeMaster();
    // Pause has to write both the main file and the backup. The later 5 is added to the 120 in
    // memory, so quitting writes 125.
    StatMaster::IncrementStat(2, 120.0f);
    world.Loop().SendApplicationPause(true);
    ASSERT_EQ(ReadBack("Stats.json").size(), 1u);
    EXPECT_EQ(ReadBack("Stats.json")[0].value, 120.0f);
    EXPECT_EQ(ReadBack("Stats-Backup.json")[0].value, 120.0f);

    StatMaster::IncrementStat(2, 5.0f);
    world.Loop().Quit();
    EXPECT_EQ(ReadBack("Stats.json")[0].value, 125.0f);
}

TEST_F(StatMasterTest, NumericalOperationsRespectTracking) {
    WriteFile("Stats.json", {MakeStat(1, "Tracked", TypeOfStat::Numerical, 10.0f),
                             MakeStat(2, "Untracked", TypeOfStat::Numerical, 10.0f, false),
                             MakeStat(3, "Time", TypeOfStat::TimeSpan, 10.0f)});
    MakeMaster();
    for (int id : {1, 2, 3}) {
        StatMaster::IncrementStat(id, 5.0f);
        StatMaster::DecreaseStat(id, 1.0f);
    }
    // The tracked number goes 10 + 5 - 1 = 14. The untracked one and the time span ignore both
    // calls and stay at 10.
    EXPECT_EQ(StatMaster::ReturnStatCurrentValue(1), 14.0f);
    EXPECT_EQ(StatMaster::ReturnStatCurrentValue(2), 10.0f);
    EXPECT_EQ(StatMaster::ReturnStatCurrentValue(3), 10.0f);
    // Setting a value ignores the tracking flag, so the untracked statistic becomes 2, but it
    // still applies only to numbers and leaves the time span at 10.
    StatMaster::SetStatToValue("Untracked", 2.0f);
    StatMaster::SetStatToValue("Time", 2.0f);
    EXPECT_EQ(StatMaster::ReturnStatCurrentValue(2), 2.0f);
    EXPECT_EQ(StatMaster::ReturnStatCurrentValue(3), 10.0f);

    StatMaster::IncrementStat("Missing", 1.0f);
    EXPECT_TRUE(world.Log().Has(LogType::Warning, "Stat: Missingdoesn't exist! Check the Tallyon Manager"));
    StatMaster::ResetAllStats();
    EXPECT_EQ(StatMaster::ReturnStatCurrentValue(1), 0.0f);
}

TEST_F(StatMasterTest, TimeSpansTickEverySecondAndSaveEveryTenthTick) {
    WriteFile("Stats.json", {MakeStat(5, "Played", TypeOfStat::TimeSpan, 0.0f, true, "59")});
    int changes = 0;
    // Added before the master is made, since the first tick already runs during activation and
    // would otherwise be missed in the count.
    TallyonEvents::StatValueChanged.AddListener([&](Stat&) { ++changes; });
    StatMaster& master = MakeMaster();
    EXPECT_TRUE(master.HasTicker(5));
    EXPECT_EQ(StatMaster::GetStat(5)->timeSpan, "60"); // the first tick runs at once
    // The first tick made 60, and eight more follow in 8.5 seconds: 68 after nine ticks, with 59
    // still in the file. The half second keeps the checks away from the moment of a tick.
    world.StepSeconds(8.5);
    EXPECT_EQ(StatMaster::GetStat(5)->timeSpan, "68");
    EXPECT_EQ(ReadBack("Stats.json")[0].timeSpan, "59");
    // At 9.5 seconds the tenth tick has run, giving 69 and the first save, which goes to both
    // files.
    world.StepSeconds(1.0);
    EXPECT_EQ(changes, 10);
    EXPECT_EQ(ReadBack("Stats.json")[0].timeSpan, "69");
    EXPECT_EQ(ReadBack("Stats-Backup.json")[0].timeSpan, "69");

    master.StopSingleStatTimeSpanRoutine(5);
    world.StepSeconds(2.0);
    EXPECT_EQ(StatMaster::GetStat(5)->timeSpan, "69");
}

TEST_F(StatMasterTest, WithoutAutosaveTicksWriteNothing) {
    WriteFile("Stats.json", {MakeStat(5, "Played", TypeOfStat::TimeSpan, 0.0f, true, "x")});
    MakeMaster(/*autosave=*/false);
    // The text "x" counts as 0, and the tick at activation makes it 1.
    EXPECT_EQ(StatMaster::GetStat(5)->timeSpan, "1"); // not a number: counting restarts
    // Eleven ticks run in this time, which is past the tenth, where autosave would have written.
    // The file must still hold "x".
    world.StepSeconds(10.5);
    EXPECT_EQ(ReadBack("Stats.json")[0].timeSpan, "x");
}

TEST_F(StatMasterTest, EnablingAnUntrackedTimeSpanStartsItsTicker) {
    WriteFile("Stats.json", {MakeStat(5, "Played", TypeOfStat::TimeSpan, 0.0f, false, "0")});
    StatMaster& master = MakeMaster();
    // A time span that is not tracked gets no ticker on load. Enabling it sets the tracking flag,
    // starts the ticker and counts the first second at once, from 0 to 1.
    EXPECT_FALSE(master.HasTicker(5));
    master.EnableSingleStatTimeSpanRoutine("Played");
    EXPECT_TRUE(StatMaster::GetStat(5)->trackStat);
    EXPECT_TRUE(master.HasTicker(5));
    EXPECT_EQ(StatMaster::GetStat(5)->timeSpan, "1");
}

// One row of the display table: the stored seconds as text, the form to show them in and the exact
// text expected.
struct DisplayCase {
    std::string timeSpan;
    HowToDisplayTimeStat display;
    std::string expected;
};

class StatDisplayTest : public StatMasterTest, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(StatDisplayTest, TimeSpansShowInTheirForm) {
    const DisplayCase& c = GetParam();
    auto& go = world.CreateObject("Element");
    auto& element = go.AddComponent<Tallyon::StatElementUI>();
    element.statTitle = &world.CreateObject("Title").AddComponent<Engine::Text>();
    element.valueText = &world.CreateObject("Value").AddComponent<Engine::Text>();
    element.SetStatValues(MakeStat(1, "Played", TypeOfStat::TimeSpan, 0.0f, true, c.timeSpan, c.display));
    EXPECT_EQ(element.valueText->GetText(), c.expected);
    EXPECT_EQ(element.statTitle->GetText(), "Played");
}

// 90061 seconds are 86400 + 3600 + 60 + 1, one of each unit. The single-unit forms convert the
// whole span and drop the rest: 90061 / 3600 gives 25 hours and 90061 / 60 gives 1501 minutes.
INSTANTIATE_TEST_SUITE_P(Forms, StatDisplayTest,
                         ::testing::Values(DisplayCase{"59", HowToDisplayTimeStat::All, "0d 0h 0m 59s"},
                                           DisplayCase{"60", HowToDisplayTimeStat::All, "0d 0h 1m 0s"},
                                           DisplayCase{"90061", HowToDisplayTimeStat::All, "1d 1h 1m 1s"},
                                           DisplayCase{"90061", HowToDisplayTimeStat::JustHours, "25h"},
                                           DisplayCase{"90061", HowToDisplayTimeStat::JustSeconds, "90061s"},
                                           DisplayCase{"90061", HowToDisplayTimeStat::JustMinutes, "1501m"},
                                           DisplayCase{"90061", HowToDisplayTimeStat::JustDays, "1d"}));

TEST_F(StatMasterTest, PercentagesDivideTheirLinkedStatistics) {
    // The element finds the linked statistics by name in the loaded list, so they must be written
    // and loaded first. The percentage itself need not be in the file.
    WriteFile("Stats.json", {MakeStat(1, "Races", TypeOfStat::Numerical, 8.0f),
                             MakeStat(2, "Wins", TypeOfStat::Numerical, 2.0f)});
    MakeMaster();
    auto& element = world.CreateObject("Element").AddComponent<Tallyon::StatElementUI>();
    element.valueText = &world.CreateObject("Value").AddComponent<Engine::Text>();
    Stat percent = MakeStat(3, "Win rate", TypeOfStat::Percentage);
    // The first link is the divisor and the second the part: 2 wins / 8 races * 100 = 25. Swapped,
    // the result would be 400.
    percent.linkedStat1 = "Races";
    percent.linkedStat2 = "Wins";
    element.SetStatValues(percent);
    EXPECT_EQ(element.valueText->GetText(), "25%");
}

} // namespace
