/*
 * Drives the test car over a flat runway in a stepped physics world and checks the controller's
 * engine, gearbox, brakes, steering, auto-reverse and resets. Most tests go through Drive, which
 * builds the car, lets it settle and can then feed it inputs one frame at a time; what the
 * controller did is read back from its fields, its body and its wheel colliders. Gears are indices
 * into the ratio list: 0 is reverse, 1 neutral and 2 first. Time matters, since a shift and the
 * change into reverse take several frames to complete.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/MethodRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "race/RaceManager.h"
#include "race/vehicle/Slipstream.h"
#include "race/vehicle/TestCar.h"
#include "race/vehicle/VehicleController.h"
#include "race/vehicle/VehicleWheel.h"
#include "tests/support/PhysicsTestContext.h"

using Client::VehicleController;
using Engine::Vector3;

namespace {

struct Drive {
    Engine::Testing::PhysicsTestContext ctx;
    VehicleController* car;
    explicit Drive(Client::TestCarOptions options = {}) {
        // The slab spans z -100 to 1900 with its top at height 0; the car starts at z -80 and so
        // has almost 2 km ahead of it.
        ctx.CreateBox("Runway", Vector3(0, -0.5f, 900), Vector3(200, 1, 2000)); // past the floor's end
        car = &Client::TestCar::Build(ctx.GetWorld(), Vector3(0, 0.6f, -80), Engine::Quaternion::identity, options);
        ctx.Simulate(0.5f); // settle on the springs
    }
    // Writes the inputs every frame, as a driver does, for `seconds`.
    void Hold(float throttle, float steer, float brake, float handbrake, float seconds) {
        // Rounds instead of truncating, because the quotient of two floats can land just below a
        // whole number and a frame would be lost. 0.3 s gives 15 frames of 0.02 s.
        const long steps = std::lround(seconds / 0.02f);
        for (long i = 0; i < steps; ++i) {
            car->SetInputValues(throttle, steer, brake, handbrake);
            ctx.SimulateSingleStep();
        }
    }
    Engine::Rigidbody& Body() { return *car->rigid; }
    // Signed by the car's heading, so it is negative when the car rolls backwards.
    float ForwardSpeed() { return Vector3::Dot(Body().Velocity(), car->GetTransform().Forward()); }
    Engine::WheelCollider& Wheel(int i) { return *car->vehicleWheels[static_cast<std::size_t>(i)].wheel->WheelCollider(); }
};

} // namespace

TEST(VehicleController, GeneratedTorqueCurveHasThePointsOfTheDefaults) {
    Drive d;
    // The points follow 200 * (1 - ((6000 - rpm) / 6000)²): 1000 rpm gives 200 * (1 - 25/36) =
    // 61.1. The last one, at 9000 rpm, is 0 where the formula would give 150, so the torque falls
    // away beyond 8000.
    const float expected[] = {0, 61.1f, 111.1f, 150, 177.8f, 194.4f, 200, 194.4f, 177.8f, 0};
    ASSERT_EQ(d.car->torqueCurveValues.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_NEAR(d.car->torqueCurveValues[static_cast<std::size_t>(i)].x, 1000.0f * i, 1e-3f);
        EXPECT_NEAR(d.car->torqueCurveValues[static_cast<std::size_t>(i)].y, expected[i], 0.05f);
    }
    // Straight lines between the points.
    EXPECT_NEAR(d.car->engineTorqueCurve.Evaluate(5500.0f), (194.4f + 200.0f) / 2, 0.1f);
    EXPECT_NEAR(d.car->enginePowerCurve.Evaluate(6000.0f), 200.0f * 0.74f * 6000.0f / 5252.0f, 0.01f);
    EXPECT_EQ(d.car->currentGear, 2);
    EXPECT_EQ(d.car->poweredWheels, 2);
    // 2π·0.35 m × 7000 rpm / (3.2 × 60 × 3.7) × 3.6, truncated.
    EXPECT_EQ(d.car->gearSpeeds[2], 78.0f);
    EXPECT_EQ(d.car->gearSpeeds[1], 0.0f);
    EXPECT_EQ(d.car->CalculateTopSpeed(), d.car->gearSpeeds.back());
}

TEST(VehicleController, AcceleratesThroughTheGearsAndShiftsDownWhenLiftingOff) {
    Drive d;
    int topGear = 2;
    // At most 1000 frames, 20 s, so a gearbox that never shifts fails the check below instead of
    // looping for ever. Index 5 is fourth gear.
    for (int i = 0; i < 1000 && topGear < 5; ++i) {
        d.Hold(1, 0, 0, 0, 0.02f);
        topGear = std::max(topGear, d.car->currentGear);
    }
    EXPECT_GE(topGear, 5);
    EXPECT_GT(d.car->CurrentSpeed(), 100.0f);
    EXPECT_GT(d.ForwardSpeed(), 0.0f);
    EXPECT_LT(std::fabs(d.Body().Position().x), 2.0f); // straight ahead
    d.Hold(0, 0, 0.6f, 0, 6.0f);
    EXPECT_LE(d.car->currentGear, 3);
}

TEST(VehicleController, BrakesToAStandWithoutBeingPushedOnByItsBrakes) {
    Drive d;
    d.Hold(1, 0, 0, 0, 4.0f);
    ASSERT_GT(d.car->CurrentSpeed(), 40.0f);
    // Stops on the first frame below 1, because a full brake held at a stand would soon engage
    // reverse and move the car backwards.
    for (int i = 0; i < 200 && d.car->CurrentSpeed() >= 1.0f; ++i) d.Hold(0, 0, 1, 0, 0.02f);
    EXPECT_LT(d.car->CurrentSpeed(), 1.0f);
    const float z = d.Body().Position().z;
    d.Hold(0, 0, 0.5f, 0, 0.2f); // below the auto-reverse threshold
    EXPECT_NEAR(d.Body().Position().z, z, 0.05f);
}

TEST(VehicleController, HoldingTheBrakeAtAStandEngagesReverseAndThrottleReturnsToFirst) {
    Drive d;
    // The two holds bracket the delay: full brake at a stand for 0.2 s leaves reverse off, and by
    // 0.4 s it is on.
    d.Hold(0, 0, 1, 0, 0.2f);
    EXPECT_FALSE(d.car->autoReverse);
    d.Hold(0, 0, 1, 0, 0.2f);
    EXPECT_TRUE(d.car->autoReverse);
    d.Hold(0, 0, 1, 0, 3.0f);
    EXPECT_EQ(d.car->currentGear, 0);
    EXPECT_LT(d.ForwardSpeed(), -2.0f); // the brake pedal drives backwards
    // Nobody writing the inputs: they stay as written, not swapped back and forth every frame.
    for (int i = 0; i < 5; ++i) {
        d.ctx.SimulateSingleStep();
        EXPECT_EQ(d.car->throttleInput(), 0.0f);
        EXPECT_EQ(d.car->brakeInput(), 1.0f);
        EXPECT_EQ(d.car->DriveThrottle(), 1.0f);
    }
    d.Hold(1, 0, 0, 0, 4.0f); // throttle brakes the reversing car, then first gear at a stand
    EXPECT_FALSE(d.car->autoReverse);
    EXPECT_GE(d.car->currentGear, 2);
}

TEST(VehicleController, SteersIntoTheTurnAndTheLockShrinksWithSpeed) {
    Drive d;
    d.Hold(0, 0, 0, 0, 0.1f);
    EXPECT_NEAR(d.car->SteeringLock(), 35.0f, 0.01f); // all but standing
    EXPECT_FLOAT_EQ(d.Wheel(0).SteerAngle(), 0.0f);
    d.Hold(1, 0, 0, 0, 3.0f);
    d.Hold(0.5f, 1, 0, 0, 3.0f);
    EXPECT_FLOAT_EQ(d.car->steerInput(), 1.0f);
    EXPECT_LT(d.car->SteeringLock(), 35.0f);
    EXPECT_GT(d.Body().Position().x, 5.0f); // right
    EXPECT_FLOAT_EQ(d.Wheel(2).SteerAngle(), 0.0f); // rear wheels never steer
}

TEST(VehicleController, HandbrakeInDriftModeSlidesTheTail) {
    Drive d;
    d.car->handlingMode = Client::HandlingMode::Drift;
    d.Hold(1, 0, 0, 0, 4.0f);
    d.Hold(0, 1, 0, 1, 0.6f);
    EXPECT_EQ(d.car->wheelTorque, 0.0f);
    float rearSlip = std::fabs(d.car->vehicleWheels[2].wheel->SidewaysSlip());
    EXPECT_GT(rearSlip, 0.1f);
    EXPECT_GT(std::fabs(d.Body().AngularVelocity().y), 0.3f);
}

TEST(VehicleController, TheSameInputsGiveTheSameDriveToTheLastBit) {
    auto run = [] {
        Drive d;
        std::vector<float> trace;
        for (int i = 0; i < 400; ++i) {
            const float steer = i > 150 ? std::sin(static_cast<float>(i) * 0.05f) : 0.0f;
            d.car->SetInputValues(i < 300 ? 1.0f : 0.0f, steer, i >= 300 ? 1.0f : 0.0f, 0.0f);
            d.ctx.SimulateSingleStep();
            const Vector3 p = d.Body().Position();
            trace.insert(trace.end(), {p.x, p.y, p.z, d.car->engineRPM});
        }
        return trace;
    };
    const std::vector<float> a = run();
    const std::vector<float> b = run();
    ASSERT_EQ(a.size(), b.size());
    // Compares the bytes because == is not the same test: it takes 0.0 and -0.0 for equal and a
    // NaN for different from itself.
    for (std::size_t i = 0; i < a.size(); ++i) ASSERT_EQ(std::memcmp(&a[i], &b[i], sizeof(float)), 0) << i;
}

TEST(VehicleController, FootBrakeOnTheFrontWheelsBelowFullAndOnAllAtFull) {
    Drive d;
    // Anti-lock is off so that the torques below follow from the pedal and the handbrake alone.
    d.car->ABS = false;
    struct Case { float brake; float handbrake; float front; float rear; };
    // At half pedal the front gets half of 2000 and the rear nothing; at full pedal both get 2000.
    // In the last case the handbrake brings the rear to 2000 while the front stays at half. The
    // cases share one car, so the front also has to come back from 2000 to 1000.
    const Case cases[] = {{0.5f, 0, 1000, 0}, {1.0f, 0, 2000, 2000}, {0.5f, 0.5f, 1000, 2000}};
    for (const Case& c : cases) {
        d.Hold(0, 0, c.brake, c.handbrake, 0.02f);
        EXPECT_FLOAT_EQ(d.Wheel(0).BrakeTorque(), c.front) << c.brake << " " << c.handbrake;
        EXPECT_FLOAT_EQ(d.Wheel(3).BrakeTorque(), c.rear) << c.brake << " " << c.handbrake;
    }
}

TEST(VehicleController, DriveTorqueIsCutByHandbrakeShiftAndTheRevLimit) {
    Drive d;
    d.car->transmissionType = Client::TransmissionType::Manual;
    d.Hold(1, 0, 0, 0, 0.1f);
    EXPECT_GT(d.car->wheelTorque, 0.0f);
    d.Hold(1, 0, 0, 0.01f, 0.02f);
    EXPECT_EQ(d.car->wheelTorque, 0.0f); // any handbrake
    d.car->ShiftToGear(3);
    // The shift is still under way after 0.04 s and finished after a further 0.3 s; while it
    // lasts, full throttle gives no drive torque.
    d.Hold(1, 0, 0, 0, 0.04f);
    EXPECT_TRUE(d.car->shiftingGear);
    EXPECT_EQ(d.car->wheelTorque, 0.0f);
    d.Hold(1, 0, 0, 0, 0.3f);
    EXPECT_FALSE(d.car->shiftingGear);
    EXPECT_EQ(d.car->currentGear, 3);
}

TEST(VehicleController, InNeutralTheEngineHuntsAboutTheRevLimit) {
    Drive d;
    d.car->transmissionType = Client::TransmissionType::Manual;
    d.car->ShiftDown();
    d.Hold(0, 0, 0, 0, 0.3f);
    ASSERT_EQ(d.car->currentGear, 1);
    float high = 0, low = 1e9f;
    // Three seconds to run up before measuring, so that low records the dips about the limit and
    // not the climb from idle.
    d.Hold(1, 0, 0, 0, 3.0f);
    for (int i = 0; i < 200; ++i) {
        d.Hold(1, 0, 0, 0, 0.02f);
        high = std::max(high, d.car->engineRPM);
        low = std::min(low, d.car->engineRPM);
    }
    EXPECT_GT(high, 8000.0f);
    EXPECT_LE(high, 8800.0f);
    EXPECT_LT(low, 8000.0f);
}

TEST(VehicleController, ShiftDownSpeedIsAFloatingFractionOfTheGears) {
    Drive d;
    struct Case { std::size_t ratios; int gear; float rpm; };
    // Three ratios leave one forward gear, so the value stays at its base of 4000. With seven,
    // each gear above first adds 250, as in 4000 + 2 * 250 = 4500 for index 4; whole-number
    // division would drop these quarter steps and give 4000 there.
    const Case cases[] = {{3, 2, 4000}, {7, 2, 4000}, {7, 3, 4250}, {7, 4, 4500}, {7, 6, 5000}};
    for (const Case& c : cases) {
        d.car->gearRatios.resize(c.ratios, 1.0f);
        d.car->currentGear = c.gear;
        EXPECT_FLOAT_EQ(d.car->CalculateShiftDownRPM(), c.rpm) << c.ratios << " " << c.gear;
    }
}

TEST(VehicleController, InFirstGearTheAutomaticWaitsForThreeQuartersOfTheGearSpeed) {
    Drive d;
    // The car stands still, so its speed fails the three-quarter rule: first gear's speed is 78,
    // which puts the mark at 58.5. AutomaticTransmission is called directly because a simulated
    // step would move the engine speed.
    d.car->engineRPM = 7600;
    d.car->setThrottleInput(1);
    d.car->AutomaticTransmission();
    EXPECT_FALSE(d.car->IsPendingShift());
}

TEST(VehicleController, TransmissionAndResetMessagesByName) {
    Drive d;
    d.car->GetSceneObject().SendMessage("SwitchTransmissionType", Engine::MethodValue(1),
                                       Engine::SendMessageOptions::DontRequireReceiver);
    EXPECT_EQ(d.car->transmissionType, Client::TransmissionType::Manual);
    // An unknown value does not leave the setting alone: the car is on Manual here and goes to
    // Automatic, with an error.
    d.car->GetSceneObject().SendMessage("SwitchTransmissionType", Engine::MethodValue(7),
                                       Engine::SendMessageOptions::DontRequireReceiver);
    EXPECT_EQ(d.car->transmissionType, Client::TransmissionType::Automatic);
    EXPECT_TRUE(d.ctx.Log().Has(Engine::LogType::Error, "Unknown transmission type 7; using Automatic"));

    d.car->SetInputValues(1, 1, 1, 1);
    d.car->currentGear = 4;
    d.car->GetSceneObject().SendMessage("OnVehicleReset");
    EXPECT_EQ(d.car->currentGear, 2);
    EXPECT_EQ(d.car->throttleInput(), 0.0f);
    EXPECT_EQ(d.car->steerInput(), 0.0f);
    EXPECT_EQ(d.car->handbrakeInput(), 0.0f);
}

TEST(VehicleController, ACarItCannotDriveStaysFiniteAndSaysWhy) {
    Engine::Testing::PhysicsTestContext ctx;
    auto& car = Client::TestCar::Build(ctx.GetWorld(), Vector3(0, 0.6f, 0));
    for (auto& w : car.vehicleWheels) w.drive = false;
    // Zero ratios and a zero final drive are divisors in the gear speed formula, where they would
    // give infinity; all gear speeds must stay finite.
    car.gearRatios = {3.0f, 0.0f, 0.0f};
    car.finalDriveRatio = 0.0f;
    for (int i = 0; i < 50; ++i) {
        car.SetInputValues(1, 0, 0, 0);
        ctx.SimulateSingleStep();
    }
    EXPECT_TRUE(ctx.Log().Has(Engine::LogType::Error, "VehicleController has no driven wheel; the car cannot drive"));
    EXPECT_EQ(car.wheelTorque, 0.0f);
    EXPECT_EQ(car.WheelRPM(), 0.0f);
    for (float s : car.gearSpeeds) EXPECT_TRUE(std::isfinite(s));
    EXPECT_TRUE(std::isfinite(car.engineRPM));
    EXPECT_TRUE(std::isfinite(car.rigid->Position().z));

    // With a single ratio only index 0 exists, so ShiftToGear(2) has to be refused with an error
    // and must not read past the end of the list.
    car.gearRatios = {3.0f};
    car.ShiftUp();
    car.ShiftToGear(2);
    EXPECT_TRUE(ctx.Log().Has(Engine::LogType::Error, "VehicleController has no gear 2"));
}

TEST(VehicleController, ResetInTheMiddleOfTheAutoReverseShiftLeavesFirstGear) {
    Drive d;
    d.Hold(0, 0, 1, 0, 0.3f); // braking at a stand: the shift into reverse is under way
    ASSERT_TRUE(d.car->autoReverse);
    ASSERT_TRUE(d.car->IsPendingShift());
    d.car->GetSceneObject().SendMessage("OnVehicleReset");
    // A shift that survived the reset would finish in this second and put the car in reverse after
    // all.
    d.ctx.Simulate(1.0f); // past the shift's end, nobody writing the inputs
    EXPECT_EQ(d.car->currentGear, 2);
    EXPECT_FALSE(d.car->autoReverse);
    EXPECT_FALSE(d.car->shiftingGear);
    d.Hold(1, 0, 0, 0, 1.0f);
    EXPECT_GT(d.ForwardSpeed(), 1.0f); // the throttle drives forward again
}

// The race in the scene decides the handling mode and the slipstream of every car of the model; a car
// without a race keeps its template's values.
TEST(VehicleController, TheRaceInTheSceneSetsDriftHandlingAndTheSlipstream) {
    struct Case {
        bool race;
        RaceType type;
        Client::HandlingMode handling;
        float minSpeed, strength;
    };
    // The race values 90 and 2.5 differ from the template's 40 and 7, so each result shows where
    // it came from. In the last row no race is created and its type plays no part.
    const Case cases[] = {
        {true, RaceType::Drift, Client::HandlingMode::Drift, 90.0f, 2.5f},
        {true, RaceType::Circuit, Client::HandlingMode::Normal, 90.0f, 2.5f},
        {false, RaceType::Drift, Client::HandlingMode::Normal, 40.0f, 7.0f},
    };
    for (const Case& c : cases) {
        Engine::Testing::PhysicsTestContext ctx;
        if (c.race) {
            RaceManager& race = ctx.CreateObject("Race").AddComponent<RaceManager>();
            race.raceType = c.type;
            race.minSipstreamSpeed = 90.0f;
            race.slipstreamStrength = 2.5f;
        }
        Client::TestCarOptions options;
        options.slipstream = true;
        auto& car = Client::TestCar::Build(ctx.GetWorld(), Vector3(0, 0.6f, 0), Engine::Quaternion::identity, options);
        auto* slip = car.GetComponent<Client::Slipstream>();
        slip->minSpeed = 40.0f; // the template's values
        slip->strength = 7.0f;
        ctx.SimulateSingleStep();
        EXPECT_EQ(car.handlingMode, c.handling) << c.race << " " << static_cast<int>(c.type);
        EXPECT_EQ(slip->minSpeed, c.minSpeed) << c.race;
        EXPECT_EQ(slip->strength, c.strength) << c.race;
    }
}
