// `vantor tasks` over a temporary data folder: the lists, the race's reports, a claim paid into the
// wallet, and a second run on the next local day with the daily tasks reset and the rest kept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/lib/Game.h"
#include "engine/io/Files.h"
#include "engine/log/Debug.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::LogType;

class TasksRun : public ::testing::Test {
protected:
    void SetUp() override { setenv("VANTOR_CONTENT_ROOT", VANTOR_SOURCE_DIR "/content", 1); }
    void TearDown() override { unsetenv("VANTOR_CONTENT_ROOT"); }

    Vantor::Options RunOptions(const std::string& clock) const {
        Vantor::Options options;
        options.dataFolder = folder.PersistentDataPath();
        options.timeLimit = 300.0;
        options.clock = clock;
        options.tasks = true;
        return options;
    }

    Engine::Testing::TempFolder folder;
};

TEST_F(TasksRun, ListsRaceReportsAClaimAndTheNextDaysReset) {
    {
        Engine::CapturingLogSink log;
        ASSERT_EQ(Vantor::RunGame(RunOptions("2024-05-01T10:00:00Z")), 0);
        // The start-up's check-in came before the list.
        EXPECT_TRUE(log.Has(LogType::Info, "[Tasks] Daily tasks: 1 of 3 completed, last reset 2024-05-01"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Tasks]   #0 Daily Check-In: 1/1 (100%), completed, award 50 coins"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Tasks]   #1 Race Day: 0/3 (0%), open, award 150 coins"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Tasks] Weekly tasks: 0 of 3 completed, last reset 2024-05-01"));
        // The race end reported to the manager: a finish, and a win that completes "First Place".
        EXPECT_TRUE(log.Has(LogType::Info, "[Tasks] Race reported: #1 Race Day: 1/3 (33%), open, award 150 coins"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Tasks] Race reported: #6 Road Veteran: 1/50 (2%), open, award 2000 coins"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Tasks] Race completed task #2 First Place"));
        EXPECT_TRUE(log.Contains("[Vantor] Back in the garage. Rewards: coins +5500 (now 6500)"));
        // The menu back in the garage counts the race's reputation, not the whole balance of 150.
        EXPECT_TRUE(log.Has(LogType::Info, "[Tasks] Race reported: #7 Famous: 100/1000 (10%), open, award 50 gems"));
        // The claim pays into the wallet once.
        // The window as the player opens it from the menu: its rows, the countdown, the claim on the row.
        EXPECT_TRUE(log.Has(LogType::Info, "[Tasks] Opened the tasks window from the menu, on its daily tab"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Tasks] Daily row: Daily Check-In - Open the game today., 100%, award to claim, award 50"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Tasks] Daily row: Race Day - Finish 3 races., 33%, in progress, award 150"));
        EXPECT_TRUE(log.Contains("[Tasks] Daily tasks reset in ")); // hours to the local midnight
        EXPECT_TRUE(log.Has(LogType::Info, "[Tasks] Reward popup row: Daily Check-In"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Tasks] Daily row: Daily Check-In - Open the game today., 100%, claimed, award 50"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Tasks] Tab \"Weekly tasks\""));
        EXPECT_TRUE(log.Has(LogType::Info, "[Tasks] Weekly row: Loyal Driver - Log in 7 days in a row., 14%, in progress, award 25"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Tasks] Wallet before the claim: coins 6500, gems 10"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Tasks] Claimed #0 Daily Check-In: 50 coins"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Tasks] Wallet after the claim: coins 6550, gems 10"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Tasks]   #0 Daily Check-In: 1/1 (100%), claimed, award 50 coins"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Tasks]   #2 First Place: 1/1 (100%), completed, award 5 gems"));
    }

    // A local day later: the start-up resets the daily tasks; weekly and lifetime progress stays.
    Engine::CapturingLogSink log;
    ASSERT_EQ(Vantor::RunGame(RunOptions("2024-05-02T10:00:00Z")), 0);
    EXPECT_TRUE(log.Has(LogType::Info, "[TaskResetManager] Reset 3 tasks of types: Daily"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Tasks] Daily tasks: 1 of 3 completed, last reset 2024-05-02"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Tasks]   #0 Daily Check-In: 1/1 (100%), completed, award 50 coins"))
        << "the claim of yesterday is gone and today's check-in completed it again";
    EXPECT_TRUE(log.Has(LogType::Info, "[Tasks]   #1 Race Day: 0/3 (0%), open, award 150 coins"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Tasks]   #2 First Place: 0/1 (0%), open, award 5 gems"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Tasks] Weekly tasks: 0 of 3 completed, last reset 2024-05-01"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Tasks] Race reported: #6 Road Veteran: 2/50 (4%), open, award 2000 coins"))
        << "the lifetime progress of the first day was kept";
    EXPECT_TRUE(log.Has(LogType::Info, "[Tasks]   #7 Famous: 200/1000 (20%), open, award 50 gems"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Tasks] Wallet before the claim: coins 12050, gems 10"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Tasks] Wallet after the claim: coins 12100, gems 10"));
}

} // namespace

