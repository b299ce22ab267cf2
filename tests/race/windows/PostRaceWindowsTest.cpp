/*
 * Follows a player through the pages shown after a race and checks where each page leads and what
 * it pays. The first page moves on by a tap or by its timer: to the award page, to the stars page
 * or, in a free drive, to the garage. The stars page then leads to the standings or straight to
 * the garage, depending on the race type. The fixture's levels, tasks, scenes, results and replay
 * objects record what the pages ask of them, and the tests compare those records and the label
 * texts. Place, points, time and targets have to be set before a page opens, because the results
 * are expected right after opening.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "race/windows/AwardItemPrefab.h"
#include "race/windows/FirstPostRaceWindowView.h"
#include "race/windows/LoseRaceWindowView.h"
#include "race/windows/RaceResultWindowView.h"
#include "race/windows/SecondPostRaceWindowView.h"
#include "race/windows/StarItemPrefab.h"
#include "race/windows/ThirdPostRaceWindowView.h"
#include "race/windows/RaceTypeName.h"
#include "ui/stats/StatMaster.h"
#include "tests/race/windows/RaceWindowsFixture.h"

namespace RaceWindowsTest {
namespace {

using Engine::LogType;

class PostRaceWindowsTest : public RaceWindowsFixture {
protected:
    // A running race of `type` whose player finished at `position`.
    RaceCompetitor& RaceTo(RaceType type, int position, float points = 0.0f) {
        // The scene has to exist before the race starts, and the player is finished only once the
        // race is running. The drift targets decide the stars of a drift: 3500 points give three,
        // 2500 two, 1500 one and 999 none.
        BuildScene(type);
        StartRace();
        RunUntil([&] { return manager->raceStarted; }, 5.0);
        manager->driftTargets = {3000.0f, 2000.0f, 1000.0f};
        // The event is static and each call adds one more subscriber, so a second RaceTo in the
        // same test would count every finish twice.
        RaceManager::RaceFinished.Subscribe([this] { ++raceFinished; });
        return Finish(position, points);
    }
    // Presses the button that sits on the page object itself, which is separate from the
    // _continueButton of the later pages. It also works on a closed page, which the lost race test
    // relies on.
    void Tap(BaseWindowView& page) { page.GetComponent<Engine::Button>()->Press(); }
    // Amounts come in the order of the award items, so a test can tell which award shows which
    // amount.
    std::vector<int> AwardAmounts(const RewardPageWindowView& page) const {
        std::vector<int> amounts;
        for (const auto& item : page.AwardItems()) amounts.push_back(item->Cost());
        return amounts;
    }
    // One flag per star item in list order, so a comparison catches the wrong star being lit and
    // not just a wrong number of them.
    std::vector<bool> LitStars() const {
        std::vector<bool> lit;
        for (const auto& star : windowsUi.ThirdPostRace->_starItems) lit.push_back(star->IsActive());
        return lit;
    }
    std::string GamePoints() const { return windowsUi.ThirdPostRace->_gamePoints->GetText(); }

    // Counts events rather than noting that one came, so a page that raises the event twice is
    // caught.
    int raceFinished = 0;
};

// A circuit has no award page, so the tap goes from the first page directly to the stars page.
TEST_F(PostRaceWindowsTest, AFirstPlaceInACircuitPaysTheFullRewardOnceAndCompletesTheLevel) {
    RaceTo(RaceType::Circuit, 1);
    // The race manager and the tests must share one hub; the page is then opened through the
    // manager's own pointer to it.
    ASSERT_EQ(manager->windows, hub);
    manager->windows->OpenFirstPostRaceWindow();
    ASSERT_EQ(Current(), windowsUi.FirstPostRace);

    Tap(*windowsUi.FirstPostRace);
    ASSERT_EQ(Current(), windowsUi.ThirdPostRace);
    EXPECT_EQ(raceFinished, 1);
    ASSERT_EQ(levels.paid.size(), 1u);
    EXPECT_EQ(levels.paid[0].Position, 1);
    EXPECT_EQ(levels.paid[0].Coins, 1000);
    // Each award shows the whole 1000 coins; the payment is not split between the three.
    EXPECT_EQ(AwardAmounts(*windowsUi.ThirdPostRace), (std::vector<int>{1000, 1000, 1000}));
    EXPECT_EQ(windowsUi.ThirdPostRace->AwardItems()[0]->StarLabel()->GetText(), "1 star");
    EXPECT_EQ(LitStars(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(GamePoints(), "300");
    EXPECT_EQ(windowsUi.ThirdPostRace->_gamePointsInPanel->GetText(), "300");
    // Three lit stars at 100 points each make the 300 shown in both game point labels.
    EXPECT_EQ(windowsUi.ThirdPostRace->_starItems[2]->_totalPointsLabel->GetText(), "Total points: 100");
    EXPECT_EQ(windowsUi.ThirdPostRace->_timeLabel->GetText(), "01:23.250");
    EXPECT_FALSE(windowsUi.ThirdPostRace->_detailPanel->ActiveSelf());
    EXPECT_TRUE(world.Log().Has(LogType::Info, "We earned: 3 awards"));

    // The first page's delay runs out after the tap: nothing happens again.
    world.StepSeconds(4.0);
    EXPECT_EQ(raceFinished, 1);
    EXPECT_EQ(levels.paid.size(), 1u);
    EXPECT_EQ(Current(), windowsUi.ThirdPostRace);

    // The second press must do nothing: the exact comparison below allows a single completion, so
    // completing the level twice would fail.
    windowsUi.ThirdPostRace->_continueButton->Press();
    windowsUi.ThirdPostRace->_continueButton->Press();
    EXPECT_EQ(Current(), windowsUi.RaceResult);
    EXPECT_EQ(levels.completed, (std::vector<float>{5000.0f}));
    EXPECT_TRUE(world.Log().Has(LogType::Info, "Current race type: Circuit"));
}

// The page is still open after 2.5 s and gone after 3.5 s, so the delay has to end between the
// two. Other tests wait 3.5 s or 4 s for the same reason; a longer delay would break them as well.
TEST_F(PostRaceWindowsTest, TheFirstPageContinuesByItselfAfterItsDelay) {
    RaceTo(RaceType::Duel, 2);
    hub->OpenFirstPostRaceWindow();
    world.StepSeconds(2.5);
    EXPECT_EQ(Current(), windowsUi.FirstPostRace);
    world.StepSeconds(1.0);
    EXPECT_EQ(Current(), windowsUi.ThirdPostRace);
    EXPECT_EQ(raceFinished, 1);
}

// The award page and the stars page both show the rewards; the race pays them once, whether the
// player taps through or the timer runs out after the tap.
class AwardPageRaceTest : public PostRaceWindowsTest, public ::testing::WithParamInterface<RaceType> {};

TEST_P(AwardPageRaceTest, PaysTheLevelRewardsOnce) {
    // 3500 points lie above the top drift target of 3000, so a drift earns three stars just as
    // first place does in the other types, and one set of expectations fits all four.
    RaceTo(GetParam(), 1, 3500.0f);
    hub->OpenFirstPostRaceWindow();
    Tap(*windowsUi.FirstPostRace);
    ASSERT_EQ(Current(), windowsUi.SecondPostRace);
    world.StepSeconds(4.0); // the first page's timer has been cancelled by the tap
    EXPECT_EQ(raceFinished, 1);
    EXPECT_EQ(levels.paid.size(), 1u);
    EXPECT_EQ(AwardAmounts(*windowsUi.SecondPostRace), (std::vector<int>{1000, 1000, 1000}));

    Tap(*windowsUi.SecondPostRace);
    ASSERT_EQ(Current(), windowsUi.ThirdPostRace);
    // The stars page has to take over the rewards worked out on the award page: neither a second
    // payment nor a second calculation is allowed.
    EXPECT_EQ(levels.paid.size(), 1u);
    EXPECT_EQ(levels.calculations, 1);
    EXPECT_EQ(AwardAmounts(*windowsUi.ThirdPostRace), (std::vector<int>{1000, 1000, 1000}));
    EXPECT_EQ(GamePoints(), "300");
    EXPECT_TRUE(windowsUi.ThirdPostRace->_detailPanel->ActiveSelf());
    // Stops the test before the index below reads from an empty list.
    ASSERT_FALSE(tasks.updates.empty());
    EXPECT_EQ(tasks.updates[0], std::make_pair(RaceTaskAction::CompleteRace, 1));
}

INSTANTIATE_TEST_SUITE_P(Types, AwardPageRaceTest,
                         ::testing::Values(RaceType::PointToPoint, RaceType::Checkpoint, RaceType::Elimination,
                                           RaceType::Drift),
                         [](const auto& info) { return std::string(RaceTypeName(info.param)); });

// One finished race and what the stars page must make of it. The tier is the place the rewards are
// paid for and can differ from the finishing position: a time attack at position 1 with 70 s is
// paid as tier 2. Tier 0 means no star.
struct PlaceCase {
    RaceType type;
    int position;
    float points;
    int stars;
    int tier;
    const char* gamePoints;
    std::vector<float> completed; // level completions after continue
    int menuLoads;
    float raceTime = 0.0f;        // the player's race time, seconds; 0 keeps the fixture's
};

class PlaceTest : public PostRaceWindowsTest, public ::testing::WithParamInterface<PlaceCase> {};

// Opens the stars page directly, without the first page, so the page has to work out and pay the
// rewards by itself.
TEST_P(PlaceTest, StarsTierAndCompletion) {
    const PlaceCase& c = GetParam();
    RaceCompetitor& player = RaceTo(c.type, c.position, c.points);
    // The time replaces the fixture's before the page opens, since the stars are read immediately
    // afterwards.
    if (c.raceTime > 0.0f) player.totalRaceTime = c.raceTime;
    manager->timeAttackTargets = {60.0f, 75.0f, 90.0f};
    windowsUi.Stack->OpenWindow<ThirdPostRaceWindowView>();
    ThirdPostRaceWindowView& page = *windowsUi.ThirdPostRace;
    EXPECT_EQ(page._winAward, c.stars);
    EXPECT_EQ(page._canCompleteLevel, c.stars > 0);
    // A race without stars is still paid once, with position 0, and shows no award items.
    ASSERT_EQ(levels.paid.size(), 1u);
    EXPECT_EQ(levels.paid[0].Position, c.tier);
    EXPECT_EQ(page.AwardItems().size(), static_cast<std::size_t>(c.stars));
    EXPECT_EQ(GamePoints(), c.gamePoints);
    page.OnContinueButtonClick();
    EXPECT_EQ(levels.completed, c.completed);
    EXPECT_EQ(scenes.menuLoads, c.menuLoads);
}

// Outside drift, the completion scores fit 5000 divided by the tier with the fraction dropped:
// 5000, 2500 and 1666. In a drift, 2500 points fall between the targets 2000 and 3000 and give two
// stars even at place 4, while 999 just misses 1000. In a time attack, 70 s misses 60 but makes
// 75, and 95 s misses all three targets.
INSTANTIATE_TEST_SUITE_P(
    Places, PlaceTest,
    ::testing::Values(
        // Third place: x0.4 coins, x0.5 reputation (50), one star.
        PlaceCase{RaceType::Circuit, 3, 0.0f, 1, 3, "50", {1666.0f}, 0},
        PlaceCase{RaceType::Circuit, 2, 0.0f, 2, 2, "140", {2500.0f}, 0},
        // No star: nothing completes, whatever the race type.
        PlaceCase{RaceType::Circuit, 4, 0.0f, 0, 0, "0", {}, 0},
        PlaceCase{RaceType::Elimination, 4, 0.0f, 0, 0, "0", {}, 1},
        PlaceCase{RaceType::PointToPoint, 4, 0.0f, 0, 0, "0", {}, 0},
        PlaceCase{RaceType::Checkpoint, 5, 0.0f, 0, 0, "0", {}, 1},
        // Drift: by points; the level completes with the points as its score.
        PlaceCase{RaceType::Drift, 4, 2500.0f, 2, 2, "140", {2500.0f}, 1},
        PlaceCase{RaceType::Drift, 1, 999.0f, 0, 0, "0", {}, 1},
        // On to the standings, the level completed.
        PlaceCase{RaceType::LapKnockout, 1, 0.0f, 3, 1, "300", {5000.0f}, 0},
        // A time attack wins by its time against the targets (60, 75, 90 s), not by its lone first place.
        PlaceCase{RaceType::TimeAttack, 1, 0.0f, 2, 2, "140", {2500.0f}, 0, 70.0f},
        PlaceCase{RaceType::TimeAttack, 1, 0.0f, 0, 0, "0", {}, 0, 95.0f}));

// With no coins to show, the first two awards take the gem amount and the third keeps the amount
// of its template.
TEST_F(PostRaceWindowsTest, GemsShowOnTheFirstTwoAwardsWhenThereAreNoCoins) {
    levels.coins = 0;
    levels.gems = 50;
    RaceTo(RaceType::Circuit, 1);
    // Has to be set before the page opens, because the award items get their starting amount from
    // the template. The odd 7 makes an untouched award easy to tell from one that was filled in.
    windowsUi.ThirdPostRace->_awardItemPrefab->_cost = 7; // the template's amount
    windowsUi.Stack->OpenWindow<ThirdPostRaceWindowView>();
    EXPECT_EQ(AwardAmounts(*windowsUi.ThirdPostRace), (std::vector<int>{50, 50, 7}));
    EXPECT_EQ(windowsUi.ThirdPostRace->AwardItems()[0]->_awardType, AwardType::Gem);
}

// Race types without an award page of their own must not leave the player on the first page: the
// stars page and the standings lead back to the garage.
class NoAwardPageRaceTest : public PostRaceWindowsTest, public ::testing::WithParamInterface<RaceType> {};

TEST_P(NoAwardPageRaceTest, LeadsThroughTheStarsPageAndTheStandingsToTheGarage) {
    // 55 s beats the best target of 60 s, so the time attack also counts as a first place and
    // shares the expectations of the other types.
    RaceTo(GetParam(), 1).totalRaceTime = 55.0f;
    manager->timeAttackTargets = {60.0f, 75.0f, 90.0f};
    hub->OpenFirstPostRaceWindow();
    world.StepSeconds(3.5); // the first page continues by itself
    ASSERT_EQ(Current(), windowsUi.ThirdPostRace);
    EXPECT_EQ(raceFinished, 1);
    ASSERT_EQ(levels.paid.size(), 1u);
    EXPECT_EQ(levels.paid[0].Position, 1);
    EXPECT_EQ(windowsUi.ThirdPostRace->_timeLabel->GetText(), "00:55.000");

    windowsUi.ThirdPostRace->_continueButton->Press();
    ASSERT_EQ(Current(), windowsUi.RaceResult);
    EXPECT_EQ(levels.completed, (std::vector<float>{5000.0f}));
    EXPECT_TRUE(world.Log().Has(LogType::Info, std::string("Current race type: ") + RaceTypeName(GetParam())));
    windowsUi.RaceResult->_continueButton->Press();
    EXPECT_EQ(scenes.menuLoads, 1);
}

INSTANTIATE_TEST_SUITE_P(Types, NoAwardPageRaceTest,
                         ::testing::Values(RaceType::Endurance, RaceType::SpeedTrap, RaceType::TimeTrial,
                                           RaceType::TimeAttack),
                         [](const auto& info) { return std::string(RaceTypeName(info.param)); });

// The finish event is raised even in a free drive, but the first page goes straight to the garage.
TEST_F(PostRaceWindowsTest, AFreeDriveReturnsToTheGarageWithoutRewards) {
    RaceTo(RaceType::Free, 1);
    hub->OpenFirstPostRaceWindow();
    Tap(*windowsUi.FirstPostRace);
    EXPECT_EQ(scenes.menuLoads, 1);
    EXPECT_EQ(raceFinished, 1);

    // Opened by hand, since the normal path skips this page. It must pay nothing even then, and
    // its continue button loads the garage a second time.
    windowsUi.Stack->OpenWindow<ThirdPostRaceWindowView>();
    EXPECT_TRUE(levels.paid.empty());
    EXPECT_EQ(GamePoints(), "0");
    windowsUi.ThirdPostRace->OnContinueButtonClick();
    EXPECT_EQ(scenes.menuLoads, 2);
    EXPECT_TRUE(levels.completed.empty());
}

TEST_F(PostRaceWindowsTest, ALostRaceLeadsToTheStarsPageAndDoesNotCompleteTheLevel) {
    // Sixth place earns no star, which is why the level stays incomplete when the player
    // continues.
    RaceTo(RaceType::PointToPoint, 6);
    hub->OpenLoseRaceWindow();
    ASSERT_EQ(Current(), windowsUi.LoseRace);
    world.StepSeconds(3.5);
    ASSERT_EQ(Current(), windowsUi.ThirdPostRace);
    // Unlike the first page, the lose page does not raise the finish event.
    EXPECT_EQ(raceFinished, 0);
    Tap(*windowsUi.LoseRace); // the page is closed and has continued: nothing
    windowsUi.ThirdPostRace->OnContinueButtonClick();
    EXPECT_EQ(Current(), windowsUi.RaceResult);
    EXPECT_TRUE(levels.completed.empty());
}

TEST_F(PostRaceWindowsTest, WithoutALevelServiceTheStarsShowWithNoRewards) {
    RaceTo(RaceType::Circuit, 1);
    // Removed only after the race has finished, so just the page has to cope without the service.
    // The stars come from the place and stay lit; the points come from the rewards and drop to 0.
    hub->levels = nullptr;
    windowsUi.Stack->OpenWindow<ThirdPostRaceWindowView>();
    EXPECT_TRUE(world.Log().Has(LogType::Warning, "⚠️ LevelSystem не найден!"));
    EXPECT_EQ(windowsUi.ThirdPostRace->_totalCoinsEarned, 0);
    EXPECT_EQ(LitStars(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(windowsUi.ThirdPostRace->_starItems[0]->_totalPointsLabel->GetText(), "Total points: 0");
}

TEST_F(PostRaceWindowsTest, AFailedRewardCalculationIsLoggedAndZeroed) {
    // The page has to catch the exception and log its text, here "no level data", after its own
    // message. Nothing is paid, yet three awards appear because their number follows the stars.
    levels.throwOnCalculate = true;
    RaceTo(RaceType::Circuit, 1);
    windowsUi.Stack->OpenWindow<ThirdPostRaceWindowView>();
    EXPECT_TRUE(world.Log().Has(LogType::Error, "❌ Ошибка при расчете наград: no level data"));
    EXPECT_EQ(windowsUi.ThirdPostRace->_currentRewards.Coins, 0);
    EXPECT_TRUE(levels.paid.empty());
    EXPECT_EQ(windowsUi.ThirdPostRace->AwardItems().size(), 3u);
}

TEST_F(PostRaceWindowsTest, TheAwardPageReportsTasksAndAnalytics) {
    RaceTo(RaceType::PointToPoint, 1);
    windowsUi.Stack->OpenWindow<SecondPostRaceWindowView>();
    // The page was opened without the first page, so the test raises the event itself. The second
    // one must add neither task updates nor a payment.
    RaceManager::RaceFinished.Invoke();
    RaceManager::RaceFinished.Invoke();
    EXPECT_EQ(tasks.updates, (std::vector<std::pair<RaceTaskAction, int>>{{RaceTaskAction::CompleteRace, 1},
                                                                          {RaceTaskAction::WinRace, 1}}));
    EXPECT_TRUE(world.Log().Has(LogType::Info, "[Analytics] Sending event: game:complete_race:PointToPoint_place_1"));
    EXPECT_EQ(levels.paid.size(), 1u);
}

// The amount sent with DriftTime is the distance driven with its fraction dropped, 250.7 becoming
// 250. The analytics event carries the points instead of the place, and no WinRace is expected
// although the position is 1.
TEST_F(PostRaceWindowsTest, ADriftReportsDriftTimeOnlyWhenTheTaskExistsAndIsReached) {
    RaceCompetitor& player = RaceTo(RaceType::Drift, 1, 1500.0f);
    player.totalDistance = 250.7f;
    windowsUi.Stack->OpenWindow<SecondPostRaceWindowView>();
    RaceManager::RaceFinished.Invoke();
    EXPECT_EQ(tasks.updates, (std::vector<std::pair<RaceTaskAction, int>>{{RaceTaskAction::CompleteRace, 1},
                                                                          {RaceTaskAction::DriftTime, 250}}));
    EXPECT_TRUE(world.Log().Has(LogType::Info, "[Analytics] Sending event: game:complete_race:Drift_drift_points_1500"));
    EXPECT_EQ(windowsUi.SecondPostRace->_winAward, 1);
}

TEST_F(PostRaceWindowsTest, ADriftWithoutTaskThreeReportsNoDriftTime) {
    // An empty value means the task does not exist; of the two updates in the test above only one
    // remains.
    tasks.task3Needed.reset();
    RaceTo(RaceType::Drift, 1, 1500.0f);
    windowsUi.Stack->OpenWindow<SecondPostRaceWindowView>();
    RaceManager::RaceFinished.Invoke();
    EXPECT_EQ(tasks.updates.size(), 1u);
}

TEST_F(PostRaceWindowsTest, TheStandingsShowThePlayersResult) {
    RaceTo(RaceType::Circuit, 2);
    windowsUi.Stack->OpenWindow<RaceResultWindowView>();
    RaceResultWindowView& page = *windowsUi.RaceResult;
    EXPECT_EQ(page._playerPositionLabel->GetText(), "2");
    EXPECT_EQ(page._playerRaceTimeLabel->GetText(), "01:23.250");
    // The whole list is compared, so a missing, repeated or reordered step in filling the
    // standings fails.
    EXPECT_EQ(results.calls, (std::vector<std::string>{"rows 4", "setup", "colors", "update", "style"}));
    page._watchReplayButton->Press();
    EXPECT_EQ(replay.calls, (std::vector<std::string>{"start", "panel"}));
    page._restartButton->Press();
    EXPECT_EQ(scenes.restarts, 1);
    page._continueButton->Press();
    EXPECT_EQ(scenes.menuLoads, 1);
}

TEST_F(PostRaceWindowsTest, TheStarsPageCountsTheRaceAndAddsTheDistanceDriven) {
    Tallyon::Stat distance, races;
    distance.id = 2;
    distance.value = 100.0f;
    races.id = 3;
    races.value = 4.0f;
    // The statistics are static and are looked up by id, so both entries must be in place before
    // the stars page updates them: 100 + 2500 gives 2600 for the distance, and 4 + 1 gives 5
    // races.
    Tallyon::StatMaster::statMaster = {distance, races};
    RaceCompetitor& player = RaceTo(RaceType::Circuit, 1);
    player.totalDistance = 2500.0f;
    manager->windows->OpenFirstPostRaceWindow();
    Tap(*windowsUi.FirstPostRace);
    windowsUi.ThirdPostRace->_continueButton->Press();
    EXPECT_FLOAT_EQ(Tallyon::StatMaster::GetStat(2)->value, 2600.0f);
    EXPECT_FLOAT_EQ(Tallyon::StatMaster::GetStat(3)->value, 5.0f);
    EXPECT_TRUE(world.Log().Has(LogType::Info, "[Stats] Success update distance with 2500 value"));
    // Emptied by hand, as the static list would otherwise carry these values into the next test.
    Tallyon::StatMaster::statMaster.clear();
}

} // namespace
} // namespace RaceWindowsTest
