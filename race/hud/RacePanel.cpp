/*
 * Turns the player's race state into label texts and panel visibility. Times, distance and
 * progress are rewritten in Update, while the position, the lap labels and the short messages
 * change on calls from the listeners, the race rules and the panel manager. FindPlayer has to run
 * first: until it sets `competitor`, the running labels, the position and the finish text are left
 * alone. A short message switches its panel on and then goes through ScheduleHide. At the player's
 * finish everything below the panel is switched off before the finish panel comes on.
 */
#include "race/hud/RacePanel.h"

#include <cmath>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/format/NumberFormat.h"
#include "engine/io/Preferences.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Text.h"
#include "race/Helper.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/hud/DriftPanel.h"
#include "race/hud/HudSeams.h"

using Engine::Debug;

RacePanel* RacePanel::instance = nullptr;

namespace {
// An unwired label or panel arrives here as null and is passed over, so callers hand in `Get()`
// unchecked and a scene may leave out displays it doesn't want.
void SetText(Engine::Text* label, std::string text) {
    if (label) label->SetText(std::move(text));
}
void SetObjectActive(Engine::SceneObject* go, bool active) {
    if (go) go->SetActive(active);
}
} // namespace

// A panel created later takes over `instance` from an earlier one.
void RacePanel::OnCreate() { instance = this; }

// Both events are static and the listeners capture `this`, so OnDisable has to drop them before
// the panel goes. Laps completed while the panel is disabled are not made up for; the lap labels
// catch up at the next lap or the next FindPlayer.
void RacePanel::OnEnable() {
    lapListener_.Subscribe(RaceCompetitor::OnLapCompleted, [this](RaceCompetitor& c) { UpdateNewLapTexts(c); });
    finishListener_.Subscribe(RaceManager::OnPlayerFinish, [this] { UpdateRaceFinishText(); });
}

void RacePanel::OnDisable() {
    lapListener_.Reset();
    finishListener_.Reset();
}

void RacePanel::OnDestroy() {
    // Only the panel's own registration is undone. If a newer panel holds `instance`, or the race
    // talks to another panel, that connection stays.
    if (instance == this) instance = nullptr;
    if (RaceManager* race = RaceManager::instance; race && race->racePanel == this) race->racePanel = nullptr;
}

// Brings the display to its starting state and fills the target scores. The race type and the
// targets must be settled by now, because the target texts are not written again by this class.
void RacePanel::Start() {
    RaceManager* race = RaceManager::instance;
    // The race rules reach the panel through the manager's seam; the scene may have set another.
    if (race && !race->racePanel) race->racePanel = this;

    HideRaceMessagePanel();
    HideSectorTimePanel();
    HideVehicleAheadPanel();
    HideVehicleBehindPanel();
    ToggleAutoPilotText(false);
    SetObjectActive(timeLimitPanel.panel.Get(), false);
    SetObjectActive(raceFinishPanel.panel.Get(), false);
    SetObjectActive(rearViewCamera.Get(), false);
    SetObjectActive(wrongwayImage.Get(), false);

    if (Engine::SceneObject* targets = targetScorePanel.panel.Get(); targets && race) {
        targets->SetActive(race->UsingTargetScores());
        const std::string prefix = "Total score: ";
        if (race->raceType == RaceType::TimeAttack) {
            SetText(targetScorePanel.gold.Get(), prefix + Helper::FormatLapTime(race->timeAttackTargets.gold));
            SetText(targetScorePanel.silver.Get(), prefix + Helper::FormatLapTime(race->timeAttackTargets.silver));
            SetText(targetScorePanel.bronze.Get(), prefix + Helper::FormatLapTime(race->timeAttackTargets.bronze));
        } else if (race->raceType == RaceType::Drift) {
            // Without a level system the recommended score counts as 0, and so do the silver and
            // bronze targets derived from it.
            const int recommended = _levelSystem ? _levelSystem->GetRecommendedScore() : 0;
            SetText(targetScorePanel.gold.Get(), prefix + std::to_string(recommended));
            // Silver is three quarters and bronze half of the recommended score: 2000 gives 1500
            // and 1000.
            SetText(targetScorePanel.silver.Get(),
                    prefix + Engine::NumberFormat::Format(static_cast<float>(recommended) * 0.75f));
            SetText(targetScorePanel.bronze.Get(),
                    prefix + Engine::NumberFormat::Format(static_cast<float>(recommended) * 0.5f));
        }
    }

    if (DriftPanel* drift = GetComponentInChildren<DriftPanel>(true))
        drift->GetSceneObject().SetActive(race && race->raceType == RaceType::Drift);

    // With target scores the place is left out of the player's finish text, whatever the scene has
    // set. The opponents' messages keep their own setting.
    if (race && race->UsingTargetScores()) playerMessages.addPositionToFinishMessage = false;
    // A free drive shows none of this display, so the whole object goes off, last, after its parts
    // have their starting state.
    if (race && race->raceType == RaceType::Free) GetSceneObject().SetActive(false);
}

