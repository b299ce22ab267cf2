/*
 * Checks how a computer driver turns the state of the race into car input, and how that input
 * reaches the car. AIController reads the race from a FakeRace in the same world and sends its
 * requests to the input component on its own car, here a RecordingInput that stores them. AIInput
 * is checked separately with real car components behind it. The scene is built first and then
 * stepped by a frame, because the components start and pick up their surroundings in that step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehiclekit/CarController.h"
#include "race/ai/AIController.h"
#include "race/ai/AIInput.h"
#include "race/AiRaceContext.h"
#include "race/vehicle/Nitro.h"
#include "race/vehicle/VehicleController.h"
#include "tests/support/TestWorld.h"

namespace {

using Client::AIController;
using Client::AIInput;

struct Request {
    float throttle, steer, brake, handbrake;
    int boost;
};

class RecordingInput : public Engine::Component, public Client::IAIInput {
public:
    RecordingInput() = default;
    RecordingInput(const RecordingInput&) = default;
    std::vector<Request> requests;
    void SetInputValues(float throttle, float steer, float brake, float handbrake, int boost) override {
        requests.push_back({throttle, steer, brake, handbrake, boost});
    }
};

// The defaults describe the moment before the countdown: no input allowed and no countdown
// running. A test moves the race on by changing the fields between frames.
class FakeRace : public Engine::Component, public IAiRace {
public:
    FakeRace() = default;
    FakeRace(const FakeRace&) = default;
    AIDifficultyLevel level = AIDifficultyLevel::None;
    // Not owned. The test keeps the asset alive for as long as the race may hand it out.
    const AIDifficulty* difficulty = nullptr;
    RaceState state = RaceState::PreRace;
    bool inputEnabled = false, countdown = false;
    AIDifficultyLevel AiDifficultyLevel() const override { return level; }
    const AIDifficulty* AiDifficulty() const override { return difficulty; }
    RaceState CurrentRaceState() const override { return state; }
    bool VehicleInputEnabled() const override { return inputEnabled; }
    bool CountdownStarted() const override { return countdown; }
    bool RollingStartInitialized() const override { return false; }
    float RollingStartSpeedLimit() const override { return 60.0f; }
    float PostRaceSpeedLimit() const override { return 0.25f; }
    AIPostRaceLine PostRaceLine() const override { return AIPostRaceLine::Normal; }
    int AiReverseAttempts() const override { return 3; }
};

TEST(AIControllerTest, ImpactTime) {
    struct Case {
        float distance, speed, want;
    };
    // The time is distance / speed, so 10 / 5 = 2 and 10 / 0.5 = 20, except when the obstacle is
    // both near and closing slowly: 4 at 0.5 gives 0 and not 8. One condition alone is not enough,
    // as 4 at 2 and 10 at 0.5 are still divided.
    const Case cases[] = {{4.0f, 0.5f, 0.0f}, {10.0f, 5.0f, 2.0f}, {4.0f, 2.0f, 2.0f}, {10.0f, 0.5f, 20.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.want, AIController::CalculateImpactTime(c.distance, c.speed));
    // No closing speed: never, rather than a division by zero.
    EXPECT_EQ(std::numeric_limits<float>::infinity(), AIController::CalculateImpactTime(10.0f, 0.0f));
}

TEST(AIControllerTest, DifficultyOfTheRaceIsTakenAtStart) {
    Engine::Testing::TestWorld world;
    AIDifficulty asset;
    // Five different numbers, in the order throttle, brake, steer, boost and speed modifier, so
    // two fields swapped on the way to the controller would show up.
    asset.hard = {0.9f, 0.4f, 0.7f, 0.5f, 1.2f};
    auto& race = world.CreateObject("Race").AddComponent<FakeRace>();
    race.difficulty = &asset;
    race.level = AIDifficultyLevel::Hard;
    auto& car = world.CreateObject("Car");
    auto& ai = car.AddComponent<AIController>();
    // The controller takes its settings over when it starts, so the race has to exist with its
    // level set before this first frame.
    world.StepFrame();
    EXPECT_FLOAT_EQ(0.9f, ai.throttleSensitivity);
    EXPECT_FLOAT_EQ(0.4f, ai.brakeSensitivity);
    EXPECT_FLOAT_EQ(0.7f, ai.steerSensitivity);
    EXPECT_FLOAT_EQ(0.5f, ai.boostProbability);
    EXPECT_FLOAT_EQ(1.2f, ai.speedModifier);
    // Its three sensors ride on the car.
    EXPECT_EQ(3u, car.GetTransform().ChildCount());
}

TEST(AIControllerTest, CountdownRevsAndHoldsTheHandbrakeUntilInputIsAllowed) {
    Engine::Testing::TestWorld world;
    auto& race = world.CreateObject("Race").AddComponent<FakeRace>();
    auto& car = world.CreateObject("Car");
    auto& input = car.AddComponent<RecordingInput>();
    auto& ai = car.AddComponent<AIController>();
    ai.countdownRevMode = Client::CountdownRevMode::Repeat;
    world.StepFrames(3);
    // Before the countdown: no throttle, handbrake on.
    ASSERT_FALSE(input.requests.empty());
    EXPECT_EQ(0.0f, input.requests.back().throttle);
    EXPECT_EQ(1.0f, input.requests.back().handbrake);
    race.countdown = true;
    // Drops the requests from before the countdown, whose zero throttle would otherwise satisfy
    // the check for a low value below.
    input.requests.clear();
    world.StepFrames(30); // half a second: one saw tooth
    // Each starts at the opposite end of the range, so the requests have to pull them apart. The
    // later bounds of 0.1 and 0.9 then prove that the throttle really sweeps; a constant value
    // would fail one of them.
    float lo = 1.0f, hi = 0.0f;
    for (const Request& r : input.requests) {
        lo = std::min(lo, r.throttle);
        hi = std::max(hi, r.throttle);
        EXPECT_EQ(1.0f, r.handbrake);
        EXPECT_EQ(0, r.boost);
        EXPECT_GE(r.throttle, 0.0f);
        EXPECT_LT(r.throttle, 1.0f);
    }
    EXPECT_LT(lo, 0.1f);
    EXPECT_GT(hi, 0.9f);
    // Replay: nothing is sent.
    race.state = RaceState::Replay;
    // Emptied so that whatever is found afterwards must have been sent during the replay frames.
    input.requests.clear();
    world.StepFrames(3);
    EXPECT_TRUE(input.requests.empty());
    // Input allowed: the driver's own requests, handbrake off.
    race.state = RaceState::Race;
    race.inputEnabled = true;
    // Written straight into the controller. With no other influence on the car they have to arrive
    // unchanged, which separates passing the request on from working it out.
    ai.throttleInput = 0.6f;
    ai.steerInput = -0.2f;
    world.StepFrame();
    ASSERT_FALSE(input.requests.empty());
    EXPECT_FLOAT_EQ(0.6f, input.requests.back().throttle);
    EXPECT_FLOAT_EQ(-0.2f, input.requests.back().steer);
    EXPECT_EQ(0.0f, input.requests.back().handbrake);
}

TEST(AIInputTest, RequestsReachWhicheverCarModelTheCarHas) {
    Engine::Testing::TestWorld world;
    auto& raceCar = world.CreateObject("RaceCar");
    auto& controller = raceCar.AddComponent<Client::VehicleController>();
    auto& nitro = raceCar.AddComponent<Client::Nitro>();
    auto& raceInput = raceCar.AddComponent<AIInput>();
    auto& kitCar = world.CreateObject("KitCar");
    auto& kit = kitCar.AddComponent<Platform::VehicleKit::CarController>();
    auto& kitInput = kitCar.AddComponent<AIInput>();
    auto& bare = world.CreateObject("Bare").AddComponent<AIInput>();
    world.StepFrame();

    // The four values all differ, so mixed-up arguments would be noticed, and a steer of 1.5 lies
    // outside the usual -1 to 1 on purpose. The boost arrives as a number and becomes an on/off
    // state: 1 switches the nitro on, 0 switches it off again.
    raceInput.SetInputValues(0.7f, 1.5f, 0.2f, 0.3f, 1);
    EXPECT_FLOAT_EQ(0.7f, controller.throttleInput());
    EXPECT_FLOAT_EQ(1.5f, controller.steerInput()); // unchanged, not clamped or smoothed
    EXPECT_FLOAT_EQ(0.2f, controller.brakeInput());
    EXPECT_FLOAT_EQ(0.3f, controller.handbrakeInput());
    EXPECT_TRUE(nitro.nitroActive);
    raceInput.SetInputValues(0.0f, 0.0f, 0.0f, 0.0f, 0);
    EXPECT_FALSE(nitro.nitroActive);

    // The same call on a car of the other model: it has to write that model's own fields, with the
    // boost again turned into a flag.
    kitInput.SetInputValues(0.4f, -0.5f, 0.1f, 1.0f, 1);
    EXPECT_FLOAT_EQ(0.4f, kit.throttleInput);
    EXPECT_FLOAT_EQ(-0.5f, kit.steerInput);
    EXPECT_FLOAT_EQ(0.1f, kit.brakeInput);
    EXPECT_FLOAT_EQ(1.0f, kit.handbrakeInput);
    EXPECT_TRUE(kit.nitroInput);

    bare.SetInputValues(1.0f, 1.0f, 1.0f, 1.0f, 1); // a car with neither: nothing to write, no harm
}

} // namespace
