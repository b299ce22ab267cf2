/*
 * Feeds line crossings by hand into a lap counter and checks lap counts, lap times, finishes,
 * standings and the texts the player sees. LapRace puts the cars on a square track, wires three
 * texts into the race interface, lists the cars as vehicles and then runs the counter's init.
 * Tests queue crossings, advance the simulation and read posList, the per-car records behind the
 * clock, the standings and the texts.
 */
#include <cmath>
#include <numeric>

#include <gtest/gtest.h>

#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/core/Pause.h"
#include "arcade/race/hud/LapCounter.h"
#include "arcade/race/hud/RaceInterface.h"
#include "engine/ui/Text.h"
#include "tests/arcade/race/track/TrackFixture.h"

namespace Arcade::Testing {
namespace {

using Engine::Vector3;

// A square track of 1600 m, a lap counter over `cars` cars (car 0 the human player) and the
// player's three race texts.
struct LapRace : HandTrack {
    Engine::SceneObject& counterObj = ctx.CreateObject("LapCounter");
    LapCounterAndPosition& counter = counterObj.AddComponent<LapCounterAndPosition>();
    Engine::SceneObject& uiObj = ctx.CreateObject("RaceInterface");
    CanvasInGameUIRef& ui = uiObj.AddComponent<CanvasInGameUIRef>();
    std::vector<FakeCar*> cars;
    std::vector<CurrentText*> texts;

