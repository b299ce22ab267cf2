/*
 * Drives a four-wheeled car through a simulated physics world and checks what its wheels report:
 * load, ground contact, spin, slip and pose. Tests that use the car make a fresh context first and
 * then a Car, which builds the body, hull and wheels inside it. Most let the car settle, set
 * torque, steering or velocity, and then step the simulation, since wheel results are read only
 * after a step. The friction curve is tested alone, without a world. Expected values follow from
 * the shared constants, so a change to mass, radius or travel shifts many of them.
 */
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "tests/support/PhysicsTestContext.h"

using namespace Engine;
using Engine::Testing::PhysicsTestContext;

namespace {

constexpr float kMass = 1200.0f;
constexpr float kRadius = 0.35f;
constexpr float kTravel = 0.3f;
// Mounts at the body's origin: resting at half travel the body stands 0.15 + 0.35 m up.
constexpr float kRestHeight = 0.5f;

// A 1.2 t car on four wheels, wheel order: front left, front right, rear left, rear right.
struct Car {
    // Plain pointers to objects that live in the test context, so a Car must not be used after its
    // context is gone.
    SceneObject* root = nullptr;
    Rigidbody* body = nullptr;
    WheelCollider* wheels[4] = {};

    Car(PhysicsTestContext& ctx, Vector3 position, Vector3 centerOfMass = {0, -0.2f, 0}) {
        root = &ctx.CreateObject("Car");
        root->GetTransform().SetPosition(position);
        body = &root->AddComponent<Rigidbody>();
        body->SetMass(kMass);
        auto& hull = root->AddComponent<BoxCollider>();
        hull.SetSize({1.8f, 0.5f, 4.0f});
        body->SetCenterOfMass(centerOfMass);
        // The mounts are symmetric about the origin in x and z. With the centre of mass on the
        // middle line each wheel therefore carries a quarter of the car, which several tests count
        // on.
        const Vector3 mounts[4] = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
        const char* names[4] = {"FL", "FR", "RL", "RR"};
        for (int i = 0; i < 4; ++i) {
            auto& go = ctx.CreateObject(names[i]);
            go.GetTransform().SetParent(&root->GetTransform(), false);
            go.GetTransform().SetLocalPosition(mounts[i]);
            auto& w = go.AddComponent<WheelCollider>();
            w.SetRadius(kRadius);
            w.SetSuspensionDistance(kTravel);
            w.SetSuspensionSpring({35000.0f, 4500.0f, 0.5f});
            w.SetMass(20.0f);
            wheels[i] = &w;
        }
    }
    // Signed speed along the car's own nose: negative when rolling backwards, and blind to
    // sideways sliding.
    float ForwardSpeed() const { return Vector3::Dot(body->Velocity(), root->GetTransform().Forward()); }
    // Writes all four torques on every call. With rearOnly set the front wheels get 0 rather than
    // keeping an earlier value, so Motor(0) releases the whole car.
    void Motor(float torque, bool rearOnly = true) {
        for (int i = 0; i < 4; ++i) wheels[i]->SetMotorTorque(rearOnly && i < 2 ? 0.0f : torque);
    }
    void Brake(float torque) {
        for (auto* w : wheels) w->SetBrakeTorque(torque);
    }
};

} // namespace

TEST(WheelCollider, CarSettlesAtItsSuspensionHeightWithTheWeightSharedOut) {
    PhysicsTestContext ctx;
    // Starts 0.3 m above the resting height, so the suspension has to catch the car and damp the
    // bounce within the three seconds.
    Car car(ctx, {0, 0.8f, 0});
    ctx.Simulate(3.0f);
    EXPECT_NEAR(car.root->GetTransform().Position().y, kRestHeight, 0.01f);
    EXPECT_LT(car.body->Velocity().Magnitude(), 0.01f);
    for (auto* w : car.wheels) {
        ASSERT_TRUE(w->IsGrounded());
        // 1200 / 4 = 300 kg per wheel. The wheels' own 20 kg are not part of the share.
        EXPECT_NEAR(w->SprungMass(), kMass / 4, 1.0f);
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        // At rest the ground force equals the weight carried: 300 * 9.81 = 2943 N.
        EXPECT_NEAR(hit.force, kMass / 4 * 9.81f, 30.0f);
        EXPECT_EQ(hit.collider, ctx.Floor().GetComponent<Collider>());
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
        Vector3 position;
        Quaternion rotation;
        w->GetWorldPose(position, rotation);
        // The wheel centre is half the travel below its mount: 0.5 - 0.15 = 0.35, which is exactly
        // the radius.
        EXPECT_NEAR(position.y, kRadius, 0.01f) << "the wheel stands on the ground";
        EXPECT_NEAR(std::fabs(w->Rpm()), 0.0f, 1.0f);
    }
}

