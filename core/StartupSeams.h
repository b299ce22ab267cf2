#pragma once
// What the start-up needs from services of later subsystems (the task list, the cloud backend's
// start-up check), behind small interfaces those modules install. Each is optional: without one
// the step is logged as skipped.
#include <optional>
#include <string>

// The task list as the daily check-in and the login streak see it.
class IStartupTasks {
public:
    virtual ~IStartupTasks() = default;
    // UpdateTaskProgress(CustomAction, amount, target) of the task list.
    virtual void UpdateCustomActionProgress(int amount, const std::string& target) = 0;
    // Whether the task is completed; empty when there is no such task.
    virtual std::optional<bool> IsTaskCompleted(int taskId) const = 0;
    virtual void CustomAction(const std::string& action, int value) = 0;

    static IStartupTasks* Current();
    // Not owned; must outlive its use, or be replaced (nullptr clears) before it goes.
    static void SetCurrent(IStartupTasks* tasks);
};

// The cloud backend's dependency check, started and not awaited.
class IBackendStartupCheck {
public:
    virtual ~IBackendStartupCheck() = default;
    virtual void InitializeFyrlo() = 0;

    static IBackendStartupCheck* Current();
    // Not owned; see IStartupTasks::SetCurrent.
    static void SetCurrent(IBackendStartupCheck* check);
};
