/*
 * Fills the page once when it is created, then acts on its two buttons. OnCreate writes the race
 * time and hands over to CheckGameMode, which sends every race type but Free on to OnRaceFinished.
 * There the stars are counted first, because _winAward then sets _canCompleteLevel, goes to
 * GiveAward and decides which stars light up. OnContinueButtonClick reads those results later to
 * score and complete the level, so it depends on OnCreate having run. The race manager, the player
 * and the services are looked up when needed, and each may be null.
 */
#include "race/windows/ThirdPostRaceWindowView.h"

#include <exception>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/format/NumberFormat.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Text.h"
#include "race/Helper.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/windows/PostRaceResult.h"
#include "race/windows/RaceFlowServices.h"
#include "race/windows/RaceResultWindowView.h"
#include "race/windows/RaceTypeName.h"
#include "race/windows/StarItemPrefab.h"
#include "ui/GameWindowsManager.h"
#include "ui/stats/StatMaster.h"

using Engine::Debug;

// Copies only the scene references. _canCompleteLevel and continued_ start false again and the
// button bindings start empty, so a copy reacts to no click until its own OnEnable.
ThirdPostRaceWindowView::ThirdPostRaceWindowView(const ThirdPostRaceWindowView& other)
    : RewardPageWindowView(other), _timeLabel(other._timeLabel), _gamePoints(other._gamePoints),
      _gamePointsInPanel(other._gamePointsInPanel), _restartButton(other._restartButton),
      _starItems(other._starItems), _detailPanel(other._detailPanel) {}

void ThirdPostRaceWindowView::OnCreate() {
    RaceManager* manager = Manager();
    RaceCompetitor* player = manager != nullptr ? manager->GetPlayerCompetitor() : nullptr;
    if (Engine::Text* label = _timeLabel.Get())
        label->SetText(Helper::FormatLapTime(player != nullptr ? player->totalRaceTime : 0.0f));
    CheckGameMode();
}

// The callbacks capture this, so they stay bound only while the page is enabled; OnDisable drops
// both.
void ThirdPostRaceWindowView::OnEnable() {
    continueBinding_.BindClick(_continueButton.Get(), [this] { OnContinueButtonClick(); });
    restartBinding_.BindClick(_restartButton.Get(), [this] { OnRestartButtonClick(); });
}

void ThirdPostRaceWindowView::OnDisable() {
    continueBinding_.Unbind();
    restartBinding_.Unbind();
}

void ThirdPostRaceWindowView::CheckGameMode() {
    RaceManager* manager = Manager();
    if (manager == nullptr) {
        Debug::LogError("[PostRace] No race manager in the scene", this);
        return;
    }
    Engine::SceneObject* detail = _detailPanel.Get();
    // Only the detail panel differs between the first two groups. A type not listed, such as
    // Endurance or TimeAttack, leaves the panel as the scene set it and still goes on to
    // OnRaceFinished.
    switch (manager->raceType) {
    case RaceType::Circuit:
    case RaceType::Duel:
        if (detail != nullptr) detail->SetActive(false);
        break;
    case RaceType::PointToPoint:
    case RaceType::Checkpoint:
    case RaceType::Elimination:
    case RaceType::Drift:
        if (detail != nullptr) detail->SetActive(true);
        break;
    case RaceType::Free:
        // A free drive plays no level: nothing to win or pay.
        ActiveStar();
        return;
    default:
        break;
    }
    OnRaceFinished();
}

void ThirdPostRaceWindowView::OnRaceFinished() {
    Debug::Log("Race finished", this);
    RaceManager* manager = Manager();
    RaceCompetitor* player = manager != nullptr ? manager->GetPlayerCompetitor() : nullptr;
    if (manager != nullptr) CountStars(*manager, player);
    // One star is enough. This is fixed here, and CompleteLevel checks it when the player
    // continues.
    _canCompleteLevel = _winAward >= 1;
    PayRewards(player);
    GiveAward(_winAward);
    ActiveStar();
    Debug::Log("We earned: " + std::to_string(_winAward) + " awards", this);
}

// Lights the first _winAward stars, each showing the full reputation, and totals them. With 2
// stars and a reputation of 50 the stars show 50, 50 and 0, and the label reads 100. An empty star
// slot is skipped without shifting the others.
void ThirdPostRaceWindowView::ActiveStar() {
    const int reputation = _currentRewards.Reputation;
    for (int i = 0; i < 3; ++i) {
        StarItemPrefab* star = _starItems[static_cast<std::size_t>(i)].Get();
        if (star == nullptr) continue;
        const bool lit = i < _winAward;
        star->UpdateValues(lit ? reputation : 0);
        star->ActiveStar(lit);
    }
    const std::string points = _winAward > 0 ? std::to_string(_winAward * reputation) : "0";
    if (Engine::Text* label = _gamePoints.Get()) label->SetText(points);
    if (Engine::Text* label = _gamePointsInPanel.Get())
        label->SetText(_gamePoints.Get() != nullptr ? _gamePoints.Get()->GetText() : points);
}