TEST(WheelCollider, SprungMassFollowsTheCentreOfMass) {
    PhysicsTestContext ctx;
    Car car(ctx, {0, 0.6f, 0}, {0, -0.2f, 0.65f}); // three quarters of the way to the front axle's half
    // One step is enough for the shares to be worked out; the car need not have settled.
    ctx.SimulateSingleStep();
    // The axles are at z = 1.3 and -1.3, so a centre of mass at 0.65 puts (0.65 + 1.3) / 2.6 =
    // 0.75 of the weight on the front one. The remaining quarter is split between the two rear
    // wheels, 0.125 or 150 kg each.
    EXPECT_NEAR(car.wheels[0]->SprungMass() + car.wheels[1]->SprungMass(), 0.75f * kMass, 1.0f);
    EXPECT_NEAR(car.wheels[2]->SprungMass(), 0.125f * kMass, 1.0f);
}

TEST(WheelCollider, WheelsHangAtFullTravelInTheAirAndSpinFreely) {
    PhysicsTestContext ctx;
    Car car(ctx, {0, 20.0f, 0});
    // Without gravity the body stays at y = 20, so the hanging wheel can be checked against a
    // fixed height: 20 - 0.3 = 19.7.
    car.body->SetUseGravity(false);
    car.wheels[2]->SetMotorTorque(50.0f);
    ctx.Simulate(0.5f);
    WheelHit hit;
    EXPECT_FALSE(car.wheels[2]->IsGrounded());
    EXPECT_FALSE(car.wheels[2]->GetGroundHit(hit));
    EXPECT_GT(car.wheels[2]->Rpm(), 100.0f);
    Vector3 position;
    Quaternion rotation;
    car.wheels[0]->GetWorldPose(position, rotation);
    EXPECT_NEAR(position.y, 20.0f - kTravel, 1e-3f);
    car.wheels[2]->SetMotorTorque(0.0f);
    car.wheels[2]->SetBrakeTorque(3000.0f);
    ctx.SimulateSingleStep();
    // Exactly zero is required. The brake is far stronger than needed to stop the wheel within one
    // step, so its effect has to end at standstill instead of reversing the spin.
    EXPECT_EQ(car.wheels[2]->Rpm(), 0.0f) << "a brake stops a free wheel without turning it back";
}

TEST(WheelCollider, MotorTorqueDrivesTheCarWithoutSpinningTheWheels) {
    PhysicsTestContext ctx;
    Car car(ctx, {0, kRestHeight, 0});
    ctx.Simulate(0.5f);
    car.Motor(400.0f);
    ctx.Simulate(3.0f);
    const float v = car.ForwardSpeed();
    EXPECT_GT(v, 4.0f);
    EXPECT_NEAR(car.root->GetTransform().Position().x, 0.0f, 0.05f) << "straight ahead";
    WheelHit hit;
    ASSERT_TRUE(car.wheels[3]->GetGroundHit(hit));
    EXPECT_GT(hit.forwardSlip, 0.0f);
    EXPECT_LT(hit.forwardSlip, 0.25f) << "well inside the grip: no traction-control slip";
    // Speed over radius gives radians per second, and 60 / 2π turns that into revolutions per
    // minute: 4 m/s on a 0.35 m wheel is about 11.4 rad/s or 109 rpm. Driven wheels get a wider
    // tolerance because they must slip a little to push the car.
    const float rollingRpm = v / kRadius * 60.0f / (2.0f * 3.14159265f);
    EXPECT_NEAR(car.wheels[3]->Rpm(), rollingRpm, 0.1f * rollingRpm);
    EXPECT_NEAR(car.wheels[0]->Rpm(), rollingRpm, 0.05f * rollingRpm) << "undriven wheels roll with the road";
}

