/*
 * Tracks the player's progress on the catalogue's tasks, pays their awards and stores the result.
 * Reports enter through UpdateTaskProgress, wait in pending_ until progress is loaded, and then
 * reach Apply, which advances the matching tasks, raises events and saves. Load merges the saved
 * entries by id into the records of _taskDatabase. activeTasks_ holds pointers to those same
 * records, so the database's vector must not grow, shrink or be replaced without clearing them and
 * loading again.
 */
#include "meta/tasks/TaskManager.h"

#include <algorithm>

#include "core/GameSession.h"
#include "core/data/SavedCarContainer.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Clock.h"
#include "engine/log/Debug.h"
#include "meta/tasks/TaskSystem.h"

// Shared by all managers, so a handler stays until it is removed by its id. The TaskData& passed
// on is the live record, not a copy.
TaskEvent<TaskData&> TaskManager::OnTaskProgressUpdated;
TaskEvent<TaskData&> TaskManager::OnTaskCompleted;
TaskEvent<TaskData&> TaskManager::OnTaskRewardClaimed;
TaskEvent<TaskType> TaskManager::OnTasksReset;

// activeTasks_ is deliberately not copied, as its pointers lead into the other manager's records.
// The copy fills its own when it loads.
TaskManager::TaskManager(const TaskManager& other)
    : Engine::Component(other), autoSaveProgress(other.autoSaveProgress), _taskDatabase(other._taskDatabase) {}

void TaskManager::SetDatabase(TaskDatabaseSO database) {
    _taskDatabase = std::move(database);
    // Replacing the database destroys the old records, so the pointers to them must go too.
    // Clearing loaded_ makes new reports queue and stops saves until the next load.
    activeTasks_.clear();
    loaded_ = false;
}

void TaskManager::OnCreate() {
    _taskSystem = GetComponent<TaskSystem>();
    if (!_taskSystem) {
        Engine::Debug::LogError("[TaskManager] TaskSystem not found on the same Entity!");
        SetEnabled(false);
    }
}

void TaskManager::Start() { EnsureLoaded(); }

void TaskManager::OnQuit() { Save(); }

void TaskManager::EnsureLoaded() {
    if (loaded_) return;
    Load();
    std::vector<PendingReport> waiting;
    // The queue is emptied before the replay, so a handler raised by Apply cannot change the list
    // being walked, and no report is applied twice.
    waiting.swap(pending_);
    for (const PendingReport& r : waiting) Apply(r.actionType, r.value, r.customActionId);
}

// Overwrites the progress in memory with the file's, so anything not yet saved is lost.
void TaskManager::RefreshTasks() {
    Load();
}

void TaskManager::Load() {
    const std::vector<TaskData> saved = TaskJsonSerializer::LoadTaskProgress(ProgressFileName, &source_);
    // Once set it stays set, even if a later load succeeds. Saves then write only the main file
    // and leave the unreadable backup as it is.
    protectBackup_ = protectBackup_ || source_ == TaskProgressSource::Failed;
    activeTasks_.clear();
    const std::string today = TaskData().lastResetDate;
    // Must be a reference: the address stored below has to be that of the database's own record.
    for (TaskData& record : _taskDatabase.tasks) {
        activeTasks_.push_back(&record);
        // With duplicate ids in the file the first entry wins. An entry whose task is no longer in
        // the catalogue is ignored, and disappears from the file at the next save.
        auto entry = std::find_if(saved.begin(), saved.end(), [&](const TaskData& e) { return e.id == record.id; });
        if (entry != saved.end()) {
            // Only progress is taken from the file. Titles, goals and awards come from the
            // catalogue, so changes to them also reach players with saved progress.
            record.lastCompletedDate = entry->lastCompletedDate;
            record.currentValue = entry->currentValue;
            record.isCompleted = entry->isCompleted;
            record.isRewardClaimed = entry->isRewardClaimed;
            record.lastResetDate = entry->lastResetDate;
            record.customData = entry->customData;
            record.completionCount = entry->completionCount;
        } else {
            // Needed because Load can run again over records that already carry progress.
            record.lastCompletedDate.clear();
            record.currentValue = 0;
            record.isCompleted = false;
            record.isRewardClaimed = false;
            record.lastResetDate = today;
            record.customData.clear();
            record.completionCount = 0;
        }
    }
    loaded_ = true;
}

