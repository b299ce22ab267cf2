#pragma once
// Class-wide relay of the statistics and achievement screens: the statistics ticker raises
// StatValueChanged after every tick and the statistics list refreshes that row on it. The two
// achievement events are kept for the content tools; nothing in the game raises them.
#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

struct TaskData;
namespace Tallyon {
struct Stat;
}

class TallyonEvents : public Engine::Component {
public:
    static Engine::UiEvent<TaskData&> AchievementValueChanged;
    static Engine::UiEvent<TaskData&> AchievementGranted;
    static Engine::UiEvent<Tallyon::Stat&> StatValueChanged;

    // Each raises its event when it has listeners, and does nothing otherwise.
    static void OnAchievementValueChanged(TaskData& taskTemplate);
    static void OnAchievementGranted(TaskData& taskTemplate);
    static void OnStatValueChanged(Tallyon::Stat& stat);
};
