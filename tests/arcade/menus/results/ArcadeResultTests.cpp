// The arcade result page fed by the lap counter's finishes, and the track page's assistant.
#include <gtest/gtest.h>

#include "arcade/menus/results/ArcadeResult.h"
#include "tests/arcade/menus/results/ResultFixture.h"

namespace Arcade::Testing {
namespace {

// An arcade result page with its row container and row template. The component is added in the
// constructor body once those objects exist, and the closing frame lets it start before a test
// finishes a car.
struct ArcadePage : RaceScene {
    Engine::SceneObject& page = Object("ArcadePage");
    Engine::SceneObject& content = Object("Rows", &page);
    Engine::SceneObject& templ = RowTemplate();
    ArcadeResult* result = nullptr;

    // Mode 0 is the one in which the page lists cars; in modes 1 and 2 it stays empty.
    explicit ArcadePage(int mode = 0) : RaceScene(mode) {
        result = &page.AddComponent<ArcadeResult>();
        result->grpContent = Engine::Ref<Engine::SceneObject>(&content);
        result->grpScorePrefab = Engine::Ref<Engine::SceneObject>(&templ);
        result->oddColor = Engine::Color::yellow;
        result->evenColor = Engine::Color::blue;
        world.StepFrame();
    }
};

TEST(ArcadeResultTime, FormatsWholeMillisecondsWithUncappedMinutes) {
    struct Case {
        int ms;
        const char* shown;
    };
    // Minutes never carry into hours: 3723456 ms is 62 minutes (3720000 ms) with 3 s and 456 ms
    // left over. 999 stays below one second because nothing is rounded up.
    for (const Case c : {Case{0, "00:00.000"}, Case{83456, "01:23.456"}, Case{3723456, "62:03.456"}, Case{999, "00:00.999"}})
        EXPECT_EQ(ArcadeResult::FormatTimer(c.ms), c.shown) << c.ms;
}

TEST(ArcadeResultPage, RowsFollowTheFinishesAQuarterSecondApartWithTheirTimes) {
    ArcadePage scene;
    ASSERT_EQ(ArcadeResult::instance.Get(), scene.result);
    // A second of driving comes first, so that the finish times checked below are above 1 and
    // cannot pass as unset zeros.
    scene.world.StepSeconds(1.0);
    scene.Finish(2);
    ASSERT_TRUE(scene.Finished(2));
    scene.Finish(0);
    scene.Finish(1);
    // The first row shows at once, the next ones wait their turn.
    EXPECT_EQ(RaceScene::Rows(scene.content).size(), 1u);
    EXPECT_TRUE(scene.result->bIsScoreProcess);
    // 0.2 s falls short of the quarter second and the next 0.1 s passes it. At 0.3 s the second
    // row is there, while the third is not due until about 0.5 s.
    scene.world.StepSeconds(0.2);
    EXPECT_EQ(RaceScene::Rows(scene.content).size(), 1u);
    scene.world.StepSeconds(0.1);
    EXPECT_EQ(RaceScene::Rows(scene.content).size(), 2u);
    scene.world.StepSeconds(1.0);
    EXPECT_FALSE(scene.result->bIsScoreProcess);

    const auto rows = RaceScene::Rows(scene.content);
    ASSERT_EQ(rows.size(), 3u);
    // A row's name ends in place->car, both counted from zero, so "_0->2" is car 2 in first place.
    const std::vector<std::string> suffix = {"_0->2", "_1->0", "_2->1"};
    // Car 0 is the player and the computer cars are numbered from car 1, so car 2 shows as AI1.
    const std::vector<std::string> names = {"AI1", "YOU", "AI0"};
    const std::vector<int> cars = {2, 0, 1};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_TRUE(rows[i]->Name().ends_with(suffix[i])) << rows[i]->Name();
        EXPECT_EQ(RaceScene::Shown(*rows[i], 1), std::to_string(i + 1));
        EXPECT_EQ(RaceScene::Shown(*rows[i], 2), names[i]);
        const float t = scene.counter->posList[static_cast<std::size_t>(cars[i])].globalTime;
        EXPECT_GT(t, 1.0f);
        // Seconds become whole milliseconds by cutting, not rounding, so the expected text uses
        // the same cast. Rounding here could be off by one millisecond.
        EXPECT_EQ(RaceScene::Shown(*rows[i], 3), ArcadeResult::FormatTimer(static_cast<int>(t * 1000.0f)));
        // The tint sits on the row's first child. Odd and even follow the shown place, so index 0,
        // place 1, takes the odd colour, yellow.
        const Engine::Color tint = rows[i]->GetTransform().GetChild(0)->GetSceneObject().GetComponent<Engine::Image>()->GetColor();
        EXPECT_EQ(tint, i % 2 == 0 ? Engine::Color::yellow : Engine::Color::blue) << i;
    }
    EXPECT_EQ(scene.result->vehicleList, (std::vector<int>{2, 0, 1}));

