/*
 * Drives test cars to check the nitro tank, the slipstream behind another car, layer changes, and
 * laps on two generated tracks. Nitro tests share a rig holding one car; the others build their
 * own context and cars. In each case inputs or velocities are set first, the context is stepped,
 * and the component's state is read afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "race/track/WaypointCircuit.h"
#include "race/vehicle/Nitro.h"
#include "race/vehicle/RouteDriver.h"
#include "race/vehicle/SceneObjectExtensions.h"
#include "race/vehicle/Slipstream.h"
#include "race/vehicle/TestCar.h"
#include "race/vehicle/TestTracks.h"
#include "race/vehicle/VehicleController.h"
#include "tests/support/PhysicsTestContext.h"

using namespace Client;
using Engine::Vector3;

namespace {

// One car with a Nitro component, already run for 0.3 s when a test gets it. The switch is off
// during that time, so the tank is still full.
struct NitroRig {
    Engine::Testing::PhysicsTestContext ctx;
    VehicleController* car;
    Nitro* nitro;
    NitroRig() {
        TestCarOptions options;
        options.nitro = true;
        car = &TestCar::Build(ctx.GetWorld(), Vector3(0, 0.6f, -80), Engine::Quaternion::identity, options);
        nitro = car->GetComponent<Nitro>();
        ctx.Simulate(0.3f);
    }
};

} // namespace

// The rates follow from the times: burning takes 0.25 of the tank per second and refilling returns
// 0.1. Two seconds of boost leave 0.5, two more leave nothing.
TEST(Nitro, AFullTankBoostsForFourSecondsAndRefillsInTen) {
    NitroRig r;
    r.nitro->nitroActive = true;
    r.car->setThrottleInput(1);
    r.ctx.Simulate(2.0f);
    EXPECT_NEAR(r.nitro->capacity, 0.5f, 1e-4f);
    EXPECT_TRUE(r.nitro->particlesEmitting);
    EXPECT_FLOAT_EQ(r.nitro->nitroAudioSource.volume, 1.0f);
    r.ctx.Simulate(2.0f);
    EXPECT_NEAR(r.nitro->capacity, 0.0f, 1e-4f);
    // One further step is run because the particles stop once a step finds the tank empty.
    r.ctx.SimulateSingleStep();
    EXPECT_FALSE(r.nitro->particlesEmitting);
    r.nitro->nitroActive = false;
    // The throttle is still down, so releasing the switch is enough to refill.
    r.ctx.Simulate(5.0f);
    EXPECT_NEAR(r.nitro->capacity, 0.5f, 1e-3f);
    // The extra 0.1 s would carry the tank to 1.01; capacity stops at exactly 1.
    r.ctx.Simulate(5.1f);
    EXPECT_FLOAT_EQ(r.nitro->capacity, 1.0f);
}

TEST(Nitro, TheSwitchWithoutThrottleNeitherUsesNorRefills) {
    NitroRig r;
    r.nitro->capacity = 0.3f;
    r.nitro->nitroActive = true;
    // A second is long enough to show either error: burning would leave 0.05, refilling would give
    // 0.4.
    r.ctx.Simulate(1.0f);
    EXPECT_FLOAT_EQ(r.nitro->capacity, 0.3f);
    EXPECT_FALSE(r.nitro->particlesEmitting);
    EXPECT_FLOAT_EQ(r.nitro->nitroAudioSource.volume, 0.0f);
}

TEST(Nitro, TheBoostIsTheSameAtAnyFrameRateAndNoChargeBurnsWithoutAPush) {
    // Starts from a fresh rig per frame rate, so both runs begin in the same state, and returns
    // the speed gained with the charge left.
    auto boosted = [](double frame) {
        NitroRig r;
        r.car->brakeTorque = 0;
        r.nitro->force = 10.0f;
        r.nitro->nitroActive = true;
        r.car->setThrottleInput(1);
        r.car->GetComponent<VehicleController>()->SetEnabled(false); // the push alone
        const float before = r.car->rigid->Velocity().z;
        // At 120 Hz a frame is shorter than the 0.02 s physics step, at 15 Hz it spans about 3.3
        // of them. Push and consumption must both follow physics steps to agree.
        r.ctx.Loop().RunFor(1.0, frame);
        return std::pair{r.car->rigid->Velocity().z - before, r.nitro->capacity};
    };
    const auto fast = boosted(1.0 / 120.0);
    const auto slow = boosted(1.0 / 15.0);
    EXPECT_NEAR(fast.first, slow.first, 0.05f);
    EXPECT_NEAR(fast.second, slow.second, 1e-3f);

    NitroRig r;
    r.nitro->capacity = 0.001f; // a charge just added
    r.nitro->nitroActive = true;
    r.car->setThrottleInput(1);
    r.ctx.Loop().Step(0.001); // a frame without a physics step
    // Burning by frame time would take 0.25 × 0.001 = 0.00025 here, a quarter of the charge, with
    // no force applied for it.
    EXPECT_FLOAT_EQ(r.nitro->capacity, 0.001f);
}

TEST(Slipstream, PushesOnlyBehindALeaderAtSpeedAndKeepsTheSensorLayer) {
    Engine::Testing::PhysicsTestContext ctx;
    // The named layers must exist before the layer lookups below.
    TestTracks::EnsureRaceLayers();
    TestCarOptions options;
    options.slipstream = true;
    auto& follower = TestCar::Build(ctx.GetWorld(), Vector3(0, 0.6f, 0), Engine::Quaternion::identity, options);
    auto& leader = TestCar::Build(ctx.GetWorld(), Vector3(0, 0.6f, 12));
    auto* slip = follower.GetComponent<Slipstream>();
    slip->minSpeed = 50;
    slip->strength = 3;
    ctx.SimulateSingleStep();
    ASSERT_NE(slip->ClosestCollider(), nullptr);
    EXPECT_EQ(slip->ClosestCollider()->AttachedRigidbody(), leader.rigid.Get());
    follower.rigid->SetVelocity(Vector3(0, 0, 20));
    ctx.SimulateSingleStep();
    EXPECT_FALSE(slip->slipstreamActive); // the leader stands
    // 20 m/s is 72 km/h, which passes minSpeed = 50 as a km/h value. Both speeds are set again so
    // that the two cars enter the step equally fast.
    leader.rigid->SetVelocity(Vector3(0, 0, 20));
    follower.rigid->SetVelocity(Vector3(0, 0, 20));
    ctx.SimulateSingleStep();
    EXPECT_TRUE(slip->slipstreamActive);

    const int sensorLayer = slip->sensor->GetSceneObject().Layer();
    // Returns how many were changed. The sensor keeps its own layer, since moving it could stop it
    // from detecting cars ahead; an unknown layer name changes nothing and gives 0.
    EXPECT_GT(SceneObjectExtensions::ChangeColliderLayer(follower.GetSceneObject(), "IgnoreCollision"), 0);
    EXPECT_EQ(follower.GetSceneObject().Layer(), Engine::LayerMask::NameToLayer("IgnoreCollision"));
    EXPECT_EQ(slip->sensor->GetSceneObject().Layer(), sensorLayer);
    EXPECT_EQ(SceneObjectExtensions::ChangeColliderLayer(follower.GetSceneObject(), "No such layer"), 0);
}

TEST(TestTracks, CarsLapTheOvalAndTheCircuitOnTheRoute) {
    for (int which = 0; which < 2; ++which) {
        Engine::Testing::PhysicsTestContext ctx;
        TestTrack track = which == 0 ? TestTracks::BuildOval(ctx.GetWorld()) : TestTracks::BuildCircuit(ctx.GetWorld());
        ASSERT_NE(track.circuit, nullptr);
        EXPECT_EQ(track.circuit->numPoints, static_cast<int>(track.route.size()));
        EXPECT_NEAR(track.circuit->trackLength(), track.length, track.length * 0.02f);
        auto [position, rotation] = TestTracks::GridSlot(track, 0);
        auto& car = TestCar::Build(ctx.GetWorld(), position, rotation);
        auto& driver = car.GetSceneObject().AddComponent<RouteDriver>();
        driver.route = track.route;
        // Completing a lap in this time takes an average of at least 15 m/s, or 54 km/h.
        ctx.Simulate(track.length / 15.0f); // well under a minute per lap at this pace
        EXPECT_GE(driver.Laps(), 1) << track.name;
        // Never far off the route.
        float nearest = 1e9f;
        // Measured once, at the end of the run, and to the nearest route point instead of the line
        // between points, so the 15 m limit includes the point spacing.
        for (const Vector3& p : track.route) nearest = std::min(nearest, (p - car.rigid->Position()).Magnitude());
        EXPECT_LT(nearest, 15.0f) << track.name;
        EXPECT_GT(car.rigid->Position().y, -0.5f) << track.name;
    }
}

TEST(RouteDriver, WithoutARouteItHoldsTheCar) {
    Engine::Testing::PhysicsTestContext ctx;
    auto& car = TestCar::Build(ctx.GetWorld(), Vector3(0, 0.6f, 0));
    car.GetSceneObject().AddComponent<RouteDriver>();
    ctx.Simulate(0.1f);
    EXPECT_EQ(car.brakeInput(), 1.0f);
    EXPECT_TRUE(ctx.Log().Has(Engine::LogType::Warning, "RouteDriver has no route to follow; holding the car"));
}
