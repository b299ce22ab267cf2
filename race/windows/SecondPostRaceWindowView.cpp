/*
 * Reacts to the end of a race while the page is enabled: reports tasks and analytics, then pays
 * the rewards and shows the tiles through the base class. OnEnable subscribes and OnDisable
 * unsubscribes, so a finish signalled while the page is disabled is not seen. The continue button
 * leads on to the third page.
 */
#include "race/windows/SecondPostRaceWindowView.h"

#include <cmath>
#include <string>
#include <utility>

#include "core/AnalyticsService.h"
#include "engine/format/NumberFormat.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/windows/RaceFlowServices.h"
#include "race/windows/RaceTypeName.h"
#include "race/windows/ThirdPostRaceWindowView.h"
#include "ui/GameWindowsManager.h"

using Engine::Debug;

SecondPostRaceWindowView::~SecondPostRaceWindowView() {
    // The listener holds `this`, so it must not outlive the page.
    if (finishedListener_ != 0) RaceManager::RaceFinished.Unsubscribe(finishedListener_);
}

void SecondPostRaceWindowView::OnCreate() {
    // A button on the window's own object takes precedence over one set from outside.
    if (auto* own = GetComponent<Engine::Button>()) _continueButton = own;
}

void SecondPostRaceWindowView::OnEnable() {
    // Id 0 means not subscribed; the check prevents a second subscription.
    if (finishedListener_ == 0) finishedListener_ = RaceManager::RaceFinished.Subscribe([this] { OnRaceFinished(); });
    continueBinding_.BindClick(_continueButton.Get(), [this] { OnContinueButtonClick(); });
}

void SecondPostRaceWindowView::OnDisable() {
    // The exchange resets the id in the same step, so the destructor does not unsubscribe again
    // and the next OnEnable can subscribe.
    if (finishedListener_ != 0) RaceManager::RaceFinished.Unsubscribe(std::exchange(finishedListener_, 0));
    continueBinding_.Unbind();
}

void SecondPostRaceWindowView::OnContinueButtonClick() {
    RaceFlowServices* services = Services();
    GameWindowsManager* stack = services != nullptr ? services->Windows() : GameWindowsManager::Instance();
    if (stack != nullptr) stack->OpenWindow<ThirdPostRaceWindowView>();
}

void SecondPostRaceWindowView::OnRaceFinished() {
    // The race's end is shown once; a second signal must not report or add tiles again.
    if (handled_) return;
    handled_ = true;
    Debug::Log("Race finished", this);
    RaceManager* manager = Manager();
    RaceCompetitor* player = manager != nullptr ? manager->GetPlayerCompetitor() : nullptr;
    RaceFlowServices* services = Services();
    IRaceTaskProgress* tasks = services != nullptr ? services->tasks : nullptr;
    if (tasks != nullptr && tasks->HasTaskManager()) tasks->UpdateTaskProgress(RaceTaskAction::CompleteRace, 1, "");

    if (player != nullptr && manager != nullptr) {
        CountStars(*manager, player);
        const std::string type = RaceTypeName(manager->raceType);
        if (manager->raceType == RaceType::Drift) {
            if (tasks != nullptr && tasks->HasTaskManager()) {
                const std::optional<float> needed = tasks->NeededValue(3);
                // No needed value, or too short a distance, reports nothing. With 500 needed, a
                // distance of 620.7 is reported as 620, since the cast drops the fraction.
                if (needed && player->totalDistance >= *needed)
                    tasks->UpdateTaskProgress(RaceTaskAction::DriftTime, static_cast<int>(player->totalDistance), "");
            }
            AnalyticsService::LogDesign("game:complete_race:" + type + "_drift_points_" +
                                        Engine::NumberFormat::Format(player->totalPoints));
        } else {
            // Only first place counts as a win; the analytics line below is sent for every place.
            if (player->position == 1 && tasks != nullptr && tasks->HasTaskManager())
                tasks->UpdateTaskProgress(RaceTaskAction::WinRace, 1, "");
            AnalyticsService::LogDesign("game:complete_race:" + type + "_place_" + std::to_string(player->position));
        }
    }
    // Must follow CountStars, which sets the star count that picks the reward tier. Without a
    // player, _winAward keeps its earlier value.
    PayRewards(player);
    GiveAward(_winAward);
    Debug::Log("We earned: " + std::to_string(_winAward) + " awards", this);
}
