/*
 * Exercises PhysicsWorld through its public calls: a test creates bodies, adds shapes, steps the
 * world by a fixed 0.02 s, then checks poses, velocities, pair events or query results. Most tests
 * share a fixture whose floor is already in place; others build a world of their own so that the
 * floor or earlier state cannot affect the result. Events are read after each step, so a change
 * made between two steps shows up in the next batch. Queries are checked without stepping,
 * straight after the shapes are placed. Expected distances and heights follow from the half
 * extents and positions given in each test.
 */
#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/physics/PhysicsWorld.h"

using namespace Engine;

namespace {

// Seconds per step. Expected values below are derived from it: an acceleration of 100 gives 2 m/s
// after one step, and 100 steps cover 2 s.
constexpr float kStep = 0.02f;

btTransform At(float x, float y, float z) {
    btTransform t = btTransform::getIdentity();
    t.setOrigin(btVector3(x, y, z));
    return t;
}

// The arguments are half extents, so Box(50, 0.5f, 50) is 100 m wide and 1 m thick. The local pose
// keeps its default unless the caller changes it.
PhysicsShapeDesc Box(float hx, float hy, float hz) {
    PhysicsShapeDesc d;
    d.type = PhysicsShapeType::Box;
    d.halfExtents = btVector3(hx, hy, hz);
    return d;
}

PhysicsShapeDesc Sphere(float r) {
    PhysicsShapeDesc d;
    d.type = PhysicsShapeType::Sphere;
    d.radius = r;
    return d;
}

// Without arguments the shape is solid and on layer 0, which is also the floor's layer. Tests that
// rely on masks or the collision matrix pass a layer explicitly.
PhysicsShapeProps Props(int layer = 0, bool trigger = false) {
    PhysicsShapeProps p;
    p.layer = layer;
    p.isTrigger = trigger;
    return p;
}

// A world with a 100 m floor whose top is at y = 0.
struct WorldFixture : ::testing::Test {
    WorldFixture() {
        // The floor box is 1 m thick, so its centre has to sit at y = -0.5 to bring the top to y =
        // 0. Resting heights in the tests count from there: a box with half height 0.5 rests at y
        // = 0.5.
        floorBody = world.CreateBody(PhysicsBodyKind::Static, At(0, -0.5f, 0));
        floor = world.AddShape(floorBody, Box(50, 0.5f, 50), Props());
    }
    // Returns the body and leaves the shape's handle in lastShape. The next call overwrites that
    // handle, so a test that needs the shape copies it first.
    PhysicsBodyId DynamicBox(float y, int layer = 0, float x = 0) {
        auto b = world.CreateBody(PhysicsBodyKind::Dynamic, At(x, y, 0));
        lastShape = world.AddShape(b, Box(0.5f, 0.5f, 0.5f), Props(layer));
        return b;
    }
    void Simulate(float seconds) {
        // Rounds instead of truncating, because a float division can land just under the whole
        // number and lose a step. Simulate(3.0f) runs 150 steps.
        const int steps = static_cast<int>(std::lround(seconds / kStep));
        for (int i = 0; i < steps; ++i) world.Step(kStep);
    }
    // Each call advances the world by one step, so calling it twice gives the events of two
    // different steps. It keeps only events in which the shape is either side of the pair, and
    // returns its own vector, which the caller can hold across later steps.
    std::vector<PhysicsPairEvent> StepEvents(PhysicsShapeId of) {
        world.Step(kStep);
        std::vector<PhysicsPairEvent> out;
        for (const auto& e : world.Events())
            if (e.a == of || e.b == of) out.push_back(e);
        return out;
    }

    PhysicsWorld world;
    PhysicsBodyId floorBody;
    PhysicsShapeId floor;
    PhysicsShapeId lastShape;
};

} // namespace

TEST_F(WorldFixture, FallingBoxComesToRestOnTheFloor) {
    auto box = DynamicBox(5.0f);
    // The box's underside starts 4.5 m up and needs just under 1 s to land, which leaves about 2 s
    // for it to settle.
    Simulate(3.0f);
    EXPECT_NEAR(world.Pose(box).getOrigin().y(), 0.5f, 0.02f);
    EXPECT_LT(world.LinearVelocity(box).length(), 0.05f);
}

TEST_F(WorldFixture, LandingRaisesOneEnterWithTheImpactSpeedThenStays) {
    auto box = DynamicBox(1.5f); // falls 1 m: about 4.4 m/s at impact
    const auto boxShape = lastShape;
    int enters = 0, stays = 0, exits = 0;
    float impact = 0;
    btVector3 normal;
    // 100 steps are 2 s. The 1 m fall takes about 0.45 s, or 23 steps, so well over 50 steps of
    // contact remain for the Stay count, and a box that bounced off would show up as an Exit.
    for (int i = 0; i < 100; ++i) {
        for (const auto& e : StepEvents(boxShape)) {
            ASSERT_FALSE(e.trigger);
            if (e.type == PhysicsEventType::Enter) {
                ++enters;
                impact = e.relativeVelocity.length();
                // A fatal assertion, because front() on an empty contact list is undefined.
                ASSERT_FALSE(e.contacts.empty());
                normal = e.contacts.front().normal;
                EXPECT_EQ(e.a, floor);
            }
            if (e.type == PhysicsEventType::Stay) ++stays;
            if (e.type == PhysicsEventType::Exit) ++exits;
        }
    }
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 0);
    EXPECT_GT(stays, 50);
    // The speed after a 1 m fall is sqrt(2 * 9.81 * 1) = 4.43 m/s. The tolerance covers the fixed
    // step, since gravity adds about 0.2 m/s in each one.
    EXPECT_NEAR(impact, 4.43f, 0.3f);
    // From the box (b) toward the floor (a): down.
    EXPECT_NEAR(normal.y(), -1.0f, 1e-3f);
    (void)box;
}

