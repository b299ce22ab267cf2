// The performance model: the six levels mapped onto the kit's settings by their formulas, applied
// again without compounding, read from the car's own record, and a tuned car that outruns a stock one.
#include <gtest/gtest.h>

#include <cmath>

#include "core/data/CarSaveModel.h"
#include "engine/physics/WheelCollider.h"
#include "garage/ZarvekPerformanceApplier.h"
#include "garage/ZarvekPerformanceController.h"
#include "platform/vehiclekit/AxleManager.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/CarEngine.h"
#include "platform/vehiclekit/Differential.h"
#include "platform/vehiclekit/Gearbox.h"
#include "platform/vehiclekit/KitWheel.h"
#include "platform/vehiclekit/Nitrous.h"
#include "platform/vehiclekit/Stability.h"
#include "tests/garage/GarageFixture.h"

namespace {

using namespace Platform::VehicleKit;
using GarageTesting::Garage;

// These tests build cars directly and do not need a stand. Levels still come from the saved
// record, so a test writes them through Saved before it applies the upgrades.
class PerformanceModel : public Garage {
protected:
    void SetUp() override { LoadRecord({0, 1}, 0); }

    // A car of the game's template, outside the garage, at `position`.
    PlayerBehaviour& MakeCar(int carIndex, Engine::Vector3 position = {0.0f, 0.8f, -80.0f}) {
        Engine::World& world = ctx.GetWorld();
        Engine::SceneObject* root = nullptr;
        {
            // The inner block closes the batch before the car's component is fetched, so callers
            // receive a car whose creation is finished.
            Engine::World::CreationBatch batch(world);
            root = &world.CreateSceneObject("Car" + std::to_string(carIndex));
            root->GetTransform().SetPosition(position);
            CarTemplateSpec spec;
            // The keys have to match those the fixture registers, such as "TestCar1_Vehicle", so
            // the index must be between 0 and 2.
            spec.Key = "TestCar" + std::to_string(carIndex);
            spec.VehicleDataKey = spec.Key + "_Vehicle";
            spec.CarIndex = carIndex;
            GarageCarTemplates::BuildCar(*root, spec);
        }
        return *root->GetComponent<PlayerBehaviour>();
    }
    static ZarvekPerformanceController& Model(PlayerBehaviour& car) {
        return *car.GetComponent<ZarvekPerformanceController>();
    }
    static CarController& Kit(PlayerBehaviour& car) { return *car.GetCarController(); }
};

TEST_F(PerformanceModel, LevelZeroRestoresTheBasesAndSetsTheInterpolatedValues) {
    PlayerBehaviour& car = MakeCar(0);
    // Copied before the upgrades are applied, so it holds the ratios the car was built with.
    const std::vector<float> ratios = Kit(car).GetGearbox()->gearRatios;
    Model(car).ApplyAllUpgrades();
    CarEngine& engine = *Kit(car).GetEngine();
    EXPECT_FLOAT_EQ(engine.maxTorque, Model(car).BaseEngineTorque());
    EXPECT_FLOAT_EQ(engine.maxRPM, Model(car).BaseMaxRPM());
    // The torque curve is laid out again over the engine's range: five keys, with the last one at
    // the maximum RPM.
    ASSERT_EQ(engine.torqueCurve.Keys().size(), 5u);
    EXPECT_FLOAT_EQ(engine.torqueCurve.Keys().back().time, Model(car).BaseMaxRPM());
    EXPECT_FALSE(engine.turboCharged);
    EXPECT_EQ(Kit(car).GetGearbox()->gearRatios, ratios);
    // Unlike torque and gear ratios, which return to the car's own bases, the interpolated
    // settings get fixed level 0 values, whatever the car was built with.
    EXPECT_FLOAT_EQ(Kit(car).GetGearbox()->shiftUpRPM, 5500.0f);
    EXPECT_FLOAT_EQ(Kit(car).GetGearbox()->shiftDownRPM, 2750.0f);
    EXPECT_FLOAT_EQ(Kit(car).maxSpeed, Model(car).BaseMaxSpeed());
    EXPECT_TRUE(Kit(car).GetStability()->steeringHelper);
    EXPECT_FLOAT_EQ(Kit(car).GetStability()->tractionHelperStrength, 0.1f);
    Axle& front = Kit(car).GetAxleManager()->axles[0];
    EXPECT_FLOAT_EQ(front.antiRollForce, 500.0f);
    KitWheel* wheel = front.leftWheel.Get();
    EXPECT_FLOAT_EQ(wheel->forwardFriction.extremumValue, 2.0f);
    EXPECT_FLOAT_EQ(wheel->sidewaysFriction.asymptoteValue, 3.0f);
    EXPECT_FLOAT_EQ(wheel->GetWheelCollider()->SuspensionSpring().spring, 35000.0f);
    EXPECT_FLOAT_EQ(wheel->GetWheelCollider()->SuspensionSpring().damper, 4500.0f);
    EXPECT_FLOAT_EQ(wheel->GetWheelCollider()->SuspensionDistance(), 0.3f);
    EXPECT_FLOAT_EQ(Kit(car).GetNitrous()->duration, 3.0f);
    EXPECT_FLOAT_EQ(Kit(car).GetNitrous()->regenerationRate, 1.0f);
}

// The interpolated settings stop at level 10; the compounding ones keep growing.
TEST_F(PerformanceModel, InterpolatedValuesStopAtLevelTen) {
    struct Row {
        int level;
        float helper, shiftUp, shiftDown, spring, damper, distance, antiRoll, duration, regen;
    };
    // Each setting runs in a straight line from its level 0 value to its level 10 value. Shift up
    // goes from 5500 to 6500, so level 5 gives 6000; shift down falls from 2750 to 2000, so level
    // 5 gives 2375. The level 20 row repeats the level 10 row because the interpolation is clamped
    // there.
    const Row rows[] = {
        {5, 0.3f, 6000.0f, 2375.0f, 42500.0f, 5500.0f, 0.4f, 1000.0f, 5.5f, 1.5f},
        {10, 0.5f, 6500.0f, 2000.0f, 50000.0f, 6500.0f, 0.5f, 1500.0f, 8.0f, 2.0f},
        {20, 0.5f, 6500.0f, 2000.0f, 50000.0f, 6500.0f, 0.5f, 1500.0f, 8.0f, 2.0f},
    };
    // Carried from row to row, so torque and friction must grow strictly, including from level 10
    // to level 20, where the other settings stand still.
    float lastTorque = 0.0f, lastFriction = 0.0f;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        Saved(0)->Tuning = {row.level, row.level, row.level, row.level, row.level, row.level};
        // A new car for each row, so no value can be left over from the previous level.
        PlayerBehaviour& car = MakeCar(0);
        Model(car).ApplyAllUpgrades();
        EXPECT_FLOAT_EQ(Kit(car).GetStability()->steerHelperStrength, row.helper);
        EXPECT_FLOAT_EQ(Kit(car).GetGearbox()->shiftUpRPM, row.shiftUp);
        EXPECT_FLOAT_EQ(Kit(car).GetGearbox()->shiftDownRPM, row.shiftDown);
        // Checks the right wheel of the rear axle, while the level 0 test looks at the left front
        // one, so together they cover both axles.
        const Axle& rear = Kit(car).GetAxleManager()->axles[1];
        EXPECT_FLOAT_EQ(rear.rightWheel->GetWheelCollider()->SuspensionSpring().spring, row.spring);
        EXPECT_FLOAT_EQ(rear.rightWheel->GetWheelCollider()->SuspensionSpring().damper, row.damper);
        EXPECT_FLOAT_EQ(rear.rightWheel->GetWheelCollider()->SuspensionDistance(), row.distance);
        EXPECT_FLOAT_EQ(rear.antiRollForce, row.antiRoll);
        EXPECT_FLOAT_EQ(Kit(car).GetNitrous()->duration, row.duration);
        EXPECT_FLOAT_EQ(Kit(car).GetNitrous()->regenerationRate, row.regen);
        EXPECT_GT(Kit(car).GetEngine()->maxTorque, lastTorque);
        EXPECT_GT(rear.rightWheel->forwardFriction.extremumValue, lastFriction);
        lastTorque = Kit(car).GetEngine()->maxTorque;
        lastFriction = rear.rightWheel->forwardFriction.extremumValue;
    }
}