void RacePanel::Update() {
    RaceManager* race = RaceManager::instance;
    if (!race) return;
    // Empty until FindPlayer has found a player. The player's labels then keep their last text,
    // while the session timer further down still runs.
    RaceCompetitor* player = competitor.Get();
    if (player) {
        SetText(lapTimeText.Get(), Helper::FormatLapTime(player->lapTime));
        // The millisecond label belongs to the total time and is written only when the total-time
        // label is wired.
        if (Engine::Text* total = totalTimeText.Get()) {
            total->SetText(Helper::FormatMiscellaneousTime(player->totalRaceTime));
            SetText(totalTimeToMilliSecondText.Get(), Helper::FormatMilliSecondTime(player->totalRaceTime));
        }
        // Cut, not rounded, and never below zero: 1234.9 gives 1234 and -3.2 gives 0.
        const float metres = player->totalDistance > 0.0f ? std::trunc(player->totalDistance) : 0.0f;
        SetText(totalDistanceText.Get(), Engine::NumberFormat::Format(metres));
        // The cast drops the fraction, so 99.9 still reads "99%" and "100%" appears only when the
        // progress has really reached 100.
        SetText(raceProgressText.Get(), std::to_string(static_cast<int>(player->raceProgress)) + "%");
    }
    // The checkpoint limit is kept per competitor, so it needs the player. The session timer below
    // belongs to the race and is shown without one. Both write the same panel, which works because
    // a race has a single type.
    if (race->raceType == RaceType::Checkpoint && player) {
        SetObjectActive(timeLimitPanel.panel.Get(), true);
        SetText(timeLimitPanel.text.Get(), Helper::FormatMiscellaneousTime(player->timeLimit));
    }
    // An endurance race has a session time only when its length is set by time; one run over laps
    // shows no timer here.
    const bool sessionTimed = (race->raceType == RaceType::Endurance && race->raceLapMode == RaceLapMode::Time) ||
                              race->raceType == RaceType::Drift || race->raceType == RaceType::Elimination;
    if (sessionTimed) {
        SetObjectActive(timeLimitPanel.panel.Get(), true);
        SetText(timeLimitPanel.text.Get(), Helper::FormatMiscellaneousTime(race->sessionTimer));
    }
}

// Call this once the race manager knows its player, and again if the player changes, as the
// reference is not refreshed elsewhere in this class. Position and lap labels are filled at once;
// otherwise they would wait for the first change of order or the first completed lap.
void RacePanel::FindPlayer() {
    RaceManager* race = RaceManager::instance;
    competitor = race ? race->playerCompetitor.Get() : nullptr;
    if (RaceCompetitor* player = competitor.Get()) {
        UpdatePositionText();
        UpdateNewLapTexts(*player);
    }
}

void RacePanel::UpdatePositionText() {
    RaceCompetitor* player = competitor.Get();
    if (!positionText || !RaceManager::instance || !player) return;
    positionText->SetText(positionDisplayMode == PositionDisplayMode::Ordinal ? Helper::Ordinal(player->position)
                                                                              : std::to_string(player->position));
}

