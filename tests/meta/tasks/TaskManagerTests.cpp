// The task record, the progress file and the manager: matching, completion, claims and what
// survives a missing, damaged or early-written file.
#include "tests/meta/tasks/TaskFixture.h"

#include "engine/format/JsonWriter.h"

namespace {

using namespace TaskTesting;

TEST(TaskDataTest, NewRecordDefaultsAndDateHelpers) {
    // 22:30 UTC at +5 hours is 03:30 on the 7th, so a date taken from UTC would be one day off in
    // the checks below.
    Engine::Testing::ScopedClock clock(Engine::DateTime(2024, 3, 6, 22, 30, 0, Engine::DateTimeKind::Utc),
                                       Engine::TimeSpan::FromHours(5));
    TaskData t;
    EXPECT_EQ(t.neededValue, 1);
    EXPECT_TRUE(t.isActive);
    EXPECT_EQ(t.taskType, TaskType::Daily);
    EXPECT_EQ(t.taskActionType, TaskActionType::PlayTime);
    EXPECT_EQ(t.lastResetDate, "2024-03-07"); // the local date, not the UTC one

    // The record itself does not guard against a second call and counts both. Completing a task
    // just once is the manager's job, checked further down.
    t.MarkCompleted();
    t.MarkCompleted();
    EXPECT_EQ(t.lastCompletedDate, "2024-03-07T03:30:00");
    t.currentValue = 5;
    t.Reset();
    // The count of completions survives a reset, while the progress, the completed flag and the
    // completion date are cleared.
    EXPECT_EQ(t.completionCount, 2);
    EXPECT_EQ(t.lastCompletedDate, "");
    EXPECT_EQ(t.currentValue, 0);
    EXPECT_FALSE(t.isCompleted);

    // An empty and an unreadable date both become the earliest possible date instead of an error,
    // so such a task looks long overdue to the date rules.
    for (const char* bad : {"", "yesterday"}) {
        t.lastResetDate = bad;
        EXPECT_EQ(t.GetLastResetDate(), Engine::DateTime::MinValue()) << bad;
    }
}

TEST(TaskDataTest, EventWindowIsInclusiveAndOnlyForEventTasks) {
    Engine::Testing::ScopedClock clock(Engine::DateTime(2024, 3, 6, 10, 0, 0, Engine::DateTimeKind::Utc));
    // The manual clock stands still, so one reading serves all cases and the checks on the exact
    // boundary are reliable.
    const Engine::DateTime now = Engine::Clock::Now();
    struct Case { TaskType type; Engine::DateTime start, end; bool active; };
    // The first window starts and ends at this very moment, so it is active only if both ends are
    // inclusive. The next two miss by one second on either side, and the last is inside its window
    // but belongs to a daily task.
    const Case cases[] = {
        {TaskType::Event, now, now, true},
        {TaskType::Event, now.AddDays(-1), now.AddSeconds(-1), false},
        {TaskType::Event, now.AddSeconds(1), now.AddDays(1), false},
        {TaskType::Daily, now.AddDays(-1), now.AddDays(1), false},
    };
    for (const Case& c : cases) {
        TaskData t;
        t.taskType = c.type;
        t.eventStartDate = c.start;
        t.eventEndDate = c.end;
        EXPECT_EQ(t.IsEventActive(), c.active);
    }
}

TEST_F(TaskWorld, ProgressFileHasTheProjectedEntriesWithDefaultsLeftOut) {
    Start();
    facade->UpdateTaskProgress(TaskActionType::CompleteRace, 4);
    const std::string text = Read(Main());
    // The entry of task 0, which was set up with a title, an action name and an award value of 50.
    // None of these is saved: the title and action name are written blank and the award value is
    // absent. The id is missing as well because 0 is its default, which is why the second entry is
    // the first one to show an id.
    const std::string first =
        "[\n"
        "  {\n"
        "    \"title\": \"\",\n"
        "    \"description\": \"\",\n"
        "    \"neededValue\": 1,\n"
        "    \"customActionId\": \"\",\n"
        "    \"isActive\": true,\n"
        "    \"awardItem\": {\n"
        "      \"CoinColor\": {\n"
        "        \"r\": 1.0,\n"
        "        \"g\": 0.9411765,\n"
        "        \"b\": 0.4,\n"
        "        \"a\": 1.0\n"
        "      },\n"
        "      \"GemColor\": {\n"
        "        \"r\": 0.33,\n"
        "        \"g\": 0.8627451,\n"
        "        \"b\": 0.8627451,\n"
        "        \"a\": 1.0\n"
        "      },\n"
        "      \"WheelIds\": []\n"
        "    },\n"
        "    \"lastCompletedDate\": \"\",\n"
        "    \"lastResetDate\": \"2024-03-06\",\n"
        "    \"eventId\": \"\",\n"
        "    \"eventStartDate\": \"2024-03-06T15:00:00.0000000+05:00\",\n"
        "    \"eventEndDate\": \"2024-03-06T15:00:00.0000000+05:00\",\n"
        "    \"customData\": \"\"\n"
        "  },\n"
        "  {\n"
        "    \"id\": 1,\n";
    // Compares just the opening part, up to the id of the second entry; the rest of the file is
    // covered by the searches below.
    EXPECT_EQ(text.substr(0, first.size()), first);
    EXPECT_NE(text.find("\"currentValue\": 4,"), std::string::npos);
    EXPECT_EQ(Read(Backup()), text);
    EXPECT_FALSE(Engine::Files::Exists(Streamed())); // shipped content is never written
}

TEST_F(TaskWorld, ReportsMatchByActionTypeOrCustomId) {
    TaskDatabaseSO db = FiveTasks();
    // An empty action name equals the empty id of a typed report, so this task advances on reports
    // meant for other action types. The high target of 50 keeps tasks 5 and 6 from completing,
    // since completed tasks take no further reports.
    db.tasks.push_back(MakeTask(5, TaskType::Daily, TaskActionType::CustomAction, 50)); // no action name
    db.tasks.push_back(MakeTask(6, TaskType::Daily, TaskActionType::CustomAction, 50, "Shop Drop"));
    Start(std::move(db));
    struct Case { TaskActionType action; const char* customId; std::vector<int> advanced; };
    // The cases run on one service and build on each other. Task 4 needs two shop drops and gets
    // them in the second and third case, so it is complete afterwards and a further "Shop Drop"
    // case would advance only task 6.
    const Case cases[] = {
        {TaskActionType::CompleteRace, "", {1, 5}}, // a typed report has an empty id
        {TaskActionType::CustomAction, "Shop Drop", {4, 6}},
        {TaskActionType::WinRace, "Shop Drop", {2, 4, 6}},  // custom tasks look at the id only
        {TaskActionType::CustomAction, "shop drop", {}},      // exact, case-sensitive
        {TaskActionType::EarnReputation, "", {5}},
    };
    for (const Case& c : cases) {
        std::vector<int> before;
        // Values are noted by position and compared by position after the report, which relies on
        // the active list keeping its order in between.
        for (const TaskData* t : manager->ActiveTasks()) before.push_back(t->currentValue);
        facade->UpdateTaskProgress(c.action, 1, c.customId);
        std::vector<int> advanced;
        for (size_t i = 0; i < before.size(); ++i)
            if (manager->ActiveTasks()[i]->currentValue != before[i]) advanced.push_back(manager->ActiveTasks()[i]->id);
        EXPECT_EQ(advanced, c.advanced) << static_cast<int>(c.action) << " " << c.customId;
    }
}

TEST_F(TaskWorld, ACompletingReportCompletesOnceAndKeepsTheOvershoot) {
    Start();
    std::vector<std::string> events;
    // The events are static and outlive the test, and the handlers hold references to a local
    // vector, so both are removed again below before that vector goes away.
    auto a = TaskManager::OnTaskProgressUpdated.Add([&](TaskData& t) { events.push_back("progress " + std::to_string(t.id)); });
    auto b = TaskManager::OnTaskCompleted.Add([&](TaskData& t) { events.push_back("completed " + std::to_string(t.id)); });
    facade->UpdateTaskProgress(TaskActionType::CompleteRace, 8);
    // 8 + 5 gives 13 against a target of 10; the value is not cut back to the target.
    facade->UpdateTaskProgress(TaskActionType::CompleteRace, 5);
    facade->UpdateTaskProgress(TaskActionType::CompleteRace, 5); // completed: takes no more
    facade->UpdateTaskProgress(TaskActionType::CompleteRace, -3); // ignored
    TaskManager::OnTaskProgressUpdated.Remove(a);
    TaskManager::OnTaskCompleted.Remove(b);
    const TaskData* races = manager->GetTaskData(1);
    EXPECT_EQ(races->currentValue, 13);
    EXPECT_TRUE(races->isCompleted);
    EXPECT_EQ(races->completionCount, 1);
    // The report of 8 raises progress, the one that completes the task raises only the completion,
    // and the two ignored reports raise nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"progress 1", "completed 1"}));
    EXPECT_EQ(SavedValue(1), 13);
}

TEST_F(TaskWorld, NegativeReportsNeverTakeProgressBack) {
    Start();
    facade->UpdateTaskProgress(TaskActionType::DriftTime, 40);
    // The named shortcut is held to the same rule as a direct report: 40 stays 40 instead of
    // dropping to 10, and a warning is logged.
    facade->DriftTime(-30);
    EXPECT_EQ(manager->GetTaskData(3)->currentValue, 40);
    EXPECT_TRUE(world.Log().Contains(Engine::LogType::Warning, "negative progress report"));
}

TEST_F(TaskWorld, AReportBeforeTheLoadWaitsAndNeverWritesAnEmptyList) {
    // Saved progress from an earlier run: 7 races.
    TaskData saved;
    saved.id = 1;
    saved.currentValue = 7;
    // Written before the service exists, so the manager finds it as progress left by an earlier
    // run.
    ASSERT_TRUE(TaskJsonSerializer::SaveTaskProgress({saved}, TaskManager::ProgressFileName));
    Create();
    facade->CustomAction("Check-In", 1);     // the start-up's check-in, before the manager started
    facade->ForceSaveTasks();                 // refused: nothing loaded yet
    // Had the refused save gone through, the file would have lost its 7 races, and this would not
    // read 7.
    EXPECT_EQ(SavedValue(1), 7);
    EXPECT_EQ(facade->IsTaskCompleted(0), std::optional<bool>(true)); // loads, then applies the check-in
    // The manager starts only now, after the query has already loaded the progress. Starting must
    // neither drop the applied check-in nor the 7 races.
    world.StepFrame();
    EXPECT_EQ(manager->GetTaskData(1)->currentValue, 7);
    EXPECT_EQ(SavedValue(1), 7);
    EXPECT_TRUE(manager->GetTaskData(0)->isCompleted);
}

TEST_F(TaskWorld, ADamagedMainFileIsAnsweredByTheBackup) {
    TaskData saved;
    saved.id = 2;
    saved.currentValue = 2;
    // One save writes the main file and the backup, so damaging the main file afterwards leaves a
    // good copy behind.
    ASSERT_TRUE(TaskJsonSerializer::SaveTaskProgress({saved}, TaskManager::ProgressFileName));
    // Cut off in the middle of a value, as a write that was interrupted would leave it.
    Write(Main(), "[{\"id\": 2, \"currentValue\": ");
    Start();
    EXPECT_EQ(manager->LoadSource(), TaskProgressSource::Backup);
    EXPECT_EQ(manager->GetTaskData(2)->currentValue, 2);
    facade->WinRace();
    // One win on top of the 2 from the backup: play continues from the recovered value.
    EXPECT_EQ(SavedValue(2), 3);
    // After a recovery from the backup, the next save brings both files to the same text again.
    EXPECT_EQ(Read(Backup()), Read(Main()));
}

TEST_F(TaskWorld, WhenNoFileCanBeReadTheBackupIsNeverOverwritten) {
    // Both files exist but neither can be parsed. That differs from having no files at all, where
    // the load reports another source and the backup may be written.
    Write(Main(), "{broken");
    Write(Backup(), "[{\"id\": 2, \"currentValue\": 2,");
    Start();
    EXPECT_EQ(manager->LoadSource(), TaskProgressSource::Failed);
    facade->WinRace();
    EXPECT_EQ(Read(Backup()), "[{\"id\": 2, \"currentValue\": 2,"); // kept for repair
    // No saved value could be recovered, so the count starts from 0 and the one win makes it 1.
    EXPECT_EQ(SavedValue(2), 1);                                      // main is current
}

TEST_F(TaskWorld, ShippedProgressIsOnlyTheStartOfAPlayerWithNoFiles) {
    // With neither main file nor backup in the folder, the shipped copy is the one source left.
    Write(Streamed(), "[{\"id\": 3, \"currentValue\": 60}]");
    Start();
    EXPECT_EQ(manager->LoadSource(), TaskProgressSource::Shipped);
    EXPECT_EQ(manager->GetTaskData(3)->currentValue, 60);
    facade->DriftTime(10);
    // The save that followed the report went to the player's own files; the shipped text is still
    // exactly as written above.
    EXPECT_EQ(Read(Streamed()), "[{\"id\": 3, \"currentValue\": 60}]");

    // With the player's own files present the shipped copy is not read again.
    manager->RefreshTasks();
    EXPECT_EQ(manager->LoadSource(), TaskProgressSource::Main);
    // 70 tells the sources apart: reading the shipped copy again would have brought back 60.
    EXPECT_EQ(manager->GetTaskData(3)->currentValue, 70);
}

TEST_F(TaskWorld, FreshStartWarnsAndDropsUnknownSavedEntries) {
    Start();
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Warning,
                                "[TaskJsonSerializer] TaskProgress.json not found, returning empty list"));
    // Fresh tasks carry today's date, so the start-up check does not find them due.
    for (const TaskData* t : manager->ActiveTasks()) EXPECT_EQ(t->lastResetDate, "2024-03-06");
    TaskData stray;
    stray.id = 99;
    stray.currentValue = 5;
    // Replaces the saved list with one entry whose id is not in the catalogue.
    ASSERT_TRUE(TaskJsonSerializer::SaveTaskProgress({stray}, TaskManager::ProgressFileName));
    manager->RefreshTasks();
    // The load keeps progress for catalogue tasks only, so the list saved here no longer has an
    // entry for 99.
    manager->ForceSave();
    EXPECT_EQ(SavedValue(99), -1);
}