TEST_F(PerformanceModel, TopLevelsOfEngineTurboAndTransmissionQuadrupleTheMaxSpeed) {
    Saved(0)->Tuning.Engine = Saved(0)->Tuning.Turbo = Saved(0)->Tuning.Transmission = 10;
    PlayerBehaviour& car = MakeCar(0);
    Model(car).ApplyAllUpgrades();
    // The shares add up on top of the base. By the steps used in the car stand test, engine level
    // 10 gives 1.0 and transmission level 10 gives 1.2, which leaves 0.8 for the turbo: 1 + 1.0 +
    // 1.2 + 0.8 = 4.
    EXPECT_NEAR(Kit(car).maxSpeed, 4.0f * Model(car).BaseMaxSpeed(), 1e-3f);
}

TEST_F(PerformanceModel, ApplyingAgainDoesNotCompound) {
    // The levels are listed as engine, turbo, tires, transmission, suspension and nitro, so
    // transmission is at 4 here.
    Saved(0)->Tuning = {3, 2, 1, 4, 5, 2};
    PlayerBehaviour& car = MakeCar(0);
    const std::vector<float> base = Kit(car).GetGearbox()->gearRatios;
    Model(car).ApplyAllUpgrades();
    // A copy of the whole engine, not a reference; a reference would follow the second application
    // and make the comparisons below meaningless.
    const CarEngine once = *Kit(car).GetEngine();
    const std::vector<float> ratios = Kit(car).GetGearbox()->gearRatios;
    const float finalDrive = Kit(car).GetDifferential()->finalDriveRatio;
    const float steer = Kit(car).GetAxleManager()->axles[0].maxSteerAngle;
    const float speed = Kit(car).maxSpeed;
    Model(car).ApplyAllUpgrades();
    // Applying a single upgrade on top of a full pass must also start from the stored bases. If it
    // multiplied the current values, the gear ratios and the steering lock would drift with each
    // call.
    Model(car).ApplySpecificUpgrade(PerformanceName::Transmission);
    Model(car).ApplySpecificUpgrade(PerformanceName::Suspension);
    EXPECT_FLOAT_EQ(Kit(car).GetEngine()->maxTorque, once.maxTorque);
    EXPECT_FLOAT_EQ(Kit(car).GetEngine()->maxRPM, once.maxRPM);
    EXPECT_FLOAT_EQ(Kit(car).GetEngine()->maxTurboPSI, once.maxTurboPSI);
    EXPECT_EQ(Kit(car).GetGearbox()->gearRatios, ratios);
    // Transmission level 4 multiplies the ratio by 1.05^4, about 1.216, counted from the ratio the
    // car was built with.
    EXPECT_FLOAT_EQ(ratios[0], base[0] * std::pow(1.05f, 4));
    EXPECT_FLOAT_EQ(Kit(car).GetDifferential()->finalDriveRatio, finalDrive);
    EXPECT_FLOAT_EQ(Kit(car).GetAxleManager()->axles[0].maxSteerAngle, steer);
    EXPECT_FLOAT_EQ(Kit(car).maxSpeed, speed);
}

