// The calendar rules on the device's local clock, the start-up, resume and periodic checks with
// their throttle, forced resets, and the order of saves and events.
#include "tests/meta/tasks/TaskFixture.h"

namespace {

using namespace TaskTesting;
using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;

// Local wall-clock time in a zone as the UTC instant the manual clock needs.
DateTime Utc(int y, int mo, int d, int h, int mi, double zoneHours) {
    // Midnight on the 6th at +5 becomes 19:00 UTC on the 5th; at -7 it becomes 07:00 UTC on the
    // 6th.
    return DateTime(y, mo, d, h, mi, 0, DateTimeKind::Utc).AddHours(-zoneHours);
}

TEST(TaskResetRuleTest, CalendarRulesInTwoZones) {
    struct Case { const char* name; TaskType type; const char* lastReset; int y, mo, d, h; bool reset; };
    // The hours sit near the ends of a day so that local and UTC dates differ. The weekly pair
    // shows that a new week begins between Sunday the 10th and Monday the 11th. The January pair
    // has equal month numbers, so the seasonal rule must compare the year too.
    const Case cases[] = {
        {"daily, yesterday, just after midnight", TaskType::Daily, "2024-03-05", 2024, 3, 6, 0, true},
        {"daily, today", TaskType::Daily, "2024-03-06", 2024, 3, 6, 23, false},
        {"daily, unreadable date", TaskType::Daily, "??", 2024, 3, 6, 12, true},
        {"weekly, Sunday then Monday", TaskType::Weekly, "2024-03-10", 2024, 3, 11, 0, true},
        {"weekly, Monday then Sunday", TaskType::Weekly, "2024-03-04", 2024, 3, 10, 23, false},
        {"seasonal, same month", TaskType::Seasonal, "2024-03-01", 2024, 3, 31, 23, false},
        {"seasonal, January a year later", TaskType::Seasonal, "2024-01-15", 2025, 1, 15, 12, true},
        {"lifetime, never", TaskType::Lifetime, "2000-01-01", 2024, 3, 6, 12, false},
    };
    // One zone on each side of UTC, because a rule based on UTC dates would fail differently in
    // each. At +5 it would miss the reset just after midnight, as UTC is still on the 5th. At -7
    // it would reset at 23:00 already, as UTC is on the 7th.
    for (double zone : {5.0, -7.0}) {
        for (const Case& c : cases) {
            Engine::Testing::ScopedClock clock(Utc(c.y, c.mo, c.d, c.h, 0, zone), TimeSpan::FromHours(zone));
            Engine::Testing::TestWorld world;
            auto& object = world.CreateObject("TaskSystem");
            auto& resets = object.AddComponent<TaskSystem>();
            TaskData t = MakeTask(1, c.type, TaskActionType::WinRace, 1);
            // Replaces the date a new record takes from the clock, which would be today.
            t.lastResetDate = c.lastReset;
            // The rule is asked directly and no frame is run, so neither loading nor the throttle
            // has a part in the answer.
            EXPECT_EQ(resets.TaskResetManager()->ShouldResetTask(t), c.reset) << c.name << " zone " << zone;
        }
    }
}

TEST(TaskResetRuleTest, EventTasksResetOncePerDayInsideTheirWindowOnly) {
    Engine::Testing::ScopedClock clock(Utc(2024, 3, 6, 9, 0, 3), TimeSpan::FromHours(3));
    Engine::Testing::TestWorld world;
    auto& facade = world.CreateObject("TaskSystem").AddComponent<TaskSystem>();
    TaskData t = MakeTask(1, TaskType::Event, TaskActionType::WinRace, 1);
    const DateTime now = Engine::Clock::Now();
    t.eventStartDate = now.AddDays(-2);
    t.eventEndDate = now.AddDays(2);
    // Yesterday's date inside the window makes the task due, and today's date below ends that
    // until tomorrow.
    t.lastResetDate = "2024-03-05";
    EXPECT_TRUE(facade.TaskResetManager()->ShouldResetTask(t));
    t.lastResetDate = "2024-03-06";
    EXPECT_FALSE(facade.TaskResetManager()->ShouldResetTask(t));
    // Overdue by days, but the window closed one second ago. The window is decisive, so a finished
    // event keeps its last state.
    t.lastResetDate = "2024-03-01";
    t.eventEndDate = now.AddSeconds(-1);
    EXPECT_FALSE(facade.TaskResetManager()->ShouldResetTask(t));
}

TEST(TaskResetRuleTest, WeeksStartOnMondayAndTheNextWeeklyResetIsNextMonday) {
    struct Case { int d; int monday; };
    // Sunday the 10th still belongs to the week of the 4th, and a Monday counts as its own last
    // Monday.
    const Case cases[] = {{4, 4}, {6, 4}, {10, 4}, {11, 11}}; // March 2024: the 4th and 11th are Mondays
    for (const Case& c : cases)
        EXPECT_EQ(TaskResetManager::GetLastMonday(DateTime(2024, 3, c.d, 15, 0, 0)), DateTime(2024, 3, c.monday)) << c.d;

    // 15:00 on Wednesday the 6th: the next daily reset is midnight of the 7th and the next weekly
    // one midnight of Monday the 11th. Lifetime tasks have no next reset, which is expressed as
    // the largest date.
    Engine::Testing::ScopedClock clock(Utc(2024, 3, 6, 15, 0, 5), TimeSpan::FromHours(5)); // Wednesday
    EXPECT_EQ(TaskResetManager::GetNextResetTime(TaskType::Daily), DateTime(2024, 3, 7));
    EXPECT_EQ(TaskResetManager::GetNextResetTime(TaskType::Weekly), DateTime(2024, 3, 11));
    EXPECT_EQ(TaskResetManager::GetNextResetTime(TaskType::Lifetime), DateTime::MaxValue());
}

TEST_F(TaskWorld, StartUpCheckSeesTheLoadedProgressAndResetsStaleTasks) {
    TaskData daily;
    daily.id = 1;
    daily.currentValue = 4;
    daily.lastResetDate = "2024-03-05";
    TaskData lifetime;
    lifetime.id = 3;
    lifetime.currentValue = 30;
    // Much older than the daily task's date, to show that age alone does not reset a lifetime
    // task.
    lifetime.lastResetDate = "2024-01-01";
    ASSERT_TRUE(TaskJsonSerializer::SaveTaskProgress({daily, lifetime}, TaskManager::ProgressFileName));
    // Loading comes before the check. Otherwise the check would not see yesterday's date, and the
    // 4 saved races would stay.
    Start();
    EXPECT_EQ(manager->GetTaskData(1)->currentValue, 0);
    // The reset moves the date to today, which keeps later checks on the same day from resetting
    // the task again.
    EXPECT_EQ(manager->GetTaskData(1)->lastResetDate, "2024-03-06");
    EXPECT_EQ(manager->GetTaskData(3)->currentValue, 30);
    EXPECT_EQ(SavedValue(1), 0);
    EXPECT_EQ(SavedValue(3), 30);
    EXPECT_TRUE(world.Log().Has("[TaskResetManager] Task 'Task 1' (ID: 1) needs reset"));
}

TEST_F(TaskWorld, ACheckSavesPerTypeThenRaisesTheEventsInTypeOrder) {
    Start();
    facade->UpdateTaskProgress(TaskActionType::CompleteRace, 3);
    facade->WinRace();
    // From Wednesday the 6th to Tuesday the 12th: past a midnight and past Monday the 11th, so
    // daily and weekly tasks are due. It is still March, so the seasonal task is not.
    clock.Advance(TimeSpan::FromDays(6)); // Tuesday next week
    std::vector<std::string> journal;
    // The handler reads the weekly task's value from the file while the event is being raised. The
    // entry for Daily already shows 0 for that weekly task, so the saves of both types are
    // finished before the first event goes out.
    auto a = TaskResetManager::OnTasksReset.Add([&](TaskType t) {
        journal.push_back(std::string("reset ") + TaskTypeName(t) + " saved " + std::to_string(SavedValue(2)));
    });
    // Raised once after the events per type, with the tasks of both types in one list. Task 0 is
    // in it although it had no progress, since the date decides and not the value.
    auto b = TaskResetManager::OnTasksResetCompleted.Add([&](const std::vector<TaskData*>& tasks) {
        std::string ids;
        for (const TaskData* t : tasks) ids += std::to_string(t->id);
        journal.push_back("completed " + ids);
    });
    resets->CheckAndResetTasks();
    TaskResetManager::OnTasksReset.Remove(a);
    TaskResetManager::OnTasksResetCompleted.Remove(b);
    EXPECT_EQ(journal, (std::vector<std::string>{"reset Daily saved 0", "reset Weekly saved 0", "completed 012"}));
    EXPECT_TRUE(world.Log().Has("[TaskResetManager] Reset 3 tasks of types: Daily, Weekly"));
}

TEST_F(TaskWorld, ChecksLessThanAMinuteApartAreSkipped) {
    Start();
    // Set by the start-up check, so the throttle already applies to the first check a test asks
    // for.
    const DateTime first = resets->LastCheckTime();
    clock.Advance(TimeSpan::FromSeconds(30));
    world.Log().Clear();
    resets->CheckAndResetTasks();
    EXPECT_TRUE(world.Log().Has("[TaskResetManager] Skipping check - too soon since last check"));
    // A skipped check leaves the time alone, so frequent calls cannot keep pushing the next real
    // check further away.
    EXPECT_EQ(resets->LastCheckTime(), first);
}

TEST_F(TaskWorld, ThePeriodicCheckAndTheReturnToTheForegroundCatchMidnight) {
    Start();
    facade->UpdateTaskProgress(TaskActionType::CompleteRace, 3);
    clock.Set(Utc(2024, 3, 7, 0, 1, 5)); // just after local midnight
    // The date has changed, but nothing looks at it until the routine's 300 seconds of stepped
    // time are over, so the old progress is still there.
    world.StepSeconds(299);
    EXPECT_EQ(manager->GetTaskData(1)->currentValue, 3);
    world.StepSeconds(2); // the 300 s routine
    EXPECT_EQ(manager->GetTaskData(1)->currentValue, 0);

    // New progress, so that a second reset can be seen. Without it the value would be 0 whether or
    // not the resume check ran.
    facade->UpdateTaskProgress(TaskActionType::CompleteRace, 2);
    clock.Set(Utc(2024, 3, 8, 0, 5, 5));
    world.Loop().SendApplicationPause(true);
    world.Loop().SendApplicationPause(false); // back in the foreground: no 300 s wait
    EXPECT_EQ(manager->GetTaskData(1)->currentValue, 0);
}

TEST_F(TaskWorld, AForcedResetIgnoresDatesAndCoversLifetime) {
    Start();
    facade->DriftTime(50);
    std::vector<TaskType> events;
    auto id = TaskResetManager::OnTasksReset.Add([&](TaskType t) { events.push_back(t); });
    // The date rule never finds a lifetime task due, so a forced reset is the way to clear one. It
    // also saves at once, as the stored 0 below shows.
    facade->ResetTasksByType(TaskType::Lifetime);
    facade->ResetTasksByType(TaskType::Event); // no event tasks: nothing
    TaskResetManager::OnTasksReset.Remove(id);
    EXPECT_EQ(events, std::vector<TaskType>{TaskType::Lifetime});
    EXPECT_EQ(manager->GetTaskData(3)->currentValue, 0);
    EXPECT_EQ(SavedValue(3), 0);
    EXPECT_TRUE(world.Log().Has("[TaskResetManager] Force reset 1 Lifetime tasks"));
}

} // namespace
