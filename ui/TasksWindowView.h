#pragma once
// The overlay's tasks window: a daily and a weekly tab, each a side panel with the list of its task
// type. The main menu's tasks button opens it.
#include <string>

#include "ui/BaseSidePanelView.h"
#include "ui/BaseWindowView.h"
#include "ui/ListenerBinding.h"

namespace Engine {
class Text;
}
class SelectableGroup;
class SidePanelManager;

// The tabs' side panels; the task list on each does the work.
class ProfileDailyTaskView : public BaseSidePanelView {};
class ProfileWeeklyTaskView : public BaseSidePanelView {};

class TasksWindowView : public BaseWindowView {
public:
    Engine::Ref<Engine::Button> _dailyTaskButton;
    Engine::Ref<Engine::Button> _weeklyTaskButton;
    Engine::Ref<Engine::Text> _titleText;
    Engine::Ref<SelectableGroup> _selectableGroup;
    Engine::Ref<SidePanelManager> _sidePanelManager;
    std::string _daily; // the tab titles, set in the scene
    std::string _weekly;

    void OnDailyButtonClick();
    void OnWeeklyTaskButtonClick();
    void OnBackButtonClick() { Back(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    ListenerBinding dailyClick_;
    ListenerBinding weeklyClick_;
};
