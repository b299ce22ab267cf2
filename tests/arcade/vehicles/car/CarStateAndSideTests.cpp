// The car's derived state and its side springs.
#include <gtest/gtest.h>

#include "arcade/vehicles/car/CarSide.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "engine/physics/BoxCollider.h"
#include "tests/arcade/vehicles/car/CarRig.h"

namespace Arcade::Testing {
namespace {

using Engine::Vector3;
using Dir = CarState::CarDirection;
using Force = CarState::CarForceApply;

// Each row feeds a forward speed and an acceleration into the two checks. The direction band is
// inclusive: 1.1 and -1.1 still count as Stop, while 1.11 is Forward. The force depends on whether
// the acceleration's sign agrees with the travel, so -1.0 is Brake at speed 5 but Accelerate at
// speed -5.
TEST(CarStateChecks, DirectionAndForceApplyAtTheirThresholds) {
    struct Case {
        float forwardSpeed, acceleration;
        Dir direction;
        Force force;
    };
    const Case cases[] = {
        {1.1f, 1.0f, Dir::Stop, Force::Nothing},          {1.11f, 1.0f, Dir::Forward, Force::Accelerate},
        {-1.1f, -1.0f, Dir::Stop, Force::Nothing},        {5.0f, -1.0f, Dir::Forward, Force::Brake},
        {5.0f, 0.0f, Dir::Forward, Force::Nothing},       {-5.0f, -1.0f, Dir::Backward, Force::Accelerate},
        {-5.0f, 1.0f, Dir::Backward, Force::Brake},       {-5.0f, 0.0f, Dir::Backward, Force::Nothing},
    };
    CarRig rig;
    for (const Case& c : cases) {
        // One rig serves all rows, so both inputs are overwritten before the checks run; no
        // physics step comes between that could replace them.
        rig.car.forwardRBVel = c.forwardSpeed;
        rig.car.acceleration = c.acceleration;
        rig.state.CarDirectionCheck();
        rig.state.CarForceApplyCheck();
        EXPECT_EQ(rig.state.carDirection, c.direction) << c.forwardSpeed;
        EXPECT_EQ(rig.state.carForceApply, c.force) << c.forwardSpeed << " " << c.acceleration;
    }
}

TEST(CarStateChecks, SkidFollowsTheSidewaysSpeedAndOneWheelDownIsInAir) {
    CarRig rig;
    // The last pair goes back to 3.0 after a skid at 7.0, which shows that the state is cleared
    // again and not latched.
    for (const auto& [sideways, skid] : {std::pair{6.99f, CarState::CarSkid::NoSkid}, std::pair{7.0f, CarState::CarSkid::Skid},
                                         std::pair{3.0f, CarState::CarSkid::NoSkid}}) {
        rig.state.currentRBVelocity = rig.body.GetTransform().Right() * sideways;
        rig.state.CarSkidCheck();
        EXPECT_EQ(rig.state.carSkid, skid) << sideways;
    }
    // All wheels are cleared first because the rig has already stepped. Wheel 0 alone still reads
    // InAir; adding wheel 3, the diagonally opposite one, is enough for IsGround.
    for (auto& w : rig.car.wheelsList) w.isObstacle = false;
    rig.car.wheelsList[0].isObstacle = true;
    rig.state.CarTouchedSurfaceCheck();
    EXPECT_EQ(rig.state.carTouchedSurface, CarState::CarTouchedSurface::InAir);
    rig.car.wheelsList[3].isObstacle = true;
    rig.state.CarTouchedSurfaceCheck();
    EXPECT_EQ(rig.state.carTouchedSurface, CarState::CarTouchedSurface::IsGround);
}

// Side springs: one pointing at a wall along +x, speed-scaled entries and template ones.
struct SideRig : CarRig {
    CarSide& side = body.AddComponent<CarSide>();
    SideRig() {
        // The wall is 1 thick around x = 2.5, so its near face lies at x = 2.0, two units from the
        // springs at the body's centre.
        ctx.CreateBox("Wall", {2.5f, 5.0f, 0.0f}, {1.0f, 10.0f, 10.0f});
        for (int i = 0; i < 4; ++i) {
            Engine::SceneObject& s = ctx.CreateObject("Side" + std::to_string(i));
            s.GetTransform().SetParent(&body.GetTransform(), false);
            s.GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f}); // every spring looks at the wall
            CarSide::WheelParams p;
            p.spring = p.wheelObj = Engine::Ref<Engine::Transform>(&s.GetTransform());
            p.restLength = 2.0f;
            p.springTravel = 1.5f;
            p.springStiffness = 5000.0f;
            // With no damping, the forces in the tests come from stiffness and compression alone.
            p.damperStiffeness = 0.0f;
            p.wheelRadius = 0.1f;
            side.wheelsList.push_back(p);
        }
        side.wheelLayerMaskList = {0};
        side.rb = Engine::Ref<Engine::Rigidbody>(&rb);
        side.carController = Engine::Ref<CarController>(&car);
        side.Init();
        rb.SetPosition({0.0f, 5.0f, 0.0f});
        rb.SetIsKinematic(true); // the controller stays out; the side springs act on their own
        // The base rig took its step before this component was added, so the side springs need a
        // step of their own to start.
        ctx.SimulateSingleStep();
    }
};