// The progress file damaged in ways that still parse: the start-up says which entry is wrong,
// keeps the file aside and plays on the intact backup, so the lifetime progress stays.
TEST_F(TasksRun, AMistypedOrHugeProgressEntryMakesTheFileUnreadableAndTheBackupAnswers) {
    const std::string main = Engine::Files::Combine(folder.PersistentDataPath(), "TaskProgress.json");
    const std::string backup = Engine::Files::Combine(folder.PersistentDataPath(), "TaskProgress-Backup.json");
    const struct {
        const char* name;
        std::string entry;
        const char* reason;
    } cases[] = {
        {"text count", R"({"id": 6, "currentValue": "7"})", "task entry 1 (id 6): \"currentValue\" is not a whole number of 32 bits"},
        {"number flag", R"({"id": 6, "isCompleted": 1})", "task entry 1 (id 6): \"isCompleted\" is not true or false"},
        {"huge count", R"({"id": 6, "currentValue": 1e300})", "task entry 1 (id 6): \"currentValue\" is not a whole number of 32 bits"},
        {"huge text", "{\"id\": 6, \"customData\": \"" + std::string(100000, 'x') + "\"}",
         "task entry 1 (id 6): \"customData\" is longer than a task text can be"},
        {"entry of another type", "[1]", "task entry 1 is not a JSON object"},
    };
    {
        Engine::CapturingLogSink quiet;
        ASSERT_EQ(Vantor::RunGame(RunOptions("2024-05-01T10:00:00Z")), 0);
    }
    auto saved = Engine::Files::ReadAllText(backup);
    ASSERT_TRUE(saved);
    const std::string intact = *saved.Value;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string damaged = c.entry.front() == '[' ? c.entry : "[" + c.entry + "]";
        ASSERT_TRUE(Engine::Files::WriteAllText(main, damaged));
        ASSERT_TRUE(Engine::Files::WriteAllText(backup, intact));
        Engine::CapturingLogSink log;
        ASSERT_EQ(Vantor::RunGame(RunOptions("2024-05-01T11:00:00Z")), 0);
        EXPECT_TRUE(log.Has(LogType::Error, std::string("[TaskJsonSerializer] Error loading task progress: ") + c.reason));
        EXPECT_TRUE(log.Contains("[TaskJsonSerializer] Loaded TaskProgress.json from its backup"));
        // The first run's race is still counted: this run's race makes it two.
        EXPECT_TRUE(log.Has(LogType::Info, "[Tasks] Race reported: #6 Road Veteran: 2/50 (4%), open, award 2000 coins"));
        auto kept = Engine::Files::ReadAllText(main + ".damaged");
        ASSERT_TRUE(kept);
        EXPECT_EQ(*kept.Value, damaged);
    }
}