TEST_F(WorldFixture, LayerMatrixDecidesWhetherBodiesCollide) {
    struct Case {
        bool ignore;
        bool fallsThrough;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        // A fresh world per case keeps the matrix setting and the fallen box of one case out of
        // the next.
        PhysicsWorld w;
        auto fb = w.CreateBody(PhysicsBodyKind::Static, At(0, -0.5f, 0));
        w.AddShape(fb, Box(50, 0.5f, 50), Props(9));
        // Set after the floor's shape exists but before the box does. The check below swaps the
        // two layers, so the setting has to hold in both orders.
        w.IgnoreLayerCollision(8, 9, c.ignore);
        EXPECT_EQ(w.GetIgnoreLayerCollision(9, 8), c.ignore);
        auto b = w.CreateBody(PhysicsBodyKind::Dynamic, At(0, 2, 0));
        w.AddShape(b, Box(0.5f, 0.5f, 0.5f), Props(8));
        for (int i = 0; i < 100; ++i) w.Step(kStep);
        // Two seconds of free fall from y = 2 end near y = -17, while a box that collides rests at
        // 0.5. The threshold of -1 separates the two without depending on exact values.
        EXPECT_EQ(w.Pose(b).getOrigin().y() < -1.0f, c.fallsThrough) << "ignore " << c.ignore;
    }
}

// A car's body: a trigger around the query's start and a solid part ahead, in one compound. The
// trigger is passed over when ignored and never reported from inside; the solid part is met.
TEST_F(WorldFixture, QueriesFromInsideATriggerChildMeetTheSolidChildOfTheSameBody) {
    auto car = world.CreateBody(PhysicsBodyKind::Kinematic, At(0, 1, 0));
    // Half extents of 2 around the body's centre put the query origin well inside the trigger,
    // which spans z = -2 to 2.
    PhysicsShapeDesc around = Box(2, 2, 2);
    world.AddShape(car, around, Props(5, true));
    PhysicsShapeDesc ahead = Box(1, 1, 0.5f);
    // The offset is local to the body, so the solid part is centred at (0, 1, 5) and its near face
    // lies at z = 4.5.
    ahead.localPose.setOrigin(btVector3(0, 0, 5));
    auto solid = world.AddShape(car, ahead, Props(4));
    const btVector3 origin(0, 1, 0), forward(0, 0, 1);
    for (TriggerQuery q : {TriggerQuery::Ignore, TriggerQuery::Collide}) {
        SCOPED_TRACE(static_cast<int>(q));
        auto ray = world.Raycast(origin, forward, 20.0f, PhysicsWorld::AllLayers, q);
        ASSERT_TRUE(ray);
        EXPECT_EQ(ray->shape, solid);
        // The ray meets the face at 4.5. The sphere below stops when its surface touches, so its
        // centre travels 4.5 - 0.25 = 4.25.
        EXPECT_NEAR(ray->distance, 4.5f, 1e-4f);
        auto sphere = world.SphereCast(origin, 0.25f, forward, 20.0f, PhysicsWorld::AllLayers, q);
        ASSERT_TRUE(sphere);
        EXPECT_EQ(sphere->shape, solid);
        EXPECT_NEAR(sphere->distance, 4.25f, 1e-3f);
        // One hit in both modes: the trigger that encloses the origin is not counted even when
        // triggers are collided with.
        EXPECT_EQ(world.RaycastAll(origin, forward, 20.0f, PhysicsWorld::AllLayers, q).size(), 1u);
    }
}

TEST_F(WorldFixture, LayerMatrixRejectsBadLayers) {
    CapturingLogSink log;
    // 32 is the first number past the valid range. Layer 31 is checked afterwards because a number
    // clamped to the range would have changed that pair instead.
    world.IgnoreLayerCollision(3, 32);
    EXPECT_TRUE(log.Contains(LogType::Error, "layer numbers must be 0..31"));
    EXPECT_FALSE(world.GetIgnoreLayerCollision(3, 31));
}

TEST_F(WorldFixture, RaycastHonoursMasksTriggersAndIgnoredBody) {
    // The solid box is created before the trigger but lies behind it: near faces are at z = 4.5
    // and z = 1.5. Creation order and distance order therefore differ, which the RaycastAll check
    // depends on.
    auto solidBody = world.CreateBody(PhysicsBodyKind::Static, At(0, 1, 5));
    auto solid = world.AddShape(solidBody, Box(1, 1, 0.5f), Props(4));
    auto triggerBody = world.CreateBody(PhysicsBodyKind::Static, At(0, 1, 2));
    auto trigger = world.AddShape(triggerBody, Box(1, 1, 0.5f), Props(5, true));
    const btVector3 origin(0, 1, 0), forward(0, 0, 1);

    struct Case {
        const char* name;
        std::uint32_t mask;
        TriggerQuery triggers;
        PhysicsShapeId expected; // invalid: no hit
        float distance;
    } cases[] = {
        {"everything, triggers hit", PhysicsWorld::AllLayers, TriggerQuery::Collide, trigger, 1.5f},
        {"triggers ignored", PhysicsWorld::AllLayers, TriggerQuery::Ignore, solid, 4.5f},
        {"global default hits triggers", PhysicsWorld::AllLayers, TriggerQuery::UseGlobal, trigger, 1.5f},
        {"mask without layer 5", ~(1u << 5), TriggerQuery::Collide, solid, 4.5f},
        {"mask of an empty layer", 1u << 7, TriggerQuery::Collide, {}, 0},
    };
    for (const auto& c : cases) {
        auto hit = world.Raycast(origin, forward, 100.0f, c.mask, c.triggers);
        if (!c.expected.IsValid()) {
            EXPECT_FALSE(hit) << c.name;
            continue;
        }
        ASSERT_TRUE(hit) << c.name;
        EXPECT_EQ(hit->shape, c.expected) << c.name;
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.name;
        EXPECT_NEAR(hit->normal.z(), -1.0f, 1e-3f) << c.name;
        // The ray starts at z = 0 and runs along +z with unit length, so the hit point's z equals
        // the distance.
        EXPECT_NEAR(hit->point.z(), c.distance, 1e-3f) << c.name;
    }
    // With the trigger masked out the nearest face is at 4.5, beyond the 4.0 length.
    EXPECT_FALSE(world.Raycast(origin, forward, 4.0f, ~(1u << 5), TriggerQuery::Collide)) << "too short";

    auto all = world.RaycastAll(origin, forward, 100.0f, PhysicsWorld::AllLayers, TriggerQuery::Collide);
    // Hits come back nearest first: the trigger at 1.5, then the solid box at 4.5.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].shape, trigger);
    EXPECT_EQ(all[1].shape, solid);

    // Changes what UseGlobal means. The same mode hit the trigger in the table above and now
    // passes through to the solid box.
    world.SetQueriesHitTriggers(false);
    auto hit = world.Raycast(origin, forward, 100.0f, PhysicsWorld::AllLayers, TriggerQuery::UseGlobal);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->shape, solid);

    auto down = world.Raycast(btVector3(0, 0.5f, 5), btVector3(0, -1, 0), 10.0f, 1u << 0,
                              TriggerQuery::Ignore);
    ASSERT_TRUE(down) << "a ray starting inside the solid box reports the floor, not the box";
    EXPECT_EQ(down->shape, floor);
    EXPECT_FALSE(world.Raycast(btVector3(0, 2, 0), btVector3(0, -1, 0), 10.0f, PhysicsWorld::AllLayers,
                               TriggerQuery::Ignore, floorBody))
        << "the ignored body is passed by";
}

