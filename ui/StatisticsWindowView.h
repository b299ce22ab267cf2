#pragma once
// The overlay's statistics window: two tabs shown as side panels, the reputation tab first.
#include <string>

#include "ui/BaseWindowView.h"
#include "ui/ListenerBinding.h"

namespace Engine {
class Text;
}
class SelectableGroup;

class StatisticsWindowView : public BaseWindowView {
public:
    Engine::Ref<Engine::Button> _statisticsButton;
    Engine::Ref<Engine::Button> _reputationButton;
    Engine::Ref<SelectableGroup> _statisticsGroup;
    Engine::Ref<Engine::Text> _titleText;
    std::string _statistics; // the titles, set in the scene
    std::string _reputation;

    void OnReputationButtonClick();
    void OnStatisticsButtonClick();

    void OnEnable() override;
    void OnDisable() override;

private:
    ListenerBinding statisticsClick_;
    ListenerBinding reputationClick_;
};