TEST(CarSideSprings, StiffnessFollowsSpeedExceptEntriesZeroAndTwo) {
    SideRig rig;
    rig.car.maxSpeed = 40.0f;
    rig.rb.SetIsKinematic(false);
    // The body is no longer kinematic here, so clearing this flag is what keeps the controller
    // from driving it.
    rig.car.isInitDone = false;
    rig.rb.SetVelocity({0.0f, 0.0f, 20.0f});
    rig.side.CalculateSpringsUsingSingleRaycast();
    EXPECT_FLOAT_EQ(rig.side.wheelsList[0].springStiffness, 5000.0f);
    EXPECT_FLOAT_EQ(rig.side.wheelsList[2].springStiffness, 5000.0f);
    // 20 of a maximum of 40 is a ratio of 0.5 and gives 50000; at rest the same entries drop to 0.
    EXPECT_NEAR(rig.side.wheelsList[1].springStiffness, 50000.0f, 1.0f);
    EXPECT_NEAR(rig.side.wheelsList[3].springStiffness, 50000.0f, 1.0f);
    EXPECT_TRUE(rig.side.wheelsList[0].isObstacle);
    EXPECT_TRUE(rig.side.AnyContact());
}

TEST(CarSideSprings, PushOnlyWhileCompressingAndTenTimesWithAPredictedCollision) {
    SideRig rig;
    auto& w = rig.side.wheelsList[0];
    // Starting from the longest length makes the next reading count as compression. Each call
    // leaves its length in the spring for the following one to compare with, so the order of the
    // three calls matters.
    w.springLength = w.maxLength;
    const Vector3 first = rig.side.GetSuspensionForce(2.0f, w); // length 1.8: compressed
    EXPECT_LT(first.x, 0.0f) << "pushed away from the wall";
    EXPECT_NEAR(first.x, -5000.0f * (2.0f - 1.8f), 1e-2f);
    const Vector3 same = rig.side.GetSuspensionForce(2.0f, w);
    EXPECT_FLOAT_EQ(same.Magnitude(), 0.0f) << "a spring that holds still pushes nothing";
    EXPECT_FLOAT_EQ(rig.side.GetSuspensionForce(2.1f, w).Magnitude(), 0.0f) << "nor one that extends";

    // The push scales with speed and with the collision predictor.
    for (const bool predicted : {false, true}) {
        // A new rig per pass keeps the speed and spring length of the first pass out of the
        // second.
        SideRig moving;
        moving.car.maxSpeed = 40.0f;
        moving.rb.SetIsKinematic(false);
        moving.car.isInitDone = false;
        RaceLinks::Current().collisionPredicted = [predicted](const Engine::SceneObject&) { return predicted; };
        moving.rb.SetVelocity({0.0f, 0.0f, 20.0f});
        auto& e = moving.side.wheelsList[0];
        e.springLength = e.maxLength;
        moving.side.UpdateSpringAndMove(2.0f, e, 0);
        moving.ctx.SimulateSingleStep();
        const float dv = moving.rb.Velocity().x;
        // The 1000 push is halved by the speed ratio, then scaled by 1 or 0.1. Over a 0.02 s step
        // on 1000 kg that is -0.01 with a predicted collision and -0.001 without.
        EXPECT_NEAR(dv, -1000.0f * 0.5f * (predicted ? 1.0f : 0.1f) * 0.02f / 1000.0f, 1e-5f) << predicted;
        // The links are shared by the whole process, so the predictor has to be removed before
        // another test runs.
        RaceLinks::Reset();
    }
}

TEST(CarSideSprings, AStandingCarIsNotPushed) {
    SideRig rig;
    rig.rb.SetIsKinematic(false);
    rig.car.isInitDone = false;
    // The wall is in reach the whole time, but at zero speed the push is scaled to nothing.
    rig.ctx.Simulate(0.2f);
    EXPECT_FLOAT_EQ(rig.rb.Velocity().Magnitude(), 0.0f);
    EXPECT_FLOAT_EQ(rig.side.wheelsList[1].springStiffness, 0.0f);
}

} // namespace
} // namespace Arcade::Testing
