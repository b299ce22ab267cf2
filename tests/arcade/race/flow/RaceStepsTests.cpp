// The race steps: which cars are created, the grid sized by them, the players released, the
// result page's delay, and the special operations.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "arcade/race/flow/RaceSteps.h"
#include "arcade/race/track/StartLine.h"
#include "engine/core/Time.h"
#include "tests/arcade/menus/pages/PageFixture.h"
#include "tests/arcade/race/flow/RaceFlowFixture.h"

namespace Arcade::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One row of the car list test. An empty `list` makes the mode supply the count, and a filled one
// is used as it is apart from unknown ids.
struct Create {
    const char* what;
    int mode, players;
    std::vector<int> list; // the menu's list before the step
    std::vector<int> created;
};

TEST(RaceSteps, TheCarsToCreateComeFromTheMenuOrTheModesCountAndUnknownIdsAreLeftOut) {
    // The fixture's catalogue holds ten cars, ids 0 to 9, so 9 is kept while 42 and -1 are
    // dropped. Repeated ids are kept, since two cars may be of the same model. For arcade versus
    // the count is 6 - 2 = 4.
    const std::vector<Create> cases = {
        {"arcade versus, empty list", 0, 2, {}, {5, 5, 5, 5}},
        {"time trial, the menu's list", 1, 1, {3, 7, 7}, {3, 7, 7}},
        {"championship, the current race's count", 2, 1, {}, {5, 5, 5}},
        {"mode 4", 4, 1, {}, {}},
        {"ids outside the catalogue", 0, 1, {3, 42, -1, 9}, {3, 9}},
    };
    for (const Create& c : cases) {
        RaceFixture race(c.players, c.mode);
        // The id used to fill a list that the mode has to make up, which is why the fallback rows
        // consist of fives.
        race.selection.ownSelection.vehicleMode3 = 5;
        race.data.arcadeModeData.howManyVehicleByRace = 6;
        race.data.arcadeModeData.removeVehiclesInVersusMode = 2;
        ChampionshipModeData::_Championship champ;
        champ.listTrackParams.resize(2);
        champ.listTrackParams[1].howManyVehicleByRace = 3;
        race.data.championshipModeData.listOfChampionship.push_back(champ);
        auto& championship = race.root.AddComponent<GameModeChampionship>();
        // Picks the second track, the one given a count of 3; the first keeps its default.
        championship.currentTrackInTheList = 1;
        race.global.vehicleIDList = c.list;
        EXPECT_EQ(AssistantModesArcadeRC::VehiclesToCreate(), c.created) << c.what;
        // A list that came from the menu is left unchanged, so 42 and -1 are still in it although
        // no car is created for them.
        if (c.list.empty()) EXPECT_EQ(race.global.vehicleIDList, c.created) << c.what << ": the fallback is kept in the menu's list";
        else EXPECT_EQ(race.global.vehicleIDList, c.list) << c.what;
    }
}

TEST(RaceSteps, TheGridIsSizedByTheCarsCreatedNotByTheCurrentRacesCount) {
    RaceFixture race(1, 2);
    ChampionshipModeData::_Championship champ;
    champ.listTrackParams.resize(2);
    champ.listTrackParams[1].howManyVehicleByRace = 4;
    race.data.championshipModeData.listOfChampionship.push_back(champ);
    race.root.AddComponent<GameModeChampionship>().currentTrackInTheList = 1;
    // The championship's car list holds its largest race.
    race.global.vehicleIDList = {0, 1, 1, 1, 1, 1, 1, 1};
    auto& line = race.world.CreateObject("StartLine").AddComponent<StartLine>();
    // Before the cars are created the line goes by the track's count of 4.
    EXPECT_EQ(line.ReturnHowManyVehicleDependingCurrentGameMode(), 4);
    auto& steps = race.world.CreateObject("Steps").AddComponent<AssistantModesArcadeRC>();
    steps.bStep0_TT_InstantiateVehicle();
    // From now on the eight entries of the car list decide. A grid of 4 would have no slot for
    // half of the cars.
    EXPECT_EQ(line.ReturnHowManyVehicleDependingCurrentGameMode(), 8);
}

TEST(RaceSteps, ReleasingThePlayersMakesTheFirstCarsHumanAndTheRestComputerDrivenAtOnce) {
    RaceFixture race(1);
    // The fixture makes every car computer driven with its inputs off, so a human first car and
    // enabled inputs can only come from the step.
    race.Cars(4);
    auto& steps = race.world.CreateObject("Steps").AddComponent<AssistantModesArcadeRC>();
    // True on the first call and checked without stepping a frame: the release must not be spread
    // over time.
    EXPECT_TRUE(steps.bStep4_TT_EnablePlayerToMove());
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(race.bodies[i]->GetComponent<CarState>()->carPlayerType,
                  i == 0 ? CarState::CarPlayerType::Human : CarState::CarPlayerType::AI);
        EXPECT_TRUE(race.bodies[i]->GetComponent<CarPlayerInputs>()->isInputEnabled);
    }
    EXPECT_TRUE(race.pause.isPauseModeEnable);
}

TEST(RaceSteps, TheRaceModulesFollowTheSpawnedCarsAndCloseThePause) {
    RaceFixture race(1);
    race.Cars(3);
    // Undoes what the fixture filled in, so the step has to rebuild the records from the spawned
    // cars. Clearing the flag as well keeps the counter from passing as ready.
    race.counter.posList.clear();
    race.counter.b_InitDone = false;
    race.pause.isPauseModeEnable = true;
    auto& steps = race.world.CreateObject("Steps").AddComponent<AssistantModesArcadeRC>();
    while (!steps.bStep1_TT_InitialiseGameModules()) race.world.StepFrame();
    EXPECT_EQ(race.counter.posList.size(), 3u);
    ASSERT_EQ(race.counter.vehicles.size(), 3u);
    // The counter follows the root object of a car, the parent of the body that carries its
    // record.
    EXPECT_EQ(race.counter.vehicles[2].Get(), &race.bodies[2]->GetTransform().Parent()->GetSceneObject());
    EXPECT_FALSE(race.pause.isPauseModeEnable);
}

