// The race panel's texts, messages, finish text and start-up rules.
#include "tests/race/hud/HudFixture.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/ui/Image.h"
#include "race/hud/DriftPanel.h"
#include "race/hud/HudSeams.h"
#include "race/hud/RaceHudBuilder.h"
#include "race/hud/RacePanel.h"

namespace HudTest {
namespace {

// Checks the texts, message panels, finish text and start-up of the race panel, with player and
// race fields set by hand. Panel() builds the panel, hands it the level system, steps the first
// frame and then looks up the player. Start-up reads the race type, so tests that depend on it at
// that point set it before calling Panel(). After that, values reach the texts by direct calls, by
// static race and competitor events, or by the panel's own frame update.
class FixedLevelSystem : public IHudLevelSystem {
public:
    int score = 0;
    int GetRecommendedScore() const override { return score; }
};

class RacePanelTest : public HudFixture {
protected:
    // The panel after its first frame, with the player found.
    RacePanel& Panel() {
        RacePanel& panel = RaceHudBuilder::BuildRacePanel();
        // Has to come before the first frame: the drift targets are worked out from the
        // recommended score during start-up.
        panel.Constructor(&levels);
        world.StepFrame();
        panel.FindPlayer();
        return panel;
    }
    FixedLevelSystem levels;
};

TEST_F(RacePanelTest, PositionShowsOrdinalOrBareNumber) {
    RaceCompetitor& player = AddCompetitor("Player", 1, true);
    RacePanel& panel = Panel();
    // 11, 12 and 13 take "th" although they end in 1, 2 and 3, and 111 shows that the last two
    // digits decide, not the whole number. 0 is no place and gets no suffix.
    const std::pair<int, const char*> cases[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},
                                                 {11, "11th"}, {12, "12th"}, {13, "13th"}, {21, "21st"},
                                                 {22, "22nd"}, {23, "23rd"}, {101, "101st"}, {111, "111th"},
                                                 {0, "0"}};
    panel.positionDisplayMode = PositionDisplayMode::Ordinal;
    for (const auto& [place, shown] : cases) {
        player.position = place;
        panel.UpdatePositionText();
        EXPECT_EQ(shown, TextOf(panel.positionText)) << place;
    }
    panel.positionDisplayMode = PositionDisplayMode::PositionOnly;
    player.position = 3;
    panel.UpdatePositionText();
    EXPECT_EQ("3", TextOf(panel.positionText));
}

TEST_F(RacePanelTest, LapTextFollowsLapModeAndDisplayMode) {
    RaceCompetitor& player = AddCompetitor("Player", 1, true);
    RacePanel& panel = Panel();
    player.lap = 3;
    race->lapCount = 5;
    // Only the Lap mode has a fixed total; the other modes show a dash for it. LapOnly drops both
    // the word and the total.
    struct Case {
        RaceLapMode lapMode;
        LapDisplayMode display;
        const char* shown;
    } cases[] = {{RaceLapMode::Lap, LapDisplayMode::Default, "Lap 3/5"},
                 {RaceLapMode::Time, LapDisplayMode::Default, "Lap 3/-"},
                 {RaceLapMode::Infinte, LapDisplayMode::Default, "Lap 3/-"},
                 {RaceLapMode::Lap, LapDisplayMode::LapOnly, "3"}};
    for (const Case& c : cases) {
        race->raceLapMode = c.lapMode;
        panel.lapDisplayMode = c.display;
        panel.UpdateNewLapTexts(player);
        EXPECT_EQ(c.shown, TextOf(panel.lapText));
    }
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Info, "Lap 3/5"));
}

