#pragma once
// Authoring access to the achievements file "Tasks.json" through the task progress store, for the
// content tools; the game itself never calls it.
#include <vector>

#include "meta/tasks/TaskData.h"

namespace Tallyon {
struct Stat;
}

class TallyonEditorHandler {
public:
    static constexpr const char* kFileName = "Tasks.json";

    // The data folder's file, else its backup, else the shipped copy; empty when there is none.
    std::vector<TaskData> LoadAchievementFile() const;
    // Writes the file and its backup "Tasks-Backup.json". False when the file could not be written.
    bool SaveAchievementsFromEditor(const std::vector<TaskData>& tasks) const;
    // Statistics are authored elsewhere: nothing is written.
    void SaveStatsFromEditor(const std::vector<Tallyon::Stat>& stats) const;
};
