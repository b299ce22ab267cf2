#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "platform/vehiclekit/AddOns.h"
#include "platform/vehiclekit/AxleManager.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/CarEngine.h"
#include "platform/vehiclekit/Gearbox.h"
#include "platform/vehiclekit/KitCarFactory.h"
#include "platform/vehiclekit/KitSettings.h"
#include "platform/vehiclekit/KitWheel.h"
#include "platform/vehiclekit/Nitrous.h"
#include "tests/support/PhysicsTestContext.h"

using namespace Platform::VehicleKit;
using Engine::Vector3;

namespace {

class KitCarTest : public ::testing::Test {
protected:
    void SetUp() override { KitSettings::Reset(); }
    void TearDown() override { KitSettings::Reset(); }
    CarController& MakeCar(const KitCarSpec& spec = {}) {
        CarController& car = KitCarFactory::Create(ctx.GetWorld(), "Car", {0.0f, 0.6f, -80.0f},
                                                   Engine::Quaternion::identity, spec);
        ctx.Simulate(1.0f); // settle on the springs
        return car;
    }
    Engine::Testing::PhysicsTestContext ctx;
};

TEST_F(KitCarTest, StartedEngineDrivesForwardAndShiftsUp) {
    CarController& car = MakeCar();
    car.StartEngine();
    car.throttleInput = 1.0f;
    ctx.Simulate(6.0f);
    EXPECT_GT(car.ForwardSpeed(), 15.0f);
    EXPECT_GT(car.GetGearbox()->currentGear, 0);
    EXPECT_GE(car.EngineRPM(), car.GetEngine()->minRPM);
    EXPECT_LE(car.EngineRPM(), car.MaxEngineRPM());
}

// Who may drive and whether the engine runs decide whether throttle moves the car.
TEST_F(KitCarTest, ThrottleMovesTheCarOnlyWhenItMayDrive) {
    struct Case {
        const char* name;
        bool engineOn;
        ControlMode mode;
        bool canControl;
        bool neutral;
        bool moves;
    };
    const Case cases[] = {
        {"player", true, ControlMode::Player, true, false, true},
        {"computer driver", true, ControlMode::AI, false, false, true},
        {"player without control", true, ControlMode::Player, false, false, false},
        {"nobody", true, ControlMode::None, true, false, false},
        {"engine stopped", false, ControlMode::Player, true, false, false},
        {"neutral", true, ControlMode::Player, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Testing::PhysicsTestContext local;
        CarController& car = KitCarFactory::Create(local.GetWorld(), "Car", {0.0f, 0.6f, -80.0f});
        local.Simulate(1.0f);
        if (c.engineOn) car.StartEngine();
        car.controlMode = c.mode;
        car.canControl = c.canControl;
        car.GetGearbox()->neutralEngaged = c.neutral;
        car.throttleInput = 1.0f;
        local.Simulate(2.0f);
        if (c.moves) EXPECT_GT(car.ForwardSpeed(), 3.0f);
        else EXPECT_LT(car.ForwardSpeed(), 0.5f);
    }
}

TEST_F(KitCarTest, MaximumSpeedCapsTheDrive) {
    CarController& car = MakeCar();
    car.maxSpeed = 40.0f;
    car.StartEngine();
    car.throttleInput = 1.0f;
    ctx.Simulate(10.0f);
    EXPECT_LT(car.SpeedKmh(), 46.0f);
    EXPECT_GT(car.SpeedKmh(), 30.0f);
}

TEST_F(KitCarTest, BrakingAtAStandstillBacksUp) {
    CarController& car = MakeCar();
    car.StartEngine();
    car.brakeInput = 1.0f;
    ctx.Simulate(3.0f);
    EXPECT_EQ(car.GetGearbox()->direction, GearDirection::Reverse);
    EXPECT_LT(car.ForwardSpeed(), -1.0f);
}

TEST_F(KitCarTest, SteeringObeysTheTighterOfControllerLimitAndAxleLock) {
    CarController& car = MakeCar();
    Axle& front = car.GetAxleManager()->axles[0];
    front.maxSteerAngle = 25.0f;
    car.steerAngle = 40.0f;
    car.steerInput = 1.0f;
    ctx.SimulateSingleStep();
    EXPECT_FLOAT_EQ(front.leftWheel->GetWheelCollider()->SteerAngle(), 25.0f);
    car.steerAngle = 10.0f;
    car.steerInput = -0.5f;
    ctx.SimulateSingleStep();
    EXPECT_FLOAT_EQ(front.rightWheel->GetWheelCollider()->SteerAngle(), -5.0f);
    EXPECT_FLOAT_EQ(car.GetAxleManager()->axles[1].leftWheel->GetWheelCollider()->SteerAngle(), 0.0f);
}

// Degenerate drivetrains must not divide by zero: the car simply gets no drive.
TEST_F(KitCarTest, DegenerateDrivetrainGivesNoDriveAndFiniteState) {
    struct Case {
        const char* name;
        bool noDrivenWheels;
        bool zeroRatio;
    };
    for (const Case& c : {Case{"no driven wheels", true, false}, Case{"zero gear ratio", false, true}}) {
        SCOPED_TRACE(c.name);
        Engine::Testing::PhysicsTestContext local;
        KitCarSpec spec;
        spec.rearDriven = !c.noDrivenWheels;
        CarController& car = KitCarFactory::Create(local.GetWorld(), "Car", {0.0f, 0.6f, -80.0f},
                                                   Engine::Quaternion::identity, spec);
        if (c.zeroRatio) car.GetGearbox()->gearRatios = {0.0f};
        local.Simulate(1.0f);
        car.StartEngine();
        car.throttleInput = 1.0f;
        local.Simulate(2.0f);
        EXPECT_LT(car.ForwardSpeed(), 0.5f);
        EXPECT_TRUE(std::isfinite(car.EngineRPM()));
        EXPECT_TRUE(std::isfinite(car.GetRigidbody()->Position().z));
        for (const Axle& axle : car.GetAxleManager()->axles)
            EXPECT_FLOAT_EQ(axle.leftWheel->GetWheelCollider()->MotorTorque(), 0.0f);
    }
}

TEST_F(KitCarTest, KitFrictionCurvesReachTheColliders) {
    CarController& car = MakeCar();
    KitWheel& wheel = *car.GetAxleManager()->axles[0].leftWheel;
    wheel.sidewaysFriction = {2.0f, 2.4f, 4.0f, 3.6f};
    ctx.SimulateSingleStep();
    Engine::WheelFrictionCurve side = wheel.GetWheelCollider()->SidewaysFriction();
    EXPECT_FLOAT_EQ(side.extremumSlip, 0.2f);
    EXPECT_FLOAT_EQ(side.extremumValue, 1.2f);
    EXPECT_FLOAT_EQ(side.asymptoteSlip, 0.4f);
    EXPECT_FLOAT_EQ(side.asymptoteValue, 1.8f);
}

TEST(NitrousTest, MultiplierOnlyWhileRequestedAndFilled) {
    CarEngine engine;
    Nitrous n;
    n.torqueMultiplier = 2.0f;
    n.duration = 1.0f;
    n.regenerationTime = 4.0f;
    n.Step(true, &engine, 0.5f);
    EXPECT_TRUE(n.active);
    EXPECT_FLOAT_EQ(engine.torqueMultiplier, 2.0f);
    EXPECT_NEAR(n.amount, 0.5f, 1e-6f);
    n.Step(true, &engine, 0.6f);
    EXPECT_FLOAT_EQ(n.amount, 0.0f);
    n.Step(true, &engine, 0.1f); // empty: no boost even while held
    EXPECT_FALSE(n.active);
    EXPECT_FLOAT_EQ(engine.torqueMultiplier, 1.0f);
    n.Step(false, &engine, 1.0f);
    EXPECT_NEAR(n.amount, 0.275f, 1e-5f); // 0.1 s and 1 s of refill at 4 s per fill
}

TEST(NitrousTest, ZeroDurationOrRegenerationDoesNotDivideByZero) {
    CarEngine engine;
    Nitrous n;
    n.duration = 0.0f;
    n.regenerationTime = 0.0f;
    n.Step(true, &engine, 0.02f);
    EXPECT_FLOAT_EQ(n.amount, 0.0f);
    n.Step(false, &engine, 0.02f);
    EXPECT_FLOAT_EQ(n.amount, 0.0f);
    EXPECT_FLOAT_EQ(n.RegenerationSeconds(), 0.0f);
    n.regenerationTime = 6.0f;
    n.regenerationRate = 2.0f;
    EXPECT_FLOAT_EQ(n.RegenerationSeconds(), 3.0f);
}

TEST_F(KitCarTest, MobileNitroButtonFeedsThePlayersCarOnly) {
    CarController& car = MakeCar();
    KitSettings::SetMobileNitroPressed(true);
    ctx.SimulateSingleStep();
    EXPECT_TRUE(car.GetNitrous()->active);
    car.controlMode = ControlMode::AI;
    ctx.SimulateSingleStep();
    EXPECT_FALSE(car.GetNitrous()->active);
    EXPECT_FLOAT_EQ(car.GetEngine()->torqueMultiplier, 1.0f);
}

TEST(CarEngineTest, TorqueFollowsCurveTurboAndRevLimit) {
    CarEngine e;
    e.maxTorque = 100.0f;
    e.torqueCurve = Engine::AnimationCurve::Linear(0.0f, 0.5f, 7000.0f, 0.5f);
    EXPECT_FLOAT_EQ(e.OutputTorque(1.0f), 0.0f); // not running
    e.StartEngine();
    e.engineRPM = 3000.0f;
    EXPECT_FLOAT_EQ(e.OutputTorque(1.0f), 50.0f);
    e.turboCharged = true;
    e.turboPSI = 10.0f;
    e.turboCoefficient = 0.05f;
    EXPECT_FLOAT_EQ(e.OutputTorque(0.5f), 37.5f);
    e.engineRPM = e.maxRPM;
    EXPECT_FLOAT_EQ(e.OutputTorque(1.0f), 0.0f);
}

TEST(KitSettingsTest, ControlModeRejectsUnknownValues) {
    Engine::CapturingLogSink log;
    KitSettings::Reset();
    KitSettings::SetControlMode(2);
    EXPECT_EQ(KitSettings::ControlMode(), MobileControlMode::SteeringWheel);
    KitSettings::SetControlMode(7);
    EXPECT_EQ(KitSettings::ControlMode(), MobileControlMode::SteeringWheel);
    EXPECT_TRUE(log.Has(Engine::LogType::Error, "[VehicleKit] Unknown mobile control mode 7; expected 0 to 3"));
    KitSettings::Reset();
}

} // namespace