TEST_F(RacePanelTest, LapTextsIgnoreOtherCarsAndShowPersonalBest) {
    RaceCompetitor& player = AddCompetitor("Player", 1, true);
    RaceCompetitor& other = AddCompetitor("Other", 2);
    RacePanel& panel = Panel();
    EXPECT_EQ("--:--.---", TextOf(panel.personalBestTimeText)); // nothing stored for this track

    player.lastLapTime = 62.25f;
    player.bestLapTime = 61.5f;
    // The key is "BestTime-" plus the name of the active scene, so each track has its own record.
    // 59.9996 s rounds up to 60.000 and must carry into the minutes as "01:00.000".
    Engine::Preferences::SetFloat("BestTime-" + world.GetWorld().ActiveScene().Name(), 59.9996f);
    // The stored record is read again with the lap event; the text showed the placeholder until
    // now.
    RaceCompetitor::OnLapCompleted.Invoke(player);
    EXPECT_EQ("01:02.250", TextOf(panel.lastLapTimeText));
    EXPECT_EQ("01:01.500", TextOf(panel.bestLapTimeText));
    EXPECT_EQ("01:00.000", TextOf(panel.personalBestTimeText));

    other.lap = 9;
    other.lastLapTime = 10.0f;
    // The event is static and fires for every car, so the panel has to compare the competitor with
    // its own player. Without that the last lap would read 10 s here.
    RaceCompetitor::OnLapCompleted.Invoke(other);
    EXPECT_EQ("01:02.250", TextOf(panel.lastLapTimeText));
}

TEST_F(RacePanelTest, SplitAndGapTexts) {
    AddCompetitor("Player", 1, true);
    RacePanel& panel = Panel();
    const Engine::Color green(0, 1, 0, 1), red(1, 0, 0, 1);
    // A negative split means the player is faster and is green, a positive one is red. Zero stands
    // for no split: it shows the placeholder and is red.
    struct Case {
        float split;
        const char* shown;
        Engine::Color colour;
    } cases[] = {{0.0f, "Split | ---:--.---", red},
                 {-1.5f, "Split | -00:01.500", green},
                 {62.25f, "Split | +01:02.250", red}};
    for (const Case& c : cases) {
        panel.UpdateSectorText(c.split);
        EXPECT_TRUE(panel.sectorTimePanel.panel->ActiveSelf());
        EXPECT_EQ(c.shown, TextOf(panel.sectorTimePanel.text));
        EXPECT_EQ(c.colour, panel.sectorTimePanel.text->GetColor()) << c.split;
    }
    panel.UpdateVehicleAheadText(0.0f);
    EXPECT_EQ("Car ahead | +--:--.---", TextOf(panel.vehicleAheadPanel.text));
    // The sign tells the side, not the sign of the value: the car behind gets a minus for a
    // positive 1.25 s, the car ahead a plus.
    panel.UpdateVehicleBehindText(1.25f);
    EXPECT_EQ("Car behind | -00:01.250", TextOf(panel.vehicleBehindPanel.text));

    panel.showSectorTimeMessage = false;
    panel.showVehicleGapMessage = false;
    // The calls above left both panels showing, so they are hidden first; the updates after that
    // must then be stopped by the switches alone.
    panel.HideSectorTimePanel();
    panel.HideVehicleAheadPanel();
    panel.UpdateSectorText(1.0f);
    panel.UpdateVehicleAheadText(1.0f);
    EXPECT_FALSE(panel.sectorTimePanel.panel->ActiveSelf());
    EXPECT_FALSE(panel.vehicleAheadPanel.panel->ActiveSelf());
}

TEST_F(RacePanelTest, AnEarlierMessagesHideEndsALaterMessageEarly) {
    AddCompetitor("Player", 1, true);
    RacePanel& panel = Panel();
    // This message's hide comes about 2 s later and is not cancelled by the next message. At 1.9 s
    // "second" still shows; at 2.1 s it is gone, after only 1.1 s of its own.
    panel.UpdateRaceMessageText("first");
    world.StepSeconds(1.0);
    panel.UpdateRaceMessageText("second");
    EXPECT_TRUE(panel.raceMessagePanel.panel->ActiveSelf());
    EXPECT_EQ("second", TextOf(panel.raceMessagePanel.text));
    world.StepSeconds(0.9);
    EXPECT_TRUE(panel.raceMessagePanel.panel->ActiveSelf());
    world.StepSeconds(0.2);
    EXPECT_FALSE(panel.raceMessagePanel.panel->ActiveSelf());
}