// The lap event reports all competitors, so laps of the opponents are dropped here by the IsPlayer
// test.
void RacePanel::UpdateNewLapTexts(RaceCompetitor& lapCompetitor) {
    RaceManager* race = RaceManager::instance;
    if (!race || !lapCompetitor.IsPlayer()) return;
    if (Engine::Text* label = lapText.Get()) {
        std::string text = std::to_string(lapCompetitor.lap);
        if (lapDisplayMode == LapDisplayMode::Default) {
            // Lap 2 of 5 reads "Lap 2/5" in the default mode. A race not counted in laps has no
            // total and reads "Lap 2/-"; outside the default mode the label holds just "2".
            const std::string total = race->raceLapMode == RaceLapMode::Lap ? std::to_string(race->lapCount) : "-";
            text = "Lap " + text + "/" + total;
        }
        label->SetText(text);
        Debug::Log(text, this);
    }
    SetText(lastLapTimeText.Get(), Helper::FormatLapTime(lapCompetitor.lastLapTime));
    SetText(bestLapTimeText.Get(), Helper::FormatLapTime(lapCompetitor.bestLapTime));
    if (Engine::Text* best = personalBestTimeText.Get()) {
        // Comes from the stored preferences, not from the competitor; with nothing stored, 0 goes
        // to the formatter.
        best->SetText(Helper::FormatLapTime(Engine::Preferences::GetFloat(race->BestTimeKey(), 0.0f)));
    }
}

// The record is named by a member pointer, so this one pair of methods serves each message panel
// and the routine finds the record through `this` when it wakes.
void RacePanel::ScheduleHide(MessagePanel RacePanel::*panel) {
    // A panel hidden by the race state (paused, after the player's finish) runs no timers; the
    // message would otherwise still stand, stale, when the panel comes back.
    if (GetSceneObject().ActiveInHierarchy()) StartRoutine(HideAfter(panel));
    else SetObjectActive((this->*panel).panel.Get(), false);
}

// Each call waits on its own, and a new message does not restart an older wait. With a duration of
// 2 seconds, messages at 0 and 1.5 seconds share the hide at 2, so the second is up for half a
// second.
Engine::Routine RacePanel::HideAfter(MessagePanel RacePanel::*panel) {
    co_await Engine::Wait::Seconds(messageDuration);
    SetObjectActive((this->*panel).panel.Get(), false);
}

// Final lap, best time, finishes and disqualifications all end here and share one panel, so a
// newer message overwrites the text of an older one.
void RacePanel::UpdateRaceMessageText(const std::string& message) {
    SetObjectActive(raceMessagePanel.panel.Get(), true);
    SetText(raceMessagePanel.text.Get(), message);
    // Earlier hides stay scheduled: an older message's hide may end this one early, as players know it.
    ScheduleHide(&RacePanel::raceMessagePanel);
}

void RacePanel::ShowFinalLapMessage() { UpdateRaceMessageText(finalLapMessage); }
void RacePanel::ShowBestTimeMessage() { UpdateRaceMessageText(bestTimeMessage); }

// Name and wording are joined without a blank, so the configured wording has to begin with its
// own. A blank is added only in front of the place.
void RacePanel::ShowCompetitorFinishMessage(RaceCompetitor& finished) {
    std::string wording = opponentMessages.finishedMessage;
    if (opponentMessages.addPositionToFinishMessage) wording += " " + Helper::Ordinal(finished.position);
    UpdateRaceMessageText(finished.competitorInformation.name + wording);
}

// Race types without a wording of their own use the default one. A missing race manager counts as
// a circuit race and so gets the default too.
void RacePanel::ShowCompetitorDisqualifyMessage(const std::string& name) {
    const RaceManager* race = RaceManager::instance;
    const RaceType type = race ? race->raceType : RaceType::Circuit;
    const std::string* wording = &opponentMessages.defaultMessage;
    if (type == RaceType::LapKnockout) wording = &opponentMessages.lapKnockoutMessage;
    else if (type == RaceType::Checkpoint) wording = &opponentMessages.checkpointMessage;
    else if (type == RaceType::Elimination) wording = &opponentMessages.eliminationMessage;
    UpdateRaceMessageText(name + *wording);
}

