/*
 * Passes the game's reports and queries on to the task manager, and repeats the events of the
 * manager and the reset manager as its own. OnCreate finds or adds both components and Start
 * connects the events, so nothing is repeated before Start. Without a manager, calls do nothing or
 * return an empty result. The first system created is also the shared instance, and it serves the
 * start-up if no one else does yet.
 */
#include "meta/tasks/TaskSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "meta/tasks/TaskManager.h"
#include "meta/tasks/TaskResetManager.h"

TaskEvent<TaskData&> TaskSystem::OnTaskProgressUpdated;
TaskEvent<TaskData&> TaskSystem::OnTaskCompleted;
TaskEvent<TaskData&> TaskSystem::OnTaskRewardClaimed;
TaskEvent<TaskType> TaskSystem::OnTasksReset;

namespace {
TaskSystem* instance = nullptr;
}

// Repeats the cleanup of OnDestroy, so neither the shared pointer nor the start-up's can outlive
// the object. Running both is harmless, since the second finds nothing left to undo.
TaskSystem::~TaskSystem() {
    StopForwarding();
    if (instance == this) {
        instance = nullptr;
        // Cleared only while it still points here; another provider stays in place.
        if (IStartupTasks::Current() == this) IStartupTasks::SetCurrent(nullptr);
    }
}

TaskSystem* TaskSystem::Instance() { return instance; }

void TaskSystem::OnCreate() {
    if (!instance) {
        instance = this;
        if (!IStartupTasks::Current()) IStartupTasks::SetCurrent(this);
    }
    if (!_taskManager) {
        // The leading colons are needed: inside this class the plain name means the accessor
        // method, not the type.
        _taskManager = GetComponent<::TaskManager>();
        if (!_taskManager) _taskManager = &GetSceneObject().AddComponent<::TaskManager>();
    }
    // With the flag off the pointer stays null, and ResetTasksByType then goes to the manager
    // instead.
    if (_enableResetManager && !_taskResetManager) {
        _taskResetManager = GetComponent<::TaskResetManager>();
        if (!_taskResetManager) _taskResetManager = &GetSceneObject().AddComponent<::TaskResetManager>();
    }
}

void TaskSystem::Start() {
    // With this flag off the calls still work, but this class's own events stay silent.
    if (!_autoInitializeComponents) return;
    ForwardEvents();
    Engine::Debug::Log("[TaskSystem] Task system initialized successfully");
}

void TaskSystem::OnDestroy() {
    // Read before StopForwarding clears both, so the shutdown line appears only if events were
    // connected.
    if (!forwarding_.empty() || resetForwarding_ != 0) {
        StopForwarding();
        Engine::Debug::Log("[TaskSystem] Task system shutdown");
    }
    if (instance == this) {
        instance = nullptr;
        if (IStartupTasks::Current() == this) IStartupTasks::SetCurrent(nullptr);
    }
}

// Disconnects first, so a repeated call does not deliver each event twice. StopForwarding removes
// the ids by position, so a change to the order or number of these lines must be made there too.
void TaskSystem::ForwardEvents() {
    StopForwarding();
    if (_taskManager) {
        forwarding_.push_back(::TaskManager::OnTaskProgressUpdated.Add([](TaskData& t) { OnTaskProgressUpdated.Invoke(t); }));
        forwarding_.push_back(::TaskManager::OnTaskCompleted.Add([](TaskData& t) { OnTaskCompleted.Invoke(t); }));
        forwarding_.push_back(::TaskManager::OnTaskRewardClaimed.Add([](TaskData& t) { OnTaskRewardClaimed.Invoke(t); }));
        forwarding_.push_back(::TaskManager::OnTasksReset.Add([](TaskType type) { OnTasksReset.Invoke(type); }));
    }
    // Feeds the same event as the manager's resets, so listeners need not know which component did
    // the reset.
    if (_taskResetManager)
        resetForwarding_ = ::TaskResetManager::OnTasksReset.Add([](TaskType type) { OnTasksReset.Invoke(type); });
}

void TaskSystem::StopForwarding() {
    // The list holds either no ids or all four, as ForwardEvents adds them together.
    if (forwarding_.size() == 4) {
        ::TaskManager::OnTaskProgressUpdated.Remove(forwarding_[0]);
        ::TaskManager::OnTaskCompleted.Remove(forwarding_[1]);
        ::TaskManager::OnTaskRewardClaimed.Remove(forwarding_[2]);
        ::TaskManager::OnTasksReset.Remove(forwarding_[3]);
    }
    forwarding_.clear();
    if (resetForwarding_ != 0) ::TaskResetManager::OnTasksReset.Remove(resetForwarding_);
    resetForwarding_ = 0;
}

void TaskSystem::UpdateTaskProgress(TaskActionType actionType, int value, const std::string& customActionId) {
    if (_taskManager) _taskManager->UpdateTaskProgress(actionType, value, customActionId);
}

void TaskSystem::CustomAction(const std::string& actionId, int value) {
    UpdateTaskProgress(TaskActionType::CustomAction, value, actionId);
}

bool TaskSystem::ClaimTaskReward(int taskId) { return _taskManager && _taskManager->ClaimTaskReward(taskId); }

std::vector<TaskData*> TaskSystem::GetActiveTasks(TaskType taskType) {
    return _taskManager ? _taskManager->GetActiveTasks(taskType) : std::vector<TaskData*>{};
}

TaskData* TaskSystem::GetTaskData(int taskId) { return _taskManager ? _taskManager->GetTaskData(taskId) : nullptr; }

TaskData* TaskSystem::GetTask(int taskId) { return _taskManager ? _taskManager->GetTask(taskId) : nullptr; }

void TaskSystem::ForceSaveTasks() {
    if (_taskManager) _taskManager->ForceSave();
}

void TaskSystem::RefreshTasks() {
    if (_taskManager) _taskManager->RefreshTasks();
}

// Exactly one component does the reset; calling both would reset the same tasks twice.
void TaskSystem::ResetTasksByType(TaskType taskType) {
    if (_taskResetManager)
        _taskResetManager->ForceResetTasksByType(taskType);
    else if (_taskManager)
        _taskManager->ResetTasksByType(taskType);
}

void TaskSystem::CheckAndResetTasks() {
    if (_taskResetManager) _taskResetManager->CheckAndResetTasks();
}

int TaskSystem::GetCompletedTasksCount(TaskType taskType) {
    return _taskManager ? _taskManager->GetCompletedTasksCount(taskType) : 0;
}

int TaskSystem::GetTotalTasksCount(TaskType taskType) {
    return _taskManager ? _taskManager->GetTotalTasksCount(taskType) : 0;
}

// Does the same as CustomAction with the arguments in the other order, as the start-up's interface
// asks for it.
void TaskSystem::UpdateCustomActionProgress(int amount, const std::string& target) {
    UpdateTaskProgress(TaskActionType::CustomAction, amount, target);
}

// An empty result means there is no manager or no such task, which the caller can tell apart from
// false, a known task that is not completed.
std::optional<bool> TaskSystem::IsTaskCompleted(int taskId) const {
    if (!_taskManager) return std::nullopt;
    // The start-up asks right after its check-in: answer with the loaded progress, check-in applied.
    _taskManager->EnsureLoaded();
    const TaskData* task = _taskManager->GetTask(taskId);
    if (!task) return std::nullopt;
    return task->isCompleted;
}