TEST(WheelCollider, HugeTorqueSpinsTheDrivenWheels) {
    PhysicsTestContext ctx;
    Car car(ctx, {0, kRestHeight, 0});
    ctx.Simulate(0.5f);
    // 6000 Nm at 0.35 m asks for about 17100 N from each rear tyre, nearly six times the 2943 N it
    // carries at rest, so the tyres cannot hold it.
    car.Motor(6000.0f);
    ctx.Simulate(0.3f);
    WheelHit hit;
    ASSERT_TRUE(car.wheels[2]->GetGroundHit(hit));
    EXPECT_GT(hit.forwardSlip, 0.5f) << "the game's spinning-wheel test";
    EXPECT_GT(car.wheels[2]->Rpm(), 1.0f);
}

TEST(WheelCollider, BrakeTorqueStopsTheCarAndLocksTheWheelsOnTheWay) {
    PhysicsTestContext ctx;
    Car car(ctx, {0, kRestHeight, 0});
    ctx.Simulate(0.5f);
    car.body->SetVelocity({0, 0, 15.0f});
    ctx.Simulate(0.1f); // the wheels pick up the rolling speed
    car.Brake(4000.0f);
    bool sawLocked = false;
    float stoppedAfter = -1.0f;
    // Runs for at most 250 steps, 5 s at 0.02 s each, and ends at the first step that finds the
    // car stopped. stoppedAfter stays at -1 if that never happens, which the assertion below
    // catches.
    for (int i = 0; i < 250 && stoppedAfter < 0; ++i) {
        ctx.SimulateSingleStep();
        WheelHit hit;
        // Locked means hardly turning while the ground still slides past, so both conditions are
        // needed: a standing wheel on a standing car has no slip.
        if (car.wheels[0]->GetGroundHit(hit) && hit.forwardSlip < -0.5f && std::fabs(car.wheels[0]->Rpm()) < 1.0f)
            sawLocked = true;
        if (car.body->Velocity().Magnitude() < 0.05f) stoppedAfter = 0.02f * (i + 1);
    }
    EXPECT_TRUE(sawLocked) << "the game's locked-and-sliding test";
    ASSERT_GT(stoppedAfter, 0.0f);
    // About 15 m/s at up to the locked tyres' 0.5 g: a little over 3 s.
    EXPECT_LT(stoppedAfter, 4.0f);
    const float z = car.root->GetTransform().Position().z;
    // The brake torque is still set, so this second checks that a stopped car does not creep.
    ctx.Simulate(1.0f);
    EXPECT_NEAR(car.root->GetTransform().Position().z, z, 0.02f) << "held by the brakes";
}

TEST(WheelCollider, SidewaysSlideShowsHighSlipAndIsCaught) {
    PhysicsTestContext ctx;
    Car car(ctx, {0, kRestHeight, 0});
    ctx.Simulate(0.5f);
    // The car faces +z and +x is its right, so this is a pure sideways slide and the slip must
    // come out positive.
    car.body->SetVelocity({8.0f, 0, 0});
    ctx.SimulateSingleStep();
    WheelHit hit;
    ASSERT_TRUE(car.wheels[0]->GetGroundHit(hit));
    EXPECT_GT(std::fabs(hit.sidewaysSlip), 0.07f) << "past the skid-mark threshold";
    EXPECT_GT(hit.sidewaysSlip, 0.0f) << "sliding toward the wheel's right";
    ctx.Simulate(3.0f);
    EXPECT_LT(car.body->Velocity().Magnitude(), 0.1f);
    ASSERT_TRUE(car.wheels[0]->GetGroundHit(hit));
    EXPECT_LT(std::fabs(hit.sidewaysSlip), 0.01f);
}

TEST(WheelCollider, SteeredFrontWheelsTurnTheCar) {
    PhysicsTestContext ctx;
    Car car(ctx, {0, kRestHeight, 0});
    ctx.Simulate(0.5f);
    car.Motor(300.0f);
    car.wheels[0]->SetSteerAngle(20.0f);
    car.wheels[1]->SetSteerAngle(20.0f);
    ctx.Simulate(3.0f);
    EXPECT_GT(car.body->AngularVelocity().y, 0.1f) << "positive steer turns right (clockwise seen from above)";
    // +x is to the right of the starting heading, so the car must have moved to the side as well
    // as turned.
    EXPECT_GT(car.root->GetTransform().Position().x, 0.5f);
}

