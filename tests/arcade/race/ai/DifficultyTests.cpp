/*
 * Checks how computer cars are kept near player one and how their engine force adapts to grip. The
 * band compares progress in the lap counter's posList and puts fixed steps on a car's maxSpeedRef
 * and forwardForceAppliedRef. The driver's own force pass works on that same
 * forwardForceAppliedRef, so the last test makes sure that it does not undo a step the band has
 * put on.
 */
#include <gtest/gtest.h>

#include "arcade/menus/core/GameMode.h"
#include "arcade/race/hud/LapCounter.h"
#include "engine/core/Time.h"
#include "tests/arcade/race/ai/DriverFixture.h"

namespace Arcade::Testing {
namespace {

// posList, listVehicles and cars share one index, humans first. The player count is shared between
// tests, so it is set before the cars and the manager are made and goes back to 1 on destruction.
struct Band {
    HandTrack t{DenseSquare(400, 20)};
    LapCounterAndPosition* counter = nullptr;
    DiffManager* band = nullptr;
    std::vector<DriverCar> cars;

    explicit Band(int humans, int total) {
        InfoRememberMainMenuSelection::Selection().HowManyPlayer = humans;
        auto& lc = t.ctx.CreateObject("LapCounter");
        counter = &lc.AddComponent<LapCounterAndPosition>();
        for (int i = 0; i < total; ++i) cars.push_back(AddDriverCar(t, i, {0, 0, 10.0f * static_cast<float>(i)}, i < humans));
        counter->posList.resize(static_cast<std::size_t>(total));
        for (auto& c : cars) counter->listVehicles.emplace_back(c.follow);
        band = &t.ctx.CreateObject("DiffManager").AddComponent<DiffManager>();
        band->chaseForceAppliedOffset = 500.0f;
        band->chaseSpeedOffset = 5.0f;
        t.ctx.SimulateSingleStep();
    }
    ~Band() { InfoRememberMainMenuSelection::Selection().HowManyPlayer = 1; }
};

// A gap above 100 switches the state: 101 behind adds 5 speed and 500 force, 101 ahead takes as
// much off, and exactly 100 is back in range. Three passes each time show that a step is neither
// applied nor removed twice.
TEST(RubberBand, ChaseAndWaitStepsApplyOnceAndComeOffOnce) {
    Band b(1, 3);
    CarAI& behind = *b.cars[1].ai;
    CarAI& ahead = *b.cars[2].ai;
    const float speed1 = behind.maxSpeedRef, force1 = b.cars[1].car->forwardForceAppliedRef;
    const float speed2 = ahead.maxSpeedRef, force2 = b.cars[2].car->forwardForceAppliedRef;
    b.counter->posList[0]._progression = 500.0f;
    b.counter->posList[1]._progression = 399.0f; // 101 behind
    b.counter->posList[2]._progression = 601.0f; // 101 ahead
    for (int pass = 0; pass < 3; ++pass) {
        b.band->Band(1);
        b.band->Band(2);
    }
    EXPECT_TRUE(behind.isChasingPlayerOne);
    EXPECT_FLOAT_EQ(behind.maxSpeedRef, speed1 + 5.0f);
    EXPECT_FLOAT_EQ(b.cars[1].car->forwardForceAppliedRef, force1 + 500.0f);
    EXPECT_TRUE(ahead.isWaitingPlayerOne);
    EXPECT_FLOAT_EQ(ahead.maxSpeedRef, speed2 - 5.0f);
    EXPECT_FLOAT_EQ(b.cars[2].car->forwardForceAppliedRef, force2 - 500.0f);
    b.counter->posList[1]._progression = 400.0f;
    b.counter->posList[2]._progression = 600.0f;
    for (int pass = 0; pass < 3; ++pass) {
        b.band->Band(1);
        b.band->Band(2);
    }
    EXPECT_FALSE(behind.isChasingPlayerOne);
    EXPECT_FALSE(ahead.isWaitingPlayerOne);
    EXPECT_FLOAT_EQ(behind.maxSpeedRef, speed1);
    EXPECT_FLOAT_EQ(ahead.maxSpeedRef, speed2);
    EXPECT_FLOAT_EQ(b.cars[1].car->forwardForceAppliedRef, force1);
}

// Cars 1 and 2 are both 400 behind player one, so being human is all that keeps car 1 from a chase
// step. Its flag can be read because the fixture gives human cars a CarAI too.
TEST(RubberBand, RunsOnItsOwnOnceTheLapCounterIsReadyAndLeavesPlayerTwoAlone) {
    Band b(2, 3);
    b.counter->posList[0]._progression = 500.0f;
    b.counter->posList[1]._progression = 100.0f; // player two, far behind
    b.counter->posList[2]._progression = 100.0f;
    const float human = b.cars[1].car->forwardForceAppliedRef;
    b.t.ctx.Simulate(0.5f);
    // Half a second passes without effect, as the manager waits for the lap counter's b_InitDone.
    EXPECT_FALSE(b.band->isInitDone);
    b.counter->b_InitDone = true;
    b.t.ctx.Simulate(0.5f);
    EXPECT_TRUE(b.band->isInitDone);
    EXPECT_TRUE(b.cars[2].ai->isChasingPlayerOne);
    EXPECT_FALSE(b.cars[1].ai->isChasingPlayerOne);
    EXPECT_FLOAT_EQ(b.cars[1].car->forwardForceAppliedRef, human);
}

TEST(EngineForce, GoalRisesOnLowGripAndAChaseStepStaysWithoutOffsets) {
    HandTrack t(DenseSquare(400, 20));
    InfoRememberMainMenuSelection::Selection().HowManyPlayer = 1;
    DriverCar d = AddDriverCar(t, 1, {0, 0, 0});
    auto& surfaces = t.ctx.CreateObject("Surfaces").AddComponent<SurfaceData>();
    surfaces.surfaceList = {SurfaceData::SurfaceParams(RoadType::Asphalt, 1.0f, 1.0f), SurfaceData::SurfaceParams(RoadType::Mud, 0.5f, 1.0f)};
    d.car->surfaceData = Engine::Ref<SurfaceData>(&surfaces);
    t.ctx.SimulateSingleStep();
    d.state->carPlayerType = CarState::CarPlayerType::Human; // passes by hand
    d.ai->carListID = 1;
    d.ai->howManyPlayerInTheRace = 1;
    // With the difficulty and grid parts at 0, the goal is 6000 plus the surface part alone.
    d.ai->forwardForceAppliedRef = 6000.0f;
    d.ai->OffsetForceApplyDependingDifficulty = 0.0f;
    d.ai->extraBoostAI00 = 0.0f;
    // Full grip: S is 0, and a step the band put on stays. The car counts its wheels by road type.
    d.car->mostUseSurface = static_cast<int>(RoadType::Asphalt);
    d.car->forwardForceAppliedRef = 6500.0f;
    for (int i = 0; i < 100; ++i) {
        t.ctx.SimulateSingleStep();
        d.ai->UpdateForceAppliedToVehicleDependingDifficulty();
    }
    // 6500 is 6000 plus a step of 500. With S at 0 the rate is 0 too, so nothing pulls the force
    // back.
    EXPECT_FLOAT_EQ(d.car->forwardForceAppliedRef, 6500.0f);
    // Grip 0.5: 400 more, reached at |S| / 10 per second.
    d.car->mostUseSurface = static_cast<int>(RoadType::Mud);
    d.car->forwardForceAppliedRef = 6000.0f;
    // 400 at 40 per second takes ten seconds. The loop runs on past that, which also shows that
    // the force stops at its goal.
    for (int i = 0; i < 60 * 50; ++i) {
        t.ctx.SimulateSingleStep();
        d.ai->UpdateForceAppliedToVehicleDependingDifficulty();
    }
    EXPECT_FLOAT_EQ(d.ai->extraBoostDependingSurface, 400.0f);
    EXPECT_NEAR(d.car->forwardForceAppliedRef, 6400.0f, 1e-2f);
    // Human cars are not touched.
    d.ai->carListID = 0;
    // Index 0 is below the player count of 1, which marks a human. The surface is still mud, so a
    // computer car would gain force in this pass.
    d.car->forwardForceAppliedRef = 6000.0f;
    d.ai->UpdateForceAppliedToVehicleDependingDifficulty();
    EXPECT_FLOAT_EQ(d.car->forwardForceAppliedRef, 6000.0f);
}

} // namespace
} // namespace Arcade::Testing
