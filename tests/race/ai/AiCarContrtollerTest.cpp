/*
 * Runs computer-driven cars in a small physics world and checks the driver together with its
 * sensors, suspension, own gravity and reversing. A car from the factory takes its difficulty from
 * the race at start and is held until start_Vehicle is called, which also switches
 * ReverseWhenStuck on. That component in turn switches the driver off while it backs the car up.
 * Tests that need movement therefore let the car settle first, then start it, then simulate on.
 */
#include <gtest/gtest.h>

#include "engine/log/Exceptions.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "race/ai/AiCarContrtoller.h"
#include "race/ai/AiCarFactory.h"
#include "race/AiRaceContext.h"
#include "race/ai/DorvexSuspension.h"
#include "race/ai/GetReference.h"
#include "race/ai/GravityCustom.h"
#include "race/ai/ReverseWhenStuck.h"
#include "race/ai/Sensors.h"
#include "tests/support/PhysicsTestContext.h"

using namespace Dorvex;
using Engine::Vector3;

namespace {

// The race as the driver sees it, set by each test.
class FakeRace : public Engine::Component, public IAiRace {
public:
    AIDifficultyLevel level = AIDifficultyLevel::None;
    AIDifficultyLevel AiDifficultyLevel() const override { return level; }
    const AIDifficulty* AiDifficulty() const override { return nullptr; }
    RaceState CurrentRaceState() const override { return RaceState::Race; }
    bool VehicleInputEnabled() const override { return true; }
    bool CountdownStarted() const override { return true; }
    bool RollingStartInitialized() const override { return false; }
    float RollingStartSpeedLimit() const override { return 60.0f; }
    float PostRaceSpeedLimit() const override { return 0.25f; }
    AIPostRaceLine PostRaceLine() const override { return AIPostRaceLine::Normal; }
    int AiReverseAttempts() const override { return 3; }
};

class AiCarTest : public ::testing::Test {
protected:
    // The default height lets the car settle on its springs. The suspension test passes 30
    // instead, to keep the wheels off the ground.
    AiCarContrtoller& MakeCar(Vector3 at = {0.0f, 0.9f, 0.0f}) {
        return AiCarFactory::Create(ctx.GetWorld(), "AI", nullptr, at);
    }
    Engine::Testing::PhysicsTestContext ctx;
};

// Templates that would make the frame steps read past an array end are refused at creation.
TEST_F(AiCarTest, IncompleteTemplatesAreRejectedAtCreation) {
    struct Case {
        const char* name;
        int sounds;
        int sensors;
        const char* line;
    };
    // Both limits are 2. The sensor case has enough sounds, so its error can only come from the
    // sensor check.
    const Case cases[] = {
        {"one engine sound", 1, 3, "[AiCarContrtoller] Car: needs at least 2 engine sounds (engine, skid), has 1; driver disabled"},
        {"no engine sound", 0, 3, "[AiCarContrtoller] Car: needs at least 2 engine sounds (engine, skid), has 0; driver disabled"},
        {"one sensor", 2, 1, "[AiCarContrtoller] Car: needs at least 2 sensors, has 1; driver disabled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own world and log, so an error logged by one case cannot satisfy the
        // next.
        Engine::Testing::PhysicsTestContext local;
        // Declared outside the batch because the driver is looked at after the batch has closed. A
        // refused driver is disabled, not destroyed, so the pointer stays usable.
        AiCarContrtoller* created = nullptr;
        {
            Engine::World::CreationBatch batch(local.GetWorld()); // created once the template is filled in
            Engine::SceneObject& car = local.CreateObject("Car");
            car.AddComponent<Engine::Rigidbody>();
            auto& sensors = car.AddComponent<Sensors>();
            sensors.sensorArray.resize(static_cast<std::size_t>(c.sensors));
            created = &car.AddComponent<AiCarContrtoller>();
            created->engineSounds.resize(static_cast<std::size_t>(c.sounds));
            created->sensorScript = &sensors;
        }
        AiCarContrtoller& driver = *created;
        EXPECT_FALSE(driver.IsValid());
        EXPECT_FALSE(driver.Enabled());
        EXPECT_TRUE(local.Log().Has(Engine::LogType::Error, c.line));
        local.Simulate(0.1f); // and nothing runs on it
    }
}

TEST_F(AiCarTest, DifficultyDrawsStayInsideTheirColumns) {
    AiCarContrtoller& car = MakeCar();
    struct Case {
        AIDifficultyLevel level;
        int accMin, accMax, turnMin, turnMax, brakeMin, brakeMax, fricMin, fricMax;
    };
    // Both ends are included. Neighbouring levels overlap: Easy acceleration reaches 269 while
    // Medium starts at 260, so a single value does not always tell the level.
    const Case cases[] = {{AIDifficultyLevel::Easy, 240, 269, 650, 849, 500, 699, 3900, 4199},
                          {AIDifficultyLevel::Medium, 260, 299, 700, 999, 550, 849, 4100, 4699},
                          {AIDifficultyLevel::Hard, 280, 349, 900, 1299, 700, 1099, 4300, 4999}};
    for (const Case& c : cases) {
        // The values are drawn at random, so one draw proves little. 200 of them make a value just
        // past a bound likely to turn up.
        for (int i = 0; i < 200; ++i) {
            car.GetVehicleStats(c.level);
            ASSERT_GE(car.accelerationForce, c.accMin);
            ASSERT_LE(car.accelerationForce, c.accMax);
            ASSERT_GE(car.turnTorque, c.turnMin);
            ASSERT_LE(car.turnTorque, c.turnMax);
            ASSERT_GE(car.brakeForce, c.brakeMin);
            ASSERT_LE(car.brakeForce, c.brakeMax);
            ASSERT_GE(car.frictionForce, c.fricMin);
            ASSERT_LE(car.frictionForce, c.fricMax);
            // Cutting off the decimals must change nothing: the forces are drawn as whole numbers,
            // though they are kept as floats.
            ASSERT_EQ(car.accelerationForce, static_cast<float>(static_cast<int>(car.accelerationForce)));
        }
    }
    float before = car.accelerationForce;
    // None is a valid level that leaves the forces alone and only logs. A number outside the enum
    // is an error and throws instead of quietly keeping the old values.
    car.GetVehicleStats(AIDifficultyLevel::None);
    EXPECT_EQ(car.accelerationForce, before);
    EXPECT_TRUE(ctx.Log().Has(Engine::LogType::Info, "Break"));
    EXPECT_THROW(car.GetVehicleStats(static_cast<AIDifficultyLevel>(7)), Engine::ArgumentOutOfRangeException);
}

TEST_F(AiCarTest, RaceDifficultyIsAppliedAtStartAndAnUnknownOneIsRefusedWithAnError) {
    auto& race = ctx.CreateObject("Race").AddComponent<FakeRace>();
    race.level = AIDifficultyLevel::Hard;
    AiCarContrtoller& hard = MakeCar();
    ctx.SimulateSingleStep();
    // 4300 is the lowest friction of the Hard level and lies above the highest of Easy, 4199.
    EXPECT_GE(hard.frictionForce, 4300.0f);

    // Changed after the first car has started, so only the second one meets the unknown level.
    // GetVehicleStats throws for such a value, but at start-up that has to end as a logged error,
    // or one bad setting would break the whole simulation step.
    race.level = static_cast<AIDifficultyLevel>(9);
    AiCarContrtoller& odd = MakeCar({10.0f, 0.9f, 0.0f});
    // Read before the step, because the level is applied during it.
    float templateForce = odd.accelerationForce;
    ctx.SimulateSingleStep();
    EXPECT_EQ(odd.accelerationForce, templateForce);
    EXPECT_TRUE(ctx.Log().Has(Engine::LogType::Error,
                              "[AiCarContrtoller] AI: unknown difficulty level 9 (expected 0 to 3); keeping the template's values"));
}

TEST_F(AiCarTest, HeldCarStaysOnItsSpringsAndGoesWhenStarted) {
    AiCarContrtoller& car = MakeCar();
    Engine::SceneObject& target = ctx.CreateObject("Target");
    target.GetTransform().SetPosition({0.0f, 0.5f, 50.0f});
    car.TargetTransform = &target.GetTransform();
    // The target lies straight ahead the whole time, so only the hold keeps the car where it is.
    ctx.Simulate(2.0f);
    EXPECT_TRUE(car.StopVehicle);
    EXPECT_TRUE(car.grounded);
    EXPECT_FALSE(car.GetComponent<ReverseWhenStuck>()->Enabled());
    EXPECT_LT(car.rb->Velocity().Magnitude(), 0.2f);
    // While the car is held, the brake grows with its speed and fades as it comes to rest. A
    // brakeForce of 500 at a speed of 0.1 gives 500 * 0.02 * 1000 * 0.1 = 1000.
    EXPECT_NEAR(car.brakeInput, car.brakeForce * 0.02f * 1000.0f * car.rb->Velocity().Magnitude(), 1.0f);
    car.start_Vehicle();
    EXPECT_TRUE(car.GetComponent<ReverseWhenStuck>()->Enabled());
    ctx.Simulate(2.0f);
    EXPECT_GT(car.carVelocity.z, 5.0f);
}

TEST_F(AiCarTest, FrameStepTurnsTowardTheTargetAndBrakesOnlyWhenFast) {
    AiCarContrtoller& car = MakeCar();
    Engine::SceneObject& target = ctx.CreateObject("Target");
    car.TargetTransform = &target.GetTransform();
    ctx.SimulateSingleStep();
    // Target 60 degrees to the right, 20 m away.
    target.GetTransform().SetPosition(car.GetTransform().Position() + Vector3{17.3f, 0.0f, 10.0f});
    car.carVelocity = {0.0f, 0.0f, 10.0f};
    ctx.SimulateSingleStep();
    EXPECT_GT(car.TurnAI, 0.0f);
    EXPECT_EQ(car.brakeAI, 0.0f);
    // The same target mirrored to the left. Only the sign of x changes, so the steering has to
    // change its sign too.
    target.GetTransform().SetPosition(car.GetTransform().Position() + Vector3{-17.3f, 0.0f, 10.0f});
    ctx.SimulateSingleStep();
    EXPECT_LT(car.TurnAI, 0.0f);
    // Within a metre: no steering, speed request kept.
    car.SpeedAI = 0.3f;
    target.GetTransform().SetPosition(car.GetTransform().Position() + Vector3{0.0f, 0.0f, 0.5f});
    ctx.SimulateSingleStep();
    // This close, the direction to the target is of little use, so the steering is set to 0. The
    // 0.3 written before the step has to survive it, which shows that the speed request is not
    // worked out anew here.
    EXPECT_EQ(car.TurnAI, 0.0f);
    EXPECT_EQ(car.SpeedAI, 0.3f);
}

TEST_F(AiCarTest, SensorsTurnAwayFromTheSideThatSeesTheObstacle) {
    AiCarContrtoller& car = MakeCar();
    ctx.SimulateSingleStep();
    Sensors& sensors = *car.sensorScript;
    // Measured from the car's position after the first step, so the post stands in front of it
    // wherever it has settled.
    Vector3 nose = car.GetTransform().Position() + Vector3{0.0f, 0.6f, 4.0f};
    // A post in front of the right sensor only.
    ctx.CreateBox("Post", nose + Vector3{0.7f, 0.0f, 1.0f}, {0.3f, 2.0f, 0.3f});
    // Called directly, so the result reflects the new post without the car moving in between.
    sensors.Sense();
    EXPECT_TRUE(sensors.obstacleInPath);
    EXPECT_GT(sensors.SensorTurnAmount, 0.0f);
    EXPECT_EQ(sensors.turnmultiplyer, 1.0f); // with the -1000 factor: a left turn
}

TEST_F(AiCarTest, StuckCarReversesForItsReverseTimeAfterTheWait) {
    AiCarContrtoller& car = MakeCar();
    auto& reverse = *car.GetComponent<ReverseWhenStuck>();
    reverse.minVelocityToReverse = 1.0f;
    reverse.reverseTime = 1.0f;
    // The car settles while it is still held. This second must not count towards the wait, because
    // ReverseWhenStuck only runs from start_Vehicle on.
    ctx.Simulate(1.0f);
    car.start_Vehicle();
    car.accelerationForce = 0.0f; // cannot move on its own
    // Nothing happens by 2.9 s and the car is reversing by 3.1 s, which puts the wait at about 3
    // s. Another 1.1 s then outlasts the reverse time of 1 s.
    ctx.Simulate(2.9f);
    EXPECT_FALSE(reverse.TakingReverse);
    ctx.Simulate(0.2f);
    EXPECT_TRUE(reverse.TakingReverse);
    // The driver is off while the car backs up, so the two do not push against each other. It has
    // to come back on afterwards, or the car would stay without a driver.
    EXPECT_FALSE(car.Enabled());
    ctx.Simulate(1.1f);
    EXPECT_FALSE(reverse.TakingReverse);
    EXPECT_TRUE(car.Enabled());
}

TEST_F(AiCarTest, OwnGravityPullsAtThirtyWhateverTheWorldSetting) {
    Engine::SceneObject& box = ctx.CreateBox("Box", {0.0f, 50.0f, 0.0f}, Vector3::one, 2.0f);
    box.AddComponent<GravityCustom>();
    // Two steps before the first reading keep the component's start out of the measured half
    // second.
    ctx.SimulateSingleStep();
    ctx.SimulateSingleStep();
    float v0 = box.GetComponent<Engine::Rigidbody>()->Velocity().y;
    ctx.Simulate(0.5f);
    float v1 = box.GetComponent<Engine::Rigidbody>()->Velocity().y;
    // Falling 15 m/s faster within 0.5 s gives -15 / 0.5 = -30. The box has a mass of 2, so a pull
    // applied as a plain force would come out at half that, and world gravity added on top would
    // make it larger.
    EXPECT_NEAR((v1 - v0) / 0.5f, -30.0f, 0.5f);
}

TEST_F(AiCarTest, SuspensionInTheAirEasesTheWheelBackTenPercentPerStep) {
    AiCarContrtoller& car = MakeCar({0.0f, 30.0f, 0.0f});
    ctx.SimulateSingleStep();
    DorvexSuspension& spring = *car.GetComponentInChildren<DorvexSuspension>();
    Engine::Transform& wheel = *spring.wheel;
    Vector3 rest = spring.GetTransform().Position() - spring.GetTransform().Up() * spring.wheelRestDistance;
    // The wheel is put 1 m above its rest point. One step takes away a tenth of that distance,
    // leaving 0.9 m.
    wheel.SetPosition(rest + Vector3{0.0f, 1.0f, 0.0f});
    ctx.SimulateSingleStep();
    // Worked out again because the car has been falling during the step and the rest point moves
    // with it. Against the old point, the fall would be mixed into the distance.
    Vector3 restNow = spring.GetTransform().Position() - spring.GetTransform().Up() * spring.wheelRestDistance;
    EXPECT_FALSE(spring.rayDidHit);
    EXPECT_NEAR((wheel.Position() - restNow).Magnitude(), 0.9f, 0.05f);
}

TEST(GetReferenceTest, GearScanFollowsTheShiftTable) {
    GetReference ref;
    // The entries 0.1, 0.2 and 0.3 act as shift points at 10, 20 and 30. Below 10 is gear 1, and
    // exactly 10 already counts as gear 2. 25 lies between 20 and 30 and gives gear 3, while 40 is
    // past the last entry and gives one gear more than the table lists.
    ref.gearShifts = {{1, 0.1f}, {2, 0.2f}, {3, 0.3f}};
    EXPECT_EQ(ref.GearFor(5.0f), 1);
    EXPECT_EQ(ref.GearFor(10.0f), 2);
    EXPECT_EQ(ref.GearFor(25.0f), 3);
    EXPECT_EQ(ref.GearFor(40.0f), 4);
}

} // namespace
