/*
 * Fills the standings once in OnCreate from the race manager's competitors, then serves three
 * buttons while the window is enabled. The data comes from the manager, while the list, scene
 * changes and replay come from the hub unless the window has a list of its own. A missing service
 * makes its button do nothing.
 */
#include "race/windows/RaceResultWindowView.h"

#include <string>

#include "engine/tasks/Task.h"
#include "engine/ui/Text.h"
#include "race/Helper.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/windows/RaceFlowServices.h"

// The list pointer is shared with the source, as neither window owns it. Bindings are left out and
// made anew in OnEnable.
RaceResultWindowView::RaceResultWindowView(const RaceResultWindowView& other)
    : BaseWindowView(other), _raceResultsPanel(other._raceResultsPanel),
      _playerPositionLabel(other._playerPositionLabel), _playerRaceTimeLabel(other._playerRaceTimeLabel),
      _continueButton(other._continueButton), _watchReplayButton(other._watchReplayButton),
      _restartButton(other._restartButton), _services(other._services) {}

RaceFlowServices* RaceResultWindowView::Services() const {
    if (RaceFlowServices* set = _services.Get()) return set;
    return RaceFlowServices::Find();
}

void RaceResultWindowView::OnCreate() {
    RaceFlowServices* services = Services();
    RaceManager* manager = services != nullptr ? services->Manager() : RaceManager::instance;
    // The window's own list wins; the hub's is used only when it is null.
    IRaceEntryList* list = _raceResultsPanel != nullptr ? _raceResultsPanel
                                                        : (services != nullptr ? services->raceResults : nullptr);
    if (list != nullptr && manager != nullptr) {
        // Rows are activated before they are filled. With 6 competitors and 8 rows,
        // RaceEntryListAdapter activates the first 6; with only 4 rows, it activates those 4. It
        // does not hide surplus rows.
        list->ShowRows(static_cast<int>(manager->raceCompetitors.size()));
        list->SetupEntries();
        // Set before UpdateEntryElements, so the flag is already in place when the rows are
        // updated.
        list->SetUpdateColors(true);
        list->UpdateEntryElements();
        list->UpdateValuesForResultPanel();
    }
    RaceCompetitor* player = manager != nullptr ? manager->GetPlayerCompetitor() : nullptr;
    // Without a player both labels keep the text they had, though the list above may already be
    // filled.
    if (player == nullptr) return;
    if (Engine::Text* label = _playerPositionLabel.Get()) label->SetText(std::to_string(player->position));
    if (Engine::Text* label = _playerRaceTimeLabel.Get()) label->SetText(Helper::FormatLapTime(player->totalRaceTime));
}

void RaceResultWindowView::OnEnable() {
    continueBinding_.BindClick(_continueButton.Get(), [this] { OnContinueButtonClick(); });
    replayBinding_.BindClick(_watchReplayButton.Get(), [this] { OnWatchReplayButtonClick(); });
    restartBinding_.BindClick(_restartButton.Get(), [this] { OnRestartButtonClick(); });
}

void RaceResultWindowView::OnDisable() {
    continueBinding_.Unbind();
    replayBinding_.Unbind();
    restartBinding_.Unbind();
}

void RaceResultWindowView::OnContinueButtonClick() {
    RaceFlowServices* services = Services();
    if (services != nullptr && services->scenes != nullptr) services->scenes->LoadMenuScene();
}

void RaceResultWindowView::OnWatchReplayButtonClick() {
    RaceFlowServices* services = Services();
    if (services == nullptr || services->replay == nullptr) return;
    // The replay is started before its panel is opened.
    services->replay->StartReplay();
    services->replay->OpenReplayPanel();
}

void RaceResultWindowView::OnRestartButtonClick() { RestartLevel(Engine::Ref<RaceResultWindowView>(this)).Forget(); }

// Static with a handle by value, so the coroutine does not depend on `this`; the page is used only
// before the wait, and the reload may well remove it.
Engine::Task<void> RaceResultWindowView::RestartLevel(Engine::Ref<RaceResultWindowView> self) {
    RaceResultWindowView* page = self.Get();
    RaceFlowServices* services = page != nullptr ? page->Services() : nullptr;
    if (services == nullptr || services->scenes == nullptr) co_return;
    co_await services->scenes->RestartGameLevel();
}
