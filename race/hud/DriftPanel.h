#pragma once
// The drift score sub-panel of the race panel: total, current drift and multiplier, and the stars of
// the race panel's target-score panel. Written by the drift scoring through IDriftPanel.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "race/scoring/IDriftPanel.h"

namespace Engine {
class Text;
}

class DriftPanel : public Engine::Component, public IDriftPanel {
public:
    DriftPanel() = default;
    DriftPanel(const DriftPanel&) = default;

    Engine::Ref<Engine::Text> totalPointsText, currentPointsText, multiplierText;

    void UpdateTotalPointText(float value) override;
    void UpdateCurrentPointsText(float value) override;
    void UpdateMultipierText(int value) override;
    // The star of the race panel above this one shows its full-star picture and colour.
    void FillTargetStar(DriftStar star) override;
};