TEST_F(WorldFixture, CastsOverlapsAndSweeps) {
    auto wallBody = world.CreateBody(PhysicsBodyKind::Static, At(0, 1, 5));
    auto wall = world.AddShape(wallBody, Box(2, 1, 0.5f), Props(3));

    auto cast = world.SphereCastAll(btVector3(0, 1, 0), 0.5f, btVector3(0, 0, 1), 10.0f, 1u << 3,
                                    TriggerQuery::Ignore);
    ASSERT_EQ(cast.size(), 1u);
    EXPECT_EQ(cast[0].shape, wall);
    // The distance is how far the sphere's centre moves: the wall's near face at 4.5 less the
    // radius of 0.5 gives 4.0. The contact point lies on the face itself, so its z is 4.5.
    EXPECT_NEAR(cast[0].distance, 4.0f, 0.02f);
    EXPECT_NEAR(cast[0].point.z(), 4.5f, 0.02f);

    // The sphere reaches z = 4.2 + 0.5 = 4.7, past the wall's face at 4.5, while its lowest point
    // at y = 0.5 stays clear of the floor. At z = 3.0 it reaches only 3.5 and finds nothing.
    auto near = world.OverlapSphere(btVector3(0, 1, 4.2f), 0.5f, PhysicsWorld::AllLayers,
                                    TriggerQuery::Collide);
    EXPECT_EQ(near, std::vector<PhysicsShapeId>{wall});
    EXPECT_TRUE(world.OverlapSphere(btVector3(0, 1, 3.0f), 0.5f, PhysicsWorld::AllLayers,
                                    TriggerQuery::Collide)
                    .empty());
    // The lower centre takes the box down to y = -0.2, into the floor, while it still reaches z =
    // 4.7 in the wall. The mask 1u then keeps layer 0 alone, which leaves the floor.
    auto boxed = world.OverlapBox(btVector3(0, 0.3f, 4.2f), btVector3(0.5f, 0.5f, 0.5f), btQuaternion::getIdentity(),
                                  PhysicsWorld::AllLayers, TriggerQuery::Collide);
    EXPECT_EQ(boxed.size(), 2u) << "the wall and the floor";
    EXPECT_EQ(world.OverlapBox(btVector3(0, 0.3f, 4.2f), btVector3(0.5f, 0.5f, 0.5f), btQuaternion::getIdentity(), 1u,
                               TriggerQuery::Collide),
              std::vector<PhysicsShapeId>{floor});

    auto mover = world.CreateBody(PhysicsBodyKind::Dynamic, At(0, 1, 0));
    world.AddShape(mover, Box(0.5f, 0.5f, 0.5f), Props(3));
    // The sweep uses the mover's own shape. Its front face starts at z = 0.5, so it travels 4.0 to
    // the wall's face at 4.5. No step has run, so the dynamic body is still where it was created.
    auto sweep = world.SweepBody(mover, btVector3(0, 0, 1), 10.0f, TriggerQuery::Ignore);
    ASSERT_TRUE(sweep);
    EXPECT_EQ(sweep->shape, wall);
    EXPECT_NEAR(sweep->distance, 4.0f, 0.05f);
    // Mover and wall are both on layer 3, so a layer can be set to ignore itself. SweepBody takes
    // no layer mask here; the matrix alone decides what it meets.
    world.IgnoreLayerCollision(3, 3);
    EXPECT_FALSE(world.SweepBody(mover, btVector3(0, 0, 1), 10.0f, TriggerQuery::Ignore))
        << "the sweep follows the collision matrix";
}

