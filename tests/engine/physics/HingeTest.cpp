/*
 * Tests a hinge that ties a rigid body to a fixed point in the world, first through the component
 * and last on the physics world itself. Most cases build a door, push its free edge step by step
 * and compare the hinge's angle with where the transform really ends up. Others cover the zero
 * angle of a body that is already turned, limits, and the order in which hinge and body disappear.
 * Angles are in degrees, and each case makes its own physics context so that no motion or log
 * entry carries over.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Hinge.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/PhysicsTestContext.h"

using namespace Engine;
using Engine::Testing::PhysicsTestContext;

namespace {

// A 2 m door standing clear of the floor, hinged along its left edge (x = 0) about the vertical.
struct Door {
    // Centred at (1, 1.5, 0) and 2 m wide and high, the box spans x 0 to 2 and y 0.5 to 2.5.
    explicit Door(PhysicsTestContext& ctx) : object(ctx.CreateBox("Door", {1.0f, 1.5f, 0.0f}, {2.0f, 2.0f, 0.2f}, 10.0f)) {
        body = object.GetComponent<Rigidbody>();
        // Without gravity the pushes alone drive the door.
        body->SetUseGravity(false);
        hinge = &object.AddComponent<Hinge>();
        // The anchor is in the body's own space: one metre left of the centre lands at world (0,
        // 1.5, 0).
        hinge->SetAnchor({-1.0f, 0.0f, 0.0f});
        hinge->SetAxis({0.0f, 1.0f, 0.0f});
    }
    // Pushes the free edge sideways for `seconds`.
    void Push(PhysicsTestContext& ctx, float sideways, float seconds) {
        // Counts steps at 50 per second. Adding one half rounds to the nearest, so a product just
        // under 10 still gives 10 steps.
        const int steps = static_cast<int>(seconds * 50.0f + 0.5f);
        for (int i = 0; i < steps; ++i) {
            // The point of attack is recomputed each step and follows the edge, while the force
            // keeps its world direction along z.
            body->AddForceAtPosition({0.0f, 0.0f, sideways}, object.GetTransform().TransformPoint({1.0f, 0.0f, 0.0f}));
            ctx.SimulateSingleStep();
        }
    }
    // Worked out from the transform and not from the hinge, so it reveals any drift of the held
    // edge.
    Vector3 HingePoint() const { return object.GetTransform().TransformPoint({-1.0f, 0.0f, 0.0f}); }

    SceneObject& object;
    Rigidbody* body = nullptr;
    Hinge* hinge = nullptr;
};

TEST(Hinge, TheBodyTurnsAboutTheAxisThroughTheAnchorOnly) {
    PhysicsTestContext ctx;
    Door door(ctx);
    ctx.SimulateSingleStep();
    ASSERT_TRUE(door.hinge->IsConnected());
    EXPECT_FLOAT_EQ(door.hinge->Angle(), 0.0f);

    door.Push(ctx, -200.0f, 0.5f); // pushing the free edge toward -z turns it positively about +y
    EXPECT_GT(door.hinge->Angle(), 20.0f);
    EXPECT_LT(Vector3::Distance(door.HingePoint(), {0.0f, 1.5f, 0.0f}), 0.05f) << "the solver gives a little";
    EXPECT_NEAR(door.object.GetTransform().Position().y, 1.5f, 0.02f);
    // The angle follows the body's real heading.
    const Vector3 edge = door.object.GetTransform().TransformDirection({1.0f, 0.0f, 0.0f});
    // A turn by t about +y takes +x to (cos t, 0, -sin t), hence the negated z. At 30 degrees the
    // edge is (0.866, 0, -0.5), and atan2(0.5, 0.866) gives 30 back.
    EXPECT_NEAR(door.hinge->Angle(), std::atan2(-edge.z, edge.x) * 57.29578f, 0.5f);
    EXPECT_EQ(ctx.Log().Count(LogType::Error) + ctx.Log().Count(LogType::Warning), 0u);
}

TEST(Hinge, ATurnedBodyRestsWhereItStandsWhenTheHingeStarts) {
    // Turned when made, or turned by game code just before the hinge starts (not yet stepped).
    for (const bool turnedLate : {false, true})
        for (const float yaw : {-17.3f, 90.0f, 150.0f}) {
            PhysicsTestContext ctx;
            auto& gate = ctx.CreateObject("Gate");
            gate.GetTransform().SetPosition({5.0f, 1.0f, 3.0f});
            if (!turnedLate) gate.GetTransform().SetRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
            gate.AddComponent<Rigidbody>().SetMass(0.02f);
            gate.AddComponent<BoxCollider>().SetSize({4.0f, 0.6f, 0.1f});
            if (turnedLate) gate.GetTransform().SetRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
            auto& hinge = gate.AddComponent<Hinge>();
            hinge.SetAnchor({-2.0f, 0.0f, 0.0f});
            hinge.SetUseLimits(true);
            // Narrow limits expose a wrong zero: measured from the unturned heading, a yaw of 90
            // would lie far outside and the gate would be swung.
            hinge.SetLimits({-2.0f, 2.0f});
            // This end is 4 m from the anchor, so even a 2 degree swing would move it about 0.14
            // m, well over the 0.02 m allowed.
            const Vector3 end = gate.GetTransform().TransformPoint({2.0f, 0.0f, 0.0f});
            ctx.Simulate(0.5f);
            EXPECT_NEAR(hinge.Angle(), 0.0f, 0.1f) << "yaw " << yaw << (turnedLate ? " turned late" : "");
            EXPECT_LT(Vector3::Distance(gate.GetTransform().TransformPoint({2.0f, 0.0f, 0.0f}), end), 0.02f) << "yaw " << yaw;
        }
}

TEST(Hinge, LimitsStopTheSwingOnEitherSideAndCanBeChangedWhileHeld) {
    struct Case {
        float push;
        float stopsAt;
    };
    // Unequal limits make a swapped pair or a flipped sign visible, since each push must stop at
    // its own angle.
    for (const Case c : {Case{-400.0f, 45.0f}, Case{400.0f, -30.0f}}) {
        PhysicsTestContext ctx;
        Door door(ctx);
        door.hinge->SetUseLimits(true);
        door.hinge->SetLimits({-30.0f, 45.0f});
        door.Push(ctx, c.push, 2.0f);
        EXPECT_NEAR(door.hinge->Angle(), c.stopsAt, 3.0f) << "push " << c.push;
    }
    // Widening a limit while the door leans on it lets it swing on.
    PhysicsTestContext ctx;
    Door door(ctx);
    door.hinge->SetUseLimits(true);
    door.hinge->SetLimits({-30.0f, 10.0f});
    door.Push(ctx, -400.0f, 1.0f);
    EXPECT_NEAR(door.hinge->Angle(), 10.0f, 3.0f);
    // Has to reach the joint already in use; no step or reconnection happens in between.
    door.hinge->SetLimits({-30.0f, 60.0f});
    door.Push(ctx, -400.0f, 1.5f);
    EXPECT_NEAR(door.hinge->Angle(), 60.0f, 3.0f);
}

TEST(Hinge, ADestroyedOrDisabledHingeLetsTheBodyGoAndABodyLeavingFirstIsSafe) {
    {
        PhysicsTestContext ctx;
        Door door(ctx);
        door.Push(ctx, -200.0f, 0.2f);
        Object::DestroyImmediate(door.hinge);
        // At 3 m/s for half a second the freed body travels about 1.5 m, which leaves room above
        // the 1 m asked for. The hinge pointer is dead from here on and is not used again.
        door.body->SetVelocity({0.0f, 0.0f, -3.0f});
        ctx.Simulate(0.5f);
        EXPECT_GT(Vector3::Distance(door.HingePoint(), {0.0f, 1.5f, 0.0f}), 1.0f) << "nothing holds the edge";
    }
    {
        PhysicsTestContext ctx;
        Door door(ctx);
        ctx.SimulateSingleStep();
        door.hinge->SetEnabled(false);
        EXPECT_FALSE(door.hinge->IsConnected());
        // Both switches take effect at once, without a step.
        door.hinge->SetEnabled(true);
        EXPECT_TRUE(door.hinge->IsConnected());
        // The body goes before its hinge: the joint goes with it and the world steps on.
        Object::DestroyImmediate(door.body);
        EXPECT_FALSE(door.hinge->IsConnected());
        ctx.Simulate(0.2f);
        // The joint went with the body, so destroying the hinge now must not remove it a second
        // time; the steps after it would show a damaged world.
        Object::DestroyImmediate(door.hinge);
        ctx.Simulate(0.1f);
    }
    {
        // No body to hold: the hinge says so and does nothing.
        PhysicsTestContext ctx;
        auto& post = ctx.CreateObject("Post");
        auto& lone = post.AddComponent<Hinge>();
        ctx.SimulateSingleStep();
        EXPECT_FALSE(lone.IsConnected());
        EXPECT_EQ(ctx.Log().Count(LogType::Warning), 1u);
    }
}

TEST(Hinge, TheWorldRefusesAHingeOnAStaticBodyOrWithoutAnAxis) {
    PhysicsTestContext ctx;
    PhysicsWorld& w = ctx.GetPhysicsWorld();
    const PhysicsBodyId fixed = w.CreateBody(PhysicsBodyKind::Static, btTransform::getIdentity());
    const PhysicsBodyId moving = w.CreateBody(PhysicsBodyKind::Dynamic, btTransform::getIdentity());
    EXPECT_FALSE(w.AddHinge(fixed, btVector3(0, 0, 0), btVector3(0, 1, 0)).IsValid());
    // A zero vector gives no direction to turn about.
    EXPECT_FALSE(w.AddHinge(moving, btVector3(0, 0, 0), btVector3(0, 0, 0)).IsValid());
    const PhysicsJointId joint = w.AddHinge(moving, btVector3(0, 0, 0), btVector3(0, 1, 0));
    EXPECT_TRUE(w.IsValid(joint));
    // One error for each refusal, and none for the valid hinge on the same body.
    EXPECT_EQ(ctx.Log().Count(LogType::Error), 2u);
    w.DestroyBody(moving);
    EXPECT_FALSE(w.IsValid(joint));
    w.RemoveJoint(joint); // a stale id does nothing
    w.Step(0.02f);
}

} // namespace
