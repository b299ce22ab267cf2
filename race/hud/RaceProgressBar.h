#pragma once
// A race progress bar with one icon per competitor, placed along the bar by the competitor's race
// progress (0 % at one end, 100 % at the other).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class RectTransform;
}
class RaceCompetitor;

enum class ProgressBarOrientation { Horizontal, Vertical };

struct ProgressBarIcon {
    ProgressBarIcon(RaceCompetitor* competitor_, Engine::RectTransform* icon_) : competitor(competitor_), icon(icon_) {}
    Engine::Ref<RaceCompetitor> competitor;
    Engine::Ref<Engine::RectTransform> icon;
};

class RaceProgressBar : public Engine::Component {
public:
    RaceProgressBar() = default;
    RaceProgressBar(const RaceProgressBar&) = default;

    ProgressBarOrientation orientation = ProgressBarOrientation::Horizontal;
    Engine::Ref<Engine::SceneObject> playerIcon, opponentIcon; // templates
    float iconOffset = 0.0f; // across the bar
    Engine::Ref<Engine::RectTransform> rectTransform;
    float width = 0.0f, height = 0.0f; // taken at start
    std::vector<ProgressBarIcon> icons;

    void CreateIcons();

protected:
    void Start() override;
    void Update() override;
};
