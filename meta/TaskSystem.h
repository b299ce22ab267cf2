#pragma once
// The task service (daily, weekly, lifetime, event and seasonal tasks). Least form: there is no
// task catalogue yet, so every operation finds no task and does nothing; the task manager and
// the task screens replace the inside. A component of the object template "TaskSystem".
#include <string>

#include "core/StartupSeams.h"
#include "engine/core/Component.h"
#include "meta/TaskActionType.h"

struct TaskData;

class TaskSystem : public Engine::Component, public IStartupTasks {
public:
    TaskSystem() = default;
    TaskSystem(const TaskSystem& other) : Engine::Component(other), IStartupTasks(other) {}
    ~TaskSystem() override;

    // The first task system created; cleared when it goes.
    static TaskSystem* Instance();

    void UpdateTaskProgress(TaskActionType actionType, int value, const std::string& customActionId);
    // The task with that id, or null.
    TaskData* GetTask(int taskId);
    void CustomAction(const std::string& actionId, int value) override;

    // --- what the start-up asks of the task list (the first task system serves it) ---
    void UpdateCustomActionProgress(int amount, const std::string& target) override;
    std::optional<bool> IsTaskCompleted(int taskId) const override;

    void OnCreate() override;
    void OnDestroy() override;
};
