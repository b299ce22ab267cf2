#pragma once
// The player's task progress: the active list (the catalogue's own records, in catalogue order),
// progress reports, completion, claims and their awards, type resets, and "TaskProgress.json".
//
// Nothing is written before the progress is loaded: a report that comes earlier (the start-up's
// check-in can) waits and is applied right after the load, so an empty list never replaces the
// stored progress. When the stored files exist but none could be read, the backup is left alone
// for the rest of the run. A component of the task service object, beside TaskSystem.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "meta/TaskActionType.h"
#include "meta/tasks/TaskData.h"
#include "meta/tasks/TaskEvent.h"
#include "meta/tasks/TaskJsonSerializer.h"

class TaskSystem;

class TaskManager : public Engine::Component {
public:
    static constexpr const char* ProgressFileName = "TaskProgress.json";

    TaskManager() = default;
    TaskManager(const TaskManager& other);

    bool autoSaveProgress = true;

    // The catalogue; the active list points into it, so set it before the load.
    void SetDatabase(TaskDatabaseSO database);
    const TaskDatabaseSO& Database() const { return _taskDatabase; }

    static TaskEvent<TaskData&> OnTaskProgressUpdated;
    static TaskEvent<TaskData&> OnTaskCompleted;
    static TaskEvent<TaskData&> OnTaskRewardClaimed;
    static TaskEvent<TaskType> OnTasksReset;

    std::vector<TaskData*> GetTasks(TaskType taskType);
    TaskData* GetTask(int id);
    TaskData* GetTaskData(int taskId);
    std::vector<TaskData*> GetActiveTasks(TaskType taskType);
    const std::vector<TaskData*>& ActiveTasks() const { return activeTasks_; }

    void UpdateTaskProgress(TaskActionType actionType, int value = 1, const std::string& customActionId = {});
    void CompleteTask(TaskData& taskData);
    // True when the award was paid and the claim saved.
    bool ClaimTaskReward(int taskId);
    // False when the award cannot be paid (unknown kind, no loaded save); nothing is paid then.
    bool GiveReward(const AwardItem& awardItem);
    void ResetTasksByType(TaskType taskType);
    void ForceSave();
    void RefreshTasks();
    void CheckAndResetTasks() {}
    int GetCompletedTasksCount(TaskType taskType);
    int GetTotalTasksCount(TaskType taskType);

    // Loads now unless already loaded; reports that waited are applied afterwards.
    void EnsureLoaded();
    bool Loaded() const { return loaded_; }
    TaskProgressSource LoadSource() const { return source_; }

protected:
    void OnCreate() override;
    void Start() override;
    void OnQuit() override;

private:
    struct PendingReport {
        TaskActionType actionType;
        int value;
        std::string customActionId;
    };

    TaskDatabaseSO _taskDatabase;
    std::vector<TaskData*> activeTasks_;
    TaskSystem* _taskSystem = nullptr;
    bool loaded_ = false;
    bool protectBackup_ = false;
    TaskProgressSource source_ = TaskProgressSource::None;
    std::vector<PendingReport> pending_;

    void Load();
    void Save();
    void Apply(TaskActionType actionType, int value, const std::string& customActionId);
};
