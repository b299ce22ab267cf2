/*
 * Exercises the task system with made-up play and logs the outcome. The example sends random
 * events from a routine, offers handlers that pass real game events on, and writes a log line when
 * the manager reports a completion, claim or reset. The tester sends similar random events from
 * Update, at a fixed spacing. Both work through the task system and do nothing to tasks when there
 * is none.
 */
#include "meta/tasks/TaskSystemDemo.h"

#include "engine/core/Time.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/tasks/Waits.h"
#include "meta/tasks/TaskManager.h"
#include "meta/tasks/TaskSystem.h"

namespace {
// Inclusive at both ends.
int Between(int min, int max) { return Engine::Random::Range(min, max + 1); }
} // namespace

TaskSystemExample::~TaskSystemExample() { Unsubscribe(); }

// A task system set beforehand is kept, and the shared instance is only the fallback. The old
// handlers are removed before new ones are added, so a second Start would not log everything
// twice.
void TaskSystemExample::Start() {
    if (!taskSystem) taskSystem = TaskSystem::Instance();
    if (enableDemoMode) StartRoutine(DemoRoutine());
    Unsubscribe();
    // The handler holds a pointer to this object, so it must be removed before the object goes;
    // both OnDestroy and the destructor see to that.
    completedHandler_ = TaskManager::OnTaskCompleted.Add([this](TaskData& data) {
        // Looks the task up again by id through the task system, so without one nothing is logged.
        const TaskData* task = taskSystem ? taskSystem->GetTaskData(data.id) : nullptr;
        if (!task) return;
        Engine::Debug::Log("🎉 Task completed: " + task->title + "!");
        Engine::Debug::Log("📢 Notification: Task '" + task->title + "' completed!");
    });
    claimedHandler_ = TaskManager::OnTaskRewardClaimed.Add([this](TaskData& data) {
        const TaskData* task = taskSystem ? taskSystem->GetTaskData(data.id) : nullptr;
        if (!task) return;
        Engine::Debug::Log("💰 Reward claimed for: " + task->title);
        Engine::Debug::Log("✨ Animation: Claimed reward for '" + task->title + "'");
    });
    resetHandler_ = TaskManager::OnTasksReset.Add([](TaskType type) {
        Engine::Debug::Log(std::string("🔄 Tasks reset for type: ") + TaskTypeName(type));
        Engine::Debug::Log(std::string("🔄 UI: Refreshing ") + TaskTypeName(type) + " tasks");
    });
}

void TaskSystemExample::OnDestroy() { Unsubscribe(); }

// An id of 0 means not subscribed. Setting the ids back to 0 makes a second call harmless, as when
// the destructor follows OnDestroy.
void TaskSystemExample::Unsubscribe() {
    if (completedHandler_) TaskManager::OnTaskCompleted.Remove(completedHandler_);
    if (claimedHandler_) TaskManager::OnTaskRewardClaimed.Remove(claimedHandler_);
    if (resetHandler_) TaskManager::OnTasksReset.Remove(resetHandler_);
    completedHandler_ = claimedHandler_ = resetHandler_ = 0;
}

Engine::Routine TaskSystemExample::DemoRoutine() {
    // The flag is read between rounds, not during the wait: clearing it mid-wait still lets one
    // more event through. Setting it again later does not revive the routine, which only Start
    // launches.
    while (enableDemoMode) {
        co_await Engine::Wait::Seconds(demoUpdateInterval);
        SimulateGameEvents();
    }
}

void TaskSystemExample::SimulateGameEvents() {
    if (!taskSystem) return;
    // Both ends count, so there are six outcomes, 0 to 5, and the default branch takes the 5.
    switch (Between(0, 5)) {
    case 0:
        taskSystem->CompleteRace();
        Engine::Debug::Log("Demo: Completed a race");
        break;
    case 1:
        taskSystem->WinRace();
        Engine::Debug::Log("Demo: Won a race");
        break;
    case 2: {
        // Between adds one to the upper end before the draw, so 99 itself can come up.
        const int coins = Between(10, 99);
        taskSystem->EarnCurrency(coins);
        Engine::Debug::Log("Demo: Earned " + std::to_string(coins) + " coins");
        break;
    }
    case 3:
        taskSystem->UseNitro();
        Engine::Debug::Log("Demo: Used nitro");
        break;
    case 4: {
        const int seconds = Between(5, 29);
        taskSystem->DriftTime(seconds);
        Engine::Debug::Log("Demo: Drifted for " + std::to_string(seconds) + " seconds");
        break;
    }
    default: {
        const int reputation = Between(5, 24);
        taskSystem->EarnReputation(reputation);
        Engine::Debug::Log("Demo: Earned " + std::to_string(reputation) + " reputation");
        break;
    }
    }
}

