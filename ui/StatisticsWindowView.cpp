/*
 * Switches between two tabs. Both click handlers swap the side panel through ShowPanel, set the
 * title and mark the tab's button by index, 0 for reputation and 1 for statistics. OnEnable calls
 * the reputation handler itself, so the first tab opens just as after a click.
 */
#include "ui/StatisticsWindowView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/ProfileStatisticsView.h"
#include "ui/ReputationWindowView.h"
#include "ui/SelectableGroup.h"
#include "ui/SidePanelManager.h"

namespace {
template <typename Panel>
void ShowPanel() {
    if (SidePanelManager* panels = SidePanelManager::Instance()) {
        // Closing comes first: done after the opening, it would take the new panel away as well.
        panels->CloseAllWindows();
        panels->OpenWindow<Panel>();
    }
}
} // namespace

void StatisticsWindowView::OnReputationButtonClick() {
    ShowPanel<ReputationWindowView>();
    if (Engine::Text* title = _titleText.Get()) title->SetText(_reputation);
    if (SelectableGroup* group = _statisticsGroup.Get()) group->ActiveCurrentButton(0);
}

void StatisticsWindowView::OnStatisticsButtonClick() {
    ShowPanel<ProfileStatisticsView>();
    if (Engine::Text* title = _titleText.Get()) title->SetText(_statistics);
    if (SelectableGroup* group = _statisticsGroup.Get()) group->ActiveCurrentButton(1);
}

void StatisticsWindowView::OnEnable() {
    statisticsClick_.BindClick(_statisticsButton.Get(), [this] { OnStatisticsButtonClick(); });
    reputationClick_.BindClick(_reputationButton.Get(), [this] { OnReputationButtonClick(); });
    OnReputationButtonClick();
}

void StatisticsWindowView::OnDisable() {
    statisticsClick_.Unbind();
    reputationClick_.Unbind();
}