TEST_F(WorldFixture, TriggerEnterStayExitAndDisabledOrRemovedShapesEndTheirPairs) {
    auto zoneBody = world.CreateBody(PhysicsBodyKind::Static, At(0, 1, 0));
    // The zone spans y = 0 to 2 and so touches the floor's top. The empty event lists below also
    // show that two static bodies raise no pair with each other.
    auto zone = world.AddShape(zoneBody, Box(2, 1, 2), Props(2, true));

    auto typesOf = [](const std::vector<PhysicsPairEvent>& es) {
        std::vector<PhysicsEventType> t;
        for (const auto& e : es) t.push_back(e.type);
        return t;
    };
    using T = PhysicsEventType;
    auto visitor = world.CreateBody(PhysicsBodyKind::Kinematic, At(0, 5, 0));
    auto visitorShape = world.AddShape(visitor, Sphere(0.5f), Props(0));
    EXPECT_TRUE(StepEvents(zone).empty());
    // The target takes effect in the next step, which StepEvents runs. Neither body is dynamic,
    // yet the trigger pair is still reported.
    world.MoveKinematic(visitor, At(0, 1, 0));
    auto enter = StepEvents(zone);
    ASSERT_EQ(typesOf(enter), std::vector<T>{T::Enter});
    EXPECT_TRUE(enter[0].trigger);
    // A lasting overlap gives exactly one Stay per step, even though nothing moves.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(typesOf(StepEvents(zone)), std::vector<T>{T::Stay}) << "every step";
    world.MoveKinematic(visitor, At(0, 6, 0));
    EXPECT_EQ(typesOf(StepEvents(zone)), std::vector<T>{T::Exit});
    EXPECT_TRUE(StepEvents(zone).empty());

    // Disabled inside: one exit; enabled again: a fresh enter.
    world.MoveKinematic(visitor, At(0, 1, 0));
    EXPECT_EQ(typesOf(StepEvents(zone)), std::vector<T>{T::Enter});
    // The shape keeps its place and its handle while disabled. The pair ends in the next step and
    // stays silent until the shape is enabled again.
    world.SetShapeEnabled(visitorShape, false);
    auto exit = StepEvents(zone);
    ASSERT_EQ(typesOf(exit), std::vector<T>{T::Exit});
    EXPECT_EQ(exit[0].b, visitorShape);
    EXPECT_TRUE(StepEvents(zone).empty());
    world.SetShapeEnabled(visitorShape, true);
    EXPECT_EQ(typesOf(StepEvents(zone)), std::vector<T>{T::Enter});

    // Removed inside: one exit naming the gone shape, which no longer resolves.
    world.RemoveShape(visitorShape);
    auto gone = StepEvents(zone);
    ASSERT_EQ(typesOf(gone), std::vector<T>{T::Exit});
    // The event still carries the removed shape's handle so that a listener can match it with the
    // earlier Enter. The handle has to be tested before use, and its user pointer is null.
    EXPECT_FALSE(world.IsValid(gone[0].b));
    EXPECT_EQ(world.ShapeUser(gone[0].b), nullptr);

    // A layer the trigger no longer collides with ends the pair too.
    auto other = world.CreateBody(PhysicsBodyKind::Kinematic, At(0, 1, 0));
    auto otherShape = world.AddShape(other, Sphere(0.5f), Props(6));
    EXPECT_EQ(typesOf(StepEvents(zone)), std::vector<T>{T::Enter});
    // A layer change alone does not restart the pair. It continues as Stay, without an Exit and a
    // new Enter, as long as the matrix lets the two layers meet.
    world.SetShapeLayer(otherShape, 7);
    EXPECT_EQ(typesOf(StepEvents(zone)), std::vector<T>{T::Stay}) << "layer 7 still collides with 2";
    // Changing the matrix also reaches pairs that already overlap: the next step ends this one
    // although neither shape moved.
    world.IgnoreLayerCollision(2, 7);
    EXPECT_EQ(typesOf(StepEvents(zone)), std::vector<T>{T::Exit});
}

TEST_F(WorldFixture, ShapesOfOneBodyRaiseNoEventsWithEachOther) {
    auto car = world.CreateBody(PhysicsBodyKind::Dynamic, At(0, 0.5f, 0));
    auto hull = world.AddShape(car, Box(1, 0.5f, 2), Props(0));
    // The sensor reaches from y = -0.5 to 1.5, below the floor's top. If it were solid it would
    // lift the car to y = 1, so a resting height of 0.5 shows that the hull alone carries the
    // body.
    PhysicsShapeDesc sensorDesc = Box(1.5f, 1, 3);
    auto sensor = world.AddShape(car, sensorDesc, Props(1, true));
    for (int i = 0; i < 20; ++i) {
        world.Step(kStep);
        for (const auto& e : world.Events()) {
            const bool hullAndSensor = (e.a == hull && e.b == sensor) || (e.a == sensor && e.b == hull);
            EXPECT_FALSE(hullAndSensor);
        }
    }
    EXPECT_NEAR(world.Pose(car).getOrigin().y(), 0.5f, 0.03f) << "the trigger carries no weight and stops nothing";

    // Another body's shape inside the sensor is reported (two bodies of several shapes each).
    auto other = world.CreateBody(PhysicsBodyKind::Kinematic, At(0, 1.2f, 2.5f));
    auto otherShape = world.AddShape(other, Box(0.25f, 0.25f, 0.25f), Props());
    auto otherBall = world.AddShape(other, Sphere(0.1f), Props());
    std::vector<PhysicsShapeId> entered;
    // Only Enter events are collected. The sensor's overlap with the floor began in earlier steps
    // and is a Stay by now, so the list holds just the two new shapes, one event for each.
    for (const auto& e : StepEvents(sensor))
        if (e.type == PhysicsEventType::Enter) entered.push_back(e.b);
    EXPECT_EQ(entered, (std::vector<PhysicsShapeId>{otherShape, otherBall}));
}

TEST_F(WorldFixture, BodiesOfSeveralShapesCollideWithEachOther) {
    auto lower = world.CreateBody(PhysicsBodyKind::Dynamic, At(0, 0.5f, 0));
    world.AddShape(lower, Box(0.5f, 0.5f, 0.5f), Props());
    // The ball lies wholly inside the box, so it makes the body a compound without changing its
    // outline.
    world.AddShape(lower, Sphere(0.2f), Props());
    auto upper = world.CreateBody(PhysicsBodyKind::Dynamic, At(0, 3, 0));
    world.AddShape(upper, Box(0.5f, 0.5f, 0.5f), Props());
    world.AddShape(upper, Sphere(0.2f), Props());
    Simulate(3.0f);
    // The lower box rests with its centre at 0.5 and its top at 1.0, which puts the centre of the
    // upper one at 1.5.
    EXPECT_NEAR(world.Pose(upper).getOrigin().y(), 1.5f, 0.03f);
}

