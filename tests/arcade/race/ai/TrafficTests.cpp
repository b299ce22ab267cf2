#include <gtest/gtest.h>

#include "arcade/menus/core/GameMode.h"
#include "arcade/race/track/TrackMarkers.h"
#include "engine/physics/BoxCollider.h"
#include "tests/arcade/race/ai/DriverFixture.h"

namespace Arcade::Testing {
namespace {

// Three cars on the first straight of a square: a human, and two computer cars 20 apart.
struct Traffic {
    HandTrack t{DenseSquare(400, 20)};
    DriverCar human, behind, ahead;
    Traffic() {
        InfoRememberMainMenuSelection::Selection().HowManyPlayer = 1;
        human = AddDriverCar(t, 0, {40, 0, 0}, true);
        behind = AddDriverCar(t, 1, {0, 0, 0});
        ahead = AddDriverCar(t, 2, {20, 0, 0});
        t.ctx.SimulateSingleStep();
        std::vector<Engine::Ref<CarController>> cars;
        std::vector<Engine::Ref<VehiclePathFollow>> follows;
        for (DriverCar* c : {&human, &behind, &ahead}) {
            cars.emplace_back(c->car);
            follows.emplace_back(c->follow);
        }
        for (int i = 0; i < 3; ++i) (i == 1 ? behind : i == 2 ? ahead : human).ai->SetCarList(cars, follows, i, 1);
        human.follow->progressDistance = 40.0f;
        behind.follow->progressDistance = 0.0f;
        ahead.follow->progressDistance = 20.0f;
        for (DriverCar* c : {&behind, &ahead}) c->ai->IsStartPhaseDone = true;
    }
    void Pass() {
        behind.ai->NextCar();
        behind.ai->UpdateAIState();
    }
};

TEST(Traffic, AMuchFasterCarOvertakesOutsideAZoneWithoutAnOffset) {
    Traffic r;
    r.behind.car->maxSpeed = 100.0f;
    r.ahead.car->maxSpeed = 90.0f;
    r.ahead.ai->maxSpeedRef = 95.0f;
    r.behind.follow->UpdateOffsetPathPosition(0.0f, 0.0f);
    r.Pass();
    EXPECT_EQ(r.behind.ai->nextCarOnTrack.Get(), r.ahead.car);
    EXPECT_EQ(r.behind.ai->aiState, CarAI::CarAiState::Overtake);
    EXPECT_EQ(r.ahead.ai->aiState, CarAI::CarAiState::Overtaken);
    EXPECT_EQ(r.ahead.ai->carThatOvertakeThisCar.Get(), r.behind.car);
    EXPECT_FLOAT_EQ(r.behind.follow->offsetAIPos.x, r.behind.follow->randomize);
    // The car being passed takes its own top speed and drives on three quarters of its throttle.
    r.ahead.ai->UpdateAIState();
    EXPECT_FLOAT_EQ(r.ahead.car->maxSpeed, 95.0f);
    r.ahead.ai->UpdateCarMoveParameters(0.0f, 1.0f);
    EXPECT_FLOAT_EQ(r.ahead.car->acceleration, 0.75f);
}

TEST(Traffic, TheManagerLetsOneCarAtATimeOvertake) {
    Traffic r;
    r.behind.car->maxSpeed = 100.0f;
    r.ahead.car->maxSpeed = 90.0f;
    r.behind.ai->NextCar();
    AIsOvertakeManager& manager = r.t.ctx.CreateObject("Overtaking").AddComponent<AIsOvertakeManager>();
    manager.SetCars({Engine::Ref<CarAI>(r.human.ai), Engine::Ref<CarAI>(r.behind.ai), Engine::Ref<CarAI>(r.ahead.ai)});
    manager.Update();
    EXPECT_EQ(manager.carOvertakeStateList, (std::vector<bool>{false, true, false}));
    // A car may not take the flag while a later car still holds last frame's.
    manager.carOvertakeStateList = {false, false, true};
    EXPECT_TRUE(manager.IsAnOtherCarOvertakeCurrently(1));
    EXPECT_FALSE(manager.IsAnOtherCarOvertakeCurrently(2));
    manager.CheckOvertakeState();
    EXPECT_EQ(manager.carOvertakeStateList, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(AIsOvertakeManager::instance.Get(), &manager);
}

TEST(Traffic, InALeftZoneTheOvertakerShiftsLeftWithinFortyAndRecentresBeyond) {
    Traffic r;
    r.behind.car->maxSpeed = r.ahead.car->maxSpeed = 90.0f; // rule B: the lower player number in a zone
    r.behind.ai->overtakeOffsetPath = 4.0f;
    r.behind.ai->overtakeZone = static_cast<int>(Overtake::Left);
    r.Pass();
    EXPECT_EQ(r.behind.ai->aiState, CarAI::CarAiState::Overtake);
    EXPECT_FLOAT_EQ(r.behind.follow->offsetAIPos.x, r.behind.follow->randomize - 4.0f);
    // Without a zone and with equal top speeds the car only follows.
    Traffic f;
    f.behind.car->maxSpeed = f.ahead.car->maxSpeed = 90.0f;
    f.Pass();
    EXPECT_EQ(f.behind.ai->aiState, CarAI::CarAiState::Follow);
}

TEST(Traffic, HumanCarsAreNeverTheCarAheadAndTriggersSetTheZoneAndDifficulty) {
    Traffic r;
    r.ahead.follow->progressDistance = 300.0f; // out of reach: only the human is near
    r.behind.follow->progressDistance = 30.0f;
    r.Pass();
    EXPECT_FALSE(r.behind.ai->nextCarOnTrack);
    // A car ahead that has already crossed the line counts.
    r.behind.follow->progressDistance = r.t.path->pathLength - 10.0f;
    r.ahead.follow->progressDistance = 20.0f;
    r.Pass();
    EXPECT_EQ(r.behind.ai->nextCarOnTrack.Get(), r.ahead.car);

    auto& zone = r.t.ctx.CreateObject("Zone");
    zone.AddComponent<OvertakeTrigger>().allowOvertake = Overtake::Right;
    zone.AddComponent<OverrideAISpeed>().offset = 0.5f;
    auto& box = zone.AddComponent<Engine::BoxCollider>();
    r.behind.ai->OnEnterTrigger(box);
    EXPECT_EQ(r.behind.ai->overtakeZone, static_cast<int>(Overtake::Right));
    EXPECT_FLOAT_EQ(r.behind.follow->currentDiffOffset, -0.5f);
}

} // namespace
} // namespace Arcade::Testing