TEST_F(TaskWorld, AClaimPaysOnceThenMarksAndSaves) {
    LoadSave(100);
    Start();
    facade->CustomAction("Check-In", 1);
    std::vector<int> claimedWithCoins;
    // The balance is read inside the handler because a check after the claim could not show the
    // order of payment and event. The single entry expected below also shows that refused claims
    // raise no event.
    auto id = TaskManager::OnTaskRewardClaimed.Add([&](TaskData&) { claimedWithCoins.push_back(session->Coins()); });
    EXPECT_TRUE(facade->ClaimTaskReward(0));
    EXPECT_FALSE(facade->ClaimTaskReward(0)); // already claimed
    EXPECT_FALSE(facade->ClaimTaskReward(1)); // not completed
    EXPECT_FALSE(facade->ClaimTaskReward(42)); // no such task
    TaskManager::OnTaskRewardClaimed.Remove(id);
    EXPECT_EQ(session->Coins(), 150);
    EXPECT_EQ(claimedWithCoins, std::vector<int>{150}); // announced after the payment
    // The claim itself writes the file; no further report or forced save is needed for the mark to
    // be stored.
    EXPECT_NE(Read(Main()).find("\"isRewardClaimed\": true"), std::string::npos);
}

TEST_F(TaskWorld, AnAwardThatCannotBePaidLeavesTheTaskClaimable) {
    TaskDatabaseSO db = FiveTasks();
    // A value outside the enum's known kinds, as a catalogue with an unexpected number could
    // bring.
    db.tasks[0].awardItem.AwardType = static_cast<AwardType>(9);
    Start(std::move(db));
    facade->CustomAction("Check-In", 1);
    EXPECT_FALSE(facade->ClaimTaskReward(0)); // unknown kind
    // The mark is set only after a successful payment, so a refused claim can be tried again
    // later.
    EXPECT_FALSE(manager->GetTaskData(0)->isRewardClaimed);

    // Task 2 needs 3 wins, so one report of 3 completes it.
    facade->UpdateTaskProgress(TaskActionType::WinRace, 3);
    EXPECT_FALSE(facade->ClaimTaskReward(2)); // gems, but no save is loaded
    EXPECT_FALSE(manager->GetTaskData(2)->isRewardClaimed);
    // The save arrives between two attempts at the same claim, and the second attempt succeeds
    // without the task being completed again.
    LoadSave();
    // LoadSave sets coins but not gems, so the award is checked as a difference from the balance
    // beforehand.
    const int gems = session->Gems();
    EXPECT_TRUE(facade->ClaimTaskReward(2));
    EXPECT_EQ(session->Gems(), gems + 5);
}

TEST_F(TaskWorld, AWheelAwardAddsEachRimOnce) {
    LoadSave();
    Start();
    // Exactly the needed 100: reaching the target completes the task, going past it is not
    // required.
    facade->DriftTime(100);
    ASSERT_TRUE(facade->ClaimTaskReward(3));
    const auto* car = session->SavedCarContainer()->GetCurrentCar();
    ASSERT_NE(car, nullptr);
    // The whole list is compared, so a repeated, missing or reordered rim would fail.
    EXPECT_EQ(car->RimIndexes, (std::vector<int>{1, 2, 3}));
}

TEST_F(TaskWorld, WithAutosaveOffNothingIsWritten) {
    Create();
    // Set between creation and the first frame, so that start-up also runs without autosave and
    // leaves no file.
    manager->autoSaveProgress = false;
    world.StepFrame();
    facade->WinRace();
    EXPECT_FALSE(Engine::Files::Exists(Main()));
    EXPECT_EQ(manager->GetTaskData(2)->currentValue, 1);
}

} // namespace