TEST_F(WorldFixture, ConstraintsFreezeAxes) {
    struct Case {
        int constraints;
        btVector3 force, torque;
        bool moves, turns;
    } cases[] = {
        {0, {100, 0, 0}, {0, 10, 0}, true, true},
        {PhysicsConstraintBits::FreezePositionX, {100, 0, 0}, {0, 0, 0}, false, false},
        {PhysicsConstraintBits::FreezeRotationY, {0, 0, 0}, {0, 10, 0}, false, false},
        {PhysicsConstraintBits::FreezeAll, {100, 100, 100}, {10, 10, 10}, false, false},
    };
    for (const auto& c : cases) {
        // Uses a world without a floor, since the box is created at y = 0, where the fixture's
        // floor would touch it.
        PhysicsWorld w;
        auto b = w.CreateBody(PhysicsBodyKind::Dynamic, At(0, 0, 0));
        w.AddShape(b, Box(0.5f, 0.5f, 0.5f), Props());
        w.SetUseGravity(b, false);
        w.SetConstraints(b, c.constraints);
        // Forces last for one step, so they are applied again before each. With a mass of 1, ten
        // steps at 100 N move a free box about 2 m, far above the 1e-3 threshold.
        for (int i = 0; i < 10; ++i) {
            w.AddForce(b, c.force);
            w.AddTorque(b, c.torque);
            w.Step(kStep);
        }
        EXPECT_EQ(w.Pose(b).getOrigin().length() > 1e-3f, c.moves) << c.constraints;
        EXPECT_EQ(w.AngularVelocity(b).length() > 1e-3f, c.turns) << c.constraints;
    }
}

// Impulse and Force are divided by the mass, while VelocityChange and Acceleration ignore it;
// Force and Acceleration are also scaled by the step. With mass 4, an impulse of 12 gives 3 m/s, a
// force of 100 gives 100 / 4 * 0.02 = 0.5 m/s and an acceleration of 100 gives 2 m/s.
TEST_F(WorldFixture, ForceModesGiveTheExpectedVelocityAfterOneStep) {
    const float mass = 4.0f;
    struct Case {
        ForceMode mode;
        float amount;
        float expectedSpeed;
    } cases[] = {
        {ForceMode::Impulse, mass * 3.0f, 3.0f},
        {ForceMode::VelocityChange, 3.0f, 3.0f},
        {ForceMode::Force, 100.0f, 100.0f / mass * kStep},
        {ForceMode::Acceleration, 100.0f, 100.0f * kStep},
    };
    for (const auto& c : cases) {
        PhysicsWorld w;
        auto b = w.CreateBody(PhysicsBodyKind::Dynamic, At(0, 10, 0));
        w.AddShape(b, Sphere(0.5f), Props());
        w.SetMass(b, mass);
        // Gravity is off so that the push is the only thing that changes the velocity.
        w.SetUseGravity(b, false);
        w.AddForce(b, btVector3(c.amount, 0, 0), c.mode);
        EXPECT_EQ(w.LinearVelocity(b).x(), 0.0f) << "forces act in the step, not before";
        w.Step(kStep);
        EXPECT_NEAR(w.LinearVelocity(b).x(), c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode);
        // No new force is added before this step, so an unchanged speed shows that the first step
        // used up the stored push.
        w.Step(kStep);
        EXPECT_NEAR(w.LinearVelocity(b).x(), c.expectedSpeed, 1e-4f) << "applied once";
    }
}

TEST_F(WorldFixture, ForceAtAnOffsetPointAlsoTurnsTheBody) {
    PhysicsWorld w;
    auto b = w.CreateBody(PhysicsBodyKind::Dynamic, At(0, 0, 0));
    w.AddShape(b, Box(0.5f, 0.5f, 0.5f), Props());
    w.SetUseGravity(b, false);
    // The second vector is the point and the first the impulse. The torque is (1, 0, 0) x (0, 0,
    // 1) = (0, -1, 0), which is where the negative y spin comes from.
    w.AddForceAtPosition(b, btVector3(0, 0, 1), btVector3(1, 0, 0), ForceMode::Impulse);
    w.Step(kStep);
    EXPECT_NEAR(w.LinearVelocity(b).z(), 1.0f, 1e-4f);
    EXPECT_LT(w.AngularVelocity(b).y(), -0.1f) << "a push at +x toward +z turns the body about -y";
    // The point velocity adds the spin.
    const btVector3 edge = w.PointVelocity(b, btVector3(1, 0, 0));
    // With a spin of -w about y, the point at x = +1 gains w along +z on top of the body's own
    // velocity.
    EXPECT_GT(edge.z(), w.LinearVelocity(b).z());
}

TEST_F(WorldFixture, KinematicBodiesFollowTheirTargetAndPushDynamicOnes) {
    auto pusher = world.CreateBody(PhysicsBodyKind::Kinematic, At(-3, 0.5f, 0));
    world.AddShape(pusher, Box(0.5f, 0.5f, 0.5f), Props());
    auto box = DynamicBox(0.5f);
    Simulate(0.2f);
    for (int i = 0; i < 100; ++i) {
        // Each target is 0.04 m further on, a speed of 2 m/s. After 100 steps the pusher is at -3
        // + 4 = 1.0, and its front face at x = 1.5 has driven the box ahead of it.
        world.MoveKinematic(pusher, At(-3 + 0.04f * (i + 1), 0.5f, 0));
        world.Step(kStep);
    }
    EXPECT_NEAR(world.Pose(pusher).getOrigin().x(), 1.0f, 1e-4f);
    EXPECT_GT(world.Pose(box).getOrigin().x(), 1.5f);

    world.SetKinematic(box, true);
    // The pose is compared exactly afterwards, without a tolerance: even with gravity switched on,
    // a kinematic body must not drift at all.
    const btVector3 before = world.Pose(box).getOrigin();
    world.SetUseGravity(box, true);
    Simulate(0.5f);
    EXPECT_EQ(world.Pose(box).getOrigin(), before) << "a kinematic body stays where it is put";
    world.SetKinematic(box, false);
    EXPECT_EQ(world.Kind(box), PhysicsBodyKind::Dynamic);
}

