#pragma once
// The live standings during the race, with the gap of every other car to the player. The rows follow
// the race order at most four times a second, as the gaps do: in a large field the order changes
// nearly every frame, and a refresh per change would cost more than the rest of the display.
#include <string>

#include "race/hud/RaceEntryBase.h"

class RaceManager;

enum class GapDisplayMode { None, Time, Distance };

class RaceStandingsPanel : public RaceEntryBase {
public:
    RaceStandingsPanel() = default;
    RaceStandingsPanel(const RaceStandingsPanel&) = default;

    static constexpr float kRefreshSeconds = 0.25f;

    GapDisplayMode gapDisplayMode = GapDisplayMode::None;
    float lastGapUpdate = 0.0f; // game time of the next gap pass

    void UpdateEntryElements() override;
    // `gap` as the "F1" format writes it in the current culture ("1.2", "-0.8", "0.0"), cheaply.
    static std::string FormatTimeGap(float gap);

protected:
    void Start() override;
    void Update() override;

private:
    void Refresh(RaceManager& race);

    bool refreshLogged_ = false;
    bool refreshed_ = false, refreshPending_ = false;
    float nextRefresh_ = 0.0f; // game time from which the rows may be refreshed again
};
