#pragma once
// The result list of the race-result window.
#include "race/hud/RaceEntryBase.h"

class RaceResultsPanel : public RaceEntryBase {
public:
    RaceResultsPanel() = default;
    RaceResultsPanel(const RaceResultsPanel&) = default;

    int PlayerTextSize = 0; // kept for the scene; the large type is fixed

    void UpdateEntryElements() override;
    void UpdateValuesForResultPanel();
};
