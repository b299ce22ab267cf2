// The body's sway and the skid trails laid per wheel and surface.
#include <gtest/gtest.h>

#include "arcade/vehicles/car/CarBodyEffects.h"
#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/CarState.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/PhysicsTestContext.h"

namespace Arcade::Testing {
namespace {

// Builds a two-wheeled car with a body model, smoke and one trail object for each of two surfaces.
// Both effects read the car's state and wheel data, and since CarState is disabled, a test writes
// that data directly and then steps the physics. The effect components are added last, after the
// wheels and the model they refer to, and one step runs in the constructor so that a test begins
// with them started.
struct LookRig {
    Engine::Testing::PhysicsTestContext ctx;
    Engine::SceneObject& body = ctx.CreateObject("Body");
    Engine::Rigidbody& rb = body.AddComponent<Engine::Rigidbody>();
    CarState& state = body.AddComponent<CarState>();
    CarController& car = body.AddComponent<CarController>();
    Engine::SceneObject& model = ctx.CreateObject("Model");
    Engine::SceneObject& particles = ctx.CreateObject("SkidSmoke");
    Engine::SceneObject& asphaltTrail = ctx.CreateObject("TrailAsphalt");
    Engine::SceneObject& dirtTrail = ctx.CreateObject("TrailDirt");
    CarBodyFakeMovement* sway = nullptr;
    CarSkidmark* skid = nullptr;

