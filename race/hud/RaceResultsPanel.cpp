/*
 * Feeds the race manager's competitors to the inherited row updates and does nothing without a
 * manager.
 */
#include "race/hud/RaceResultsPanel.h"

#include "race/RaceManager.h"

void RaceResultsPanel::UpdateEntryElements() {
    if (RaceManager* race = RaceManager::instance) UpdateEntries(race->raceCompetitors);
}

void RaceResultsPanel::UpdateValuesForResultPanel() {
    if (RaceManager* race = RaceManager::instance) UpdateValuesForResults(race->raceCompetitors);
}
