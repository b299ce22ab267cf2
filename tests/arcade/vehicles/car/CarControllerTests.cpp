// The controller's formulas on scripted ground: suspension, drive force, drift, surfaces, the
// customisation and the grid hand-over.
#include <gtest/gtest.h>

#include <cmath>

#include "arcade/menus/core/Data.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "engine/core/Time.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/TerrainData.h"
#include "tests/arcade/vehicles/car/CarRig.h"

namespace Arcade::Testing {
namespace {

using Engine::Vector3;
using Dir = CarState::CarDirection;

// The spring length is the ground distance less 0.3, clamped to 0.38. A distance of 0.5 gives 0.2,
// and 0.9 would give 0.6 but becomes 0.38. The force grows with the compression: (0.38 - 0.2) x
// 30000 = 5400.
TEST(CarSuspension, GroundedSpringPushesAndAHangingWheelExtendsFullyAndPullsTheCarDown) {
    CarRig rig;
    // One distance for each wheel in the order of wheelsList; nullopt means that the wheel finds
    // no ground.
    rig.ground = {0.5f, 0.9f, std::nullopt, std::nullopt};
    rig.ctx.SimulateSingleStep();
    const auto& front = rig.car.wheelsList[0];
    EXPECT_TRUE(front.isObstacle);
    EXPECT_NEAR(front.springLength, 0.2f, 1e-5f);
    EXPECT_NEAR(front.springForce, (0.38f - 0.2f) * 30000.0f, 1e-1f);
    EXPECT_FLOAT_EQ(rig.car.wheelsList[1].springLength, 0.38f) << "clamped to the rest length plus the run-time offset";
    const auto& rear = rig.car.wheelsList[2];
    EXPECT_FALSE(rear.isObstacle);
    EXPECT_FLOAT_EQ(rear.springLength, 0.38f) << "a hanging wheel reports a full spring";
    EXPECT_FLOAT_EQ(rear.springForce, 0.0f);
    // Only the two hanging wheels push: 2 x 3500 N down on 1000 kg for one step.
    rig.AllWheels(std::nullopt);
    // The velocity from the first step is cleared so that one step is measured alone. With all
    // four wheels hanging, 4 x 3500 N on 1000 kg accelerate the car downwards at 14 m/s2.
    rig.rb.SetVelocity({});
    rig.ctx.SimulateSingleStep();
    EXPECT_NEAR(rig.rb.Velocity().y, -4.0f * 3500.0f / 1000.0f * Engine::Time::fixedDeltaTime(), 1e-3f);
}

// The damper doubles from 3000 to 6000 when two things hold: the spring is shorter than in the
// step before, and its length is below half of 0.38, that is 0.19.
TEST(CarSuspension, ADamperHardensOnlyWhileTheSpringKeepsCompressingDeep) {
    CarRig rig;
    // Lengths 0.38, 0.3, 0.2 (compressing, but not yet below 0.38 x 0.5), then 0.15.
    for (const float d : {0.68f, 0.6f, 0.5f}) {
        // Each distance needs its own step, because compression is judged against the length of
        // the previous step.
        rig.AllWheels(d);
        rig.ctx.SimulateSingleStep();
    }
    EXPECT_FLOAT_EQ(rig.car.wheelsList[0].damperStiffeness, 3000.0f);
    // The length falls from 0.2 to 0.15, below 0.19, so both conditions are met for the first
    // time.
    rig.AllWheels(0.45f);
    rig.ctx.SimulateSingleStep();
    EXPECT_FLOAT_EQ(rig.car.wheelsList[0].damperStiffeness, 6000.0f);
    // The length grows to 0.3, and a single extending step brings the damper back to its base
    // value.
    rig.AllWheels(0.6f); // extending again
    rig.ctx.SimulateSingleStep();
    EXPECT_FLOAT_EQ(rig.car.wheelsList[0].damperStiffeness, 3000.0f);
}

// The limit is strict: 3 stays untouched, while 4 becomes 4 x 0.95^4 = 3.258. Even after three
// wheels the speed is 3.43, still above 3, so all four take their share.
TEST(CarSuspension, VerticalSpeedAboveThreeLosesFivePerCentPerWheel) {
    for (const float vy : {3.0f, 4.0f}) {
        CarRig rig;
        // With the downward push at zero, the loss per wheel is the one thing that changes the
        // vertical speed in this step.
        rig.car.jumpDownForceApplied = 0.0f;
        rig.rb.SetVelocity({0.0f, vy, 0.0f});
        rig.ctx.SimulateSingleStep();
        EXPECT_NEAR(rig.rb.Velocity().y, vy > 3.0f ? vy * std::pow(0.95f, 4.0f) : vy, 1e-4f) << vy;
    }
}

// One row for the drive force of a single wheel. The expected value is a factor, so the rows stay
// valid when the car's base force or its speed curve changes.
struct ForceCase {
    const char* name;
    CarState::CarPlayerType driver;
    Dir direction;
    float acceleration;
    float expected; // forward force in units of F x k
};

// B is the brake force and g the grip; they enter when the command opposes the direction of
// travel, so a full brake gives 0.5 x 0.9 = 0.45. A human has a dead zone that swallows 0.05 and
// reverses with 1.25, where the computer keeps the 0.05 and reverses with 0.5. The computer's
// command of -2 is not cut to -1 and brakes with 0.9.
TEST(CarDriveForce, RulesByDriverDirectionAndCommand) {
    const float B = 0.5f, g = 0.9f;
    const ForceCase cases[] = {
        {"human dead zone", CarState::CarPlayerType::Human, Dir::Forward, 0.05f, 0.0f},
        {"computer, same command", CarState::CarPlayerType::AI, Dir::Forward, 0.05f, 0.05f},
        {"human brake", CarState::CarPlayerType::Human, Dir::Forward, -1.0f, -1.0f * B * g},
        {"human reverse", CarState::CarPlayerType::Human, Dir::Backward, -1.0f, -1.25f},
        {"computer reverse", CarState::CarPlayerType::AI, Dir::Backward, -1.0f, -0.5f},
        {"computer hard brake", CarState::CarPlayerType::AI, Dir::Forward, -2.0f, -2.0f * B * g},
    };
    for (const ForceCase& c : cases) {
        CarRig rig;
        // No physics step runs in this test, so the wheel is marked as grounded by hand.
        rig.car.wheelsList[0].isObstacle = true;
        rig.car.gripAmountDependingSurface = g;
        rig.state.carPlayerType = c.driver;
        rig.state.carDirection = c.direction;
        // The driver and direction are set first, because the same command means braking when
        // going forward and reversing when going backward.
        rig.car.CarMoveParameters(0.0f, c.acceleration);
        const float F = rig.car.forwardForceApplied, k = rig.car.AmountOfForceDependingCarSpeed();
        const Vector3 f = rig.car.MoveForwardForce(rig.car.wheelsList[0]);
        // The projection on the car's forward axis keeps the sign, so a brake and a drive of equal
        // size are not confused.
        EXPECT_NEAR(Vector3::Dot(f, rig.body.GetTransform().Forward()), c.expected * F * k, 1e-2f) << c.name;
    }
}

// Full throttle against a backward roll doubles the drive force to stop the car sooner, and the
// share that normally scales it is left out.
TEST(CarDriveForce, ThrottleWhileRollingBackwardsPushesTwiceWithoutTractionShare) {
    CarRig rig;
    rig.car.wheelsList[0].isObstacle = true;
    // The curve returns 0.5 throughout, so a force that still used the share would come out at
    // half the expected value.
    rig.car.amountOfForceCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 0.5f);
    rig.state.carDirection = Dir::Backward;
    rig.state.carForceApply = CarState::CarForceApply::Brake;
    rig.car.acceleration = 1.0f;
    const Vector3 f = rig.car.MoveForwardForce(rig.car.wheelsList[0]);
    EXPECT_NEAR(f.z, rig.car.forwardForceApplied * 2.0f, 1e-2f);
    // The lock wins over the throttle: acceleration is still 1, but the force is zero.
    rig.car.lockAcc = true;
    EXPECT_FLOAT_EQ(rig.car.MoveForwardForce(rig.car.wheelsList[0]).Magnitude(), 0.0f);
}

// During a drift the sideways drag goes from 0.001 to 0.0001, which takes currentDragLeft from 10
// to 1, and the forward force falls from 6000 to 1980. The values move over time, hence the two
// seconds before each final comparison.
TEST(CarDrift, DragFallsToATenthAndTheForceToAThirdThenBothComeBack) {
    CarRig rig;
    rig.car.currentDragLeft = 10.0f; // settled at the reference 0.001 x 10000
    rig.car.forwardForceApplied = 6000.0f;
    // A flat curve at 1 leaves the drift as the one influence on the forward force.
    rig.car.forwardForceAppliedSpeedCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    rig.state.carDrift = CarState::CarDrift::Drift;
    // Both steering directions are set to the same value, so the step sees no change of steering.
    rig.state.steeringDir = rig.state.lastSteeringDir = CarSteeringDirection::Center;
    rig.ctx.Simulate(2.0f);
    EXPECT_FLOAT_EQ(rig.car.currentDragLeft, 1.0f);
    EXPECT_FLOAT_EQ(rig.car.sidewayDragLeft, 0.0001f);
    EXPECT_NEAR(rig.car.forwardForceApplied, 6000.0f * 0.33f, 1e-2f);
    EXPECT_NEAR(rig.car.rotBoost, 7.0f, 1e-5f);
    rig.state.carDrift = CarState::CarDrift::NoDrift;
    // In 0.02 seconds at 200 per second the drag regains 4, from 1 to 5, which shows a gradual
    // return and not a jump.
    rig.ctx.Simulate(0.02f);
    EXPECT_NEAR(rig.car.currentDragLeft, 1.0f + 200.0f * 0.02f, 1e-3f) << "back at 200 per second";
    rig.ctx.Simulate(2.0f);
    EXPECT_FLOAT_EQ(rig.car.sidewayDragLeft, 0.001f);
    EXPECT_NEAR(rig.car.forwardForceApplied, 6000.0f, 1e-2f);
}

// The table gives the grip and speed of the first entry with the wheels' road type. Grip ends at
// 0.9 even where the table says 1, and the computer's bonus lifts 0.5 to 0.65 but does not pass
// that 0.9. A surface with no entry gets speed 1 and grip 0.9.
TEST(CarSurfaces, SpeedAndGripByFirstMatchingEntryWithFallbackAndTheComputerBonus) {
    struct Case {
        const char* name;
        std::vector<SurfaceData::SurfaceParams> table;
        RoadType under;
        CarState::CarPlayerType driver;
        float speed, grip;
    };
    using P = SurfaceData::SurfaceParams;
    // The arguments of P are road type, grip, speed, while a row ends with speed, grip. P(Mud,
    // 0.5, 0.4) is therefore expected as 0.4, 0.5.
    const Case cases[] = {
        {"asphalt, human", {P(RoadType::Asphalt, 1.0f, 1.0f)}, RoadType::Asphalt, CarState::CarPlayerType::Human, 1.0f, 0.9f},
        {"asphalt, computer", {P(RoadType::Asphalt, 1.0f, 1.0f)}, RoadType::Asphalt, CarState::CarPlayerType::AI, 1.0f, 0.9f},
        {"half grip, human", {P(RoadType::Mud, 0.5f, 0.4f)}, RoadType::Mud, CarState::CarPlayerType::Human, 0.4f, 0.5f},
        {"half grip, computer", {P(RoadType::Mud, 0.5f, 0.4f)}, RoadType::Mud, CarState::CarPlayerType::AI, 0.4f, 0.65f},
        // A short table out of enum order: looked up by road type, never by position.
        {"unordered short table", {P(RoadType::Ice, 0.2f, 0.8f), P(RoadType::Asphalt, 1.0f, 1.0f)}, RoadType::Ice,
         CarState::CarPlayerType::Human, 0.8f, 0.2f},
        {"first of two entries", {P(RoadType::Sand, 0.6f, 0.5f), P(RoadType::Sand, 0.1f, 0.1f)}, RoadType::Sand,
         CarState::CarPlayerType::Human, 0.5f, 0.6f},
        {"no entry", {P(RoadType::Asphalt, 0.5f, 0.5f)}, RoadType::RT10, CarState::CarPlayerType::Human, 1.0f, 0.9f},
    };
    for (const Case& c : cases) {
        CarRig rig;
        auto& table = rig.ctx.CreateObject("Surfaces").AddComponent<SurfaceData>();
        table.surfaceList = c.table;
        rig.car.surfaceData = Engine::Ref<SurfaceData>(&table);
        rig.state.carPlayerType = c.driver;
        rig.rb.SetIsKinematic(true); // the frame pass alone: the wheels keep the surfaces set here
        for (auto& w : rig.car.wheelsList) w.surface = c.under;
        // speedAmountDependingSurface approaches its target over time; after four seconds it must
        // equal lastSpeedAmountDependingSurface.
        rig.ctx.Simulate(4.0f);
        EXPECT_NEAR(rig.car.lastSpeedAmountDependingSurface, c.speed, 1e-5f) << c.name;
        EXPECT_NEAR(rig.car.speedAmountDependingSurface, c.speed, 1e-5f) << c.name;
        EXPECT_NEAR(rig.car.gripAmountDependingSurface, c.grip, 1e-5f) << c.name;
    }
}

// Two wheels on each of two surfaces is a tie. The previous winner keeps it as long as two wheels
// remain on it; otherwise the lower enum number wins.
TEST(CarSurfaces, MostUsedSurfaceHoldsWhileTwoWheelsStayOnIt) {
    CarRig rig;
    // As a kinematic body the car leaves the wheel surfaces as the test sets them.
    rig.rb.SetIsKinematic(true);
    rig.car.wheelsList[0].surface = rig.car.wheelsList[1].surface = RoadType::Grass;
    rig.car.wheelsList[2].surface = rig.car.wheelsList[3].surface = RoadType::Asphalt;
    rig.ctx.Simulate(0.1f);
    EXPECT_EQ(rig.car.mostUseSurface, static_cast<int>(RoadType::Asphalt)) << "from a fresh start the lower number wins";
    // Grass is made the previous winner by hand, and the same tie now goes the other way.
    rig.car.mostUseSurface = static_cast<int>(RoadType::Grass);
    rig.ctx.Simulate(0.1f);
    EXPECT_EQ(rig.car.mostUseSurface, static_cast<int>(RoadType::Grass)) << "the previous winner holds";
    // Grass is down to one wheel against two on Asphalt, so it loses its hold.
    rig.car.wheelsList[0].surface = RoadType::Dirt;
    rig.ctx.Simulate(0.1f);
    EXPECT_EQ(rig.car.mostUseSurface, static_cast<int>(RoadType::Asphalt));
    for (auto& w : rig.car.wheelsList) w.surface = RoadType::Default;
    // A curb under a single wheel is enough to set the flag for the car.
    rig.car.wheelsList[0].curbDetection = true;
    rig.ctx.Simulate(0.1f);
    EXPECT_EQ(rig.car.averageSurface, 0);
    EXPECT_TRUE(rig.car.isCurbDetected);
}

// The position picks a cell of the weight map, the heaviest layer in that cell wins, and the layer
// is then looked up in terrainLayerList from the second entry on.
TEST(CarSurfaces, TerrainLayerByDominantWeightSecondEntryOnwardCellsClampedOnBothSides) {
    CarRig rig;
    auto& table = rig.ctx.CreateObject("Surfaces").AddComponent<SurfaceData>();
    // The order matters: layer 0 appears twice, and the result has to be Grass from the third
    // entry, not Rock from the first.
    table.terrainLayerList = {{0, RoadType::Rock}, {1, RoadType::Sand}, {0, RoadType::Grass}, {2, RoadType::Ice}};
    rig.car.surfaceData = Engine::Ref<SurfaceData>(&table);
    Engine::TerrainData data;
    // The terrain is 30 wide with three cells, so each cell covers 10 units along x.
    data.SetSize({30.0f, 1.0f, 10.0f});
    // Three cells along x: layer 0 wins, layers 1 and 2 tie (the lower wins), layer 2 wins.
    data.SetAlphamaps(3, 1, 3, {0.8f, 0.1f, 0.1f, 0.1f, 0.45f, 0.45f, 0.0f, 0.2f, 0.8f});
    auto& terrainObj = rig.ctx.CreateObject("Terrain");
    // The terrain starts at x = 100. Hence 105 falls in cell 0, 115 in cell 1 and 125 in cell 2,
    // while 95 and 140 lie outside on either side.
    terrainObj.GetTransform().SetPosition({100.0f, 0.0f, 100.0f});
    auto& terrain = terrainObj.AddComponent<Engine::TerrainCollider>();
    // The collider is given the address of a local, so data must not go out of scope before the
    // last lookup.
    terrain.SetTerrainData(&data);
    struct Case {
        float x;
        RoadType expected;
    };
    const Case cases[] = {
        {105.0f, RoadType::Grass},  // layer 0: the first entry (Rock) is never matched
        {115.0f, RoadType::Sand},   // tie between 1 and 2
        {125.0f, RoadType::Ice},
        {95.0f, RoadType::Grass},   // left of the terrain: the first cell, not a negative index
        {140.0f, RoadType::Ice},    // right of it: the last cell
    };
    for (const Case& c : cases)
        EXPECT_EQ(rig.car.ReturnTerrainCurrentSurface(terrain, {c.x, 0.0f, 105.0f}), c.expected) << c.x;
    // Without surface data no layer can be translated, and the result is Default.
    rig.car.surfaceData = nullptr;
    EXPECT_EQ(rig.car.ReturnTerrainCurrentSurface(terrain, {105.0f, 0.0f, 105.0f}), RoadType::Default);
}

// The changes apply when the car's number is below the number of players and there are one or two
// players; the row with three players is refused even for car 0. Each call works on the current
// value, so two raises of 10 per cent give 90 x 1.21 = 108.9.
TEST(CarCustomization, CompoundsOnHumanCarsOnlyAndARepeatedSetUpStartsFromTheReference) {
    auto& selection = InfoRememberMainMenuSelection::Selection();
    struct Case {
        int players, number;
        bool applies;
    };
    for (const Case c : {Case{1, 0, true}, Case{1, 1, false}, Case{2, 1, true}, Case{2, 2, false}, Case{3, 0, false}}) {
        CarRig rig;
        selection.HowManyPlayer = c.players;
        rig.info.playerNumber = c.number;
        rig.car.VehicleCustomizationUpdateMaxSpeed(10.0f);
        rig.car.VehicleCustomizationUpdateMaxSpeed(10.0f);
        rig.car.VehicleCustomizationUpdateAcceleration(50.0f);
        rig.car.VehicleCustomizationUpdateBrakeForce(100.0f);
        EXPECT_NEAR(rig.car.maxSpeed, c.applies ? 90.0f * 1.21f : 90.0f, 1e-3f) << c.players << "/" << c.number;
        // The reference has to follow the raised value, because code that returns to the reference
        // speed would otherwise undo the upgrade.
        EXPECT_FLOAT_EQ(rig.car.refMaxSpeed, rig.car.maxSpeed);
        EXPECT_FLOAT_EQ(rig.car.forwardForceAppliedRef, c.applies ? 9000.0f : 6000.0f);
        EXPECT_FLOAT_EQ(rig.car.BrakeForce, c.applies ? 1.0f : 0.5f);
        if (!c.applies) continue;
        // Going back to the reference first makes the next raise start at 90 again, giving 99
        // instead of 119.79. The acceleration also returns, from 9000 to 6000.
        rig.car.RestoreCustomizationReference();
        rig.car.VehicleCustomizationUpdateMaxSpeed(10.0f);
        EXPECT_NEAR(rig.car.maxSpeed, 99.0f, 1e-3f) << "a second set-up does not compound on the first";
        EXPECT_FLOAT_EQ(rig.car.forwardForceAppliedRef, 6000.0f);
    }
    // The selection is shared, so the single-player setting is put back for the tests that follow.
    selection.HowManyPlayer = 1;
}

// The car is released from its kinematic state when its body is seen at the grid pose, or after
// gridPoseTimeOut seconds at the latest. In the second case it is put there and a warning is
// logged.
TEST(CarGrid, StaysKinematicUntilThePoseIsReachedAndAPoseNeverReachedIsForced) {
    CarRig rig;
    rig.rb.SetIsKinematic(true);
    rig.car.gridPoseTimeOut = 1.0f;
    // The position is given before the rotation, and the release follows once both have been
    // reached.
    rig.car.InitVehiclePosition({10.0f, 0.5f, 3.0f});
    rig.car.InitVehicleGyroPosition(Engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    rig.ctx.Simulate(0.1f);
    EXPECT_FALSE(rig.rb.IsKinematic()) << "the pose is observed at once";
    EXPECT_EQ(rig.car.refInitPos, Vector3(10.0f, 0.5f, 3.0f));

    CarRig moved;
    moved.rb.SetIsKinematic(true);
    moved.car.gridPoseTimeOut = 1.0f;
    // The grid's position never reaches this car (it is moved elsewhere meanwhile).
    moved.car.refInitPos = {10.0f, 0.5f, 3.0f};
    moved.car.InitVehicleGyroPosition(Engine::Quaternion::identity);
    // Half a second is inside the limit of one second, so the car must still be held; the second
    // simulated next goes past it.
    moved.ctx.Simulate(0.5f);
    EXPECT_TRUE(moved.rb.IsKinematic());
    moved.ctx.Simulate(1.0f);
    EXPECT_FALSE(moved.rb.IsKinematic());
    // Placed, then released (its hanging wheels pull it down from there).
    EXPECT_NEAR(moved.body.GetTransform().Position().x, 10.0f, 1e-3f);
    EXPECT_NEAR(moved.body.GetTransform().Position().z, 3.0f, 1e-3f);
    EXPECT_TRUE(moved.ctx.Log().Has(Engine::LogType::Warning, "[CarController] Body did not reach its grid pose; placed there"));
}

// A car whose number is below the number of players drives with no offset from the path, and the
// others keep the 3 they were given.
TEST(CarGrid, HumanCarsGetTheZeroDrivingOffset) {
    auto& selection = InfoRememberMainMenuSelection::Selection();
    struct Case {
        int players, number;
        float expectedX;
    };
    for (const Case c : {Case{1, 0, 0.0f}, Case{1, 1, 3.0f}, Case{2, 1, 0.0f}, Case{2, 2, 3.0f}}) {
        CarRig rig;
        selection.HowManyPlayer = c.players;
        rig.info.playerNumber = c.number;
        // An offset of -1 is not a possible result here, so it shows that the link has not been
        // called yet.
        Engine::Vector2 got(-1.0f, -1.0f);
        // The link holds a reference to the local got, so it has to be reset before this pass of
        // the loop ends.
        RaceLinks::Current().setPathFollowOffset = [&got](Engine::SceneObject&, Engine::Vector2 o) { got = o; };
        rig.car.InitVehicleOffsetPosition({3.0f, 1.0f, 0.0f});
        rig.ctx.Simulate(0.1f);
        EXPECT_FLOAT_EQ(got.x, -1.0f) << "waits for the vehicle record";
        // The offset depends on playerNumber and is held back until the vehicle record is
        // initialised; a frame after that it is passed on.
        rig.info.bInitVehicleInfo();
        rig.ctx.Simulate(0.1f);
        EXPECT_FLOAT_EQ(got.x, c.expectedX) << c.players << "/" << c.number;
        RaceLinks::Reset();
    }
    selection.HowManyPlayer = 1;
}

// The flags are compared as whole numbers, so an extra or missing constraint fails the test. Both
// kinematic steps report done on their first call, and the body has changed by the time they
// return.
TEST(CarOperations, ConstraintsAndKinematicSteps) {
    CarRig rig;
    rig.car.RibodyStartConstraint();
    EXPECT_EQ(static_cast<int>(rig.rb.Constraints()), 122);
    rig.car.RibodyResetConstraint();
    EXPECT_EQ(static_cast<int>(rig.rb.Constraints()), 0);
    EXPECT_TRUE(rig.car.BEnableIsKinemetic());
    EXPECT_TRUE(rig.rb.IsKinematic());
    EXPECT_TRUE(rig.car.BDisableIsKinemetic());
    EXPECT_FALSE(rig.rb.IsKinematic());
}

} // namespace
} // namespace Arcade::Testing