TEST(WheelCollider, SameDriveTwiceGivesTheSamePositionsBitForBit) {
    // Each run builds its own context and car, so no state can pass from the first to the second.
    auto run = []() {
        PhysicsTestContext ctx;
        Car car(ctx, {0, 0.7f, 0});
        std::vector<float> out;
        for (int i = 0; i < 200; ++i) {
            // Power for 120 steps, coasting for 30, then braking for the last 50, with the
            // steering swinging both ways throughout, so that many parts of the wheel code affect
            // the result.
            car.Motor(i < 120 ? 500.0f : 0.0f);
            car.Brake(i >= 150 ? 1500.0f : 0.0f);
            car.wheels[0]->SetSteerAngle(std::sin(i * 0.05f) * 15.0f);
            car.wheels[1]->SetSteerAngle(std::sin(i * 0.05f) * 15.0f);
            ctx.SimulateSingleStep();
        }
        const Vector3 p = car.root->GetTransform().Position();
        const Quaternion q = car.root->GetTransform().Rotation();
        out = {p.x, p.y, p.z, q.x, q.y, q.z, q.w, car.wheels[2]->Rpm()};
        return out;
    };
    const auto a = run();
    const auto b = run();
    // Compares the raw bytes, which is stricter than ==: even 0 and -0 would count as different.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
    // a[2] is the z position. A car that never moved would repeat itself trivially.
    EXPECT_GT(std::fabs(a[2]), 1.0f) << "the car went somewhere";
}

TEST(WheelCollider, FrictionCurveRisesToTheExtremumAndSettlesOnTheAsymptote) {
    // In order: slip and value at the peak, slip and value at the asymptote, and a stiffness that
    // scales the values. The peak is 1.0 * 2 = 2 at slip 0.4 and the tail 0.5 * 2 = 1 from slip
    // 0.8 on. Half the peak slip already gives 1.5, so the rise is curved, not straight, and
    // negative slip mirrors the sign.
    const WheelFrictionCurve curve{0.4f, 1.0f, 0.8f, 0.5f, 2.0f};
    struct Case {
        float slip, value;
    } cases[] = {{0.0f, 0.0f}, {0.2f, 1.5f}, {0.4f, 2.0f}, {0.6f, 1.5f}, {0.8f, 1.0f}, {5.0f, 1.0f}, {-0.4f, -2.0f}};
    for (const auto& c : cases) EXPECT_NEAR(curve.Evaluate(c.slip), c.value, 1e-5f) << c.slip;
    EXPECT_FLOAT_EQ(curve.Peak(), 2.0f);
}

// The step keeps its own list of the wheels: one added while the car drives joins it and shares the
// weight, one removed leaves it.
TEST(WheelCollider, WheelsAddedOrRemovedWhileTheCarStandsJoinOrLeaveTheStep) {
    PhysicsTestContext ctx;
    Car car(ctx, {0, 0.8f, 0}, {0, -0.2f, 0});
    ctx.Simulate(1.0f);
    auto& go = ctx.CreateObject("Extra");
    go.GetTransform().SetParent(&car.root->GetTransform(), false);
    // The extra wheel gets no local position of its own, unlike the four in Car, and takes its
    // share of the weight from there.
    auto& extra = go.AddComponent<WheelCollider>();
    extra.SetRadius(kRadius);
    extra.SetSuspensionDistance(kTravel);
    extra.SetSuspensionSpring({35000.0f, 4500.0f, 0.5f});
    extra.SetMass(20.0f);
    ctx.SimulateSingleStep();
    EXPECT_TRUE(extra.IsGrounded()) << "the added wheel is stepped";
    EXPECT_GT(extra.SprungMass(), 1.0f);

    // Destroyed at once, so the very next step must do without it. wheels[3] is dangling from here
    // on, which is why the loop stops at 3.
    Object::DestroyImmediate(car.wheels[3]);
    ctx.SimulateSingleStep();
    float shared = 0.0f;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(car.wheels[i]->IsGrounded()) << "wheel " << i;
        shared += car.wheels[i]->SprungMass();
    }
    shared += extra.SprungMass();
    EXPECT_NEAR(shared, kMass, 1.0f) << "the four wheels left carry the whole car";
}
