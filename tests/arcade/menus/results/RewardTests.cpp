// The reward lists of the result pages: coins by place, championship coins, unlocks, the best
// championship place and the progression save.
#include <gtest/gtest.h>

#include "arcade/menus/results/ChampionshipResult.h"
#include "arcade/menus/results/RewardAssistant.h"
#include "engine/io/Files.h"
#include "tests/arcade/menus/results/ResultFixture.h"

namespace Arcade::Testing {
namespace {

// Runs reward operations by name, as a result page would, and checks the wallet, the unlock
// states, the gift lines and the save record they leave behind. A test first sets up the race or
// championship state, then passes operation names to Run, which builds the method list, starts
// RewardSequence and steps frames until the list is done. While the list is busy it holds the
// shared page gate, and it must release it at the end. Paid coins and unlocks add lines under the
// gifts area, which Lines reads back.
struct RewardPage : RaceScene {
    Engine::SceneObject& page = Object("ResultPage");
    Engine::SceneObject& gifts = Object("Gifts", &page);
    RewardAssistant& rewards = page.AddComponent<RewardAssistant>();

    explicit RewardPage(int mode = 0, int cars = 4, int players = 1) : RaceScene(mode, cars, players) {
        Object("GiftsHeader", &gifts);
        for (const char* name : {"CoinLine", "TrackLine", "ChampLine"}) {
            Engine::SceneObject& line = RowTemplate(name);
            // Each reward entry carries the same name as a row template made here. The templates
            // have no parent, so they never count as gift lines.
            rewards.rewardList.rewardParamsList.push_back({name, "", name});
            (void)line;
        }
        rewards.grpGifts = Engine::Ref<Engine::SceneObject>(&gifts);
        world.StepFrame();
    }
    void Run(const std::vector<std::string>& ops) {
        rewards.methodsList.clear();
        for (const std::string& op : ops) {
            MethodsList e;
            e.obj = Engine::Ref<Engine::SceneObject>(&page);
            e.scriptRef = "RewardAssistant";
            e.methodInfoName = op;
            rewards.methodsList.push_back(e);
        }
        rewards.RewardSequence("OpenPageProcess");
        // Busy until the list has run (a list with nothing to wait for runs at once).
        EXPECT_EQ(gate.b_IsPageCustomPartInProcess, !rewards.bIsRewardDone);
        // The cap of 600 frames turns a list that never finishes into a failed check instead of a
        // hang.
        for (int i = 0; i < 600 && !rewards.bIsRewardDone; ++i) world.StepFrame();
        EXPECT_TRUE(rewards.bIsRewardDone);
        EXPECT_FALSE(gate.b_IsPageCustomPartInProcess);
    }
    // Gift lines below the area's header, in display order.
    std::vector<std::string> Lines() {
        // Child 1 of a row is its first text, since child 0 is the background image.
        std::vector<std::string> out;
        for (Engine::SceneObject* line : Rows(gifts))
            if (line->Name() != "GiftsHeader") out.push_back(Shown(*line, 1));
        return out;
    }
};

TEST(ArcadeCoins, ThePlayersPlacePaysItsCoinsAndAStillDrivingPlayerGetsNone) {
    struct Case {
        std::vector<int> finishes;
        int coins;
    };
    // The player is car 0; places 1, 3 and 4, and not finished at all.
    for (const Case& c : {Case{{0}, 500}, Case{{1, 2, 0}, 100}, Case{{1, 2, 3, 0}, 0}, Case{{1, 2}, 0}}) {
        RewardPage scene;
        auto& result = scene.Object("ArcadePage").AddComponent<ArcadeResult>();
        // The result component has to be live before the cars finish, because it collects the
        // finishing order in vehicleList as they cross the line.
        scene.world.StepFrame();
        // Only three places pay. The player's index in the finishing order picks the amount, so
        // third place gets 100, while fourth lies past the end of the list and gets nothing.
        scene.data.tracksData.listTrackParams[0].listArcadeCoins = {500, 300, 100};
        for (int v : c.finishes) scene.Finish(v);
        ASSERT_EQ(result.vehicleList, c.finishes);
        scene.Run({"bCoinArcadeReward"});
        EXPECT_EQ(scene.wallet.currentPlayerCoins, c.coins);
        // A payment of zero must not leave a "+0" line.
        EXPECT_EQ(scene.Lines(), c.coins > 0 ? std::vector<std::string>{std::string("+") + std::to_string(c.coins)} : std::vector<std::string>{});
    }
}

TEST(RewardSequence, EachOperationHasItsOwnFlagsSoANothingToPayOperationDoesNotSkipTheNext) {
    RewardPage scene(2);
    auto& result = scene.Object("ChampionshipPage").AddComponent<ChampionshipResult>();
    ChampionshipModeData::_Championship cup;
    cup.listTrackParams.resize(2);
    cup.listTrackParams[0].winCoinsTrack = 1000;
    cup.listTrackParams[0].TrackID = 1;
    scene.data.championshipModeData.listOfChampionship = {cup};
    // Every track is already open in both modes, so the unlock operation has nothing to do and
    // must still let the list move on.
    scene.arcade.listArcadeTrackState = {true, true, true};
    scene.timeTrial.listTimeTrialTrackState = {true, true, true};
    scene.world.StepFrame();
    ASSERT_FALSE(result.isChampionshipFinished);
    // Nothing at the end of a race that is not the last, nothing to unlock: then the race's coins.
    scene.Run({"bCoinEndChampReward", "bUnlockTrackChampReward", "bUnlockNewChampReward", "bCoinTrackChampReward"});
    // The first three operations add neither coins nor lines; if one of them marked the whole list
    // as handled, the 1000 would be missing.
    EXPECT_EQ(scene.wallet.currentPlayerCoins, 1000);
    EXPECT_EQ(scene.Lines(), (std::vector<std::string>{"+1000"}));
    EXPECT_TRUE(scene.rewards.bUnlockTrackChampReward()) << "already unlocked: finished on its first call";

    // The same page's list run again pays again.
    scene.Run({"bCoinTrackChampReward"});
    // The total of 1000 + 1000 shows that the operations' flags start afresh with each run and
    // that no earlier payment is remembered.
    EXPECT_EQ(scene.wallet.currentPlayerCoins, 2000);
}

TEST(RewardSequence, AnEmptyListIsDoneOnItsFirstStep) {
    RewardPage scene;
    // Called directly and not through Run, whose frame loop would hide a list that finishes late.
    scene.rewards.RewardSequence("OpenPageProcess");
    EXPECT_TRUE(scene.rewards.bIsRewardDone);
    EXPECT_FALSE(scene.gate.b_IsPageCustomPartInProcess);
}

TEST(ChampionshipRewards, TheRaceUnlocksTracksOncePerMode) {
    RewardPage scene(2);
    ChampionshipModeData::_Championship cup;
    cup.listTrackParams.resize(1);
    cup.listTrackParams[0].TrackID = 2;
    // Each mode has its own switch. With this one off, track 2 opens in arcade mode only, and a
    // single gift line appears.
    cup.listTrackParams[0].UnlockTrackOnTimeTrialMode = false;
    scene.data.championshipModeData.listOfChampionship = {cup};
    scene.arcade.listArcadeTrackState = {true, true, false};
    scene.timeTrial.listTimeTrialTrackState = {true, true, false};
    scene.Run({"bUnlockTrackChampReward"});
    EXPECT_TRUE(scene.arcade.listArcadeTrackState[2]);
    EXPECT_FALSE(scene.timeTrial.listTimeTrialTrackState[2]);
    // The fixture fills text folder 0 with "T" plus the index, so the line shows which text entry
    // was used, here 152.
    EXPECT_EQ(scene.Lines(), (std::vector<std::string>{"T152"}));
}

TEST(ChampionshipRewards, TheRankCountsStrictlyHigherTotalsAgainstTheBestHuman) {
    struct Case {
        int players;
        std::vector<int> totals;
        int rank;
    };
    // Ranks start at 0, and the humans hold the first totals. In the first case only 45 beats the
    // player's 30, and the equal 30 does not count, so the rank is 1. With two players the better
    // human has 40, which the other 40 only ties, so the rank is 0.
    for (const Case& c : {Case{1, {30, 45, 30, 20}, 1}, Case{2, {30, 40, 40}, 0}, Case{1, {50, 10}, 0}, Case{1, {0, 5, 5, 5}, 3}}) {
        RaceScene scene(2, 4, c.players);
        scene.champ.listScore = c.totals;
        EXPECT_EQ(RewardAssistant::ChampionshipRank(), c.rank);
    }
}

TEST(ChampionshipRewards, TheEndPaysByRankUnlocksByRankAndKeepsTheBestPodiumPlace) {
    struct Case {
        int heldBest;
        int bestAfter;
    };
    // Rank 1 every time: a better earlier podium stays.
    for (const Case c : {Case{-1, 1}, Case{0, 0}, Case{2, 1}}) {
        RewardPage scene(2);
        auto& result = scene.Object("ChampionshipPage").AddComponent<ChampionshipResult>();
        ChampionshipModeData::_Championship cup, next;
        cup.listTrackParams.resize(2);
        // Coins are indexed by rank: a total of 30 behind 45 is rank 1 and pays 500.
        cup.listChampionshipCoins = {1000, 500};
        cup.whichChampionshipToUnlock = 1;
        // Only rank 0 opens the next championship, so rank 1 has to leave it locked.
        cup.whichPlayerPosToUnlock = 0;
        next.Unlock = false;
        scene.data.championshipModeData.listOfChampionship = {cup, next};
        // Init sizes the states and places from the championship list, so the list has to be in
        // place first and the held place is written afterwards.
        scene.champ.Init("");
        // A lower place is better, but -1 means none is held yet. It must give way to 1 and not
        // win as the smaller number.
        scene.champ.listChampionshipPosition[0] = c.heldBest;
        scene.champ.listScore = {30, 45, 30, 20};
        scene.world.StepFrame();
        // Set by hand, so the end of the championship is reached without driving its races.
        result.isChampionshipFinished = true;
        scene.Run({"bCoinEndChampReward", "bUnlockNewChampReward"});
        EXPECT_EQ(scene.wallet.currentPlayerCoins, 500);
        EXPECT_FALSE(scene.champ.listChampionshipState[1]) << "second place does not unlock";
        EXPECT_EQ(scene.champ.listChampionshipPosition[0], c.bestAfter) << c.heldBest;
    }
    // The champion unlocks the next championship.
    RewardPage scene(2);
    auto& result = scene.Object("ChampionshipPage").AddComponent<ChampionshipResult>();
    ChampionshipModeData::_Championship cup, next;
    cup.listTrackParams.resize(1);
    cup.whichChampionshipToUnlock = 1;
    next.Unlock = false;
    scene.data.championshipModeData.listOfChampionship = {cup, next};
    scene.champ.Init("");
    scene.champ.listScore = {45, 30};
    scene.world.StepFrame();
    result.isChampionshipFinished = true;
    // The coin operation is left out here, yet the best place is still stored, so recording it
    // does not depend on the payout.
    scene.Run({"bUnlockNewChampReward"});
    EXPECT_TRUE(scene.champ.listChampionshipState[1]);
    EXPECT_EQ(scene.champ.listChampionshipPosition[0], 0);
    EXPECT_EQ(scene.Lines(), (std::vector<std::string>{"T154"}));
}

TEST(ProgressionSave, TheRewardsAreSavedAndARefusedSaveIsReported) {
    RewardPage scene;
    scene.wallet.currentPlayerCoins = 1234;
    scene.Run({"bUpdateSave"});
    EXPECT_FALSE(scene.rewards.lastSaveFailed);
    EXPECT_EQ(scene.store.LoadDAT("PP_0"), "1234|");

    scene.wallet.currentPlayerCoins = 99;
    Engine::Files::SetWriteFault([](Engine::Files::WriteStage, const std::string&) { return true; });
    // Run's own checks apply here as well: a refused save must still finish the list and release
    // the page gate.
    scene.Run({"bUpdateSave"});
    Engine::Files::SetWriteFault({});
    EXPECT_TRUE(scene.rewards.lastSaveFailed);
    EXPECT_TRUE(scene.world.Log().Contains(Engine::LogType::Error, "The progression could not be saved as PP_0"));
    // The refused write carried 99, so reading 1234 shows that the old record was not damaged or
    // replaced.
    EXPECT_EQ(scene.store.LoadDAT("PP_0"), "1234|") << "the last good record is kept";
}

} // namespace
} // namespace Arcade::Testing