// A won race is reported twice, once as completed and once as won, so tasks of both kinds advance.
// A lost one counts only as completed.
void TaskSystemExample::OnRaceCompleted(bool isWinner) {
    if (!taskSystem) return;
    taskSystem->CompleteRace();
    if (isWinner) taskSystem->WinRace();
}

void TaskSystemExample::OnCurrencyEarned(int amount) {
    if (taskSystem) taskSystem->EarnCurrency(amount);
}

void TaskSystemExample::OnNitroUsed() {
    if (taskSystem) taskSystem->UseNitro();
}

void TaskSystemExample::OnDriftTime(int seconds) {
    if (taskSystem) taskSystem->DriftTime(seconds);
}

void TaskSystemExample::OnCustomAction(const std::string& actionId, int value) {
    if (taskSystem) taskSystem->CustomAction(actionId, value);
}

void TaskSystemExample::PrintTasks(TaskType type, const char* heading) {
    if (!taskSystem) return;
    // The list is this method's own, but its pointers lead to the live tasks, so the values
    // printed are the current ones. A task with 3 of 5 done prints as "3/5 (Completed: False)".
    const std::vector<TaskData*> tasks = taskSystem->GetActiveTasks(type);
    Engine::Debug::Log(std::string(heading) + ": " + std::to_string(tasks.size()) + " total");
    for (const TaskData* t : tasks)
        Engine::Debug::Log("- " + t->title + ": " + std::to_string(t->currentValue) + "/" +
                           std::to_string(t->neededValue) + " (Completed: " + (t->isCompleted ? "True" : "False") +
                           ")");
}

void TaskSystemExample::PrintDailyTasksInfo() { PrintTasks(TaskType::Daily, "Daily Tasks"); }

void TaskSystemExample::PrintWeeklyTasksInfo() { PrintTasks(TaskType::Weekly, "Weekly Tasks"); }

// Goes through the reset manager when there is one, which resets the active daily tasks whatever
// their last reset date. The line is logged even if no task was there to reset.
void TaskSystemExample::ForceResetDailyTasks() {
    if (!taskSystem) return;
    taskSystem->ResetTasksByType(TaskType::Daily);
    Engine::Debug::Log("Daily tasks reset manually");
}

void TaskSystemExample::ForceResetWeeklyTasks() {
    if (!taskSystem) return;
    taskSystem->ResetTasksByType(TaskType::Weekly);
    Engine::Debug::Log("Weekly tasks reset manually");
}

void TaskSystemTester::Start() {
    // Replaces whatever was set before, unlike the example, which keeps it.
    taskSystem = TaskSystem::Instance();
    if (!taskSystem) Engine::Debug::LogWarning("TaskSystem not found in scene!");
}

void TaskSystemTester::Update() {
    if (!enableTesting || !taskSystem) return;
    const float now = Engine::Time::time();
    // The spacing is counted from the frame of the last test, not from a fixed schedule. With an
    // interval of 2 and a test at 10.0, the next one comes on the first frame after 12.0, and
    // missed tests are not made up.
    if (now - lastTestTime <= testInterval) return;
    lastTestTime = now;
    PerformRandomTest();
}

// Makes the same six-way choice as the example, with smaller upper limits: 49 coins instead of 99,
// 14 seconds of drift instead of 29, and 19 reputation instead of 24.
void TaskSystemTester::PerformRandomTest() {
    if (!taskSystem) return;
    switch (Between(0, 5)) {
    case 0:
        taskSystem->CompleteRace();
        Engine::Debug::Log("Test: Completed race");
        break;
    case 1:
        taskSystem->WinRace();
        Engine::Debug::Log("Test: Won race");
        break;
    case 2: {
        const int coins = Between(10, 49);
        taskSystem->EarnCurrency(coins);
        Engine::Debug::Log("Test: Earned " + std::to_string(coins) + " coins");
        break;
    }
    case 3:
        taskSystem->UseNitro();
        Engine::Debug::Log("Test: Used nitro");
        break;
    case 4: {
        const int seconds = Between(3, 14);
        taskSystem->DriftTime(seconds);
        Engine::Debug::Log("Test: Drifted for " + std::to_string(seconds) + " seconds");
        break;
    }
    default: {
        const int reputation = Between(5, 19);
        taskSystem->EarnReputation(reputation);
        Engine::Debug::Log("Test: Earned " + std::to_string(reputation) + " reputation");
        break;
    }
    }
}
