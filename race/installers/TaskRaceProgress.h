#pragma once
// The race end's task reports, straight to the task manager of the game's task service.
#include "race/windows/RaceWindowSeams.h"

class TaskManagerRaceTasks : public IRaceTaskProgress {
public:
    bool HasTaskManager() const override;
    void UpdateTaskProgress(RaceTaskAction action, int value, const std::string& customActionId) override;
    std::optional<float> NeededValue(int taskId) const override;
};