TEST_F(PerformanceModel, EverySteeringAxleKeepsItsOwnLock) {
    PlayerBehaviour& car = MakeCar(0);
    auto& axles = Kit(car).GetAxleManager()->axles;
    // The rear axle is changed before the upgrades are first applied, so its 10 degrees are taken
    // as its base.
    axles[1].isSteering = true;
    axles[1].maxSteerAngle = 10.0f; // a rear-steer axle with a smaller lock
    const float front = axles[0].maxSteerAngle;
    Saved(0)->Tuning.Suspension = 2;
    Model(car).ApplyAllUpgrades();
    EXPECT_FLOAT_EQ(axles[0].maxSteerAngle, front * std::pow(1.03f, 2));
    // Suspension level 2 gives 1.03^2 = 1.0609, so this axle ends at about 10.61 degrees. Using
    // the front axle's base for both would give the rear one far too much lock.
    EXPECT_FLOAT_EQ(axles[1].maxSteerAngle, 10.0f * std::pow(1.03f, 2));
}

TEST_F(PerformanceModel, TurboOffKeepsTheLastPressure) {
    Saved(0)->Tuning.Turbo = 3;
    PlayerBehaviour& car = MakeCar(0);
    Model(car).ApplyAllUpgrades();
    const float psi = Kit(car).GetEngine()->maxTurboPSI;
    EXPECT_TRUE(Kit(car).GetEngine()->turboCharged);
    // The session reads the record live, so a new level needs no reload. At level 0 only the flag
    // is cleared; the pressure from level 3 stays and must not be read as a sign that the turbo is
    // on.
    Saved(0)->Tuning.Turbo = 0;
    Model(car).ApplySpecificUpgrade(PerformanceName::Turbo);
    EXPECT_FALSE(Kit(car).GetEngine()->turboCharged);
    EXPECT_FLOAT_EQ(Kit(car).GetEngine()->maxTurboPSI, psi);
}

TEST_F(PerformanceModel, SpecificEngineUpgradeLeavesTheMaxSpeedForTheNextShow) {
    PlayerBehaviour& car = MakeCar(0);
    Model(car).ApplyAllUpgrades();
    const float speed = Kit(car).maxSpeed;
    Saved(0)->Tuning.Engine = 2;
    Model(car).ApplySpecificUpgrade(PerformanceName::Engine);
    EXPECT_FLOAT_EQ(Kit(car).GetEngine()->maxTorque, Model(car).BaseEngineTorque() * std::pow(1.1f, 2));
    // Torque rises at once to 1.21 times its base, but the top speed depends on several levels and
    // is worked out only when all upgrades are applied.
    EXPECT_FLOAT_EQ(Kit(car).maxSpeed, speed);
}

