/*
 * Keeps one task system as the shared instance and, when the start-up has no task list yet, serves
 * as that too. OnCreate claims these places and OnDestroy gives back those this object still
 * holds. Custom actions reach UpdateTaskProgress by two routes whose arguments come in opposite
 * order.
 */
#include "meta/TaskSystem.h"

namespace {
TaskSystem* instance = nullptr;
}

// If OnDestroy has already run, this second call finds another or no instance and returns.
TaskSystem::~TaskSystem() { OnDestroy(); }

TaskSystem* TaskSystem::Instance() { return instance; }

void TaskSystem::OnCreate() {
    if (instance) return;
    instance = this;
    if (!IStartupTasks::Current()) IStartupTasks::SetCurrent(this);
}

void TaskSystem::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    if (IStartupTasks::Current() == this) IStartupTasks::SetCurrent(nullptr);
}

void TaskSystem::UpdateTaskProgress(TaskActionType, int, const std::string&) {}

TaskData* TaskSystem::GetTask(int) { return nullptr; }

void TaskSystem::CustomAction(const std::string& actionId, int value) {
    UpdateTaskProgress(TaskActionType::CustomAction, value, actionId);
}

void TaskSystem::UpdateCustomActionProgress(int amount, const std::string& target) {
    UpdateTaskProgress(TaskActionType::CustomAction, amount, target);
}

std::optional<bool> TaskSystem::IsTaskCompleted(int) const { return std::nullopt; }
