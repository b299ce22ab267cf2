/*
 * Passes the race's task reports on to the task manager, which is looked up again through the task
 * system on every call. While either of them is missing, updates are dropped and NeededValue
 * answers nullopt, the same answer as for a task id without data.
 */
#include "race/installers/TaskRaceProgress.h"

#include "meta/tasks/TaskManager.h"
#include "meta/tasks/TaskSystem.h"

namespace {

TaskManager* Manager() {
    TaskSystem* tasks = TaskSystem::Instance();
    return tasks ? tasks->TaskManager() : nullptr;
}

TaskActionType ActionOf(RaceTaskAction action) {
    switch (action) {
    case RaceTaskAction::CompleteRace: return TaskActionType::CompleteRace;
    case RaceTaskAction::WinRace: return TaskActionType::WinRace;
    case RaceTaskAction::DriftTime: return TaskActionType::DriftTime;
    }
    // Reached only by a value with no case above, which is then reported as a completed race.
    return TaskActionType::CompleteRace;
}

} // namespace

bool TaskManagerRaceTasks::HasTaskManager() const { return Manager() != nullptr; }

void TaskManagerRaceTasks::UpdateTaskProgress(RaceTaskAction action, int value, const std::string& customActionId) {
    if (TaskManager* manager = Manager()) manager->UpdateTaskProgress(ActionOf(action), value, customActionId);
}

std::optional<float> TaskManagerRaceTasks::NeededValue(int taskId) const {
    TaskManager* manager = Manager();
    const TaskData* task = manager ? manager->GetTask(taskId) : nullptr;
    if (!task) return std::nullopt;
    return static_cast<float>(task->neededValue);
}