    LookRig() {
        body.GetTransform().SetPosition({0.0f, 20.0f, 0.0f});
        rb.SetUseGravity(false);
        state.SetEnabled(false); // the tests set the state the physics would
        car.autoInit = false;
        // The sway works with the share of this top speed, so a velocity of 20 counts as one half.
        car.maxSpeed = 40.0f;
        model.GetTransform().SetParent(&body.GetTransform(), false);
        for (int i = 0; i < 2; ++i) {
            Engine::SceneObject& spring = ctx.CreateObject("Spring" + std::to_string(i));
            spring.GetTransform().SetParent(&body.GetTransform(), false);
            CarController::WheelParams w;
            w.spring = Engine::Ref<Engine::Transform>(&spring.GetTransform());
            w.surface = RoadType::Asphalt;
            car.wheelsList.push_back(w);
        }
        // The listed trail objects start inactive and so show nothing themselves; a trail that has
        // been laid for a wheel is active.
        asphaltTrail.SetActive(false);
        dirtTrail.SetActive(false);
        sway = &body.AddComponent<CarBodyFakeMovement>();
        sway->grp_Body = Engine::Ref<Engine::Transform>(&model.GetTransform());
        skid = &body.AddComponent<CarSkidmark>();
        skid->grpParticle = Engine::Ref<Engine::SceneObject>(&particles);
        skid->trailList = {{Engine::Ref<Engine::SceneObject>(&asphaltTrail), RoadType::Asphalt},
                           {Engine::Ref<Engine::SceneObject>(&dirtTrail), RoadType::Dirt}};
        ctx.SimulateSingleStep();
    }
    // Returns null while the wheel has no trail. The index must be 0 or 1, as the rig has two
    // wheels.
    Engine::SceneObject* Trail(std::size_t wheel) const { return skid->listCurrentTrail[wheel].Get(); }
    void Step() { ctx.SimulateSingleStep(); }
};

// The pitch goes up to 12 degrees in proportion to the speed: half of the top speed gives 6. The
// velocity points along +z in all the cases, so the sign comes from moveDir alone, and center
// means level at any speed.
TEST(CarBodyFakeMovement, ThePitchLeansWithSpeedAndDirectionAndTheRollWithTheSidewaysSpeed) {
    struct Case {
        CarMoveDirection dir;
        float speedShare;
        float pitch; // after 3 s, degrees
    };
    const Case cases[] = {
        {CarMoveDirection::backward, 1.0f, 12.0f}, // reversing at speed leans the nose down
        {CarMoveDirection::forward, 0.5f, -6.0f},
        {CarMoveDirection::center, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        LookRig rig;
        rig.state.moveDir = c.dir;
        rig.rb.SetVelocity({0.0f, 0.0f, 40.0f * c.speedShare});
        rig.ctx.Simulate(3.0f);
        EXPECT_NEAR(rig.sway->bodyXAxis, c.pitch, 1e-3f);
    }
    LookRig rig;
    rig.state.moveDir = CarMoveDirection::backward;
    rig.rb.SetVelocity({10.0f, 0.0f, 40.0f});
    rig.ctx.Simulate(3.0f);
    EXPECT_NEAR(rig.sway->SidewayForce(), 10.0f, 1e-3f);
    // The roll is negative, -1.5 x 0.35 = -0.525 degrees, and Euler angles are read back between 0
    // and 360, hence 359.475.
    EXPECT_NEAR(rig.model.GetTransform().LocalEulerAngles().z, 360.0f - 1.5f * 0.35f, 1e-3f);
    rig.state.moveDir = CarMoveDirection::center;
    // The pitch had reached 12, and one second at 5 degrees a second leaves 7.
    rig.ctx.Simulate(1.0f);
    EXPECT_NEAR(rig.sway->bodyXAxis, 7.0f, 0.2f) << "back to level at 5 degrees a second";
}

TEST(CarSkidmark, TrailsStartPerSurfaceAreLeftBehindOnAChangeAndStopForGood) {
    LookRig rig;
    // The trail is placed from the wheel's contact point, which the test supplies because no
    // ground exists here.
    rig.car.wheelsList[0].hitPoint = {1.0f, 0.0f, 2.0f};
    rig.state.carSkid = CarState::CarSkid::Skid;
    EXPECT_FALSE(rig.particles.ActiveSelf());
    rig.Step();
    ASSERT_NE(rig.Trail(0), nullptr);
    ASSERT_NE(rig.Trail(1), nullptr);
    // The pointer is kept because the wheel forgets its trail on a surface change, and the test
    // still has to look at the old object.
    Engine::SceneObject* first = rig.Trail(0);
    EXPECT_EQ(first->GetTransform().Parent(), rig.car.wheelsList[0].spring.Get());
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_TRUE(rig.particles.ActiveSelf());
    const Engine::Vector3 p = first->GetTransform().Position();
    // The trail lies 0.16 above the contact point, whose height is 0.
    EXPECT_NEAR(p.y, 0.16f, 1e-4f);
    EXPECT_NEAR(p.x, 1.0f, 1e-4f);

    rig.car.wheelsList[0].surface = RoadType::Dirt;
    // A surface change takes two steps. The first releases the old trail and leaves the wheel with
    // none, and the second lays the trail of the new surface. Wheel 1 is not affected.
    rig.Step();
    EXPECT_EQ(first->GetTransform().Parent(), nullptr) << "the old trail stays in the world";
    EXPECT_EQ(rig.Trail(0), nullptr);
    EXPECT_NE(rig.Trail(1), nullptr);
    rig.Step();
    ASSERT_NE(rig.Trail(0), nullptr);
    EXPECT_NE(rig.Trail(0)->Name().find("TrailDirt"), std::string::npos);

    // A surface without a trail lays nothing, but the smoke still follows wheel 0.
    rig.car.wheelsList[0].surface = RoadType::Grass;
    // The first step drops the dirt trail; the second would lay a new one, but Grass is not in
    // trailList.
    rig.Step();
    rig.Step();
    EXPECT_EQ(rig.Trail(0), nullptr);
    EXPECT_TRUE(rig.particles.ActiveSelf());

    rig.state.carSkid = CarState::CarSkid::NoSkid;
    // When the skid ends, one step is enough to release the remaining trail and hide the smoke.
    rig.Step();
    EXPECT_EQ(rig.Trail(1), nullptr);
    EXPECT_FALSE(rig.particles.ActiveSelf());

    rig.car.wheelsList[0].surface = RoadType::Asphalt;
    // A drift lays trails just as a skid does; carSkid stays at NoSkid here.
    rig.state.carDrift = CarState::CarDrift::Drift;
    rig.Step();
    rig.Step();
    ASSERT_NE(rig.Trail(0), nullptr);
    Engine::SceneObject* drifting = rig.Trail(0);
    // The stop releases the trail and hides the smoke within the call, without waiting for a step.
    EXPECT_TRUE(rig.skid->StopSkidMark());
    EXPECT_EQ(drifting->GetTransform().Parent(), nullptr);
    EXPECT_FALSE(rig.particles.ActiveSelf());
    // carDrift is still Drift during these steps, so new trails would appear if the stop were not
    // lasting.
    for (int i = 0; i < 5; ++i) rig.Step();
    EXPECT_EQ(rig.Trail(0), nullptr);
    EXPECT_EQ(rig.Trail(1), nullptr);
    EXPECT_FALSE(rig.particles.ActiveSelf());
}

} // namespace
} // namespace Arcade::Testing
