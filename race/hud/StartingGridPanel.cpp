/*
 * Fills the grid rows from the competitors of the assigned race manager, calling SetupEntries
 * first when there are no rows or too few. Without a manager neither method touches the rows.
 */
#include "race/hud/StartingGridPanel.h"

#include "engine/format/StringFormat.h"
#include "engine/log/Debug.h"
#include "race/RaceManager.h"

using Engine::Debug;
using Engine::StringFormat;

void StartingGridPanel::UpdateEntryElements() {
    RaceManager* race = _raceManager.Get();
    if (!race) {
        Debug::LogWarning("[StartingGridPanel] RaceManager is null", this);
        return;
    }
    const int needed = static_cast<int>(race->raceCompetitors.size());
    Debug::Log(StringFormat::Format("[StartingGridPanel] Обновляем элементы для {0} участников", needed), this);
    if (entryElements.empty()) {
        Debug::LogWarning("[StartingGridPanel] entryElements не инициализированы! Вызываем SetupEntries", this);
        // Rows must exist before UpdateEntries runs. Eight competitors with six rows lead to
        // another SetupEntries; with ten rows the existing ones are used as they are.
        SetupEntries();
    } else if (static_cast<int>(entryElements.size()) < needed) {
        Debug::LogWarning(StringFormat::Format("[StartingGridPanel] Недостаточно элементов UI! Нужно: {0}, есть: {1}",
                                               needed, static_cast<int>(entryElements.size())),
                          this);
        SetupEntries();
    }
    UpdateEntries(race->raceCompetitors);
}

void StartingGridPanel::UpdateValuesForResultPanel() {
    // Works on the existing rows and does not call SetupEntries, unlike UpdateEntryElements.
    if (RaceManager* race = _raceManager.Get()) UpdateValuesForResults(race->raceCompetitors);
}
