/*
 * Writes the drift scoring's numbers into three labels and lights stars that belong to the race
 * panel. Each label is optional, and a missing one is skipped.
 */
#include "race/hud/DriftPanel.h"

#include <string>

#include "engine/format/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "race/hud/RacePanel.h"

void DriftPanel::UpdateTotalPointText(float value) {
    if (Engine::Text* label = totalPointsText.Get()) label->SetText(Engine::NumberFormat::Format(value, "N0"));
}

void DriftPanel::UpdateCurrentPointsText(float value) {
    // Zero or less clears the label; 250 shows as "+250".
    if (Engine::Text* label = currentPointsText.Get())
        label->SetText(value > 0.0f ? "+" + Engine::NumberFormat::Format(value, "N0") : std::string());
}

void DriftPanel::UpdateMultipierText(int value) {
    // A factor of 1 changes nothing, so the label is empty below 2.
    if (Engine::Text* label = multiplierText.Get()) label->SetText(value >= 2 ? "x" + std::to_string(value) : "");
}

void DriftPanel::FillTargetStar(DriftStar star) {
    // The panel above this one comes first; the static instance serves a drift panel placed
    // elsewhere.
    RacePanel* panel = GetComponentInParent<RacePanel>(true);
    if (!panel) panel = RacePanel::instance;
    if (!panel) return;
    TargetScorePanel& targets = panel->targetScorePanel;
    Engine::Image* image = star == DriftStar::Gold     ? targets.goldStar.Get()
                           : star == DriftStar::Silver ? targets.silverStar.Get()
                                                       : targets.bronzeStar.Get();
    if (!image) return;
    image->SetSprite(targets.fullStar);
    image->SetColor(targets.fullStarColor);
}
