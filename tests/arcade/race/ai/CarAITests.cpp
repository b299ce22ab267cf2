/*
 * Puts computer cars on hand-made tracks and checks what the driver decides: steering, speed
 * limit, braking for a car ahead, the grid phase, getting unstuck, being touched and the stop at
 * the end of an open track. A test places a car, sets the state it needs and then reads a decision
 * or calls a pass. Where the passes are made by hand, the car's type is switched to Human after
 * setup, so that the test alone decides how many run and when.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/Pause.h"
#include "arcade/race/hud/LapCounter.h"
#include "arcade/race/track/StartLine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "tests/arcade/race/ai/DriverFixture.h"

namespace Arcade::Testing {
namespace {

using Engine::Vector3;

// Sets the player count on each construction, because the selection record is shared and an
// earlier test may have left another number in it.
struct Race {
    HandTrack t{DenseSquare(400, 20)};
    Race() { InfoRememberMainMenuSelection::Selection().HowManyPlayer = 1; }
};

// Steer is the bearing divided by 5 degrees and clamped to -1..1: 2.5 degrees gives 0.5, 30 gives
// 1. No step is simulated, so the car stays at the origin.
TEST(ComputerDriver, SteersAtFullLockFromFiveDegreesOfBearing) {
    Race r;
    DriverCar d = AddDriverCar(r.t, 1, {0, 0, 0});
    auto& target = r.t.ctx.CreateObject("Target");
    d.ai->targetOne = Engine::Ref<Engine::Transform>(&target.GetTransform());
    struct Case {
        float degrees, steer;
    };
    for (const Case& c : {Case{0, 0}, Case{2.5f, 0.5f}, Case{5, 1}, Case{30, 1}, Case{-2.5f, -0.5f}, Case{-10, -1}}) {
        const float rad = c.degrees * 3.14159265f / 180.0f;
        // Sine on x and cosine on z put 0 degrees straight ahead and positive angles towards +x.
        // The distance stays 10, so the bearing alone varies.
        target.GetTransform().SetPosition({10.0f * std::sin(rad), 0, 10.0f * std::cos(rad)});
        EXPECT_NEAR(d.ai->DesiredSteer(), c.steer, 1e-4f) << c.degrees;
    }
}

// For d 0.5, grip 1 and vmax 90 the floor is 25 and the limit 25 + 0.5 × (100 − 25) = 62.5. Other
// rows reach the clamps: d 0.2 with vmax 40 works out at 45 and is cut to 40, while d 2 works out
// at −50 and is raised to 25.
TEST(ComputerDriver, PathDifficultyLimitByDifficultyAndGrip) {
    struct Case {
        float d, grip, vmax, limit;
    };
    // floor 15 + 10 × grip; limit floor + (1 − d) × (min(vmax, 90) + 10 − floor), within [floor, vmax].
    for (const Case& c : {Case{0.05f, 1, 90, 90}, Case{0.5f, 1, 90, 62.5f}, Case{1, 1, 90, 25}, Case{0.5f, 0.5f, 120, 60},
                          Case{0.2f, 1, 40, 40}, Case{2, 1, 90, 25}})
        EXPECT_NEAR(CarAI::DifficultyLimit(c.d, c.grip, c.vmax), c.limit, 1e-4f) << c.d << " " << c.grip << " " << c.vmax;
}

TEST(ComputerDriver, AnotherCarInTheFrontBoxBrakesHardAboveTwenty) {
    Race r;
    DriverCar d = AddDriverCar(r.t, 1, {0, 0, 0});
    DriverCar other = AddDriverCar(r.t, 2, {0, 0, 6});
    auto& otherBody = r.t.ctx.CreateObject("Body");
    otherBody.GetTransform().SetParent(&other.obj->GetTransform(), false);
    // The detector looks for the layers in its list, so the other car needs a collider on layer 9.
    otherBody.SetLayer(9);
    otherBody.AddComponent<Engine::BoxCollider>().SetSize({2, 1, 4});
    auto& boxObj = r.t.ctx.CreateObject("FrontBox");
    boxObj.GetTransform().SetParent(&d.obj->GetTransform(), false);
    boxObj.GetTransform().SetLocalPosition({0, 0, 6});
    boxObj.GetTransform().SetLocalScale({2, 2, 4});
    auto& box = boxObj.AddComponent<Engine::BoxCollider>();
    box.SetIsTrigger(true);
    auto& detector = boxObj.AddComponent<DetectCarAhead>();
    detector.cases = 1;
    detector.vehicleLayerMaskList = {9};
    d.ai->detectCarAhead = Engine::Ref<DetectCarAhead>(&detector);
    auto& target = r.t.ctx.CreateObject("Target");
    target.GetTransform().SetPosition({0, 0, 80});
    d.ai->targetOne = Engine::Ref<Engine::Transform>(&target.GetTransform());
    // A step has to follow each change of position, since the trigger's contacts come from the
    // physics step; without it the driver would answer from the old ones.
    r.t.ctx.SimulateSingleStep();
    // The threshold is exclusive: 25 brakes with -2, exactly 20 gives 0. No step runs between the
    // two speeds, so the box holds the same car for both.
    for (auto [speed, expected] : {std::pair{25.0f, -2.0f}, std::pair{20.0f, 0.0f}}) {
        d.rb->SetVelocity({0, 0, speed});
        EXPECT_FLOAT_EQ(d.ai->DesiredAcceleration(), expected) << speed;
    }
    // Nobody in the box: the throttle law decides.
    other.obj->GetTransform().SetPosition({0, 0, 60});
    r.t.ctx.SimulateSingleStep();
    d.rb->SetVelocity({0, 0, 25});
    // Hard braking would give -2 and fail this bound, so passing it shows that the box no longer
    // decides.
    EXPECT_GT(d.ai->DesiredAcceleration(), -1.5f);
    // Cases 0 reports only a car on another route.
    other.obj->GetTransform().SetPosition({0, 0, 6});
    // The other car is back inside the box, so the setting alone can hide it: both cars follow the
    // same route.
    detector.cases = 0;
    detector.vehiclePath = Engine::Ref<VehiclePathFollow>(d.follow);
    r.t.ctx.SimulateSingleStep();
    EXPECT_FALSE(detector.IsCollisionDetected());
}

// SetCarList takes the car's index and then the number of humans. The first computer car is the
// one whose index equals that number: with one human, index 1 gets 1000 and index 2 gets nothing.
TEST(ComputerDriver, FirstComputerCarGetsAGridBoostUntilItsGridPhaseEnds) {
    Race r;
    DriverCar human = AddDriverCar(r.t, 0, {0, 0, 0}, true);
    DriverCar first = AddDriverCar(r.t, 1, {0, 0, 5});
    DriverCar second = AddDriverCar(r.t, 2, {0, 0, 10});
    r.t.ctx.SimulateSingleStep();
    std::vector<Engine::Ref<CarController>> cars{Engine::Ref<CarController>(human.car), Engine::Ref<CarController>(first.car),
                                                 Engine::Ref<CarController>(second.car)};
    std::vector<Engine::Ref<VehiclePathFollow>> follows{Engine::Ref<VehiclePathFollow>(human.follow), Engine::Ref<VehiclePathFollow>(first.follow),
                                                        Engine::Ref<VehiclePathFollow>(second.follow)};
    first.ai->SetCarList(cars, follows, 1, 1);
    second.ai->SetCarList(cars, follows, 2, 1);
    EXPECT_FLOAT_EQ(first.ai->extraBoostAI00, 1000.0f);
    EXPECT_FLOAT_EQ(second.ai->extraBoostAI00, 0.0f);
    // Shortened so that the grid phase ends within the 30 steps that bound the loop.
    first.ai->TimerStart = 0.1f;
    for (int i = 0; i < 30 && !first.ai->IsStartPhaseDone; ++i) {
        r.t.ctx.SimulateSingleStep();
        first.ai->StartPart();
    }
    EXPECT_TRUE(first.ai->IsStartPhaseDone);
    // The boost goes back to its reference value, which need not be 0.
    EXPECT_FLOAT_EQ(first.ai->extraBoostAI00, first.ai->refExtraBoostAI00);
}

// The lane is the start line's x offset with its sign turned, 2 becoming -2. It is held for
// TimerStart seconds and then shrinks to 0, leaving just the path's own randomize shift.
TEST(ComputerDriverStart, HoldsItsGridLaneThenMergesAtTheStartSpeed) {
    Race r;
    auto& lineObj = r.t.ctx.CreateObject("StartLine");
    StartLine& line = lineObj.AddComponent<StartLine>();
    line.listOffsetOnGrid = {{2, 0, 0}, {-2, 0, 0}};
    DriverCar d = AddDriverCar(r.t, 1, {0, 0, 0});
    d.vehicle->startGridPosition = 2; // slot 2 of two offsets: the first, x = 2
    r.t.ctx.SimulateSingleStep();
    d.ai->SetCarList({Engine::Ref<CarController>(d.car)}, {Engine::Ref<VehiclePathFollow>(d.follow)}, 0, 0);
    // The passes are made by hand here, each with one frame's time.
    d.state->carPlayerType = CarState::CarPlayerType::Human;
    EXPECT_FLOAT_EQ(d.ai->offsetDuringStartTimer, -2.0f);
    d.ai->TimerStart = 1.0f;
    d.ai->offsetDuringStartTimerSpeed = 2.5f;
    float held = 0.0f;
    while (d.ai->timerStartCounter < d.ai->TimerStart) {
        r.t.ctx.SimulateSingleStep();
        d.ai->StartPart();
        held += Engine::Time::deltaTime();
        // This holds even on the pass that takes the counter past TimerStart; merging begins with
        // the next pass.
        EXPECT_FLOAT_EQ(d.follow->offsetAIPos.x, d.follow->randomize - 2.0f);
    }
    // Back to the path's line at 2.5 per second: 0.8 s of passes, then done.
    float merging = 0.0f;
    // The cap of 2 seconds ends the loop if the phase does not finish.
    while (!d.ai->IsStartPhaseDone && merging < 2.0f) {
        r.t.ctx.SimulateSingleStep();
        d.ai->StartPart();
        merging += Engine::Time::deltaTime();
    }
    EXPECT_TRUE(d.ai->IsStartPhaseDone);
    EXPECT_NEAR(merging, 0.8f, 2.0f * Engine::Time::deltaTime());
    EXPECT_FLOAT_EQ(d.follow->offsetAIPos.x, d.follow->randomize);
}

// The first time it is stuck, the car reverses, and the end of that turns on respawnAutomaticaly.
// The next time it respawns instead of reversing.
TEST(ComputerDriverRecovery, StuckReversesThenRespawnsWhenStuckAgain) {
    Race r;
    DriverCar d = AddDriverCar(r.t, 1, {0, 0, 0});
    r.t.ctx.SimulateSingleStep();
    d.state->carPlayerType = CarState::CarPlayerType::Human; // the passes are made by hand
    d.ai->steer = 0.4f;
    d.state->carDirection = CarState::CarDirection::Stop;
    // The stuck timer adds up every stop: two stops of 1.2 s make a stuck car. The check runs on
    // one frame in four, as the decision pass does, and counts the time of the four.
    int frame = 0;
    const auto passes = [&](float seconds) {
        const int before = d.vehicle->respawns;
        // Stops at the first respawn, so the flag, timer and count are read just as the respawn
        // left them. The frame counter lives outside the lambda and keeps its rhythm of one in
        // four from call to call.
        for (float t = 0; t < seconds && d.vehicle->respawns == before; t += Engine::Time::deltaTime()) {
            r.t.ctx.SimulateSingleStep();
            // Set again after each step, as the step may write a direction of its own and the
            // check has to see a stopped car.
            d.state->carDirection = CarState::CarDirection::Stop;
            if (++frame % 4 == 0) d.ai->CheckIfCarIsStuck();
        }
    };
    passes(1.2f);
    EXPECT_FALSE(d.ai->IsCarStuck);
    passes(1.0f);
    EXPECT_TRUE(d.ai->IsCarStuck);
    EXPECT_EQ(d.ai->reversSequence, CarAI::ReverseState::Backward);
    EXPECT_FLOAT_EQ(d.ai->acceleration, -1.0f);
    // The steer is mirrored for reversing, which shows only because the test began with a nonzero
    // value.
    EXPECT_FLOAT_EQ(d.ai->steer, -0.4f);
    // No stuck checks are made here; the reversal ends on simulated time alone.
    r.t.ctx.Simulate(2.1f);
    EXPECT_EQ(d.ai->reversSequence, CarAI::ReverseState::Forward);
    EXPECT_FALSE(d.ai->IsCarStuck);
    EXPECT_TRUE(d.ai->respawnAutomaticaly);
    EXPECT_EQ(d.vehicle->respawns, 0);
    passes(2.2f);
    EXPECT_EQ(d.vehicle->respawns, 1);
    EXPECT_EQ(d.ai->respawnsRequested, 1);
    EXPECT_FALSE(d.ai->IsCarStuck);
    EXPECT_FLOAT_EQ(d.ai->chekIfCarStuckTimer, 0.0f);
}

// The touched time is the impact over 40: 20 gives 0.5 s, so the car is still touched after 0.4 s
// and free after 0.6 s.
TEST(ComputerDriverRecovery, TouchedForImpactOverFortySecondsThrottleZero) {
    Race r;
    DriverCar d = AddDriverCar(r.t, 1, {0, 0, 0});
    auto& target = r.t.ctx.CreateObject("Target");
    target.GetTransform().SetPosition({0, 0, 50});
    d.ai->targetOne = Engine::Ref<Engine::Transform>(&target.GetTransform());
    r.t.ctx.SimulateSingleStep();
    d.rb->SetVelocity({0, 0, 10});
    d.ai->StartTouched(20.0f);
    EXPECT_TRUE(d.ai->IsTouched);
    EXPECT_FLOAT_EQ(d.ai->DesiredAcceleration(), 0.0f);
    // No step has run since the velocity was set to 10, so the car is stopped at once and not by
    // braking.
    EXPECT_FLOAT_EQ(d.rb->Velocity().Magnitude(), 0.0f);
    r.t.ctx.Simulate(0.4f);
    EXPECT_TRUE(d.ai->IsTouched);
    r.t.ctx.Simulate(0.2f);
    EXPECT_FALSE(d.ai->IsTouched);
}

// The stop point lies shortly before the next-to-last checkpoint: 25 short of it the car still
// drives on, 19 short it is taken away.
TEST(ComputerDriverStop, FinishedCarOnAPointToPointTrackGoesUnderTheTrack) {
    HandTrack t({{0, 0, 0}, {0, 0, 100}, {0, 0, 200}, {0, 0, 300}, {0, 0, 400}}, false);
    DriverCar d = AddDriverCar(t, 3, {0, 0, 0});
    t.ctx.SimulateSingleStep();
    d.ai->StopAIIfTrackNotLooped();
    const float k = t.path->checkpointsDistanceFromPathStart[t.path->checkpointsDistanceFromPathStart.size() - 2];
    d.follow->progressDistance = k - 25.0f;
    t.ctx.SimulateSingleStep();
    EXPECT_GT(d.obj->GetTransform().Position().y, -1.0f);
    d.follow->progressDistance = k - 19.0f;
    d.obj->GetTransform().SetPosition({1, 0, 280});
    t.ctx.SimulateSingleStep();
    EXPECT_FLOAT_EQ(d.obj->GetTransform().Position().y, -1000.0f);
    // The shift starts from the car's own place, x going from 1 to 31. Being kinematic, the body
    // then stays there without forces moving it.
    EXPECT_FLOAT_EQ(d.obj->GetTransform().Position().x, 31.0f);
    EXPECT_TRUE(d.rb->IsKinematic());
    // A path without two checkpoint distances has no stop point: the car is left where it is.
    DriverCar short_ = AddDriverCar(t, 4, {0, 0, 50});
    t.ctx.SimulateSingleStep();
    // Done only after the first car has been taken away, because both cars share this path.
    t.path->checkpointsDistanceFromPathStart.resize(1);
    short_.ai->StopAIIfTrackNotLooped();
    // Far beyond the end of the path, so any stop point would have been passed.
    short_.follow->progressDistance = 5000.0f;
    t.ctx.SimulateSingleStep();
    EXPECT_GT(short_.obj->GetTransform().Position().y, -1.0f);
    // The call closes the start phase even when there is no stop point.
    EXPECT_TRUE(short_.ai->IsStartPhaseDone);
    // On a looped track nothing happens.
    Race looped;
    DriverCar l = AddDriverCar(looped.t, 1, {0, 0, 0});
    l.ai->StopAIIfTrackNotLooped();
    l.follow->progressDistance = 1500.0f;
    looped.t.ctx.SimulateSingleStep();
    EXPECT_GT(l.obj->GetTransform().Position().y, -1.0f);
}

} // namespace
} // namespace Arcade::Testing
