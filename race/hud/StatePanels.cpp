/*
 * Binds the buttons of the pause and post-race panels and writes the result labels from the race,
 * drift and championship managers. Nearly all of this happens once in Start, so the values shown
 * are those of that moment; only the did-not-finish countdown is rewritten each frame. After the
 * race, Start picks the result sub-panel by race type, and Continue then moves on to the
 * championship table or to the menu. Absent managers and widgets are skipped.
 */
#include "race/hud/StatePanels.h"

#include <string>

#include "engine/format/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "race/Helper.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/hud/ChampionshipResultsPanel.h"
#include "race/hud/HudSeams.h"
#include "race/hud/RaceResultsPanel.h"
#include "race/scene/ReplayManager.h"
#include "race/scoring/ChampionshipManager.h"
#include "race/scoring/DriftPointManager.h"

namespace {
// Accepts null, so callers can pass a reference's Get() without testing it.
void SetText(Engine::Text* label, const std::string& text) {
    if (label) label->SetText(text);
}
std::string N0(float value) { return Engine::NumberFormat::Format(value, "N0"); }
// A loader set on the panel wins over the game's own. The result can still be null, which is why
// callers test it before binding.
IHudSceneLoader* Loader(IHudSceneLoader* given) { return given ? given : IHudSceneLoader::GameSceneLoader(); }
} // namespace

void PausePanel::Start() {
    if (pauseManager) {
        // The listener captures the pointer, not the panel, so changing pauseManager after Start
        // does not affect the button.
        IHudPause* pause = pauseManager;
        resume_.BindClick(resumeButton.Get(), [pause] { pause->UnPauseGame(); });
    }
    if (IHudSceneLoader* loader = Loader(sceneLoader)) {
        // The pause stopped game time; the next scene must not start frozen.
        IHudPause* pause = pauseManager;
        restart_.BindClick(restartButton.Get(), [loader, pause] {
            if (pause) pause->UnPauseGame();
            loader->ReloadScene();
        });
        exit_.BindClick(exitButton.Get(), [loader, pause] {
            if (pause) pause->UnPauseGame();
            loader->LoadMenuScene();
        });
    }
    if (ReplayManager::instance)
        replay_.BindClick(watchReplayButton.Get(), [] {
            // Tested again at the click, because the manager present at Start may be gone by then.
            if (ReplayManager* replay = ReplayManager::instance) replay->StartReplay();
        });
}

void DriftResults::Start() {
    RaceManager* race = RaceManager::instance;
    if (!race) return;
    driftPointManager = Engine::Object::FindInScene<DriftPointManager>();
    if (RaceCompetitor* player = race->GetPlayerCompetitor()) SetText(totalPointsText.Get(), N0(player->totalPoints));
    // Without a drift manager the best and longest drift labels keep their text, while the targets
    // below are still written.
    if (DriftPointManager* drift = driftPointManager.Get()) {
        SetText(bestDriftText.Get(), N0(drift->bestDrift));
        SetText(longestDriftText.Get(), Helper::FormatLapTime(drift->longestDrift));
    }
    SetText(goldTargetText.Get(), N0(race->driftTargets.gold));
    SetText(silverTargetText.Get(), N0(race->driftTargets.silver));
    SetText(bronzeTargetText.Get(), N0(race->driftTargets.bronze));
}

void TimeAttackResults::Start() {
    RaceManager* race = RaceManager::instance;
    if (!race) return;
    if (RaceCompetitor* player = race->GetPlayerCompetitor())
        SetText(totalTime.Get(), Helper::FormatLapTime(player->totalRaceTime));
    SetText(goldTargetText.Get(), Helper::FormatLapTime(race->timeAttackTargets.gold));
    SetText(silverTargetText.Get(), Helper::FormatLapTime(race->timeAttackTargets.silver));
    SetText(bronzeTargetText.Get(), Helper::FormatLapTime(race->timeAttackTargets.bronze));
}

void PostRacePanel::Start() {
    // The four references must be filled before HidePanels, which walks them. Whatever they held
    // earlier is replaced.
    raceResults = GetComponentInChildren<RaceResultsPanel>(true);
    championshipResults = GetComponentInChildren<ChampionshipResultsPanel>(true);
    timeAttackResults = GetComponentInChildren<TimeAttackResults>(true);
    driftResults = GetComponentInChildren<DriftResults>(true);
    HidePanels();
    if (RaceManager* race = RaceManager::instance) {
        // Race results are the default, and drift and time attack replace them. If the chosen
        // sub-panel does not exist, none is shown.
        Engine::Component* shown = raceResults.Get();
        if (race->raceType == RaceType::Drift) shown = driftResults.Get();
        else if (race->raceType == RaceType::TimeAttack) shown = timeAttackResults.Get();
        if (shown) shown->GetSceneObject().SetActive(true);
    }
    continue_.BindClick(continueButton.Get(), [this] { Continue(); });
    if (ReplayManager::instance)
        replay_.BindClick(watchReplayButton.Get(), [] {
            if (ReplayManager* replay = ReplayManager::instance) replay->StartReplay();
        });
    if (IHudSceneLoader* loader = Loader(sceneLoader))
        restart_.BindClick(restartRaceButton.Get(), [loader] { loader->ReloadScene(); });

    // Blank outside a championship. Inside one the index counts from 0, so index 0 of 4 rounds
    // reads "1/4".
    SetText(championshipRoundText.Get(), "");
    if (ChampionshipManager* championship = ChampionshipManager::instance)
        SetText(championshipRoundText.Get(), std::to_string(championship->roundIndex + 1) + "/" +
                                                 std::to_string(championship->profile.rounds.size()));
}

void PostRacePanel::HidePanels() {
    // The casts give the list one element type; the four pointer types differ and could not be
    // deduced together.
    for (Engine::Component* panel : {static_cast<Engine::Component*>(raceResults.Get()), static_cast<Engine::Component*>(championshipResults.Get()),
                                     static_cast<Engine::Component*>(timeAttackResults.Get()), static_cast<Engine::Component*>(driftResults.Get())})
        if (panel) panel->GetSceneObject().SetActive(false);
}

void PostRacePanel::Continue() {
    ++panelIndex;
    // In a championship, unfinished competitors are disqualified before the table is activated.
    // Only the press that brings the count to 1 switches panels, and the return keeps this path
    // from loading the menu.
    if (ChampionshipManager::instance) {
        if (RaceManager* race = RaceManager::instance) race->DisqualifyUnfinishedCompetitors();
        if (panelIndex == 1) {
            HidePanels();
            if (ChampionshipResultsPanel* table = championshipResults.Get(); table && !table->GetSceneObject().ActiveSelf())
                table->GetSceneObject().SetActive(true);
        }
        return;
    }
    if (IHudSceneLoader* loader = Loader(sceneLoader)) loader->LoadMenuScene();
}

void DNFTimerPanel::Update() {
    RaceManager* race = RaceManager::instance;
    // Until the countdown has started the label is left untouched, so it keeps its earlier text.
    if (race && race->dnfTimerStarted && text) text->SetText(Helper::FormatMiscellaneousTime(race->dnfTimer));
}
