// The development components on a task service: the demo's random events and their amounts, its
// logging of the task events and its commands, and the tester's interval of game time.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "meta/tasks/TaskSystemDemo.h"
#include "tests/meta/tasks/TaskFixture.h"

namespace {

using Engine::LogType;

class TaskDemo : public TaskTesting::TaskWorld {
protected:
    // The lines starting with `prefix`, by their text with the number taken out, and the numbers seen.
    struct Seen {
        // Counts how often a kind was logged, with a kind such as "Demo: Earned N coins" standing
        // for that event whatever its amount.
        std::map<std::string, int> kinds;
        std::map<std::string, std::pair<int, int>> ranges; // lowest, highest amount
    };
    // Works from the captured info log, so results add up since the log was last cleared. "Demo:
    // Earned 42 coins" becomes the kind "Demo: Earned N coins" with range 42 to 42, and a later 17
    // coins makes that 17 to 42 with a count of 2. A line without a number is counted but gets no
    // range.
    Seen Lines(const std::string& prefix) {
        Seen seen;
        const std::regex number("[0-9]+");
        for (const std::string& line : world.Log().Messages(LogType::Info)) {
            // Searching backwards from position 0 can only match at the start of the line, so a
            // prefix further inside a message does not count.
            if (line.rfind(prefix, 0) != 0) continue;
            const std::string kind = std::regex_replace(line, number, "N");
            ++seen.kinds[kind];
            std::smatch m;
            if (std::regex_search(line, m, number)) {
                const int n = std::stoi(m.str());
                // The first amount of a kind becomes both ends of its range. On later lines
                // try_emplace leaves the stored pair alone and the two lines below widen it.
                auto [it, fresh] = seen.ranges.try_emplace(kind, n, n);
                it->second.first = std::min(it->second.first, n);
                it->second.second = std::max(it->second.second, n);
            }
        }
        return seen;
    }
};

// Over many draws every event of the table comes up, each amount within its inclusive range, and
// each event reaches the task service.
TEST_F(TaskDemo, RandomEventsCoverTheTableWithTheirRanges) {
    Start();
    // A fixed seed makes the draws repeatable. The range checks need both end values to turn up,
    // so a change in the number or order of draws can change whether they do.
    Engine::Random::InitState(7);
    auto& demo = world.CreateObject("Demo").AddComponent<TaskSystemExample>();
    // The timed events are switched off in both components, leaving the direct calls in the loop
    // as the source of the draws.
    demo.enableDemoMode = false;
    auto& tester = world.CreateObject("Tester").AddComponent<TaskSystemTester>();
    tester.enableTesting = false;
    // One frame lets the components start before their methods are called directly.
    world.StepFrame();
    manager->autoSaveProgress = false; // thousands of reports: the file is not what this is about
    for (int i = 0; i < 1500; ++i) {
        demo.SimulateGameEvents();
        tester.PerformRandomTest();
    }
    struct Row {
        const char* kind;
        int low, high;
    };
    // A high of 0 marks an event that logs no amount; the check below skips the range for it.
    const std::vector<Row> demoRows = {{"Demo: Completed a race", 0, 0}, {"Demo: Won a race", 0, 0},
                            {"Demo: Earned N coins", 10, 99}, {"Demo: Used nitro", 0, 0},
                            {"Demo: Drifted for N seconds", 5, 29}, {"Demo: Earned N reputation", 5, 24}};
    const std::vector<Row> testerRows = {{"Test: Completed race", 0, 0}, {"Test: Won race", 0, 0},
                              {"Test: Earned N coins", 10, 49}, {"Test: Used nitro", 0, 0},
                              {"Test: Drifted for N seconds", 3, 14}, {"Test: Earned N reputation", 5, 19}};
    for (const auto& [prefix, rows] : {std::pair{std::string("Demo: "), demoRows}, std::pair{std::string("Test: "), testerRows}}) {
        const Seen seen = Lines(prefix);
        // Together with the check of each row this makes the table exact: a seventh kind of line
        // under the prefix fails here, a missing one fails below.
        EXPECT_EQ(seen.kinds.size(), 6u) << prefix;
        for (const Row& row : rows) {
            EXPECT_GT(seen.kinds.count(row.kind), 0u) << row.kind;
            if (row.high == 0) continue;
            const auto range = seen.ranges.at(row.kind);
            // Equality, not containment: the lowest and the highest amount must both have been
            // drawn. Coins from 10 to 98 would fail although they lie within the range.
            EXPECT_EQ(range, std::make_pair(row.low, row.high)) << row.kind;
        }
    }
    // The races reached the service: task 1 counts finished races.
    EXPECT_GT(facade->GetTask(1)->currentValue, 0);
}

TEST_F(TaskDemo, TheDemoLoopFiresOnItsIntervalAndLogsTheTaskEventsWhenOff) {
    Start();
    // The claim near the end pays the award of task 0 into this save; without a loaded save the
    // claim would be refused.
    LoadSave();
    auto& demo = world.CreateObject("Demo").AddComponent<TaskSystemExample>();
    demo.demoUpdateInterval = 5.0f;
    // The two steps stop on either side of the 5 second interval, at 4.9 and 5.1 seconds, so the
    // single event must fall between them.
    world.StepSeconds(4.9);
    EXPECT_TRUE(Lines("Demo: ").kinds.empty());
    world.StepSeconds(0.2);
    int fired = 0;
    // Which event comes up is random, so the counts of all kinds are added up instead of looking
    // for one particular line.
    for (const auto& [kind, n] : Lines("Demo: ").kinds) fired += n;
    EXPECT_EQ(fired, 1);

    // Off when it starts: nothing is simulated, the task events are still logged.
    world.Log().Clear();
    auto& quiet = world.CreateObject("QuietDemo").AddComponent<TaskSystemExample>();
    quiet.enableDemoMode = false;
    demo.enableDemoMode = false; // the first one stops after its next event
    // Slightly more than one interval, so the first demo's pending event has passed before the log
    // is cleared and the quiet period is measured.
    world.StepSeconds(5.1);
    world.Log().Clear();
    world.StepSeconds(20.0);
    EXPECT_TRUE(Lines("Demo: ").kinds.empty());
    // Task 0 needs a single check-in, so this one report completes it and makes it claimable.
    facade->CustomAction("Check-In", 1);
    EXPECT_TRUE(world.Log().Has(LogType::Info, "🎉 Task completed: Task 0!"));
    EXPECT_TRUE(world.Log().Has(LogType::Info, "📢 Notification: Task 'Task 0' completed!"));
    ASSERT_TRUE(facade->ClaimTaskReward(0));
    EXPECT_TRUE(world.Log().Has(LogType::Info, "💰 Reward claimed for: Task 0"));
    EXPECT_TRUE(world.Log().Has(LogType::Info, "✨ Animation: Claimed reward for 'Task 0'"));
}

TEST_F(TaskDemo, CommandsPrintAndResetTheLists) {
    Start();
    auto& demo = world.CreateObject("Demo").AddComponent<TaskSystemExample>();
    demo.enableDemoMode = false;
    world.StepFrame();
    // A won race moves two tasks at once: task 1 counts it as finished (1/10) and task 2 as a win
    // (1/3), as the printed lists show.
    demo.OnRaceCompleted(true);
    demo.PrintDailyTasksInfo();
    EXPECT_TRUE(world.Log().Has(LogType::Info, "Daily Tasks: 2 total"));
    EXPECT_TRUE(world.Log().Has(LogType::Info, "- Task 0: 0/1 (Completed: False)"));
    EXPECT_TRUE(world.Log().Has(LogType::Info, "- Task 1: 1/10 (Completed: False)"));
    demo.PrintWeeklyTasksInfo();
    EXPECT_TRUE(world.Log().Has(LogType::Info, "Weekly Tasks: 1 total"));
    EXPECT_TRUE(world.Log().Has(LogType::Info, "- Task 2: 1/3 (Completed: False)"));
    demo.ForceResetDailyTasks();
    EXPECT_TRUE(world.Log().Has(LogType::Info, "Daily tasks reset manually"));
    EXPECT_EQ(facade->GetTask(1)->currentValue, 0);
    demo.ForceResetWeeklyTasks();
    EXPECT_TRUE(world.Log().Has(LogType::Info, "Weekly tasks reset manually"));
    EXPECT_EQ(facade->GetTask(2)->currentValue, 0);
    // The demo follows the manager's own reset event.
    manager->ResetTasksByType(TaskType::Lifetime);
    // The reset went straight to the manager and not through one of the demo's commands, so these
    // lines can only come from its subscription.
    EXPECT_TRUE(world.Log().Has(LogType::Info, "🔄 Tasks reset for type: Lifetime"));
    EXPECT_TRUE(world.Log().Has(LogType::Info, "🔄 UI: Refreshing Lifetime tasks"));
}

TEST_F(TaskDemo, TheTesterFiresFirstInTheFirstFrameAfterItsIntervalOfGameTime) {
    Start();
    auto& tester = world.CreateObject("Tester").AddComponent<TaskSystemTester>();
    // The log is not cleared in this test, so the lambda returns a running total: 0, then 1, still
    // 1, then 2.
    auto fired = [&] {
        int n = 0;
        for (const auto& [kind, count] : Lines("Test: ").kinds) n += count;
        return n;
    };
    // The interval is 2 seconds of game time. The steps reach 1.98, 2.03, 3.93 and 4.13 seconds,
    // so the checks sit close to either side of the first and second firing.
    world.StepSeconds(1.98);
    EXPECT_EQ(fired(), 0);
    world.StepSeconds(0.05);
    EXPECT_EQ(fired(), 1);
    // Strictly greater than the interval: the time stored is that of the frame that fired, not the
    // exact multiple of the interval.
    EXPECT_GT(tester.lastTestTime, 2.0f);
    world.StepSeconds(1.9);
    EXPECT_EQ(fired(), 1);
    world.StepSeconds(0.2);
    EXPECT_EQ(fired(), 2);
}

// The 3 seconds run past the tester's first firing time, so it also gets the chance to fire
// without a service. What is expected is a warning and no logged error.
TEST(TaskDemoAlone, TheTesterWithoutATaskServiceWarnsAndDoesNothing) {
    Engine::Testing::TestWorld world;
    world.CreateObject("Tester").AddComponent<TaskSystemTester>();
    world.StepSeconds(3.0);
    EXPECT_TRUE(world.Log().Has(LogType::Warning, "TaskSystem not found in scene!"));
    EXPECT_EQ(world.Log().Count(LogType::Error), 0u);
}

} // namespace
