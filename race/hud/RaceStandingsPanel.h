#pragma once
// The live standings during the race, with the gap of every other car to the player.
#include "race/hud/RaceEntryBase.h"

enum class GapDisplayMode { None, Time, Distance };

class RaceStandingsPanel : public RaceEntryBase {
public:
    RaceStandingsPanel() = default;
    RaceStandingsPanel(const RaceStandingsPanel&) = default;

    GapDisplayMode gapDisplayMode = GapDisplayMode::None;
    float lastGapUpdate = 0.0f; // game time of the next gap pass

    void UpdateEntryElements() override;

protected:
    void Start() override;
    void Update() override;

private:
    bool refreshLogged_ = false;
};
