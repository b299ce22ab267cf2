/*
 * Passes the content tools' loading and saving of the task list on to TaskJsonSerializer under one
 * fixed file name, and ignores statistics.
 */
#include "meta/tasks/TallyonEditorHandler.h"

#include "meta/tasks/TaskJsonSerializer.h"

std::vector<TaskData> TallyonEditorHandler::LoadAchievementFile() const {
    return TaskJsonSerializer::LoadTaskProgress(kFileName);
}

bool TallyonEditorHandler::SaveAchievementsFromEditor(const std::vector<TaskData>& tasks) const {
    return TaskJsonSerializer::SaveTaskProgress(tasks, kFileName);
}

void TallyonEditorHandler::SaveStatsFromEditor(const std::vector<Tallyon::Stat>&) const {}