void TaskManager::Save() {
    // Before loading, activeTasks_ is empty, and a save would replace the player's progress with
    // an empty list.
    if (!autoSaveProgress || !loaded_) return;
    std::vector<TaskData> projection;
    projection.reserve(activeTasks_.size());
    for (const TaskData* record : activeTasks_) {
        // The definition members keep their defaults, as Load does not read them back. A new
        // progress member has to be added here and in both branches of Load.
        TaskData& entry = projection.emplace_back();
        entry.id = record->id;
        entry.currentValue = record->currentValue;
        entry.isCompleted = record->isCompleted;
        entry.isRewardClaimed = record->isRewardClaimed;
        entry.lastCompletedDate = record->lastCompletedDate;
        entry.lastResetDate = record->lastResetDate;
        entry.customData = record->customData;
        entry.completionCount = record->completionCount;
    }
    TaskJsonSerializer::SaveTaskProgress(projection, ProgressFileName, !protectBackup_);
}

// Walks the database, so it answers before progress is loaded, while GetActiveTasks is empty until
// then. The pointers hold until the database is replaced.
std::vector<TaskData*> TaskManager::GetTasks(TaskType taskType) {
    std::vector<TaskData*> out;
    for (TaskData& t : _taskDatabase.tasks)
        if (t.taskType == taskType && t.isActive) out.push_back(&t);
    return out;
}

TaskData* TaskManager::GetTask(int id) {
    for (TaskData& t : _taskDatabase.tasks)
        if (t.id == id) return &t;
    return nullptr;
}

// Null until Load has run, which also makes ClaimTaskReward refuse early claims.
TaskData* TaskManager::GetTaskData(int taskId) {
    for (TaskData* t : activeTasks_)
        if (t->id == taskId) return t;
    return nullptr;
}

std::vector<TaskData*> TaskManager::GetActiveTasks(TaskType taskType) {
    std::vector<TaskData*> out;
    for (TaskData* t : activeTasks_)
        if (t->taskType == taskType && t->isActive) out.push_back(t);
    return out;
}

int TaskManager::GetCompletedTasksCount(TaskType taskType) {
    const auto tasks = GetActiveTasks(taskType);
    return static_cast<int>(std::count_if(tasks.begin(), tasks.end(), [](const TaskData* t) { return t->isCompleted; }));
}

int TaskManager::GetTotalTasksCount(TaskType taskType) { return static_cast<int>(GetActiveTasks(taskType).size()); }

void TaskManager::UpdateTaskProgress(TaskActionType actionType, int value, const std::string& customActionId) {
    if (!loaded_) {
        pending_.push_back({actionType, value, customActionId});
        return;
    }
    Apply(actionType, value, customActionId);
}

