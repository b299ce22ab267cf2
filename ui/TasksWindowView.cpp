#include "ui/TasksWindowView.h"

#include "engine/ui/Text.h"
#include "ui/SelectableGroup.h"
#include "ui/SidePanelManager.h"

void TasksWindowView::OnEnable() {
    BaseWindowView::OnEnable();
    dailyClick_.BindClick(_dailyTaskButton.Get(), [this] { OnDailyButtonClick(); });
    weeklyClick_.BindClick(_weeklyTaskButton.Get(), [this] { OnWeeklyTaskButtonClick(); });
    if (SelectableGroup* group = _selectableGroup.Get()) group->ActiveCurrentButton(0);
    // The highlight says daily: a window left on its weekly tab comes back on the daily one, title and
    // list alike. (The first time the panels open their first one themselves.)
    SidePanelManager* panels = _sidePanelManager.Get();
    BaseSidePanelView* shown = panels ? panels->CurrentWindow() : nullptr;
    if (shown && !dynamic_cast<ProfileDailyTaskView*>(shown)) OnDailyButtonClick();
}

void TasksWindowView::OnDisable() {
    dailyClick_.Unbind();
    weeklyClick_.Unbind();
    BaseWindowView::OnDisable();
}

void TasksWindowView::OnDailyButtonClick() {
    if (SidePanelManager* panels = _sidePanelManager.Get()) panels->OpenWindow<ProfileDailyTaskView>();
    if (Engine::Text* title = _titleText.Get()) title->SetText(_daily);
}

void TasksWindowView::OnWeeklyTaskButtonClick() {
    if (SidePanelManager* panels = _sidePanelManager.Get()) panels->OpenWindow<ProfileWeeklyTaskView>();
    if (Engine::Text* title = _titleText.Get()) title->SetText(_weekly);
}
