/*
 * Holds the one shared set of events and the functions that raise them, so raising needs no
 * instance. Handlers run inside the raising call.
 */
#include "ui/stats/TallyonEvents.h"

#include "ui/stats/Stat.h"

// TaskData needs no full definition here, since the events only carry references to it.
Engine::UiEvent<TaskData&> TallyonEvents::AchievementValueChanged;
Engine::UiEvent<TaskData&> TallyonEvents::AchievementGranted;
Engine::UiEvent<Tallyon::Stat&> TallyonEvents::StatValueChanged;

void TallyonEvents::OnAchievementValueChanged(TaskData& taskTemplate) {
    if (AchievementValueChanged.ListenerCount() > 0) AchievementValueChanged.Invoke(taskTemplate);
}

void TallyonEvents::OnAchievementGranted(TaskData& taskTemplate) {
    if (AchievementGranted.ListenerCount() > 0) AchievementGranted.Invoke(taskTemplate);
}

void TallyonEvents::OnStatValueChanged(Tallyon::Stat& stat) {
    if (StatValueChanged.ListenerCount() > 0) StatValueChanged.Invoke(stat);
}