    explicit LapRace(int count = 2) : HandTrack(DenseSquare(400, 100)) {
        CanvasInGameUIRef::PlayerUIElements player;
        for (const char* name : {"Lap", "Pos", "Time"}) {
            auto& t = ctx.CreateObject(name);
            t.AddComponent<Engine::Text>();
            auto& text = t.AddComponent<CurrentText>();
            texts.push_back(&text);
            player.listTexts.emplace_back(&text);
        }
        // push_back stores a copy, so the three texts have to be in player by now. Their order,
        // Lap, Pos, Time, gives the indices 0, 1 and 2 that Shown takes.
        ui.listPlayerUIElements.push_back(player);
        for (int i = 0; i < count; ++i) {
            FakeCar& car = AddCar(i, {10.0f * static_cast<float>(i), 0, 0}, i == 0);
            cars.push_back(&car);
            counter.vehicles.emplace_back(&car.GetSceneObject());
        }
        EXPECT_TRUE(counter.bInitLapCounter()) << "the routine ends without waiting";
    }
    std::string Shown(int i) { return texts[static_cast<std::size_t>(i)]->Shown(); }
    // The counter takes one crossing per step, so the single step is enough for this crossing if
    // none was waiting before it.
    void Cross(int car) {
        counter.QueueCrossing(car);
        ctx.SimulateSingleStep();
    }
};

TEST(LapsAndPositions, ATwoLapRaceOfTheHumanPlayer) {
    LapRace race;
    EXPECT_EQ(race.Shown(0), "1/2");
    EXPECT_EQ(race.Shown(1), "2/2") << "the first player starts last";
    EXPECT_EQ(race.Shown(2), "00:00.000");
    race.counter.bAllowPositionToBeUpdated = true;
    race.Cross(0); // from the grid: lap 1 begins
    EXPECT_EQ(race.Shown(0), "1/2");
    EXPECT_TRUE(race.counter.posList[0].lapsTime.empty());
    race.ctx.Simulate(30.0f);
    race.Cross(0);
    EXPECT_EQ(race.Shown(0), "2/2");
    ASSERT_EQ(race.counter.posList[0].lapsTime.size(), 1u);
    // The first crossing does not restart the clock: the lap holds the 30 s simulated plus the
    // step that each Cross runs, hence a little over 30.
    EXPECT_NEAR(race.counter.posList[0].lapsTime[0], 30.04f, 0.03f) << "timed from the race clock's start";
    race.ctx.Simulate(20.0f);
    // Nobody listens to the finish callback: the car still finishes.
    ASSERT_FALSE(race.counter.HasFinishSubscribers());
    race.Cross(0);
    const auto& record = race.counter.posList[0];
    EXPECT_TRUE(record.IsRaceComplete);
    EXPECT_EQ(race.Shown(0), "2/2");
    ASSERT_EQ(record.lapsTime.size(), 2u);
    // The laps follow each other without a gap, so their sum has to give back the car's total
    // time.
    EXPECT_FLOAT_EQ(std::accumulate(record.lapsTime.begin(), record.lapsTime.end(), 0.0f), record.globalTime);
    // The clock stops at the finish.
    const float finished = record.globalTime;
    race.ctx.Simulate(2.0f);
    EXPECT_FLOAT_EQ(race.counter.posList[0].globalTime, finished);
    EXPECT_GT(race.counter.posList[1].globalTime, finished);
    // Computer cars get no lap times.
    race.Cross(1);
    race.Cross(1);
    EXPECT_TRUE(race.counter.posList[1].lapsTime.empty());
}

TEST(LapsAndPositions, TheFinishIsRaisedOncePerCarAndCrossingsAreHandledOneAFrame) {
    LapRace race;
    race.counter.howManyLapsInTheCurrentRace = 1;
    std::vector<int> finished;
    const int id = race.counter.SubscribeFinish([&finished](int car) { finished.push_back(car); });
    race.counter.QueueCrossing(1);
    race.counter.QueueCrossing(0);
    race.ctx.SimulateSingleStep();
    EXPECT_EQ(race.counter.lastLastValueUpdate, 1);
    race.ctx.SimulateSingleStep();
    EXPECT_EQ(race.counter.lastLastValueUpdate, 2);
    // With one lap to do, the crossing from the grid starts the lap and the next one finishes it.
    // Both cars have crossed once above, so car 1 finishes on the first of these two and the
    // second must not raise the callback again.
    for (int i = 0; i < 2; ++i) race.Cross(1);
    race.Cross(0);
    EXPECT_EQ(finished, (std::vector<int>{1, 0}));
    race.counter.UnsubscribeFinish(id);
    EXPECT_FALSE(race.counter.HasFinishSubscribers());
}

TEST(LapsAndPositions, PlayerNumbersWithoutARecordAreLoggedAndDropped) {
    LapRace race;
    EXPECT_EQ(race.counter.ReturnTextNewLap(5, false), "");
    EXPECT_TRUE(race.ctx.Log().Has(Engine::LogType::Info, "KQ: ERROR: Check if the number of player < Total vehicle in the race"));
    race.counter.QueueCrossing(7);
    race.counter.QueueCrossing(-1);
    EXPECT_TRUE(race.counter.updateLapValueList.empty());
    race.counter.updateLapValueList.push_back(9); // written around the queue
    race.ctx.SimulateSingleStep();
    // The stray 9 is still counted as handled, and updateAllowed is true again, so one bad entry
    // does not hold up later crossings.
    EXPECT_EQ(race.counter.lastLastValueUpdate, 1);
    EXPECT_TRUE(race.counter.updateAllowed);
}

TEST(LapsAndPositions, StandingsAreStableAndThePathWindowWrapsThroughTheStart) {
    LapRace race(3);
    const float L = race.path->pathLength;
    // Equal progression: vehicle order decides.
    for (auto& r : race.counter.posList) r.lastPathDistance = 0;
    race.counter.posList[2].howLapDone = 2;
    race.counter.CalculateVehiclesPosition();
    EXPECT_EQ(race.counter.posList[2].RacePos, 0);
    EXPECT_EQ(race.counter.posList[0].RacePos, 1);
    EXPECT_EQ(race.counter.posList[1].RacePos, 2);
    EXPECT_EQ(race.counter.ReturnTextPlayerPosition(0, false), "2/3");

    // Last found 30 m before the end of the lap, now 20 m past the start.
    race.counter.posList[1].lastPathDistance = L - 30.0f;
    // The car is 50 m ahead of its last known distance: 30 m to the end of the lap and 20 m
    // beyond. A search that stopped at L could not reach it.
    race.cars[1]->GetSceneObject().GetTransform().SetPosition({20, 0, 0});
    race.counter.CalaculateVehiclePositionOnThePath();
    EXPECT_NEAR(race.counter.posList[1].lastPathDistance, 20.0f, 8.0f) << "the corner at the start bends the curve";

    // With no positions to sample, the distance falls to 0 and does not keep the old value.
    race.counter.howManyPosChecked = 0;
    race.counter.CalaculateVehiclePositionOnThePath();
    for (const auto& r : race.counter.posList) EXPECT_EQ(r.lastPathDistance, 0.0f);
}

TEST(LapsAndPositions, RaceTimeFormat) {
    struct Case {
        float seconds;
        const char* text;
    };
    // 65.25 s gives 1 minute, 5 seconds and 250 ms. An hour stays 60 minutes because there is no
    // hour field, and 0.9 ms is cut to 000, not rounded up.
    for (const Case& c : {Case{0, "00:00.000"}, Case{3600, "60:00.000"}, Case{65.25f, "01:05.250"}, Case{0.0009f, "00:00.000"}})
        EXPECT_EQ(LapCounterAndPosition::FormatTimer(c.seconds), c.text);
    LapRace race;
    EXPECT_EQ(race.counter.ReturnLapTimer(0, true), "");
}

TEST(LapsAndPositions, NothingMovesWhilePausedAndAPathWithoutLengthRanksNobody) {
    LapRace race;
    race.counter.bAllowPositionToBeUpdated = true;
    auto& pause = race.ctx.CreateObject("Pause").AddComponent<PauseManager>();
    pause.Bool_IsGamePaused = true;
    race.counter.QueueCrossing(0);
    race.ctx.Simulate(1.0f);
    EXPECT_EQ(race.counter.posList[0].globalTime, 0.0f);
    EXPECT_EQ(race.counter.lastLastValueUpdate, 0);
    pause.Bool_IsGamePaused = false;

    // Putting every checkpoint on one point gives a path of length 0. Dividing a distance by it
    // could give 0/0, a NaN, which compares false with everything and would upset the ordering.
    for (auto* cp : race.cps) cp->GetTransform().SetPosition({5, 0, 5});
    race.path->CreationCheck();
    ASSERT_EQ(race.path->pathLength, 0.0f);
    race.ctx.Simulate(0.5f);
    for (const auto& r : race.counter.posList) EXPECT_FALSE(std::isnan(r._progression));
}

} // namespace
} // namespace Arcade::Testing
