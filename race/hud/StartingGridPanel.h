#pragma once
// The starting grid of the pre-race window. Its race manager is set before the list is used.
#include "race/hud/RaceEntryBase.h"

class RaceManager;

class StartingGridPanel : public RaceEntryBase {
public:
    StartingGridPanel() = default;
    StartingGridPanel(const StartingGridPanel&) = default;

    Engine::Ref<RaceManager> _raceManager;
    int PlayerTextSize = 0; // kept for the scene; the large type is fixed

    void UpdateEntryElements() override;
    void UpdateValuesForResultPanel();
};