TEST_F(WorldFixture, RestingBodySleepsAndItsTriggerPairKeepsStaying) {
    // The zone overlaps the floor as well as the box, but static pairs are not reported, so
    // exactly one event is expected.
    auto zoneBody = world.CreateBody(PhysicsBodyKind::Static, At(0, 0.5f, 0));
    auto zone = world.AddShape(zoneBody, Box(2, 1, 2), Props(0, true));
    auto box = DynamicBox(0.6f);
    // The box drops only 0.1 m, and the rest of the 5 s gives it time to fall asleep. The pair has
    // to go on raising Stay after that.
    Simulate(5.0f);
    ASSERT_TRUE(world.IsSleeping(box));
    auto es = StepEvents(zone);
    ASSERT_EQ(es.size(), 1u);
    EXPECT_EQ(es[0].type, PhysicsEventType::Stay);
    world.WakeUp(box);
    EXPECT_FALSE(world.IsSleeping(box));
    world.Sleep(box);
    EXPECT_TRUE(world.IsSleeping(box));
    // The body was put to sleep just before, so the force has to wake it and act in the same step.
    world.AddForce(box, btVector3(0, 1000, 0));
    world.Step(kStep);
    EXPECT_FALSE(world.IsSleeping(box)) << "a push wakes it";
}

TEST_F(WorldFixture, CentreOfMassDefaultsToTheShapesAndCanBeSet) {
    auto b = world.CreateBody(PhysicsBodyKind::Dynamic, At(0, 5, 0));
    PhysicsShapeDesc offset = Box(0.5f, 0.5f, 0.5f);
    // Shifts the shape, not the body, by 1 m. The default centre of mass follows the shape to x =
    // 1 in body space.
    offset.localPose.setOrigin(btVector3(1, 0, 0));
    world.AddShape(b, offset, Props());
    EXPECT_NEAR(world.CenterOfMass(b).x(), 1.0f, 1e-5f);
    // Replaces the default as a whole, in body space. The body sits at y = 5, so the world
    // position becomes 5 - 0.5 = 4.5. No step has run, so gravity has not altered the pose.
    world.SetCenterOfMass(b, btVector3(0, -0.5f, 0));
    EXPECT_NEAR(world.CenterOfMass(b).y(), -0.5f, 1e-5f);
    EXPECT_NEAR(world.Pose(b).getOrigin().y(), 5.0f, 1e-5f) << "moving the centre does not move the body";
    EXPECT_NEAR(world.WorldCenterOfMass(b).y(), 4.5f, 1e-5f);
    world.ResetCenterOfMass(b);
    EXPECT_NEAR(world.CenterOfMass(b).x(), 1.0f, 1e-5f);
}

TEST_F(WorldFixture, HeightFieldIsHitWhereItsSamplesSay) {
    PhysicsWorld w;
    PhysicsShapeDesc field;
    field.type = PhysicsShapeType::HeightField;
    field.samplesX = 3;
    field.samplesZ = 3;
    field.cellX = 5.0f;
    field.cellZ = 5.0f;
    // Nine samples in rows of three, 5 m apart. Index 4 is the middle sample and index 8 the far
    // corner.
    field.heights = {0, 0, 0, 0, 2, 0, 0, 0, 4}; // (x=5,z=5) is 2 m high, (10,10) 4 m
    // The body's position is the field's first corner, not its middle: the field covers 100 to 110
    // in x and z. Bullet centres its own height field shape, so callers rely on this convention.
    auto t = w.CreateBody(PhysicsBodyKind::Static, At(100, 0, 100));
    auto shape = w.AddShape(t, field, Props());
    ASSERT_TRUE(shape.IsValid());
    struct Case {
        float x, z, height;
    } cases[] = {{105, 105, 2}, {107.5f, 105, 1}, {105, 107.5f, 1}, {100.5f, 100.5f, 0}};
    for (const auto& c : cases) {
        auto hit = w.Raycast(btVector3(c.x, 50, c.z), btVector3(0, -1, 0), 100.0f, PhysicsWorld::AllLayers,
                             TriggerQuery::Ignore);
        ASSERT_TRUE(hit) << c.x << "," << c.z;
        EXPECT_NEAR(hit->point.y(), c.height, 1e-3f) << c.x << "," << c.z;
    }
    EXPECT_FALSE(w.Raycast(btVector3(90, 50, 90), btVector3(0, -1, 0), 100.0f, PhysicsWorld::AllLayers,
                           TriggerQuery::Ignore))
        << "outside the field";
}

TEST_F(WorldFixture, BadShapesAndBodiesAreRefusedWithAReason) {
    CapturingLogSink log;
    PhysicsShapeDesc field;
    field.type = PhysicsShapeType::HeightField;
    field.samplesX = 3;
    field.samplesZ = 3;
    // Two heights for a 3 by 3 grid, which needs nine.
    field.heights = {1, 2};
    auto t = world.CreateBody(PhysicsBodyKind::Static, At(0, 0, 0));
    EXPECT_FALSE(world.AddShape(t, field, Props()).IsValid());
    EXPECT_TRUE(log.Contains(LogType::Error, "one height per sample"));
    // The fixture has already given this body its one shape, so a valid box is refused too.
    EXPECT_FALSE(world.AddShape(floorBody, Box(1, 1, 1), Props()).IsValid());
    EXPECT_TRUE(log.Contains(LogType::Error, "a static body holds one shape"));
    PhysicsShapeDesc mesh;
    mesh.type = PhysicsShapeType::TriangleMesh;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // Index 7 points past the three vertices. The body is still empty because the height field was
    // refused, so the one-shape rule does not get in the way of this check.
    mesh.indices = {0, 1, 7};
    EXPECT_FALSE(world.AddShape(t, mesh, Props()).IsValid());
    EXPECT_TRUE(log.Contains(LogType::Error, "outside the vertex list"));
    auto b = DynamicBox(3);
    world.SetMass(b, -1.0f);
    // A refused mass leaves the old value in place, here the default of 1.
    EXPECT_FLOAT_EQ(world.Mass(b), 1.0f);
    EXPECT_TRUE(log.Contains(LogType::Warning, "mass must be a positive number"));
    world.DestroyBody(b);
    EXPECT_FALSE(world.IsValid(b));
    world.AddForce(b, btVector3(1, 0, 0)); // a stale handle is harmless
    // Reading through a stale handle gives a zero vector.
    EXPECT_EQ(world.LinearVelocity(b), btVector3(0, 0, 0));
}