void RacePanel::UpdateSectorText(float time) {
    if (!showSectorTimeMessage) return;
    SetObjectActive(sectorTimePanel.panel.Get(), true);
    if (Engine::Text* label = sectorTimePanel.text.Get()) {
        label->SetColor(time < 0.0f ? Engine::Color(0, 1, 0, 1) : Engine::Color(1, 0, 0, 1));
        label->SetText((time > 0.0f ? "Split | +" : "Split | -") + Helper::FormatLapTime(std::fabs(time)));
    }
    ScheduleHide(&RacePanel::sectorTimePanel);
}

// The plus is fixed text and `gap` is taken as a size; unlike the split, its sign chooses neither
// wording nor colour. The same holds for the minus of the car behind.
void RacePanel::UpdateVehicleAheadText(float gap) {
    if (!showVehicleGapMessage) return;
    SetObjectActive(vehicleAheadPanel.panel.Get(), true);
    SetText(vehicleAheadPanel.text.Get(), "Car ahead | +" + Helper::FormatLapTime(gap));
    ScheduleHide(&RacePanel::vehicleAheadPanel);
}

void RacePanel::UpdateVehicleBehindText(float gap) {
    if (!showVehicleGapMessage) return;
    SetObjectActive(vehicleBehindPanel.panel.Get(), true);
    SetText(vehicleBehindPanel.text.Get(), "Car behind | -" + Helper::FormatLapTime(gap));
    ScheduleHide(&RacePanel::vehicleBehindPanel);
}

// Without a player or a finish panel nothing changes, so the running display is not cleared with
// nothing to put in its place.
void RacePanel::UpdateRaceFinishText() {
    RaceCompetitor* player = competitor.Get();
    Engine::SceneObject* finishPanel = raceFinishPanel.panel.Get();
    if (!player || !finishPanel) return;
    if (Engine::Text* label = raceFinishPanel.text.Get()) {
        const RaceManager* race = RaceManager::instance;
        const RaceType type = race ? race->raceType : RaceType::Circuit;
        std::string text;
        if (player->disqualified) {
            text = type == RaceType::Elimination  ? playerMessages.eliminationMessage
                   : type == RaceType::Checkpoint ? playerMessages.checkpointMessage
                                                  : playerMessages.defaultMessage;
        } else {
            text = playerMessages.finishedMessage;
            if (playerMessages.addPositionToFinishMessage) text += " " + Helper::Ordinal(player->position);
        }
        label->SetText(text);
    }
    // The order matters: a finish panel below this one is switched off by the sweep too, so it can
    // only be turned on afterwards.
    HideAllChildren();
    finishPanel->SetActive(true);
}

// Switches the label component alone; its object keeps its own state, unlike the panels that go
// through SetObjectActive.
void RacePanel::ToggleAutoPilotText(bool toggle) {
    if (Engine::Text* label = autoPilotText.Get()) label->SetEnabled(toggle);
}

void RacePanel::ToggleRearViewCamera(bool toggle) { SetObjectActive(rearViewCamera.Get(), toggle); }

void RacePanel::HideRaceMessagePanel() { SetObjectActive(raceMessagePanel.panel.Get(), false); }
void RacePanel::HideSectorTimePanel() { SetObjectActive(sectorTimePanel.panel.Get(), false); }
void RacePanel::HideVehicleAheadPanel() { SetObjectActive(vehicleAheadPanel.panel.Get(), false); }
void RacePanel::HideVehicleBehindPanel() { SetObjectActive(vehicleBehindPanel.panel.Get(), false); }

void RacePanel::HideAllChildren() {
    // Every descendant that is switched on goes off, also below a panel that is hidden now, so
    // nothing reappears when the finish panel is shown again.
    std::vector<Engine::Transform*> pending{&GetTransform()};
    // The walk starts at this panel but switches only what lies below it, so the panel itself
    // stays on. The work list stands in for recursion.
    while (!pending.empty()) {
        Engine::Transform* t = pending.back();
        pending.pop_back();
        for (int i = 0; i < t->ChildCount(); ++i) {
            Engine::Transform* child = t->GetChild(i);
            // Tests the object's own switch, not its visibility: a label that is on under a hidden
            // parent goes off as well.
            if (child->GetSceneObject().ActiveSelf()) child->GetSceneObject().SetActive(false);
            pending.push_back(child);
        }
    }
}
