/*
 * Presses the buttons of the panel shown during a race and checks pausing, popups, analytics and
 * what happens to the car. Home and restart ask first: the fixture records each popup with its
 * callbacks, and a test answers by calling onYes or onNo itself. The global time scale shows
 * whether the race is paused, 0 for paused and 1 for running. Analytics events are read back from
 * the log.
 */
#include "race/windows/RacePanelWindowView.h"
#include "tests/race/windows/RaceWindowsFixture.h"

namespace RaceWindowsTest {
namespace {

using Engine::LogType;

class RacePanelWindowTest : public RaceWindowsFixture {
protected:
    // Finds the event anywhere in the test's log, so it proves neither how often nor in what order
    // events were sent.
    bool Sent(const std::string& id) { return world.Log().Has(LogType::Info, "[Analytics] Sending event: " + id); }
    RacePanelWindowView& Panel() { return *windowsUi.RacePanel; }
};

TEST_F(RacePanelWindowTest, HomeAsksAndGivingUpReturnsToTheGarage) {
    BuildScene(RaceType::Circuit);
    StartRace();
    Panel()._homeButton->Press();
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Sent("game:ui:pause_game"));
    EXPECT_TRUE(Sent("game:ui:open_home_panel"));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].key, "HomeClick");
    EXPECT_EQ(dialogs.shown[0].yes, "Give up");
    EXPECT_EQ(dialogs.shown[0].no, "No");

    // The answer callback receives the popup it belongs to, so a real dialog object is made for it
    // to close.
    BasePopupDialog& dialog = MakeDialog();
    dialogs.shown[0].onYes(&dialog);
    EXPECT_TRUE(Sent("game:ui:go_home"));
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(scenes.menuLoads, 1);
    // The dialog is looked for only after one more frame, which gives its removal time to take
    // effect.
    world.StepFrame();
    EXPECT_EQ(Engine::Object::FindInScene<BasePopupDialog>(true), nullptr);
}

TEST_F(RacePanelWindowTest, AnsweringNoResumesTheRace) {
    BuildScene(RaceType::Circuit);
    StartRace();
    // Each round must end at time scale 1, otherwise the pause expected from the second button
    // would prove nothing.
    for (auto* button : {Panel()._homeButton.Get(), Panel()._restartButton.Get()}) {
        button->Press();
        EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
        dialogs.shown.back().onNo(&MakeDialog());
        EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    }
    EXPECT_EQ(scenes.menuLoads, 0);
    EXPECT_EQ(scenes.restarts, 0);
}

TEST_F(RacePanelWindowTest, RestartNamesTheRaceTypeAndResumesBeforeTheLevelReloads) {
    BuildScene(RaceType::Circuit);
    StartRace();
    Panel()._restartButton->Press();
    EXPECT_TRUE(Sent("game:ui:open_restart_panel"));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].key, "RestartClick");
    EXPECT_EQ(dialogs.shown[0].yes, "Restart");
    dialogs.shown[0].onYes(&MakeDialog());
    EXPECT_TRUE(Sent("game:ui:restart_race_Circuit"));
    EXPECT_EQ(scenes.restarts, 1);
    // The time scale is recorded at the moment of the restart. Checking it afterwards would miss a
    // level that is reloaded while still paused.
    EXPECT_EQ(scenes.timeScaleAtRestart, 1.0f);
}

TEST_F(RacePanelWindowTest, OnlineNothingPausesButThePopupsStillAppear) {
    BuildScene(RaceType::Circuit);
    StartRace();
    // Switched on after the race has started, so the panel has to look at the session when a
    // button is pressed.
    session.online = true;
    Panel()._homeButton->Press();
    Panel()._restartButton->Press();
    Panel()._settingButton->Press();
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Sent("game:ui:pause_game"));
    // Three buttons but two popups: settings opens its own overlay and asks nothing.
    EXPECT_EQ(dialogs.shown.size(), 2u);
}

TEST_F(RacePanelWindowTest, SettingsOpensTheOverlayAndPauses) {
    BuildScene(RaceType::Circuit);
    int opened = 0;
    // A counter takes the place of the settings overlay, which the hub opens through this
    // callback.
    hub->openSettings = [&] { ++opened; };
    StartRace();
    Panel()._settingButton->Press();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(Sent("game:ui:open_setting_panel"));
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    // Enabling the panel again resumes.
    Panel().GetSceneObject().SetActive(false);
    Panel().GetSceneObject().SetActive(true);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}

// Expected holds the exact calls the vehicle service must receive for one press of the reset
// button.
struct ResetCase {
    const char* name;
    RaceType type;
    bool inGameMode;
    std::vector<std::string> expected;
};

class ResetVehicleTest : public RacePanelWindowTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(ResetVehicleTest, PutsTheCarBackTheWayTheRaceTypeWants) {
    const ResetCase& c = GetParam();
    BuildScene(c.type);
    vehicles2.inGameMode = c.inGameMode;
    StartRace();
    RunUntil([&] { return manager->raceStarted; }, 5.0);
    // Drops whatever the start of the race recorded, so only the button's own calls are compared.
    vehicles2.calls.clear();
    Panel()._resetVehicleButton->Press();
    // The car may be put back some frames after the press, so the calls are compared after three.
    world.StepFrames(3);
    EXPECT_EQ(vehicles2.calls, c.expected);
    EXPECT_TRUE(Sent("game:ui:reset_vehicle"));
}

// A plain reset needs both game mode and a race that is not free; if either is missing, the car is
// respawned.
INSTANTIATE_TEST_SUITE_P(Cases, ResetVehicleTest,
                         ::testing::Values(ResetCase{"CircuitInGameMode", RaceType::Circuit, true, {"reset"}},
                                           ResetCase{"FreeRace", RaceType::Free, true, {"respawn"}},
                                           ResetCase{"NotInGameMode", RaceType::Circuit, false, {"respawn"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The race is not started here, so there is no car to put back. The handler must get through that,
// call nothing on the vehicles and still send its event.
TEST_F(RacePanelWindowTest, ResetWithoutAPlayerOnlyReports) {
    BuildScene(RaceType::Circuit);
    world.StepFrame();
    Panel().OnResetButtonClick();
    world.StepFrame();
    EXPECT_TRUE(vehicles2.calls.empty());
    EXPECT_TRUE(Sent("game:ui:reset_vehicle"));
}

} // namespace
} // namespace RaceWindowsTest