// Each car reads its own record, whatever car the session shows.
TEST_F(PerformanceModel, LevelsComeFromTheCarItself) {
    Saved(1)->Tuning.Engine = 4;
    // The session points to car 0 while car 1 is tuned, so reading the levels through the
    // session's car would give 0 instead of 4.
    session->SetCarIndex(0);
    PlayerBehaviour& car = MakeCar(1);
    Model(car).ApplyAllUpgrades();
    EXPECT_FLOAT_EQ(Kit(car).GetEngine()->maxTorque, Model(car).BaseEngineTorque() * std::pow(1.1f, 4));
    EXPECT_EQ(Model(car).GetPerformanceInfo(),
              "Engine: 4/10, Turbo: 0/10, Tires: 0/10, Transmission: 0/10, Suspension: 0/10, Nitro: 0/10");
    // Car 2 has no record in this save. Its levels count as zero, so it keeps its base torque.
    PlayerBehaviour& unowned = MakeCar(2);
    Model(unowned).ApplyAllUpgrades();
    EXPECT_FLOAT_EQ(Kit(unowned).GetEngine()->maxTorque, Model(unowned).BaseEngineTorque());
}

TEST_F(PerformanceModel, MissingPartsSkipTheirUpgrades) {
    PlayerBehaviour& car = MakeCar(0);
    const float authored = Kit(car).GetEngine()->maxTorque;
    // The part is removed before the first application, which is when the bases are read, so the
    // base torque stays at 0. The engine must then be left alone: writing a torque derived from
    // that base would leave the car without power.
    Model(car)._engine = nullptr;
    Saved(0)->Tuning.Engine = 5;
    Model(car).ApplyAllUpgrades();
    EXPECT_FLOAT_EQ(Model(car).BaseEngineTorque(), 0.0f);
    EXPECT_FLOAT_EQ(Kit(car).GetEngine()->maxTorque, authored);
}

TEST_F(PerformanceModel, ApplierTunesOnceAtEnable) {
    PlayerBehaviour& car = MakeCar(0);
    // The level has to be stored before the component is added: the car is already active, so the
    // applier runs during AddComponent and does not look again.
    Saved(0)->Tuning.Engine = 1;
    auto& applier = car.GetSceneObject().AddComponent<ZarvekPerformanceApplier>();
    EXPECT_TRUE(applier.IsApplied());
    EXPECT_FLOAT_EQ(Kit(car).GetEngine()->maxTorque, Model(car).BaseEngineTorque() * 1.1f);
    // Without a controller on the same object the applier logs an error and reports that nothing
    // was applied.
    auto& lonely = ctx.CreateObject("NoController").AddComponent<ZarvekPerformanceApplier>();
    EXPECT_FALSE(lonely.IsApplied());
    EXPECT_TRUE(ctx.Log().Has(Engine::LogType::Error, "[ZarvekPerformanceApplier] ZarvekPerformanceController not found!"));
}

// On the straight of the test floor, a tuned car covers more ground than the same car stock.
TEST_F(PerformanceModel, HigherLevelsAreMeasurablyFaster) {
    // Nitro stays at 0, so the tuned car's lead comes from the other five upgrades.
    Saved(1)->Tuning = {10, 10, 10, 10, 10, 0};
    // The cars start level in z and 12 m apart in x, so they cover the same stretch without
    // touching.
    PlayerBehaviour& stock = MakeCar(0, {-6.0f, 0.8f, -90.0f});
    PlayerBehaviour& tuned = MakeCar(1, {6.0f, 0.8f, -90.0f});
    Model(stock).ApplyAllUpgrades();
    Model(tuned).ApplyAllUpgrades();
    // Lets both cars settle on their suspension before the engines start, so the drop from the
    // spawn height does not count as distance driven.
    ctx.Simulate(1.0f);
    for (PlayerBehaviour* car : {&stock, &tuned}) {
        car->StartEngine();
        Kit(*car).throttleInput = 1.0f;
    }
    const float stockStart = stock.GetTransform().Position().z;
    const float tunedStart = tuned.GetTransform().Position().z;
    ctx.Simulate(5.0f); // both still on the 200 m floor
    const float stockDistance = stock.GetTransform().Position().z - stockStart;
    const float tunedDistance = tuned.GetTransform().Position().z - tunedStart;
    // The tuned car must still be on the floor when it is measured, otherwise its distance would
    // include a fall off the end.
    ASSERT_LT(tuned.GetTransform().Position().z, 95.0f);
    // The stock car has to drive properly as well; if it barely moved, the 10 percent margin below
    // would prove nothing.
    EXPECT_GT(stockDistance, 20.0f);
    EXPECT_GT(tunedDistance, stockDistance * 1.1f);
    EXPECT_GT(Kit(tuned).SpeedKmh(), Kit(stock).SpeedKmh());
}

} // namespace
