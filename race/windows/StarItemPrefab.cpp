/*
 * Shows one star's points and its lit or dark look, skipping a label or icon that is not set.
 */
#include "race/windows/StarItemPrefab.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void StarItemPrefab::UpdateValues(int point) {
    if (Engine::Text* label = _totalPointsLabel.Get()) label->SetText("Total points: " + std::to_string(point));
}

void StarItemPrefab::ActiveStar(bool flag) {
    // Stored before the icon check, so IsActive is right even without an icon.
    active_ = flag;
    if (Engine::Image* icon = _starIcon.Get()) {
        icon->SetSprite(flag ? _activeStarImage : _nonActiveStarImage);
        icon->SetColor(flag ? _activeStarColor : _nonActiveStarColor);
    }
}
