#pragma once
// The task service's entry point for the rest of the game: screens report what the player did
// here, and read tasks from here. A component of the object template "TaskSystem", which also
// carries the task manager and the reset manager (found or added when it is created). It also
// serves the start-up's check-in and login streak (IStartupTasks).
#include <optional>
#include <string>
#include <vector>

#include "core/StartupSeams.h"
#include "engine/core/Component.h"
#include "meta/TaskActionType.h"
#include "meta/tasks/TaskData.h"
#include "meta/tasks/TaskEvent.h"

class TaskManager;
class TaskResetManager;

class TaskSystem : public Engine::Component, public IStartupTasks {
public:
    TaskSystem() = default;
    TaskSystem(const TaskSystem& other)
        : Engine::Component(other), IStartupTasks(other), _autoInitializeComponents(other._autoInitializeComponents),
          _enableResetManager(other._enableResetManager) {}
    ~TaskSystem() override;

    bool _autoInitializeComponents = true;
    bool _enableResetManager = true;

    // The first task system created; cleared when it goes.
    static TaskSystem* Instance();

    static TaskEvent<TaskData&> OnTaskProgressUpdated;
    static TaskEvent<TaskData&> OnTaskCompleted;
    static TaskEvent<TaskData&> OnTaskRewardClaimed;
    static TaskEvent<TaskType> OnTasksReset;

    ::TaskManager* TaskManager() const { return _taskManager; }
    ::TaskResetManager* TaskResetManager() const { return _taskResetManager; }

    void UpdateTaskProgress(TaskActionType actionType, int value = 1, const std::string& customActionId = {});
    void CompleteRace() { UpdateTaskProgress(TaskActionType::CompleteRace); }
    void PlayTime() { UpdateTaskProgress(TaskActionType::PlayTime); }
    void WinRace() { UpdateTaskProgress(TaskActionType::WinRace); }
    void EarnCurrency(int amount) { UpdateTaskProgress(TaskActionType::EarnCurrency, amount); }
    void UseNitro() { UpdateTaskProgress(TaskActionType::UseNitro); }
    void DriftTime(int seconds) { UpdateTaskProgress(TaskActionType::DriftTime, seconds); }
    void EarnReputation(int amount) { UpdateTaskProgress(TaskActionType::EarnReputation, amount); }
    void CustomAction(const std::string& actionId, int value) override;

    bool ClaimTaskReward(int taskId);
    std::vector<TaskData*> GetActiveTasks(TaskType taskType);
    TaskData* GetTaskData(int taskId);
    // The catalogue's task with that id, active or not; null when there is none.
    TaskData* GetTask(int taskId);
    void ForceSaveTasks();
    void RefreshTasks();
    void ResetTasksByType(TaskType taskType);
    void CheckAndResetTasks();
    int GetCompletedTasksCount(TaskType taskType);
    int GetTotalTasksCount(TaskType taskType);

    // --- what the start-up asks of the task list (the first task system serves it) ---
    void UpdateCustomActionProgress(int amount, const std::string& target) override;
    std::optional<bool> IsTaskCompleted(int taskId) const override;

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

private:
    ::TaskManager* _taskManager = nullptr;
    ::TaskResetManager* _taskResetManager = nullptr;
    std::vector<unsigned> forwarding_; // ids on the manager's events, in the order of ForwardEvents
    unsigned resetForwarding_ = 0;

    void ForwardEvents();
    void StopForwarding();
};
