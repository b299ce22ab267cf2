#pragma once
// Puts tasks back to their fresh state when their period is over, by the device's local clock:
// daily tasks on a new day, weekly ones in a new Monday week, seasonal ones in a new month, event
// tasks once a day while their window is open. Checks at start, every `checkInterval` seconds of
// game time (skipping a check less than a minute after the last), and when the game returns to
// the foreground. A component of the task service object, beside TaskSystem.
#include <vector>

#include "engine/core/Component.h"
#include "engine/format/DateTime.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/RoutineHandle.h"
#include "meta/tasks/TaskData.h"
#include "meta/tasks/TaskEvent.h"

class TaskSystem;

class TaskResetManager : public Engine::Component {
public:
    TaskResetManager() = default;
    TaskResetManager(const TaskResetManager& other);
    ~TaskResetManager() override;

    bool enableAutoReset = true;
    float checkInterval = 300.0f;
    bool resetOnAppStart = true;
    bool enableDebugLogs = true;

    static TaskEvent<TaskType> OnTasksReset;
    static TaskEvent<const std::vector<TaskData*>&> OnTasksResetCompleted;

    void CheckAndResetTasks();
    void ForceResetTasksByType(TaskType taskType);
    void StartPeriodicCheck();
    void StopPeriodicCheck();
    bool ShouldResetTask(const TaskData& taskData) const;
    static Engine::DateTime GetLastMonday(const Engine::DateTime& date);
    void ResetTasks(const std::vector<TaskData*>& tasksToReset);
    // Tomorrow's midnight for daily tasks, next Monday's midnight for weekly ones, otherwise never.
    static Engine::DateTime GetNextResetTime(TaskType taskType);

    Engine::DateTime LastCheckTime() const { return _lastCheckTime; }

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
    void OnPause(bool paused) override;

private:
    TaskSystem* _taskSystem = nullptr;
    Engine::DateTime _lastCheckTime = Engine::DateTime::MinValue();
    Engine::RoutineHandle periodic_;
    bool periodicRunning_ = false;

    Engine::Routine PeriodicCheck();
    void DebugLog(const std::string& line) const;
};