TEST(RaceSteps, TheResultStepWaitsItsScaledDelayAndClosesThePause) {
    RaceFixture race;
    auto& steps = race.world.CreateObject("Steps").AddComponent<AssistantModesArcadeRC>();
    race.world.StepFrame();
    EXPECT_TRUE(steps.BStep7RaceCompleteArcade(0.0f)) << "no delay: the page is asked for on the first call";
    steps.BPlayerTwoAI();
    race.pause.isPauseModeEnable = true;
    // The first call starts the delay; later calls with the same value ask whether it is over.
    EXPECT_FALSE(steps.BStep7RaceCompleteChampionship(2.0f));
    Engine::Time::SetTimeScale(0.0f);
    // Three seconds would be more than enough for the delay of 2, but with the scale at 0 none of
    // it counts.
    race.world.StepSeconds(3.0);
    EXPECT_FALSE(steps.BStep7RaceCompleteChampionship(2.0f)) << "held while time stands";
    Engine::Time::SetTimeScale(1.0f);
    // 1.9 seconds are still short of 2. The 0.2 added below make 2.1, and only then does the step
    // answer true and close the pause.
    race.world.StepSeconds(1.9);
    EXPECT_FALSE(steps.BStep7RaceCompleteChampionship(2.0f));
    EXPECT_TRUE(race.pause.isPauseModeEnable);
    race.world.StepSeconds(0.2);
    EXPECT_TRUE(steps.BStep7RaceCompleteChampionship(2.0f));
    EXPECT_FALSE(race.pause.isPauseModeEnable);
    // This fixture has no page container, so the step warns about the missing page and still
    // completes.
    EXPECT_TRUE(race.world.Log().Contains(Engine::LogType::Warning, "no page 15"));
}

TEST(RaceSteps, APreviewStepWithoutAPreviewJumpsThreeStepsAhead) {
    RaceFixture race;
    Probe& probe = race.Sequence(9);
    auto& steps = race.world.CreateObject("Assistant").AddComponent<AssistantModesArcadeRC>();
    MethodsList preview = Entry(&steps.GetSceneObject(), "PreviewTrack", "AssistantModesArcadeRC");
    auto& step5 = race.steps.SceneStepsList[0].SceneStepsMultiList[5].methodsList;
    // Put in front of the step's own probe entry, so a jump made by the preview must also keep the
    // rest of step 5 from running.
    step5.insert(step5.begin(), preview);
    race.steps.NextStep(0, 5);
    // 5 + 3 = 8, and the probe entry of step 8 carries the number 9.
    EXPECT_THAT(probe.calls, ElementsAre("BoolInt 9")) << "step 5's own operation is not called; step 8 runs";
    // The counter stands one past the step that ran.
    EXPECT_EQ(race.steps.currentStep, 9);
}

TEST(RaceSteps, PlaceholdersAndTheSpectatorList) {
    RaceFixture race;
    auto& steps = race.world.CreateObject("Steps").AddComponent<AssistantModesArcadeRC>();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(steps.bInitTVSystem(0)) << "no step routine has finished yet";
    // Split at the underscores: "x" is logged and skipped, and the empty piece between the two
    // underscores adds nothing. 12 is outside the ten-car catalogue, which is logged, but it stays
    // in the list.
    steps.BInitModeSpectator("3_x_7__12");
    EXPECT_THAT(race.global.vehicleIDList, ElementsAre(3, 7, 12));
    EXPECT_TRUE(race.world.Log().Contains(Engine::LogType::Info, "\"x\" in the spectator list"));
    EXPECT_TRUE(race.world.Log().Contains(Engine::LogType::Info, "vehicle ID 12 is not in the vehicle list"));
}

} // namespace
} // namespace Arcade::Testing

namespace Arcade::Testing {
namespace {

// The race scene's page container holds the result pages: each mode's result step opens its own.
TEST(RaceSteps, EachModesResultStepOpensItsPageOfTheRaceScene) {
    struct Case {
        // A pointer to member lets one loop run the three result steps, which share the same
        // signature.
        bool (AssistantModesArcadeRC::*step)(float);
        int page;
    };
    for (const Case& c : std::vector<Case>{{&AssistantModesArcadeRC::BStep7RaceCompleteArcade, 14},
                                           {&AssistantModesArcadeRC::BStep7RaceCompleteTimeTrial, 9},
                                           {&AssistantModesArcadeRC::BStep7RaceCompleteChampionship, 15}}) {
        // Sixteen pages, because the highest index opened is 15. A new scene for each round keeps
        // a page opened earlier from counting.
        PageScene scene(16);
        auto& steps = scene.world.CreateObject("Steps").AddComponent<AssistantModesArcadeRC>();
        while (!(steps.*c.step)(0.5f)) scene.world.StepFrame();
        // The step answers true when it asks for the page; the extra second lets the page change
        // finish before it is checked.
        scene.world.StepSeconds(1.0);
        EXPECT_EQ(scene.pages.currentSelectedPage, c.page);
        EXPECT_TRUE(scene.Content(c.page).ActiveSelf());
    }
}

} // namespace
} // namespace Arcade::Testing
