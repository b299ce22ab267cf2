#pragma once
// The championship table: the running championship's standings in its order.
#include "race/hud/RaceEntryBase.h"

class ChampionshipResultsPanel : public RaceEntryBase {
public:
    ChampionshipResultsPanel() = default;
    ChampionshipResultsPanel(const ChampionshipResultsPanel&) = default;

    void UpdateEntryElements() override;
};
