/*
 * Refills the rows from the running championship; without one they keep their last contents.
 */
#include "race/hud/ChampionshipResultsPanel.h"

#include "race/scoring/ChampionshipManager.h"

void ChampionshipResultsPanel::UpdateEntryElements() {
    if (ChampionshipManager* manager = ChampionshipManager::instance) UpdateEntries(manager->competitors);
}
