// The championship page: the race's finishers with their points, then the standings over the
// races of one championship, its buttons and its end.
#include <gtest/gtest.h>

#include "arcade/menus/pages/Pages.h"
#include "arcade/menus/results/ChampionshipResult.h"
#include "arcade/menus/results/RewardAssistant.h"
#include "tests/arcade/menus/results/ResultFixture.h"

namespace Arcade::Testing {
namespace {

// One race of a two-race championship with the points table {10, 6, 4}.
struct ChampionshipRace : RaceScene {
    // These members are built in declaration order after the race scene, so page must stay above
    // content and title, which hang below it.
    Engine::SceneObject& page = Object("ChampionshipPage");
    Engine::SceneObject& content = Object("Rows", &page);
    Engine::SceneObject& templ = RowTemplate();
    Engine::SceneObject& title = TextObject("Title", &page);
    ChampionshipResult* result = nullptr;
    std::vector<Engine::SceneObject*> buttons;

    // The carried totals, indexed by car, and the race index are what an earlier race of the
    // championship would have left behind. The defaults describe the first race.
    explicit ChampionshipRace(int cars = 5, std::vector<int> carryTotals = {}, int race = 0) : RaceScene(2, cars) {
        data.championshipModeData.pointsWinDependingFinalPosition = {10, 6, 4};
        ChampionshipModeData::_Championship cup;
        // Two track entries make two races, so race index 1 is the last one.
        cup.listTrackParams.resize(2);
        cup.listTrackParams[0].TrackID = 1;
        cup.listTrackParams[1].TrackID = 2;
        data.championshipModeData.listOfChampionship = {cup};
        champ.listScore = std::move(carryTotals);
        champ.currentTrackInTheList = race;
        result = &page.AddComponent<ChampionshipResult>();
        result->grpContent = Engine::Ref<Engine::SceneObject>(&content);
        result->grpScorePrefab = Engine::Ref<Engine::SceneObject>(&templ);
        result->trackName = Engine::Ref<CurrentText>(title.GetComponent<CurrentText>());
        // Frame becomes child 0 and Press child 1, which is how the tests find the selected
        // control. Buttons 0 and 1 start shown and 2 to 4 hidden, so the states after part 2 have
        // to be set by the page.
        for (int b = 0; b < 5; ++b) {
            Engine::SceneObject& button = Object(std::string("Button") + std::to_string(b), &page);
            Object("Frame", &button);
            Object("Press", &button);
            button.SetActive(b < 2);
            result->btnList.emplace_back(&button);
            buttons.push_back(&button);
        }
        world.StepFrame();
    }
    // Cars still driving stand at these race positions.
    void Positions(const std::vector<std::pair<int, int>>& carPos) {
        // Race positions count from zero and index the points table directly.
        for (auto [car, pos] : carPos) counter->posList[static_cast<std::size_t>(car)].RacePos = pos;
    }
    // Three simulated seconds let the listing run out. The flag check tells a listing that is
    // still running apart from wrong standings in the tests that call this.
    void Part2() {
        result->ChampionshipResultPart2();
        world.StepSeconds(3.0);
        EXPECT_FALSE(result->bIsScoreProcess);
    }
    // Gives the car numbers in standings order, leader first, so a test can check the ranking
    // apart from the totals.
    std::vector<int> StandingIds() const {
        std::vector<int> ids;
        for (const VScore& s : result->vScoreList) ids.push_back(s.ID);
        return ids;
    }
};

TEST(ChampionshipResultPage, PartOneListsFinishersWithThePointsOfTheirPlaces) {
    ChampionshipRace scene(5);
    ASSERT_EQ(ChampionshipResult::instance.Get(), scene.result);
    // Car 4 never finishes, so it gets no row in part one.
    for (int v : {3, 0, 1, 2}) scene.Finish(v);
    scene.world.StepSeconds(1.5);
    const auto rows = RaceScene::Rows(scene.content);
    ASSERT_EQ(rows.size(), 4u);
    // The table has three entries. The fourth finisher lies past it and shows an empty text, not
    // "+0".
    const std::vector<std::string> points = {"+10", "+6", "+4", ""};
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(RaceScene::Shown(*rows[i], 4), points[i]) << i;
    EXPECT_TRUE(rows[0]->Name().ends_with("_0->3"));
    EXPECT_EQ(scene.title.GetComponent<CurrentText>()->Shown(), "T155");
}

TEST(ChampionshipResultPage, PartTwoAwardsFinishersByPlaceAndDriversByRacePosition) {
    ChampionshipRace scene(5);
    scene.Finish(3);
    scene.Finish(0);
    // Finishers 3 and 0 take 10 and 6. The others are awarded by position: car 2 at 2 gets 4,
    // while cars 4 and 1 at 3 and 4 lie past the table and get nothing. By car number that makes
    // {6, 0, 4, 10, 0}.
    scene.Positions({{1, 4}, {2, 2}, {4, 3}});
    scene.Part2();
    EXPECT_EQ(scene.champ.listScore, (std::vector<int>{6, 0, 4, 10, 0}));
    // Cars 1 and 4 both have 0. Car 4 was ahead on the track, yet car 1 is listed first, so the
    // race position does not break the tie.
    EXPECT_EQ(scene.StandingIds(), (std::vector<int>{3, 0, 2, 1, 4})) << "equal totals keep the lower number first";
    const auto rows = RaceScene::Rows(scene.content);
    ASSERT_EQ(rows.size(), 5u) << "the finishers' rows gave way to the standings";
    // A standings row ends in "_" and the car number alone, so a leftover finisher's row ending in
    // "_0->3" would not match.
    EXPECT_TRUE(rows[0]->Name().ends_with("_3"));
    EXPECT_EQ(RaceScene::Shown(*rows[0], 1), "1");
    // Column 4 now holds the total without a plus sign, where part one showed the points just won.
    EXPECT_EQ(RaceScene::Shown(*rows[0], 4), "10");
    EXPECT_EQ(RaceScene::Shown(*rows[1], 2), "YOU");
    EXPECT_EQ(scene.title.GetComponent<CurrentText>()->Shown(), "T156");

    // A finish after part 2 lists nothing more.
    scene.Finish(2);
    scene.world.StepSeconds(0.5);
    EXPECT_EQ(RaceScene::Rows(scene.content).size(), 5u);
    EXPECT_EQ(scene.result->vehicleList, (std::vector<int>{3, 0}));
}

TEST(ChampionshipResultPage, TheTotalsCoverEveryCarOfTheRaceWhateverTheSelectionHeld) {
    ChampionshipRace scene(4);
    // The selection names two vehicles while four cars race. Sizing the totals by the selection
    // would lose cars 2 and 3, which earn 6 and 4 here.
    scene.global.vehicleIDList = {0, 0};
    scene.Finish(1);
    scene.Positions({{0, 3}, {2, 1}, {3, 2}});
    scene.Part2();
    EXPECT_EQ(scene.champ.listScore, (std::vector<int>{0, 10, 6, 4}));
}

TEST(ChampionshipResultPage, ATwoRaceChampionshipCarriesTotalsAndEndsWithItsClosingButtons) {
    std::vector<int> totals;
    {
        // The first scene is gone at the end of this block, so only the copied totals reach the
        // second race.
        ChampionshipRace first(4);
        for (int v : {1, 0, 2, 3}) first.Finish(v);
        first.Part2();
        EXPECT_FALSE(first.result->isChampionshipFinished);
        // Part 2 itself moves the championship on to the next race; after the last race it returns
        // the index to 0.
        EXPECT_EQ(first.champ.currentTrackInTheList, 1);
        EXPECT_TRUE(first.buttons[3]->ActiveSelf()) << "the next race";
        EXPECT_FALSE(first.buttons[2]->ActiveSelf());
        EXPECT_TRUE(first.buttons[0]->ActiveSelf());
        EXPECT_FALSE(first.buttons[1]->ActiveSelf());
        // The selection goes to the button's Press child, not to the button object.
        EXPECT_EQ(MenuSelection::selected.Get(), &first.buttons[3]->GetTransform().GetChild(1)->GetSceneObject());
        totals = first.champ.listScore;
    }
    EXPECT_EQ(totals, (std::vector<int>{6, 10, 4, 0}));

    ChampionshipRace second(4, totals, 1);
    // Cars 0, 1 and 3 add 10, 6 and 4 to the carried {6, 10, 4, 0}, giving {16, 16, 4, 4}. Both
    // ties go to the lower car number.
    for (int v : {0, 1, 3, 2}) second.Finish(v);
    second.Part2();
    EXPECT_EQ(second.champ.listScore, (std::vector<int>{16, 16, 4, 4}));
    EXPECT_EQ(second.StandingIds(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(second.result->isChampionshipFinished);
    EXPECT_EQ(second.champ.currentTrackInTheList, 0);
    for (int b : {0, 2, 4}) EXPECT_TRUE(second.buttons[static_cast<std::size_t>(b)]->ActiveSelf()) << b;
    EXPECT_FALSE(second.buttons[3]->ActiveSelf());
    EXPECT_EQ(MenuSelection::selected.Get(), &second.buttons[4]->GetTransform().GetChild(1)->GetSceneObject());
    // The selection is static and still refers to a button of this scene, so it is cleared before
    // the next test.
    MenuSelection::Select(nullptr);
}

TEST(ChampionshipResultPage, TheEndOfChampionshipRewardsRunBeforeTheButtons) {
    // Race index 1 is the last race, so part 2 ends the championship and the rewards are due.
    ChampionshipRace scene(4, {20, 30, 0, 0}, 1);
    scene.data.championshipModeData.listOfChampionship[0].listChampionshipCoins = {1000, 500};
    Engine::SceneObject& gifts = scene.Object("Gifts", &scene.page);
    auto& end = scene.page.AddComponent<RewardAssistant>();
    end.grpGifts = Engine::Ref<Engine::SceneObject>(&gifts);
    // The reward is found by component and method name, so both strings must match
    // RewardAssistant.
    MethodsList coins;
    coins.obj = Engine::Ref<Engine::SceneObject>(&scene.page);
    coins.scriptRef = "RewardAssistant";
    coins.methodInfoName = "bCoinEndChampReward";
    end.methodsList = {coins};
    scene.result->rewardAssistantEndChamp = Engine::Ref<RewardAssistant>(&end);
    scene.world.StepFrame();
    for (int v : {0, 1, 2, 3}) scene.Finish(v);
    scene.Part2();
    // The race adds 10, 6 and 4 to the carried totals. The player in car 0 has 30 against car 1's
    // 36, so place index 1 picks 500 from {1000, 500}.
    EXPECT_EQ(scene.champ.listScore, (std::vector<int>{30, 36, 4, 0}));
    EXPECT_EQ(scene.wallet.currentPlayerCoins, 500) << "second in the championship";
    EXPECT_TRUE(end.bIsRewardDone);
    MenuSelection::Select(nullptr);
}

} // namespace
} // namespace Arcade::Testing