void ThirdPostRaceWindowView::CompleteLevel(float score) {
    // A race without a star (a lost one included) leaves the level where it was.
    if (!_canCompleteLevel) return;
    RaceFlowServices* services = Services();
    if (services != nullptr && services->levels != nullptr) services->levels->CompleteLevel(score);
    else Debug::LogWarning("⚠️ LevelSystem не найден!", this);
}

void ThirdPostRaceWindowView::OnContinueButtonClick() {
    // A second tap must not complete the level or change the scene again.
    if (continued_) return;
    RaceManager* manager = Manager();
    if (manager == nullptr) {
        Debug::LogError("[PostRace] No race manager in the scene", this);
        return;
    }
    // Set only after the manager check, so a tap that found no manager can be repeated.
    continued_ = true;
    const RaceType type = manager->raceType;
    Debug::Log(std::string("Current race type: ") + RaceTypeName(type), this);
    RaceCompetitor* player = manager->GetPlayerCompetitor();
    RaceFlowServices* services = Services();
    IRaceLevelService* levels = services != nullptr ? services->levels : nullptr;
    // A time attack is driven alone: its place is the target time it beat, not the race order.
    const int position = type == RaceType::TimeAttack && manager->UsingTargetScores()
                             ? PostRaceResult::TierForStars(_winAward)
                             : player != nullptr ? player->position : 0;
    // The score comes from the finishing position and the level's recommended score. Without a
    // player the position is 0, and without a level service the score is 0. Drift ignores this
    // value and passes the player's points instead.
    const float score =
        levels != nullptr ? static_cast<float>(levels->CalculateScore(position, levels->GetRecommendedScore())) : 0.0f;
    // The shared window manager is used only when there are no services at all. If no window
    // manager is found, the standings don't open, but the level and the statistics are still
    // updated.
    GameWindowsManager* stack = services != nullptr ? services->Windows() : GameWindowsManager::Instance();
    auto loadGarage = [services] {
        if (services != nullptr && services->scenes != nullptr) services->scenes->LoadMenuScene();
    };
    switch (type) {
    case RaceType::Circuit:
    case RaceType::PointToPoint:
    case RaceType::Duel:
    // Without a page of their own after this one they would leave the player here: the standings
    // lead back to the garage.
    case RaceType::Endurance:
    case RaceType::LapKnockout:
    case RaceType::SpeedTrap:
    case RaceType::TimeTrial:
    case RaceType::TimeAttack:
        if (stack != nullptr) stack->OpenWindow<RaceResultWindowView>();
        CompleteLevel(score);
        UpdateStatistics();
        break;
    case RaceType::Checkpoint:
    case RaceType::Elimination:
        // The scene change only starts here, so the completion still lands before the scene goes.
        loadGarage();
        CompleteLevel(score);
        UpdateStatistics();
        break;
    case RaceType::Drift:
        loadGarage();
        CompleteLevel(player != nullptr ? player->totalPoints : 0.0f);
        UpdateStatistics();
        break;
    // A free drive goes straight back to the garage, with no level completed and no statistic
    // changed.
    case RaceType::Free:
        loadGarage();
        break;
    }
}

void ThirdPostRaceWindowView::UpdateStatistics() {
    // Statistic 3 counts the races the player saw through to this page.
    if (Tallyon::StatMaster::GetStat(3) != nullptr) Tallyon::StatMaster::IncrementStat(3, 1.0f);
    // Statistic 2 adds up the driven distance. When it is missing, only the race count above
    // changes; without a player 0 is added.
    Tallyon::Stat* distance = Tallyon::StatMaster::GetStat(2);
    if (distance == nullptr) return;
    RaceManager* manager = Manager();
    RaceCompetitor* player = manager != nullptr ? manager->GetPlayerCompetitor() : nullptr;
    const float driven = player != nullptr ? player->totalDistance : 0.0f;
    // Logged before the increment, so this shows the total without the race just driven.
    Debug::Log("[Stats] Current distance: " + Engine::NumberFormat::Format(distance->value), this);
    // The log line says the distance was updated; make it so.
    Tallyon::StatMaster::IncrementStat(2, driven);
    Debug::Log("[Stats] Success update distance with " + Engine::NumberFormat::Format(driven) + " value", this);
}

void ThirdPostRaceWindowView::OnRestartButtonClick() {
    // The click handler can't wait for the task, so it is started and left to run by itself.
    RestartLevel(Engine::Ref<ThirdPostRaceWindowView>(this)).Forget();
}

// Static, with the page passed as a handle held by the coroutine, so nothing relies on this while
// the restart is awaited. The page is read only before the wait.
Engine::Task<void> ThirdPostRaceWindowView::RestartLevel(Engine::Ref<ThirdPostRaceWindowView> self) {
    ThirdPostRaceWindowView* page = self.Get();
    RaceFlowServices* services = page != nullptr ? page->Services() : nullptr;
    if (services == nullptr || services->scenes == nullptr) co_return;
    co_await services->scenes->RestartGameLevel();
}
