/*
 * Resets tasks whose period has ended and tells listeners about it. Start, the periodic routine
 * and the return to the foreground lead into CheckAndResetTasks, which asks ShouldResetTask about
 * the active tasks of the covered types, then resets and saves the due ones through the task
 * system. The events go out only after that work, so a listener sees the finished state. The time
 * of the last check is shared by these triggers and keeps them from checking twice within a
 * minute.
 */
#include "meta/tasks/TaskResetManager.h"

#include "engine/format/CultureInfo.h"
#include "engine/format/DateTimeFormat.h"
#include "engine/io/Clock.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"
#include "meta/tasks/TaskManager.h"
#include "meta/tasks/TaskSystem.h"

TaskEvent<TaskType> TaskResetManager::OnTasksReset;
TaskEvent<const std::vector<TaskData*>&> TaskResetManager::OnTasksResetCompleted;

namespace {
// The order here is the order in which types are checked, reset and announced.
constexpr TaskType kCoveredTypes[] = {TaskType::Daily, TaskType::Weekly, TaskType::Event, TaskType::Seasonal};
}

// Copies the settings only: the copy finds its own task system in OnCreate, and starts with no
// routine and no last check.
TaskResetManager::TaskResetManager(const TaskResetManager& other)
    : Engine::Component(other), enableAutoReset(other.enableAutoReset), checkInterval(other.checkInterval),
      resetOnAppStart(other.resetOnAppStart), enableDebugLogs(other.enableDebugLogs) {}

TaskResetManager::~TaskResetManager() = default;

void TaskResetManager::OnCreate() {
    _taskSystem = GetComponent<TaskSystem>();
    if (!_taskSystem) {
        Engine::Debug::LogError("[TaskResetManager] TaskSystem not found on the same Entity!");
        SetEnabled(false);
    }
}

void TaskResetManager::Start() {
    if (resetOnAppStart) {
        // The first check must see the loaded progress, whichever component starts first.
        if (_taskSystem && _taskSystem->TaskManager()) _taskSystem->TaskManager()->EnsureLoaded();
        // Clears the one-minute limit, so a check made before Start cannot suppress this one.
        _lastCheckTime = Engine::DateTime::MinValue();
        CheckAndResetTasks();
    }
    if (enableAutoReset) StartPeriodicCheck();
}

void TaskResetManager::OnDestroy() { StopPeriodicCheck(); }

void TaskResetManager::OnPause(bool paused) {
    // Back in the foreground after a night away: the daily tasks must not wait for the routine.
    if (!paused) CheckAndResetTasks();
}

void TaskResetManager::DebugLog(const std::string& line) const {
    if (enableDebugLogs) Engine::Debug::Log(line);
}

void TaskResetManager::StartPeriodicCheck() {
    // Stopping first keeps a second call from leaving two routines running.
    StopPeriodicCheck();
    periodic_ = StartRoutine(PeriodicCheck());
}

void TaskResetManager::StopPeriodicCheck() {
    if (periodic_.IsValid()) StopRoutine(periodic_);
    periodic_ = {};
}

// Never ends by itself; StopPeriodicCheck has to stop it. The wait comes first because Start makes
// its own check, and the interval is read again on each round.
Engine::Routine TaskResetManager::PeriodicCheck() {
    for (;;) {
        co_await Engine::Wait::Seconds(checkInterval);
        CheckAndResetTasks();
    }
}

Engine::DateTime TaskResetManager::GetLastMonday(const Engine::DateTime& date) {
    const int day = static_cast<int>(date.DayOfWeek());
    // DayOfWeek counts from Sunday as 0, so Sunday belongs to the week that began six days
    // earlier. Wednesday (3) goes back 2 days, Monday (1) goes back 0.
    const int sinceMonday = day == 0 ? 6 : day - 1;
    return date.Date().AddDays(-sinceMonday);
}