void TaskManager::Apply(TaskActionType actionType, int value, const std::string& customActionId) {
    // A negative amount would take progress back; reports only ever add.
    if (value < 0) {
        Engine::Debug::LogWarning("[TaskManager] Ignored a negative progress report: " + std::to_string(value));
        return;
    }
    // Collected first, because a handler raised below may reload and so change activeTasks_ during
    // the walk.
    std::vector<TaskData*> selected;
    for (TaskData* t : activeTasks_) {
        if (!t->isActive) continue;
        const bool matches = t->taskActionType == TaskActionType::CustomAction ? t->customActionId == customActionId
                                                                              : t->taskActionType == actionType;
        if (matches) selected.push_back(t);
    }
    for (TaskData* t : selected) {
        // Tested here and not during selection, since a handler for an earlier task may have
        // completed this one meanwhile.
        if (t->isCompleted) continue;
        // Added in 64 bits to avoid overflow: 2147483000 + 1000 exceeds the int range and is held
        // at 2147483647.
        const long long sum = static_cast<long long>(t->currentValue) + value;
        t->currentValue = sum > INT32_MAX ? INT32_MAX : static_cast<int>(sum);
        // The report that reaches the goal raises only the completion event. Any excess is kept: 8
        // + 5 against a goal of 10 stays 13, and TaskProgressRatio clamps it for display.
        if (t->currentValue < t->neededValue)
            OnTaskProgressUpdated.Invoke(*t);
        else
            CompleteTask(*t);
    }
    // CompleteTask saves for itself; this call covers tasks that only moved forward.
    Save();
}

void TaskManager::CompleteTask(TaskData& taskData) {
    taskData.MarkCompleted();
    // Raised after marking, so handlers see a completed task, and before saving, so their changes
    // to the record are written too.
    OnTaskCompleted.Invoke(taskData);
    Save();
}

bool TaskManager::ClaimTaskReward(int taskId) {
    TaskData* task = GetTaskData(taskId);
    // The isRewardClaimed test is what stops an award from being paid twice.
    if (!task || !task->isCompleted || task->isRewardClaimed) return false;
    // Pay first: a claim is only marked once its award has reached the player.
    if (!GiveReward(task->awardItem)) {
        Engine::Debug::LogError("[TaskManager] The award of task " + std::to_string(taskId) +
                                " could not be paid; the task stays unclaimed");
        return false;
    }
    task->MarkRewardClaimed();
    OnTaskRewardClaimed.Invoke(*task);
    Save();
    return true;
}

// True means the award was handed over. A case that breaks out has no session data or car
// container to pay into and ends at the shared error below.
bool TaskManager::GiveReward(const AwardItem& award) {
    GameSession* session = GameSession::Instance();
    const bool hasRecord = session && session->GameSessionData();
    SavedCarContainer* cars = session ? session->SavedCarContainer() : nullptr;
    switch (award.AwardType) {
    case AwardType::Coin:
        if (!hasRecord) break;
        session->SetCoins(session->Coins() + award.AwardValue);
        return true;
    case AwardType::Gem:
        if (!hasRecord) break;
        session->SetGems(session->Gems() + award.AwardValue);
        return true;
    case AwardType::Vinyl:
        if (!cars) break;
        cars->AddVinyls(award.VinylId);
        Engine::Debug::Log("[Award] Success get vinyl with id: " + std::to_string(award.VinylId));
        return true;
    case AwardType::Wheel:
        if (!cars) break;
        for (int id : award.WheelIds) {
            cars->AddRimsForCurrentCar(id);
            Engine::Debug::Log("[Award] Success get wheel with id: " + std::to_string(id));
        }
        return true;
    case AwardType::Car:
        if (!cars) break;
        cars->AddCar(award.CarID);
        Engine::Debug::Log("[Award] Success get car with id: " + std::to_string(award.CarID));
        return true;
    // Reading a catalogue checks the kind only for the 32-bit range, so an unknown number can
    // arrive here.
    default:
        Engine::Debug::LogError("[TaskManager] Unknown award kind " + std::to_string(static_cast<int>(award.AwardType)));
        return false;
    }
    Engine::Debug::LogError("[TaskManager] No loaded save to pay the award into");
    return false;
}

void TaskManager::ResetTasksByType(TaskType taskType) {
    // Inactive tasks of the type are reset as well. The save comes before the event here, so
    // changes made by handlers are not part of it.
    for (TaskData* t : activeTasks_)
        if (t->taskType == taskType) t->Reset();
    Save();
    OnTasksReset.Invoke(taskType);
}

// Bound by the same conditions as any other save: nothing is written while autoSaveProgress is off
// or before loading.
void TaskManager::ForceSave() { Save(); }
