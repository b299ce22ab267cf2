#pragma once
// What the drift scoring writes on the race HUD: the drift panel's three texts and the stars of the
// target-score panel. The HUD implements it; null means the scene has no drift panel.
enum class DriftStar { Bronze, Silver, Gold };

class IDriftPanel {
public:
    virtual ~IDriftPanel() = default;
    virtual void UpdateTotalPointText(float value) = 0;
    virtual void UpdateCurrentPointsText(float value) = 0;
    virtual void UpdateMultipierText(int value) = 0;
    // The target's star shows filled (its full-star picture and colour).
    virtual void FillTargetStar(DriftStar star) = 0;
};