TEST_F(RacePanelTest, MessagesToAHiddenPanelLeaveNothingStandingForItsReturn) {
    AddCompetitor("Player", 1, true);
    RacePanel& panel = Panel();
    // Hidden by the race state, as after the player's finish or in a pause.
    panel.GetSceneObject().SetActive(false);
    // The sink is created after the panel was hidden, so it captures only what the two message
    // calls log.
    Engine::CapturingLogSink log;
    // A hidden object cannot run the routine that would hide the message later. If the text were
    // shown anyway, its panel would still stand there when the race panel returns.
    panel.UpdateRaceMessageText("Anna finished");
    panel.UpdateSectorText(1.0f);
    EXPECT_FALSE(log.Contains("Routine couldn't be started"));
    panel.GetSceneObject().SetActive(true);
    EXPECT_FALSE(panel.raceMessagePanel.panel->ActiveSelf());
    EXPECT_FALSE(panel.sectorTimePanel.panel->ActiveSelf());
}

TEST_F(RacePanelTest, CompetitorMessagesByRaceType) {
    AddCompetitor("Player", 1, true);
    RaceCompetitor& rival = AddCompetitor("Rival", 2);
    RacePanel& panel = Panel();
    // The texts are, in order, finish, lap knockout, out of time, elimination and the general one;
    // the last value adds the place to the finish text. They begin with a space because they are
    // joined directly to the name.
    panel.opponentMessages = {" finished", " knocked out", " ran out of time", " eliminated", " is out", true};
    panel.ShowCompetitorFinishMessage(rival);
    EXPECT_EQ("Rival finished 2nd", TextOf(panel.raceMessagePanel.text));
    panel.opponentMessages.addPositionToFinishMessage = false;
    panel.ShowCompetitorFinishMessage(rival);
    EXPECT_EQ("Rival finished", TextOf(panel.raceMessagePanel.text));

    // Circuit has no text of its own for a disqualification and gets the general " is out".
    const std::pair<RaceType, const char*> cases[] = {{RaceType::LapKnockout, "Rival knocked out"},
                                                      {RaceType::Checkpoint, "Rival ran out of time"},
                                                      {RaceType::Elimination, "Rival eliminated"},
                                                      {RaceType::Circuit, "Rival is out"}};
    for (const auto& [type, shown] : cases) {
        race->raceType = type;
        panel.ShowCompetitorDisqualifyMessage("Rival");
        EXPECT_EQ(shown, TextOf(panel.raceMessagePanel.text));
    }
    panel.ShowFinalLapMessage();
    EXPECT_EQ("Final Lap!", TextOf(panel.raceMessagePanel.text));
    panel.ShowBestTimeMessage();
    EXPECT_EQ("New Best Time!", TextOf(panel.raceMessagePanel.text));
}