bool TaskResetManager::ShouldResetTask(const TaskData& task) const {
    if (!task.isActive) return false;
    const Engine::DateTime last = task.GetLastResetDate();
    const Engine::DateTime now = Engine::Clock::Now();
    switch (task.taskType) {
    // Counts from the midnight before the last reset, not from its hour: a task reset at 23:50 is
    // due again ten minutes later.
    case TaskType::Daily: return now.Ticks() >= last.Date().Ticks() + Engine::TimeSpan::TicksPerDay;
    case TaskType::Weekly: return GetLastMonday(last) < GetLastMonday(now);
    case TaskType::Event: return task.IsEventActive() && last.Date() < now.Date();
    // The year is compared too, or January of one year would pass for January of the next.
    case TaskType::Seasonal: return last.Month() != now.Month() || last.Year() != now.Year();
    default: return false;
    }
}

// Saves once for the whole list, after the last task is reset. The pointers must not be null.
void TaskResetManager::ResetTasks(const std::vector<TaskData*>& tasksToReset) {
    for (TaskData* t : tasksToReset) t->Reset();
    if (_taskSystem) _taskSystem->ForceSaveTasks();
}

void TaskResetManager::CheckAndResetTasks() {
    if (!_taskSystem) return;
    const Engine::DateTime now = Engine::Clock::Now();
    // A check at 12:00:00 blocks one at 12:00:40, while one at exactly 12:01:00 goes through.
    if ((now - _lastCheckTime).TotalMinutes() < 1.0) {
        DebugLog("[TaskResetManager] Skipping check - too soon since last check");
        return;
    }
    _lastCheckTime = now;
    DebugLog("[TaskResetManager] Checking for task resets at " +
             Engine::DateTimeFormat::Format(now, "yyyy-MM-dd HH:mm:ss", Engine::CultureInfo::Invariant()));
    std::vector<TaskData*> all;
    std::vector<TaskType> resetTypes;
    for (TaskType type : kCoveredTypes) {
        std::vector<TaskData*> collected;
        for (TaskData* t : _taskSystem->GetActiveTasks(type)) {
            if (!ShouldResetTask(*t)) continue;
            collected.push_back(t);
            DebugLog("[TaskResetManager] Task '" + t->title + "' (ID: " + std::to_string(t->id) + ") needs reset");
        }
        if (collected.empty()) continue;
        resetTypes.push_back(type);
        ResetTasks(collected);
        all.insert(all.end(), collected.begin(), collected.end());
    }
    if (all.empty()) {
        DebugLog("[TaskResetManager] No tasks need reset");
        return;
    }
    // Raised in a separate pass, when the due tasks of all covered types are already reset and
    // saved.
    for (TaskType type : resetTypes) OnTasksReset.Invoke(type);
    OnTasksResetCompleted.Invoke(all);
    std::string names;
    for (TaskType type : resetTypes) names += (names.empty() ? "" : ", ") + std::string(TaskTypeName(type));
    DebugLog("[TaskResetManager] Reset " + std::to_string(all.size()) + " tasks of types: " + names);
}

// Ignores dates and the one-minute limit, and leaves the last check time as it was. With no active
// task of the type, nothing is saved or announced.
void TaskResetManager::ForceResetTasksByType(TaskType taskType) {
    if (!_taskSystem) return;
    std::vector<TaskData*> tasks = _taskSystem->GetActiveTasks(taskType);
    std::erase_if(tasks, [](const TaskData* t) { return !t->isActive; });
    if (tasks.empty()) return;
    ResetTasks(tasks);
    OnTasksReset.Invoke(taskType);
    OnTasksResetCompleted.Invoke(tasks);
    DebugLog("[TaskResetManager] Force reset " + std::to_string(tasks.size()) + " " + TaskTypeName(taskType) + " tasks");
}

Engine::DateTime TaskResetManager::GetNextResetTime(TaskType taskType) {
    const Engine::DateTime today = Engine::Clock::Now().Date();
    switch (taskType) {
    case TaskType::Daily: return today.AddDays(1);
    // On Wednesday the 10th this gives Monday the 8th plus 7 days, the 15th; on a Monday it gives
    // the Monday after, not the same day.
    case TaskType::Weekly: return GetLastMonday(today).AddDays(7);
    default: return Engine::DateTime::MaxValue();
    }
}