TEST_F(WorldFixture, TriangleMeshGroundHoldsBodies) {
    PhysicsWorld w;
    PhysicsShapeDesc mesh;
    mesh.type = PhysicsShapeType::TriangleMesh;
    mesh.vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    // Both triangles are wound so that their cross product points up: for 0, 2, 1 the edges (20,
    // 0, 20) and (20, 0, 0) give (0, 400, 0). Keep this order when changing the mesh.
    mesh.indices = {0, 2, 1, 0, 3, 2};
    auto g = w.CreateBody(PhysicsBodyKind::Static, At(0, 0, 0));
    ASSERT_TRUE(w.AddShape(g, mesh, Props()).IsValid());
    auto b = w.CreateBody(PhysicsBodyKind::Dynamic, At(0, 2, 0));
    w.AddShape(b, Sphere(0.5f), Props());
    for (int i = 0; i < 150; ++i) w.Step(kStep);
    EXPECT_NEAR(w.Pose(b).getOrigin().y(), 0.5f, 0.05f);
}

TEST(PhysicsWorldDeterminism, TwoIdenticalRunsMatchBitForBit) {
    // Each run builds its own world and makes the same calls in the same order. A change in
    // creation or force order would be a different simulation.
    auto run = []() {
        PhysicsWorld w;
        auto fb = w.CreateBody(PhysicsBodyKind::Static, At(0, -0.5f, 0));
        w.AddShape(fb, Box(50, 0.5f, 50), Props());
        std::vector<PhysicsBodyId> bodies;
        for (int i = 0; i < 8; ++i) {
            btTransform t = At(0.3f * i, 1.0f + 1.1f * i, 0.1f * i);
            // Tilted, offset boxes and balls in a leaning stack give many uneven contacts, where a
            // difference in solving order would show up quickly.
            t.setRotation(btQuaternion(btVector3(0, 1, 1).normalized(), 0.3f * i));
            auto b = w.CreateBody(PhysicsBodyKind::Dynamic, t);
            w.AddShape(b, i % 2 ? Sphere(0.4f) : Box(0.5f, 0.3f, 0.4f), Props());
            bodies.push_back(b);
        }
        std::vector<float> out;
        for (int s = 0; s < 200; ++s) {
            // Pushes the bodies in turn, 25 times each over 200 steps, so the pile keeps being
            // disturbed.
            w.AddForce(bodies[s % 8], btVector3(5, 0, 1));
            w.Step(kStep);
        }
        for (auto b : bodies) {
            const btTransform t = w.Pose(b);
            // Three position and four rotation values per body, so eight bodies give 56 floats.
            for (int k = 0; k < 3; ++k) out.push_back(t.getOrigin()[k]);
            const btQuaternion q = t.getRotation();
            for (int k = 0; k < 4; ++k) out.push_back(q[k]);
        }
        return out;
    };
    const auto a = run();
    const auto b = run();
    ASSERT_EQ(a.size(), b.size());
    // Compares bytes rather than values, which is stricter than float equality: 0.0 and -0.0 would
    // count as different.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
}

// Queries pick their candidates from a list of the world's objects kept beside Bullet's: it must
// follow bodies as they come, move, change layers and go.
TEST_F(WorldFixture, QueriesFollowBodiesThatComeMoveChangeLayersAndGo) {
    auto wallBody = world.CreateBody(PhysicsBodyKind::Static, At(0, 1, 5));
    auto wall = world.AddShape(wallBody, Box(2, 1, 0.5f), Props(3));
    const btVector3 origin(0, 1, 0), forward(0, 0, 1);
    const std::uint32_t layers3and4 = (1u << 3) | (1u << 4);
    // Both helpers turn a miss into an invalid handle, so hits and misses can be compared in the
    // same way. They ignore triggers. The world is never stepped in this test, so each change must
    // reach the next query directly.
    auto rayHit = [&](std::uint32_t mask) {
        auto h = world.Raycast(origin, forward, 50.0f, mask, TriggerQuery::Ignore);
        return h ? h->shape : PhysicsShapeId{};
    };
    auto sphereHit = [&](std::uint32_t mask) {
        auto h = world.SphereCast(origin, 0.25f, forward, 50.0f, mask, TriggerQuery::Ignore);
        return h ? h->shape : PhysicsShapeId{};
    };

    auto blocker = world.CreateBody(PhysicsBodyKind::Kinematic, At(0, 1, 3));
    // The block's near face is at z = 2.5 and the wall's at 4.5, so the block wins whenever the
    // query can see it, and the wall is the answer whenever it cannot.
    auto block = world.AddShape(blocker, Box(0.5f, 0.5f, 0.5f), Props(4));
    EXPECT_EQ(rayHit(layers3and4), block) << "a body added after the last query";
    EXPECT_EQ(sphereHit(layers3and4), block);

    world.SetShapeLayer(block, 6);
    EXPECT_EQ(rayHit(layers3and4), wall) << "its new layer is outside the mask";
    EXPECT_EQ(sphereHit(layers3and4), wall);
    EXPECT_EQ(rayHit(1u << 6), block);
    world.SetShapeLayer(block, 4);

    world.SetShapeTrigger(block, true);
    EXPECT_EQ(rayHit(layers3and4), wall) << "a trigger now, which the query ignores";
    EXPECT_EQ(sphereHit(layers3and4), wall);
    auto withTriggers = world.SphereCast(origin, 0.25f, forward, 50.0f, layers3and4, TriggerQuery::Collide);
    ASSERT_TRUE(withTriggers);
    EXPECT_EQ(withTriggers->shape, block) << "a query that hits triggers still meets it";
    world.SetShapeTrigger(block, false);
    EXPECT_EQ(rayHit(layers3and4), block) << "solid again";

    // At z = 20 the block is still within the 50 m range but behind the wall, so the nearest hit
    // changes while both bodies stay in the world.
    world.SetPose(blocker, At(0, 1, 20));
    EXPECT_EQ(rayHit(PhysicsWorld::AllLayers), wall) << "moved out of the way";
    EXPECT_EQ(sphereHit(PhysicsWorld::AllLayers), wall);
    world.SetPose(blocker, At(0, 1, 2));
    EXPECT_EQ(sphereHit(PhysicsWorld::AllLayers), block) << "moved back in";

    world.DestroyBody(blocker);
    EXPECT_EQ(rayHit(PhysicsWorld::AllLayers), wall) << "destroyed";
    EXPECT_EQ(sphereHit(PhysicsWorld::AllLayers), wall);
    world.DestroyBody(wallBody);
    EXPECT_FALSE(rayHit(PhysicsWorld::AllLayers).IsValid());
    EXPECT_FALSE(sphereHit(PhysicsWorld::AllLayers).IsValid());
}

