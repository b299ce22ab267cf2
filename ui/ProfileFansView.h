#pragma once
// The fans tab: a bar of the player's reputation against the most there is, filled over a moment
// each time the tab is shown.
#include "ui/BaseSidePanelView.h"

namespace Engine {
class Image;
}

class ProfileFansView : public BaseSidePanelView {
public:
    static constexpr int MaxReputation = 1000000;
    static constexpr double FillSeconds = 1.5;

    Engine::Image* _progressImage = nullptr;

    // The fill the bar goes to for `reputation`: capped at full.
    static float TargetFill(int reputation);
    void ShowReputationProgress();

    void OnEnable() override;
};