TEST_F(RacePanelTest, FinishTextHidesEverythingButTheFinishPanel) {
    RaceCompetitor& player = AddCompetitor("Player", 2, true);
    RacePanel& panel = Panel();
    // The second text is empty; the LapKnockout case below still ends with the general
    // "Disqualified", never with an empty finish panel.
    panel.playerMessages = {"You finished", "", "Out of time", "Eliminated", "Disqualified", true};
    // Leaves a message on screen, so the check that the finish hides it has something to prove.
    panel.UpdateRaceMessageText("busy");
    Engine::SceneObject& below = Engine::World::Current()->CreateSceneObject("Decoration");
    // Placed below the finish panel to show that its children are hidden too, while the panel
    // object itself stays on.
    below.GetTransform().SetParent(&panel.raceFinishPanel.panel->GetTransform(), false);

    RaceManager::OnPlayerFinish.Invoke();
    EXPECT_EQ("You finished 2nd", TextOf(panel.raceFinishPanel.text));
    EXPECT_TRUE(panel.raceFinishPanel.panel->ActiveSelf());
    EXPECT_TRUE(panel.GetSceneObject().ActiveSelf());
    // The label is on the finish panel's own object and stays readable; what lies below it is hidden
    // with the rest.
    EXPECT_TRUE(panel.raceFinishPanel.text->IsActiveAndEnabled());
    EXPECT_FALSE(below.ActiveSelf());
    EXPECT_FALSE(panel.raceMessagePanel.panel->ActiveSelf());
    EXPECT_FALSE(panel.positionText->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(panel.targetScorePanel.gold->GetSceneObject().ActiveSelf());

    // With the flag set the text no longer speaks of finishing; the race type picks the reason,
    // and types without one use the general text.
    player.disqualified = true;
    const std::pair<RaceType, const char*> cases[] = {{RaceType::Elimination, "Eliminated"},
                                                      {RaceType::Checkpoint, "Out of time"},
                                                      {RaceType::LapKnockout, "Disqualified"}};
    for (const auto& [type, shown] : cases) {
        race->raceType = type;
        panel.UpdateRaceFinishText();
        EXPECT_EQ(shown, TextOf(panel.raceFinishPanel.text));
    }
}

TEST_F(RacePanelTest, TargetScoresByRaceType) {
    AddCompetitor("Player", 1, true);
    // The type decides during start-up whether targets, the drift panel and the finish place are
    // used, so it is set before Panel().
    race->raceType = RaceType::TimeAttack;
    race->timeAttackTargets = {62.25f, 70.0f, 80.5f};
    RacePanel& attack = Panel();
    EXPECT_TRUE(attack.targetScorePanel.panel->ActiveSelf());
    EXPECT_EQ("Total score: 01:02.250", TextOf(attack.targetScorePanel.gold));
    EXPECT_EQ("Total score: 01:20.500", TextOf(attack.targetScorePanel.bronze));
    EXPECT_FALSE(attack.GetComponentInChildren<DriftPanel>(true)->GetSceneObject().ActiveSelf());
    // A time attack has no rivals to be placed against, so start-up clears this; the circuit panel
    // below keeps it on.
    EXPECT_FALSE(attack.playerMessages.addPositionToFinishMessage);
    // RacePanel::instance and the race's pointer each hold one panel, so the old one goes before
    // the next is built.
    Engine::Object::DestroyImmediate(&attack.GetSceneObject());

    race->raceType = RaceType::Drift;
    race->driftTargets = {1000, 750, 500};
    // The recommended score becomes the gold target, and the others keep their share of it: 750 of
    // 1000 gives 712.5 and 500 of 1000 gives 475.
    levels.score = 950;
    RacePanel& drift = Panel();
    EXPECT_EQ("Total score: 950", TextOf(drift.targetScorePanel.gold));
    EXPECT_EQ("Total score: 712.5", TextOf(drift.targetScorePanel.silver));
    EXPECT_EQ("Total score: 475", TextOf(drift.targetScorePanel.bronze));
    EXPECT_TRUE(drift.GetComponentInChildren<DriftPanel>(true)->GetSceneObject().ActiveSelf());
    Engine::Object::DestroyImmediate(&drift.GetSceneObject());

    race->raceType = RaceType::Circuit;
    RacePanel& circuit = Panel();
    EXPECT_FALSE(circuit.targetScorePanel.panel->ActiveSelf());
    EXPECT_EQ("", TextOf(circuit.targetScorePanel.gold));
    EXPECT_TRUE(circuit.playerMessages.addPositionToFinishMessage);
}

TEST_F(RacePanelTest, FreeRaceHidesThePanelFromItsFirstFrame) {
    race->raceType = RaceType::Free;
    // No competitor was added either, so FindPlayer() in this helper also has to cope with an
    // empty field.
    RacePanel& panel = Panel();
    EXPECT_FALSE(panel.GetSceneObject().ActiveSelf());
}

TEST_F(RacePanelTest, StartHidesPanelsAndConnectsToTheRaceRules) {
    AddCompetitor("Player", 1, true);
    RacePanel& panel = Panel();
    EXPECT_EQ(&panel, RacePanel::instance);
    // The race reaches the panel through the IRacePanel interface; the cast gives the address of
    // that base, which need not equal the address of the whole object.
    EXPECT_EQ(static_cast<IRacePanel*>(&panel), race->racePanel);
    for (const MessagePanel* m : {&panel.raceMessagePanel, &panel.sectorTimePanel, &panel.vehicleAheadPanel,
                                  &panel.vehicleBehindPanel, &panel.timeLimitPanel, &panel.raceFinishPanel})
        EXPECT_FALSE(m->panel->ActiveSelf());
    EXPECT_FALSE(panel.rearViewCamera->ActiveSelf());
    EXPECT_FALSE(panel.wrongwayImage->ActiveSelf());
    // Only the text component is switched off here, not its object, hence Enabled() instead of
    // ActiveSelf().
    EXPECT_FALSE(panel.autoPilotText->Enabled());

    race->racePanel->ToggleAutoPilotText(true);
    EXPECT_TRUE(panel.autoPilotText->Enabled());
    panel.ShowRearViewCamera(CameraTarget::CameraSettings{"Rear", true});
    EXPECT_TRUE(panel.rearViewCamera->ActiveSelf());

    // Destruction has to clear both pointers; otherwise the race rules could go on calling a panel
    // that no longer exists.
    Engine::Object::DestroyImmediate(&panel.GetSceneObject());
    EXPECT_EQ(nullptr, race->racePanel);
    EXPECT_EQ(nullptr, RacePanel::instance);
}

TEST_F(RacePanelTest, PerFrameTextsAndTimeLimits) {
    RaceCompetitor& player = AddCompetitor("Player", 1, true);
    RacePanel& panel = Panel();
    player.lapTime = 62.25f;
    player.totalRaceTime = 2.05f;
    // Distance and progress are cut to whole numbers: 123.9 gives "123" and 45.8 gives "45%".
    player.totalDistance = 123.9f;
    player.raceProgress = 45.8f;
    world.StepFrame();
    EXPECT_EQ("01:02.250", TextOf(panel.lapTimeText));
    EXPECT_EQ("00:02", TextOf(panel.totalTimeText));
    EXPECT_EQ(".50", TextOf(panel.totalTimeToMilliSecondText));
    EXPECT_EQ("123", TextOf(panel.totalDistanceText));
    EXPECT_EQ("45%", TextOf(panel.raceProgressText));
    EXPECT_FALSE(panel.timeLimitPanel.panel->ActiveSelf());

    // Negative distances, as from a car that rolls back behind the start, are shown as 0.
    player.totalDistance = -4.0f;
    race->raceType = RaceType::Checkpoint;
    // Checkpoint races count the player's own limit: 125 s is 2 x 60 + 5, so "02:05".
    player.timeLimit = 125.0f;
    world.StepFrame();
    EXPECT_EQ("0", TextOf(panel.totalDistanceText));
    EXPECT_TRUE(panel.timeLimitPanel.panel->ActiveSelf());
    EXPECT_EQ("02:05", TextOf(panel.timeLimitPanel.text));

    race->raceType = RaceType::Elimination;
    // Elimination reads the race's session timer instead. The player's limit is still 125 here, so
    // a wrong source would show at once.
    race->sessionTimer = 29.6f;
    world.StepFrame();
    EXPECT_EQ("00:29", TextOf(panel.timeLimitPanel.text));
}

TEST_F(RacePanelTest, DriftPanelTextsAndStars) {
    AddCompetitor("Player", 1, true);
    RacePanel& panel = Panel();
    // The true also finds inactive children, which is needed because the drift panel is hidden
    // outside drift races.
    DriftPanel& drift = *panel.GetComponentInChildren<DriftPanel>(true);
    // Points are rounded, so 12345.6 gives "12,346", unlike the distance text, which is cut.
    drift.UpdateTotalPointText(12345.6f);
    EXPECT_EQ("12,346", TextOf(drift.totalPointsText));
    drift.UpdateCurrentPointsText(1500.0f);
    EXPECT_EQ("+1,500", TextOf(drift.currentPointsText));
    // Zero points clear the text instead of showing "+0", and a multiplier of 1 does the same
    // further down, since neither tells the player anything.
    drift.UpdateCurrentPointsText(0.0f);
    EXPECT_EQ("", TextOf(drift.currentPointsText));
    drift.UpdateMultipierText(2);
    EXPECT_EQ("x2", TextOf(drift.multiplierText));
    drift.UpdateMultipierText(1);
    EXPECT_EQ("", TextOf(drift.multiplierText));

    // The sprite and colour are set before the call because FillTargetStar copies both onto the
    // star it fills. Gold must keep its empty sprite, so reaching silver fills that star alone.
    panel.targetScorePanel.fullStar = Engine::Sprite::Create("FullStar");
    panel.targetScorePanel.fullStarColor = Engine::Color(1, 0.8f, 0, 1);
    drift.FillTargetStar(DriftStar::Silver);
    EXPECT_EQ("FullStar", panel.targetScorePanel.silverStar->SpriteName());
    EXPECT_EQ(Engine::Color(1, 0.8f, 0, 1), panel.targetScorePanel.silverStar->GetColor());
    EXPECT_EQ("", panel.targetScorePanel.goldStar->SpriteName());
}

} // namespace
} // namespace HudTest