// A small world and a large one find their candidates by different walks; both find every body.
TEST(PhysicsWorldQueries, SmallAndLargeWorldsFindEveryBodyOnTheWay) {
    for (int count : {12, 400}) {
        PhysicsWorld world;
        std::vector<PhysicsShapeId> onLayer2;
        for (int i = 0; i < count; ++i) {
            auto body = world.CreateBody(i % 2 ? PhysicsBodyKind::Static : PhysicsBodyKind::Kinematic,
                                         At(0, 0, 2.0f + 2.0f * static_cast<float>(i)));
            // Every third box goes on layer 1, which the mask leaves out. Of 12 boxes 8 remain,
            // and of 400 boxes 266.
            const int layer = i % 3 == 0 ? 1 : 2;
            auto shape = world.AddShape(body, Box(0.5f, 0.5f, 0.5f), Props(layer));
            if (layer == 2) onLayer2.push_back(shape);
        }
        // The last box is centred at z = 2 * count, so the query runs 10 m beyond it.
        const float length = 2.0f * static_cast<float>(count) + 10.0f;
        auto rays = world.RaycastAll(btVector3(0, 0, 0), btVector3(0, 0, 1), length, 1u << 2, TriggerQuery::Ignore);
        auto spheres =
            world.SphereCastAll(btVector3(0, 0, 0), 0.2f, btVector3(0, 0, 1), length, 1u << 2, TriggerQuery::Ignore);
        // The sizes must match before the loop, which indexes all three lists together.
        ASSERT_EQ(rays.size(), onLayer2.size()) << count << " bodies";
        ASSERT_EQ(spheres.size(), onLayer2.size()) << count << " bodies";
        for (std::size_t i = 0; i < onLayer2.size(); ++i) {
            EXPECT_EQ(rays[i].shape, onLayer2[i]) << count << " bodies, hit " << i;
            EXPECT_EQ(spheres[i].shape, onLayer2[i]) << count << " bodies, hit " << i;
        }
        // The boxes reach only to x = 0.5, so a ray at x = 3 passes the whole row. No mask is
        // applied, so the miss is due to position alone.
        auto beside = world.Raycast(btVector3(3, 0, 0), btVector3(0, 0, 1), length, PhysicsWorld::AllLayers,
                                    TriggerQuery::Ignore);
        EXPECT_FALSE(beside) << count << " bodies: a ray beside the row";
    }
}

// Queries keep what they found for the last few masks; asking many masks in turn, and again after
// a change, must still answer for the mask asked.
TEST(PhysicsWorldQueries, ManyMasksInTurnEachFindTheirOwnLayer) {
    PhysicsWorld world;
    constexpr int kLayers = 12;
    std::vector<PhysicsShapeId> shapes;
    for (int layer = 0; layer < kLayers; ++layer) {
        auto body = world.CreateBody(PhysicsBodyKind::Static, At(0, 0, 2.0f + 2.0f * static_cast<float>(layer)));
        shapes.push_back(world.AddShape(body, Box(0.5f, 0.5f, 0.5f), Props(layer)));
    }
    // The first round asks each mask for the first time, the second repeats them with nothing
    // changed, and the third repeats them after one shape has changed layer.
    for (int round = 0; round < 3; ++round) {
        // Shape 0 stands at z = 2 and layer 5's own box at z = 12, so the moved shape is now the
        // nearest hit for that mask. An answer kept from an earlier round would be wrong for both
        // layer 0 and layer 5.
        if (round == 2) world.SetShapeLayer(shapes[0], 5); // now in front of layer 5's own box
        for (int layer = 0; layer < kLayers; ++layer) {
            auto hit = world.Raycast(btVector3(0, 0, 0), btVector3(0, 0, 1), 100.0f, 1u << layer, TriggerQuery::Ignore);
            const bool moved = round == 2 && (layer == 0 || layer == 5);
            if (round == 2 && layer == 0) {
                EXPECT_FALSE(hit) << "round " << round << ": layer 0 is empty now";
                continue;
            }
            ASSERT_TRUE(hit) << "round " << round << ", layer " << layer;
            EXPECT_EQ(hit->shape, moved ? shapes[0] : shapes[layer]) << "round " << round << ", layer " << layer;
        }
    }
}
