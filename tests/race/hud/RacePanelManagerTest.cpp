// Switching the race's panels with the state, the lists and timers it drives, and the post-race
// panel's championship flow.
#include "tests/race/hud/HudFixture.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "race/hud/ChampionshipResultsPanel.h"
#include "race/hud/HudSeams.h"
#include "race/hud/RaceHudBuilder.h"
#include "race/hud/RacePanel.h"
#include "race/hud/RacePanelManager.h"
#include "race/hud/RaceResultsPanel.h"
#include "race/hud/ReplayPanel.h"
#include "race/hud/StatePanels.h"
#include "race/scoring/ChampionshipManager.h"

namespace HudTest {
namespace {

// Drives the panel manager through race events and button presses and checks which panels are
// active and what they show. Manager() builds the panel tree, plugs in the recording services and
// steps one frame, so start-up has run before a test raises an event. State changes travel through
// RaceManager's static events, and the recorders only count calls, which lets a test prove that a
// button reached the loader or the pause service without a scene being loaded. Race type and
// targets are set before the manager is built.
class RecordingLoader : public IHudSceneLoader {
public:
    int reloads = 0, menus = 0;
    void ReloadScene() override { ++reloads; }
    void LoadMenuScene() override { ++menus; }
};

class RecordingPause : public IHudPause {
public:
    int unpauses = 0;
    void UnPauseGame() override { ++unpauses; }
};

class RacePanelManagerTest : public HudFixture {
protected:
    // The services go in before the first frame, so no panel starts without them. Each call builds
    // a new manager; the earlier one stays alive unless the test destroys it.
    RacePanelManager& Manager() {
        RacePanelManager& m = RaceHudBuilder::BuildRacePanelManager();
        m.postRacePanel->sceneLoader = &loader;
        m.pausePanel->sceneLoader = &loader;
        m.pausePanel->pauseManager = &pause;
        world.StepFrame();
        return m;
    }
    Engine::SceneObject& Obj(Engine::Component* c) { return c->GetSceneObject(); }
    RecordingLoader loader;
    RecordingPause pause;
};

TEST_F(RacePanelManagerTest, ExactlyOnePanelPerState) {
    RaceCompetitor& player = AddCompetitor("Player", 1, true);
    RacePanelManager& m = Manager();
    EXPECT_TRUE(Obj(m.racePanel).ActiveSelf()); // shown at the start
    // The panel needs its player, as it compares the competitor of a lap event with it.
    m.racePanel->FindPlayer();
    const RaceState states[] = {RaceState::PreRace, RaceState::Race, RaceState::Pause, RaceState::PostRace,
                                RaceState::Replay};
    Engine::Component* panels[] = {m.preRacePanel.Get(), m.racePanel.Get(), m.pausePanel.Get(), m.postRacePanel.Get(),
                                   m.replayPanel.Get()};
    // Checks all 25 pairs of state and panel, so a panel that stays on from the state before is
    // found as well as one that fails to appear.
    for (int s = 0; s < 5; ++s) {
        RaceManager::OnRaceStateChanged.Invoke(states[s]);
        for (int p = 0; p < 5; ++p) EXPECT_EQ(s == p, Obj(panels[p]).ActiveSelf()) << s << " " << p;
    }

    // While paused the race panel is hidden and hears no laps.
    RaceManager::OnRaceStateChanged.Invoke(RaceState::Pause);
    // The lap changes while the panel is hidden. Its event must not reach the text, which still
    // shows lap 0; the same event raised again after the return to Race writes lap 4.
    player.lap = 4;
    RaceCompetitor::OnLapCompleted.Invoke(player);
    EXPECT_EQ("Lap 0/1", m.racePanel->lapText->GetText());
    RaceManager::OnRaceStateChanged.Invoke(RaceState::Race);
    RaceCompetitor::OnLapCompleted.Invoke(player);
    EXPECT_EQ("Lap 4/1", m.racePanel->lapText->GetText());
}

TEST_F(RacePanelManagerTest, FirstSelectableSkipsSliders) {
    Engine::SceneObject& events = world.CreateObject("EventSystem");
    Engine::EventSystem& system = events.AddComponent<Engine::EventSystem>();
    RacePanelManager& m = Manager();
    // Selection happens only with this switch on, so it is set before any state change.
    m.selectFirstSelectable = true;

    Engine::SceneObject& sliders = world.CreateObject("SlidersOnly");
    world.CreateObject("S").GetTransform().SetParent(&sliders.GetTransform());
    // The slider is the only selectable below this object. It has to be skipped without a
    // substitute, so nothing becomes selected.
    sliders.GetTransform().GetChild(0)->GetSceneObject().AddComponent<Engine::Slider>();
    m.SelectFirstSelectableInPanel(sliders);
    EXPECT_EQ(nullptr, system.CurrentSelectedSceneObject());

    RaceManager::OnRaceStateChanged.Invoke(RaceState::Pause);
    EXPECT_EQ(&Obj(m.pausePanel->resumeButton), system.CurrentSelectedSceneObject());
    // The replay panel's slider comes first; the play button is taken.
    RaceManager::OnRaceStateChanged.Invoke(RaceState::Replay);
    EXPECT_EQ(&Obj(m.replayPanel->playButton), system.CurrentSelectedSceneObject());
}

TEST_F(RacePanelManagerTest, RaceStartBuildsTheListsAndOrderChangesRefreshThem) {
    AddCompetitor("Player", 2, true);
    AddCompetitor("Rival", 1);
    RacePanelManager& m = Manager();
    m.racePanel->FindPlayer();
    RaceEntryBase* results = m.raceEntryPanels[0].Get();
    // This event, not the building of the manager, creates the rows, one for each competitor
    // present at that moment.
    RaceManager::GrivoIsReady.Invoke();
    ASSERT_EQ(2u, results->entryElements.size());

    // Writing the fields changes no text by itself; the order event refreshes both the race panel
    // and the lists. 62.25 s becomes "01:02.250".
    race->raceCompetitors[0]->position = 1;
    race->raceCompetitors[0]->bestLapTime = 62.25f;
    RaceManager::OnRaceOrderChanged.Invoke();
    EXPECT_EQ("1", m.racePanel->positionText->GetText());
    EXPECT_EQ("01:02.250", results->entryElements[0].bestLap->GetText());
}

TEST_F(RacePanelManagerTest, DnfTimerShowsOnlyWhileItRuns) {
    RacePanelManager& m = Manager();
    DNFTimerPanel& timer = *m.dnfTimerPanels[0];
    // The timer starts hidden because dnfTimerStarted is off, without any state change.
    world.StepFrame();
    EXPECT_FALSE(Obj(&timer).ActiveSelf());
    race->dnfTimerStarted = true;
    // 29.6 s shows as "00:29": the seconds are cut, not rounded.
    race->dnfTimer = 29.6f;
    // Two frames leave room for the timer to be shown and then to write its text; hiding it again
    // is checked after one.
    world.StepFrames(2);
    EXPECT_TRUE(Obj(&timer).ActiveSelf());
    EXPECT_EQ("00:29", timer.text->GetText());
    race->dnfTimerStarted = false;
    world.StepFrame();
    EXPECT_FALSE(Obj(&timer).ActiveSelf());
}

TEST_F(RacePanelManagerTest, PauseOverlayStopsAndRestartsTime) {
    RacePanelManager& m = Manager();
    m.OnPauseButtonClick();
    EXPECT_EQ(0.0f, Engine::Time::timeScale());
    EXPECT_TRUE(m._pausePanel->ActiveSelf());
    // Closing has to put the scale back to 1. Time scale is global, so a value left at 0 would
    // hold up whatever runs afterwards.
    m.OnCloseMenuButtonClick();
    EXPECT_EQ(1.0f, Engine::Time::timeScale());
    EXPECT_FALSE(m._pausePanel->ActiveSelf());
}

TEST_F(RacePanelManagerTest, PauseButtonsReachTheirServices) {
    RacePanelManager& m = Manager();
    // The pause state makes the panel active, and the frame after it lets the panel start before
    // its buttons are pressed.
    RaceManager::OnRaceStateChanged.Invoke(RaceState::Pause);
    world.StepFrame();
    m.pausePanel->resumeButton->Press();
    m.pausePanel->restartButton->Press();
    m.pausePanel->exitButton->Press();
    // Restart and exit leave the pause first: the next scene starts with game time running.
    EXPECT_EQ(3, pause.unpauses);
    EXPECT_EQ(1, loader.reloads);
    EXPECT_EQ(1, loader.menus);
}

TEST_F(RacePanelManagerTest, PostRaceShowsTheResultsOfTheRaceType) {
    // The number is the index into subs below: 0 race, 1 championship, 2 time attack, 3 drift.
    // Keep the two in step when a results panel is added.
    const std::pair<RaceType, int> cases[] = {{RaceType::Drift, 3}, {RaceType::TimeAttack, 2}, {RaceType::Circuit, 0}};
    for (const auto& [type, shown] : cases) {
        // Set before Manager(), so the new panels see the right type from their first frame.
        race->raceType = type;
        RacePanelManager& m = Manager();
        RaceManager::OnRaceStateChanged.Invoke(RaceState::PostRace);
        world.StepFrame();
        PostRacePanel& post = *m.postRacePanel;
        Engine::Component* subs[] = {post.raceResults.Get(), post.championshipResults.Get(),
                                     post.timeAttackResults.Get(), post.driftResults.Get()};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(i == shown, Obj(subs[i]).ActiveSelf()) << static_cast<int>(type) << i;
        EXPECT_EQ("", post.championshipRoundText->GetText());
        post.continueButton->Press();
        // The race events are static, so a manager left alive could answer the next case's
        // PostRace event too.
        Engine::Object::DestroyImmediate(&m.GetSceneObject());
    }
    EXPECT_EQ(3, loader.menus); // without a championship, continue goes back to the menu
}

TEST_F(RacePanelManagerTest, ChampionshipRoundAndContinue) {
    Engine::SceneObject& holder = world.CreateObject("Championship");
    holder.SetActive(false);
    ChampionshipManager& championship = holder.AddComponent<ChampionshipManager>();
    ChampionshipManager::instance = &championship;
    championship.profile.rounds.resize(5);
    // roundIndex counts from 0 and the text from 1: index 2 of 5 rounds reads "3/5".
    championship.roundIndex = 2;

    RacePanelManager& m = Manager();
    RaceManager::OnRaceStateChanged.Invoke(RaceState::PostRace);
    world.StepFrame();
    PostRacePanel& post = *m.postRacePanel;
    EXPECT_EQ("3/5", post.championshipRoundText->GetText());
    // With a championship the first press swaps the race results for the championship table
    // instead of leaving for the menu.
    post.Continue();
    EXPECT_TRUE(Obj(post.championshipResults).ActiveSelf());
    EXPECT_FALSE(Obj(post.raceResults).ActiveSelf());
    // Hidden by hand, so the check below proves that the second press does not open the table
    // again.
    Obj(post.championshipResults).SetActive(false);
    post.Continue();
    EXPECT_FALSE(Obj(post.championshipResults).ActiveSelf());
    // Two presses have moved the index from 0 to 2.
    EXPECT_EQ(2, post.panelIndex);
    EXPECT_EQ(0, loader.menus);
    ChampionshipManager::instance = nullptr;
}

TEST_F(RacePanelManagerTest, ResultSubPanelsShowTargets) {
    AddCompetitor("Player", 1, true).totalRaceTime = 75.5f;
    race->raceCompetitors[0]->totalPoints = 12345.0f;
    // Targets are listed gold, silver, bronze; the silver 70 s is shown as "01:10.000".
    race->timeAttackTargets = {60, 70, 80};
    race->driftTargets = {3000, 2000, 1000};
    race->raceType = RaceType::TimeAttack;
    RacePanelManager& m = Manager();
    RaceManager::OnRaceStateChanged.Invoke(RaceState::PostRace);
    world.StepFrames(2);
    TimeAttackResults& attack = *m.postRacePanel->timeAttackResults;
    EXPECT_EQ("01:15.500", attack.totalTime->GetText());
    EXPECT_EQ("01:10.000", attack.silverTargetText->GetText());

    race->raceType = RaceType::Drift;
    // A second manager, built after the type changed. The drift checks read the panels of d, not
    // those of m.
    RacePanelManager& d = Manager();
    RaceManager::OnRaceStateChanged.Invoke(RaceState::PostRace);
    world.StepFrames(2);
    DriftResults& drift = *d.postRacePanel->driftResults;
    EXPECT_EQ("12,345", drift.totalPointsText->GetText());
    EXPECT_EQ("3,000", drift.goldTargetText->GetText());
    EXPECT_EQ("1,000", drift.bronzeTargetText->GetText());
}

} // namespace
} // namespace HudTest