    // A later finisher starts a new run that continues the list.
    scene.Finish(3);
    scene.world.StepSeconds(0.5);
    ASSERT_EQ(RaceScene::Rows(scene.content).size(), 4u);
    EXPECT_TRUE(RaceScene::Rows(scene.content)[3]->Name().ends_with("_3->3"));
    EXPECT_EQ(RaceScene::Shown(*RaceScene::Rows(scene.content)[3], 1), "4");
}

TEST(ArcadeResultPage, OtherModesNeitherListenNorList) {
    for (int mode : {1, 2}) {
        ArcadePage scene(mode);
        scene.Finish(1);
        scene.world.StepSeconds(0.5);
        // The counter did record the finish, so the empty list comes from the page not listening
        // and not from a finish that never happened.
        EXPECT_TRUE(scene.Finished(1));
        EXPECT_TRUE(scene.result->vehicleList.empty()) << mode;
        EXPECT_TRUE(RaceScene::Rows(scene.content).empty()) << mode;
    }
}

TEST(ArcadeResultPage, AStillDrivingCarIsPlacedLastAndUnnamedCarsShowTheDefaultName) {
    ArcadePage scene;
    scene.Finish(1);
    scene.Finish(2);
    // Places count from zero, so car 2, second home, is 1. Car 0 is still driving and gets the
    // last index of the four cars, 3, since 0 would read as a win.
    EXPECT_EQ(scene.result->FinishingPlace(2), 1);
    EXPECT_FALSE(scene.result->HasFinished(0));
    EXPECT_EQ(scene.result->FinishingPlace(0), 3) << "last of four, not first";

    // The list has one entry, so car 3 lies past its end and falls back to the default text, entry
    // 149 in folder 0.
    scene.global.vehicleNames = {-1};
    const TextId unnamed = VehicleNameText(3);
    EXPECT_EQ(unnamed.entry, 149);
    EXPECT_EQ(unnamed.folder, 0);
    // The value -2 stands for the second player. 40 is an index beyond the computer names and
    // falls back to entry 149 as well.
    scene.global.vehicleNames = {-2, 40};
    EXPECT_EQ(VehicleNameText(0).entry, 1) << "the second player's name";
    EXPECT_EQ(VehicleNameText(1).entry, 149) << "past the computer names";
}

TEST(ArcadeResultPage, TheTitleIsTheSelectedTracksName) {
    ArcadePage scene;
    Engine::SceneObject& title = scene.TextObject("Title", &scene.page);
    scene.result->trackName = Engine::Ref<CurrentText>(title.GetComponent<CurrentText>());
    scene.data.tracksData.listTrackParams[2].NameIDMultiLanguage = 7;
    scene.data.arcadeModeData.bDisplayTrackUsingTrackListOrder = false;
    // With the track list order switched off, the selection goes through this list: selection 1
    // picks its entry 1, which is track 2, whose name id 7 is shown as "T7".
    scene.data.arcadeModeData.customTrackList = {1, 2};
    scene.arcade.currentSelection = 1;
    EXPECT_TRUE(scene.result->BInitArcadeResultMenu());
    EXPECT_EQ(title.GetComponent<CurrentText>()->Shown(), "T7");
}

TEST(ArcadeTrackPage, DifficultyStepsWrapAndDoNothingWithoutDifficulties) {
    RaceScene scene;
    Engine::SceneObject& label = scene.TextObject("Difficulty", nullptr);
    auto& assistant = scene.Object("TrackPage").AddComponent<ArcadeTTAssisstant>();
    assistant.txtDifficulty = Engine::Ref<CurrentText>(label.GetComponent<CurrentText>());
    // The assistant writes the chosen level into this remembered selection, so the reference sees
    // each change.
    PlayerMainMenuSelection& s = scene.remember.ownSelection;

    // With an empty list there is no size to wrap around, so the level has to stay as it is.
    assistant.SelectDifficulty(-1);
    EXPECT_EQ(s.currentDifficulty, 0) << "no difficulty to step to";

    for (int i = 0; i < 3; ++i) {
        DifficultyManagerData::DiffifultyParams level;
        level.idTxt = 20 + i;
        scene.data.difficultyManagerData.difficultyParamsList.push_back(level);
    }
    struct Case {
        int from, dir, to;
    };
    // Back from 0 wraps to 2 and forward from 2 wraps to 0. A direction of 0 keeps level 1 but
    // still refreshes the label, which the case before left at "T20" and which must now read
    // "T21".
    for (const Case c : {Case{0, -1, 2}, Case{2, 1, 0}, Case{1, 0, 1}, Case{1, 1, 2}}) {
        s.currentDifficulty = c.from;
        assistant.SelectDifficulty(c.dir);
        EXPECT_EQ(s.currentDifficulty, c.to) << c.from << " " << c.dir;
        EXPECT_EQ(label.GetComponent<CurrentText>()->Shown(), std::string("T") + std::to_string(20 + c.to));
    }
}

TEST(ArcadeTrackPage, TheLeaderboardButtonShowsOnlyForOnePlayerInTimeTrial) {
    struct Case {
        int players, mode;
        bool leaderboard;
    };
    // Both conditions are needed: two players in mode 1 lose the button, and so does one player in
    // mode 0. The difficulty selector takes the opposite state, so one of the two is shown in each
    // case.
    for (const Case c : {Case{1, 1, true}, Case{2, 1, false}, Case{1, 0, false}}) {
        RaceScene scene(c.mode, 4, c.players);
        auto& assistant = scene.Object("TrackPage").AddComponent<ArcadeTTAssisstant>();
        Engine::SceneObject& button = scene.Object("LeaderboardButton");
        Engine::SceneObject& difficulty = scene.Object("DifficultySelector");
        assistant.objLeaderboardButton = Engine::Ref<Engine::SceneObject>(&button);
        assistant.objDifficulty = Engine::Ref<Engine::SceneObject>(&difficulty);
        EXPECT_TRUE(assistant.InitDependingMode());
        EXPECT_EQ(button.ActiveSelf(), c.leaderboard);
        EXPECT_EQ(difficulty.ActiveSelf(), !c.leaderboard);
    }
}

} // namespace
} // namespace Arcade::Testing
