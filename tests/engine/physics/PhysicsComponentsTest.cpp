/*
 * Tests rigid bodies, colliders, triggers, queries and terrain through the same components that
 * game code uses. Most cases place objects in a physics context, run fixed steps and then check
 * positions or the callbacks that arrived. Recorder components turn each callback into a line of
 * text, so a test can compare exactly what was heard, by whom and in what order. Emptying the
 * record between steps ties each expectation to one step. The later cases check terrain lookups
 * and how a component class is found to listen to triggers at all.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/TerrainData.h"
#include "tests/support/PhysicsTestContext.h"

using namespace Engine;
using Engine::Testing::PhysicsTestContext;

namespace {

// Writes every physics callback it receives as "<Kind> <other object>"; stays also note the layer.
class Recorder final : public Component {
public:
    void OnEnterTrigger(Collider& o) override { lines.push_back("TriggerEnter " + o.GetSceneObject().Name()); }
    // The layer is read when the callback runs, so a change made between two steps shows in the
    // next line.
    void OnStayInTrigger(Collider& o) override {
        lines.push_back("TriggerStay " + o.GetSceneObject().Name() + " layer " + std::to_string(o.GetSceneObject().Layer()));
    }
    void OnLeaveTrigger(Collider& o) override { lines.push_back("TriggerExit " + o.GetSceneObject().Name()); }
    void OnContactBegin(const Collision& c) override {
        lines.push_back("CollisionEnter " + c.gameObject->Name());
        // Keeps a copy for checks after the simulation; a later contact overwrites it.
        lastEnter = c;
    }
    void OnContactStay(const Collision& c) override { lines.push_back("CollisionStay " + c.gameObject->Name()); }
    void OnContactEnd(const Collision& c) override { lines.push_back("CollisionExit " + c.gameObject->Name()); }

    // Matches whole lines, so a trigger stay is counted only if its layer suffix is given too.
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line;
        return n;
    }
    // Hands over the lines and leaves the list empty, so the next call returns just what came
    // since.
    std::vector<std::string> TakeLines() { return std::exchange(lines, {}); }

    std::vector<std::string> lines;
    Collision lastEnter;
};

using Lines = std::vector<std::string>;

} // namespace

TEST(PhysicsComponents, BoxFallsLandsAndReportsTheImpact) {
    PhysicsTestContext ctx;
    PhysicsMaterial asphalt("Asphalt");
    ctx.Floor().GetComponent<Collider>()->SetSharedMaterial(&asphalt);
    auto& box = ctx.CreateBox("Box", {0, 5, 0}, Vector3::one, 2.0f);
    auto& rec = box.AddComponent<Recorder>();
    // The fall takes about 0.96 s, so of the 3 s some 100 steps remain at rest, enough for more
    // than 50 stays.
    ctx.Simulate(3.0f);

    EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_EQ(rec.Count("CollisionEnter Floor"), 1);
    EXPECT_GT(rec.Count("CollisionStay Floor"), 50);
    EXPECT_EQ(rec.Count("CollisionExit Floor"), 0);
    const Collision& hit = rec.lastEnter;
    // Speed after 4.5 m of fall is the root of 2 × 9.81 × 4.5, about 9.4 m/s.
    EXPECT_NEAR(hit.relativeVelocity.Magnitude(), 9.4f, 0.4f) << "fell 4.5 m";
    EXPECT_LT(hit.relativeVelocity.y, 0.0f) << "the box's velocity minus the floor's";
    ASSERT_GT(hit.contactCount(), 0);
    EXPECT_NEAR(hit.GetContact(0).normal.y, 1.0f, 1e-3f) << "from the floor toward the box";
    EXPECT_EQ(hit.GetContact(0).otherCollider, ctx.Floor().GetComponent<Collider>());
    EXPECT_EQ(hit.GetContact(0).thisCollider, box.GetComponent<Collider>());
    EXPECT_EQ(hit.otherMaterial, &asphalt);
    // Describes the other side, and the floor has no Rigidbody.
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST(PhysicsComponents, NothingStepsWhileTimeIsStopped) {
    PhysicsTestContext ctx;
    auto& box = ctx.CreateBox("Box", {0, 5, 0}, Vector3::one, 1.0f);
    Time::SetTimeScale(0.0f);
    ctx.Loop().RunFrames(30);
    // Compared exactly: frames run, but with a time scale of 0 not even one small step may move
    // the box.
    EXPECT_EQ(box.GetTransform().Position().y, 5.0f);
    // The scale is static state, so it is put back before the box is expected to fall.
    Time::SetTimeScale(1.0f);
    ctx.Simulate(0.1f);
    EXPECT_LT(box.GetTransform().Position().y, 5.0f);
}

TEST(PhysicsComponents, TriggersReachBothSidesAndFollowActivationAndLayers) {
    PhysicsTestContext ctx;
    // Spans z 8 to 12. With no mass given it gets no Rigidbody, so it is a static trigger.
    auto& zone = ctx.CreateBox("Zone", {0, 1, 10}, {4, 2, 4});
    zone.GetComponent<Collider>()->SetIsTrigger(true);
    auto& zoneRec = zone.AddComponent<Recorder>();

    // A kinematic car whose collider sits on a child: callbacks go to the child and to the body.
    auto& car = ctx.CreateObject("Car");
    car.GetTransform().SetPosition({0, 1, 0});
    auto& rb = car.AddComponent<Rigidbody>();
    // Kinematic, so gravity leaves the car alone and it moves just where the test sends it.
    rb.SetIsKinematic(true);
    auto& carRec = car.AddComponent<Recorder>();
    auto& body = ctx.CreateObject("Body");
    body.GetTransform().SetParent(&car.GetTransform(), false);
    body.AddComponent<BoxCollider>();
    auto& bodyRec = body.AddComponent<Recorder>();

    ctx.SimulateSingleStep();
    EXPECT_TRUE(zoneRec.TakeLines().empty());
    rb.MovePosition({0, 1, 10});
    ctx.SimulateSingleStep();
    // The zone is told of the collider's own object, the child, and not of the car that carries
    // the body.
    EXPECT_EQ(zoneRec.TakeLines(), Lines{"TriggerEnter Body"});
    EXPECT_EQ(bodyRec.TakeLines(), Lines{"TriggerEnter Zone"});
    // The car has no collider itself; it hears because its Rigidbody owns the child's collider.
    EXPECT_EQ(carRec.TakeLines(), Lines{"TriggerEnter Zone"});

    // Stay comes every step and sees a layer change made in between.
    ctx.SimulateSingleStep();
    body.SetLayer(9);
    ctx.SimulateSingleStep();
    // One line per step, the first from before the layer change. The change itself causes neither
    // an exit nor a new enter.
    EXPECT_EQ(zoneRec.TakeLines(), (Lines{"TriggerStay Body layer 0", "TriggerStay Body layer 9"}));

    // Deactivated inside: the zone hears the exit; reactivated: a new enter.
    bodyRec.lines.clear();
    body.SetActive(false);
    ctx.SimulateSingleStep();
    EXPECT_EQ(zoneRec.TakeLines(), Lines{"TriggerExit Body"});
    EXPECT_TRUE(bodyRec.TakeLines().empty()) << "an inactive object hears nothing";
    ctx.SimulateSingleStep();
    // The exit is raised once and not repeated while the object stays inactive.
    EXPECT_TRUE(zoneRec.TakeLines().empty());
    body.SetActive(true);
    ctx.SimulateSingleStep();
    EXPECT_EQ(zoneRec.TakeLines(), Lines{"TriggerEnter Body"});

    // Destroyed inside (at the end of the frame): afterwards no callback names the gone collider.
    Object::Destroy(&car);
    ctx.SimulateSingleStep();
    EXPECT_EQ(zoneRec.TakeLines(), Lines{"TriggerStay Body layer 9"}) << "still there during this frame's step";
    ctx.SimulateSingleStep();
    ctx.SimulateSingleStep();
    // Unlike deactivation, destruction does not even raise an exit for the zone.
    EXPECT_TRUE(zoneRec.TakeLines().empty());
}

TEST(PhysicsComponents, ColliderSwitchedOffInsideATriggerRaisesExit) {
    PhysicsTestContext ctx;
    auto& zone = ctx.CreateBox("Zone", {0, 1, 0}, {4, 2, 4});
    zone.GetComponent<Collider>()->SetIsTrigger(true);
    auto& zoneRec = zone.AddComponent<Recorder>();
    auto& ball = ctx.CreateSphere("Ball", {0, 1, 0}, 0.5f, 1.0f);
    // Kinematic, so the ball stays put inside the zone and can leave it just by losing its
    // collider.
    ball.GetComponent<Rigidbody>()->SetIsKinematic(true);
    ctx.SimulateSingleStep();
    EXPECT_EQ(zoneRec.TakeLines(), Lines{"TriggerEnter Ball"});
    // The object and its body stay active; switching off the collider alone must end the overlap.
    ball.GetComponent<Collider>()->SetEnabled(false);
    ctx.SimulateSingleStep();
    EXPECT_EQ(zoneRec.TakeLines(), Lines{"TriggerExit Ball"});
}

// What a contact callback may do to the delivery under way: a receiver it destroys hears nothing
// more, one it adds hears from the next step, and a physics step it runs itself is delivered
// inside it without cutting short the step being delivered.
class ReceiverChanger final : public Component {
public:
    // The flag is cleared before the nested step, since that step may deliver contacts back to
    // this component and would otherwise recurse. The victim pointer is likewise cleared once
    // destroyed, so a later contact cannot destroy it again.
    void OnContactBegin(const Collision&) override {
        if (stepAgain) {
            stepAgain = false;
            PhysicsScene::Current()->Simulate(Time::fixedDeltaTime());
        }
        if (victim) {
            Object::DestroyImmediate(victim);
            victim = nullptr;
            added = &GetSceneObject().AddComponent<Recorder>();
        }
    }
    bool stepAgain = false;
    Component* victim = nullptr;
    Recorder* added = nullptr;
};

TEST(PhysicsComponents, ContactCallbacksMayChangeTheReceiversAndStepThePhysicsAgain) {
    PhysicsTestContext ctx;
    // Half a metre up, a unit box already touches the floor, so the first step brings the contact.
    auto& box = ctx.CreateBox("Box", {0, 0.5f, 0}, Vector3::one, 1.0f);
    auto& changer = box.AddComponent<ReceiverChanger>();
    // Added after the changer, so it is still waiting for its turn when the changer destroys it.
    changer.victim = &box.AddComponent<Recorder>();
    ctx.SimulateSingleStep();
    ASSERT_NE(changer.added, nullptr) << "the box landed in the first step";
    EXPECT_EQ(changer.added->TakeLines(), Lines{});
    ctx.SimulateSingleStep();
    // The contact began a step earlier, so the new recorder starts with a stay and never sees the
    // enter.
    EXPECT_EQ(changer.added->TakeLines(), Lines{"CollisionStay Floor"});

    PhysicsTestContext again;
    auto& other = again.CreateBox("Box", {0, 0.5f, 0}, Vector3::one, 1.0f);
    other.AddComponent<ReceiverChanger>().stepAgain = true;
    auto& rec = other.AddComponent<Recorder>();
    auto& floorRec = again.Floor().AddComponent<Recorder>();
    again.SimulateSingleStep();
    // The changer hears the enter first and steps again from inside it. That inner step delivers
    // its stay in full, and only then does the outer delivery reach this recorder with its enter,
    // which is why the stay comes first.
    EXPECT_EQ(rec.TakeLines(), (Lines{"CollisionStay Floor", "CollisionEnter Floor"}));
    // Both steps must also reach the floor's side exactly once. Counts are used here, so the order
    // of the two is left open.
    EXPECT_EQ(floorRec.Count("CollisionEnter Box"), 1);
    EXPECT_EQ(floorRec.Count("CollisionStay Box"), 1);
}

TEST(PhysicsComponents, CollidersOfOneBodyNeverMeetEachOther) {
    PhysicsTestContext ctx;
    auto& car = ctx.CreateBox("Car", {0, 0.5f, 0}, {2, 1, 4}, 1000.0f);
    auto& carRec = car.AddComponent<Recorder>();
    auto& sensor = ctx.CreateObject("Sensor");
    sensor.GetTransform().SetParent(&car.GetTransform(), false);
    auto& sensorBox = sensor.AddComponent<BoxCollider>();
    // Larger in plan than the 2 by 4 car, so the sensor would overlap the car's own box at every
    // step if the two were allowed to meet.
    sensorBox.SetSize({3, 0.5f, 6});
    sensorBox.SetCenter({0, 0.5f, 0});
    sensorBox.SetIsTrigger(true);
    auto& sensorRec = sensor.AddComponent<Recorder>();
    ctx.Simulate(0.5f);
    // Contacts with other objects are permitted; just a line naming the car would be wrong.
    for (const auto& l : sensorRec.lines) EXPECT_EQ(l.find("Car"), std::string::npos) << l;
    for (const auto& l : carRec.lines) EXPECT_EQ(l.find("Sensor"), std::string::npos) << l;
    EXPECT_EQ(sensorBox.AttachedRigidbody(), car.GetComponent<Rigidbody>());

    // Another car driving into the sensor is seen.
    auto& other = ctx.CreateBox("Other", {0, 1.0f, 2.5f}, {0.5f, 0.5f, 0.5f}, 1.0f);
    other.GetComponent<Rigidbody>()->SetIsKinematic(true);
    sensorRec.lines.clear();
    ctx.SimulateSingleStep();
    EXPECT_EQ(sensorRec.Count("TriggerEnter Other"), 1);
}

TEST(PhysicsComponents, QueriesHonourLayerMasksAndTheIgnoreRaycastLayer) {
    PhysicsTestContext ctx;
    // Along z the order is Hidden from 2.5 to 3.5, Wall from 4.5 to 5.5 and Ball from 7.5 to 8.5.
    // The distances below follow from these faces.
    auto& wall = ctx.CreateBox("Wall", {0, 1, 5}, {4, 2, 1});
    auto& hidden = ctx.CreateBox("Hidden", {0, 1, 3}, {4, 2, 1});
    hidden.SetLayer(2); // "Ignore Raycast"
    auto& ball = ctx.CreateSphere("Ball", {0, 1, 8}, 0.5f, 1.0f);
    ball.GetComponent<Rigidbody>()->SetIsKinematic(true);
    ctx.SimulateSingleStep();

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, Vector3::forward, hit));
    EXPECT_EQ(hit.collider, wall.GetComponent<Collider>()) << "the default mask skips Ignore Raycast";
    // From z 0 to the wall's near face at 5 - 0.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_EQ(hit.transform, &wall.GetTransform());
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, Vector3::forward, hit, 100.0f, Physics::AllLayers));
    EXPECT_EQ(hit.collider, hidden.GetComponent<Collider>());
    // The wall starts at 4.5, beyond the 4 m allowed, and the nearer box is masked out.
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, Vector3::forward, 4.0f));
    EXPECT_TRUE(Physics::Linecast({0, 1, 0}, {0, 1, 6}));
    // Ends at z 4, between the two boxes: it crosses Hidden, which the default mask skips, and
    // stops short of the wall.
    EXPECT_FALSE(Physics::Linecast({0, 1, 0}, {0, 1, 4}));

    auto all = Physics::RaycastAll({0, 1, -1}, Vector3::forward, 100.0f, Physics::AllLayers);
    ASSERT_EQ(all.size(), 3u);
    // Index 2 is the ball, the farthest of the three, so hits are expected in order of distance.
    EXPECT_EQ(all[2].rigidbody, ball.GetComponent<Rigidbody>());

    ASSERT_TRUE(Physics::SphereCast({0, 1, 6.5f}, 0.25f, Vector3::forward, hit, 10.0f));
    EXPECT_EQ(hit.collider, ball.GetComponent<Collider>());
    // The cast sphere stops when the surfaces meet: 7.5 - 6.5 - 0.25 = 0.75.
    EXPECT_NEAR(hit.distance, 0.75f, 0.02f);

    EXPECT_EQ(Physics::OverlapSphere({0, 1, 8}, 0.9f, 1 << 0).size(), 1u);
    // The box lies between Hidden, which ends at 3.5, and Wall, which begins at 4.5, and touches
    // both. A count of 2 shows that this default mask, unlike the ray's, includes the Ignore
    // Raycast layer.
    EXPECT_EQ(Physics::OverlapBox({0, 1, 4}, {0.5f, 0.5f, 1.2f}).size(), 2u);
    // A mask has one bit per layer, so 1 << 2 leaves just the object on layer 2.
    EXPECT_EQ(Physics::OverlapBox({0, 1, 4}, {0.5f, 0.5f, 1.2f}, Quaternion::identity, 1 << 2).size(), 1u);
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 20}, 0.2f)) << "the floor";

    Physics::IgnoreLayerCollision(0, 5);
    // Set as (0, 5) and read as (5, 0): the pair has no order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(5, 0));
}

TEST(PhysicsComponents, QueriesWithoutPhysicsMiss) {
    // A world without a physics context, so the calls below have nothing to work on and must
    // answer with a miss, a warning or null.
    Engine::Testing::TestWorld plain;
    auto& go = plain.CreateObject("Box");
    go.AddComponent<BoxCollider>();
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down));
    Physics::IgnoreLayerCollision(1, 2);
    EXPECT_TRUE(plain.Log().Contains(LogType::Warning, "no physics is installed"));
    EXPECT_EQ(go.GetComponent<Collider>()->AttachedRigidbody(), nullptr);
}

TEST(PhysicsComponents, LayersSetOnObjectsDecideCollisions) {
    PhysicsTestContext ctx;
    ctx.Floor().SetLayer(8);
    auto& ghost = ctx.CreateBox("Ghost", {0, 2, 0}, Vector3::one, 1.0f);
    ghost.SetLayer(9);
    // The control case: its layer is not in the ignored pair, so it must land while the ghost
    // falls through. Standing 3 m aside keeps the two boxes from touching.
    auto& solid = ctx.CreateBox("Solid", {3, 2, 0}, Vector3::one, 1.0f);
    Physics::IgnoreLayerCollision(8, 9);
    ctx.Simulate(1.5f);
    EXPECT_LT(ghost.GetTransform().Position().y, -1.0f);
    EXPECT_NEAR(solid.GetTransform().Position().y, 0.5f, 0.02f);
}

TEST(PhysicsComponents, RigidbodySettingsHoldBeforeAndAfterJoining) {
    PhysicsTestContext ctx;
    auto& go = ctx.CreateObject("Crate");
    go.GetTransform().SetPosition({0, 10, 0});
    auto& rb = go.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    // Set before the collider exists, whereas the mass is set after it. Both settings must hold in
    // the simulated body.
    rb.SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
    go.AddComponent<BoxCollider>();
    rb.SetMass(5.0f);
    // An impulse is divided by the mass: 50 / 5 gives 10 m/s along z, while the x part meets the
    // frozen axis and must vanish entirely.
    rb.AddForce({100, 0, 50}, ForceMode::Impulse);
    rb.AddTorque({0, 100, 0}, ForceMode::Impulse);
    ctx.SimulateSingleStep();
    EXPECT_EQ(rb.Velocity().x, 0.0f);
    EXPECT_NEAR(rb.Velocity().z, 10.0f, 1e-4f);
    EXPECT_EQ(rb.AngularVelocity().y, 0.0f);
    // One step of 0.02 s at 10 m/s.
    EXPECT_NEAR(go.GetTransform().Position().z, 0.2f, 1e-4f);

    rb.SetConstraints(RigidbodyConstraints::None);
    rb.SetVelocity(Vector3::zero);
    // The centre of the blast is 1 m away with a reach of 4 m, so 1 - 1/4 of the impulse arrives:
    // 15 / 5 = 3 m/s along x.
    rb.AddExplosionForce(20.0f, go.GetTransform().Position() + Vector3(-1, 0, 0), 4.0f, 0.0f, ForceMode::Impulse);
    ctx.SimulateSingleStep();
    EXPECT_NEAR(rb.Velocity().x, 20.0f * 0.75f / 5.0f, 1e-3f) << "a quarter of the way out: three quarters";
    // Clears the first blast's speed; otherwise the zero expected after the second one could not
    // be told apart from a leftover.
    rb.SetVelocity(Vector3::zero);
    rb.AddExplosionForce(20.0f, go.GetTransform().Position() + Vector3(-5, 0, 0), 4.0f, 0.0f, ForceMode::Impulse);
    ctx.SimulateSingleStep();
    EXPECT_EQ(rb.Velocity().x, 0.0f) << "out of reach";

    // Moving the transform from game code teleports the body.
    go.GetTransform().SetPosition({7, 3, 0});
    ctx.SimulateSingleStep();
    // Read from the Rigidbody, to show that the new transform position reached the physics and was
    // not overwritten by the old one.
    EXPECT_NEAR(rb.Position().x, 7.0f, 1e-4f);
    rb.SetIsKinematic(true);
    rb.MovePosition({8, 3, 0});
    EXPECT_NEAR(go.GetTransform().Position().x, 7.0f, 1e-4f) << "a kinematic move happens in the step";
    ctx.SimulateSingleStep();
    EXPECT_NEAR(go.GetTransform().Position().x, 8.0f, 1e-4f);
}

TEST(PhysicsComponents, AColliderJoinsARigidbodyAddedLaterAndACopyIsItsOwnBody) {
    PhysicsTestContext ctx;
    auto& go = ctx.CreateBox("Crate", {0, 3, 0}, Vector3::one);
    ctx.SimulateSingleStep();
    EXPECT_EQ(go.GetComponent<Collider>()->AttachedRigidbody(), nullptr);
    auto& rb = go.AddComponent<Rigidbody>();
    rb.SetMass(3.0f);
    // Joined as soon as the Rigidbody is added, with no step in between.
    EXPECT_EQ(go.GetComponent<Collider>()->AttachedRigidbody(), &rb);
    // Copied after the mass is set, so the copy has to carry the value 3 with it.
    auto& copy = ctx.GetWorld().Instantiate(go, Vector3(5, 3, 0), Quaternion::identity);
    ctx.Simulate(2.0f);
    EXPECT_NEAR(go.GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(copy.GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(copy.GetTransform().Position().x, 5.0f, 0.02f);
    ASSERT_NE(copy.GetComponent<Rigidbody>(), nullptr);
    EXPECT_FLOAT_EQ(copy.GetComponent<Rigidbody>()->Mass(), 3.0f);
    // Each collider has a shape of its own, so changing or removing one cannot take the other's
    // along.
    EXPECT_NE(copy.GetComponent<Collider>()->ShapeId(), go.GetComponent<Collider>()->ShapeId());

    // Without its Rigidbody the collider stays behind as static scenery.
    Object::DestroyImmediate(&rb);
    EXPECT_EQ(go.GetComponent<Collider>()->AttachedRigidbody(), nullptr);
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down, 10.0f));
}

TEST(PhysicsComponents, TerrainHeightsAndLayerWeightsAreReadWhereTheyLie) {
    PhysicsTestContext ctx;
    TerrainData data("Hills");
    data.SetSize({100, 10, 100});
    // Three samples across 100 m lie 50 m apart, and heights are fractions of the 10 m vertical
    // size. The middle value 0.5 is therefore 5 m high at the centre.
    data.SetHeightmapResolution(3);
    data.SetHeights(0, 0, 3, 3, {0, 0, 0, 0, 0.5f, 0, 0, 0, 2.0f}); // 2.0 is clamped to 1
    // 2 × 2 cells, 2 layers: cell (1, 1) is mostly layer 1.
    data.SetAlphamaps(2, 2, 2, {1, 0, 1, 0, 1, 0, 0.2f, 0.8f});
    auto& terrain = ctx.CreateObject("Terrain");
    // Away from the origin, so a lookup that forgets to subtract the terrain's position gives the
    // wrong place: world x 250 is local x 50.
    terrain.GetTransform().SetPosition({200, 0, 0});
    auto& collider = terrain.AddComponent<TerrainCollider>();
    collider.SetTerrainData(&data);
    ctx.SimulateSingleStep();

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({250, 50, 50}, Vector3::down, hit));
    EXPECT_EQ(hit.collider, &collider);
    EXPECT_NEAR(hit.point.y, 5.0f, 1e-3f);
    EXPECT_FLOAT_EQ(data.GetHeight(2, 2), 10.0f);
    EXPECT_FLOAT_EQ(data.GetInterpolatedHeight(0.5f, 0.5f), 5.0f);

    // World 210 is local 10, in the first of two 50 m cells; 290 is local 90, in the last. Points
    // beyond the terrain take the nearest edge cell, so (1000, 1000) reads cell (1, 1) and finds
    // layer 1.
    struct Case {
        Vector3 point;
        int layer;
    } cases[] = {{{210, 0, 10}, 0}, {{290, 0, 90}, 1}, {{1000, 0, 1000}, 1}, {{-1000, 0, -1000}, 0}};
    for (const auto& c : cases) EXPECT_EQ(collider.DominantLayerAt(c.point), c.layer) << c.point.x;
    EXPECT_FLOAT_EQ(data.GetAlphamapWeight(9, 9, 1), 0.8f) << "cell coordinates are clamped to the map";
    // Cell coordinates are clamped, but a layer that does not exist yields 0 and not the weight of
    // the last layer.
    EXPECT_EQ(data.GetAlphamapWeight(0, 0, 5), 0.0f);

    // Needs 2 × 2 × 2 = 8 weights, so a list of two is refused with an error naming both numbers.
    data.SetAlphamaps(2, 2, 2, {1, 2});
    EXPECT_TRUE(ctx.Log().Contains(LogType::Error, "SetAlphamaps: expected 2 × 2 × 2 weights, got 2"));
}

namespace {

// The physics passes over components whose class has no trigger callback of its own: every way of
// having one must still be heard.
std::vector<std::string>* heard = nullptr;

class NoCallbacks : public Component {};
// The override is private. A virtual call through Component still reaches it, but code that names
// the member from outside the class may not, so detection must not depend on access.
class PrivateEnter : public Component {
    void OnEnterTrigger(Collider& o) override { heard->push_back("PrivateEnter " + o.GetSceneObject().Name()); }
};
class LeaveOnly : public Component {
public:
    void OnLeaveTrigger(Collider& o) override { heard->push_back("LeaveOnly " + o.GetSceneObject().Name()); }
};
class StayBase : public Component {
public:
    void OnStayInTrigger(Collider& o) override { heard->push_back("StayBase " + o.GetSceneObject().Name()); }
};
// Declares nothing itself; the inherited callback must count as its own.
class FromStayBase : public StayBase {};

} // namespace

TEST(PhysicsComponents, EveryTriggerCallbackOfAClassIsHeard) {
    std::vector<std::string> log;
    // The callbacks use this pointer without checking it, so it is set before anything can touch a
    // trigger.
    heard = &log;
    PhysicsTestContext ctx;
    auto& zone = ctx.CreateBox("Zone", {0, 1, 10}, {4, 2, 4});
    zone.GetComponent<Collider>()->SetIsTrigger(true);
    auto& car = ctx.CreateObject("Car");
    car.GetTransform().SetPosition({0, 1, 0});
    auto& rb = car.AddComponent<Rigidbody>();
    rb.SetIsKinematic(true);
    car.AddComponent<BoxCollider>();
    // The answer is ready as soon as the component is added, before any step.
    EXPECT_FALSE(car.AddComponent<NoCallbacks>().HearsTriggers());
    EXPECT_FALSE(car.GetTransform().HearsTriggers());
    EXPECT_TRUE(car.AddComponent<PrivateEnter>().HearsTriggers());
    EXPECT_TRUE(car.AddComponent<LeaveOnly>().HearsTriggers());
    EXPECT_TRUE(car.AddComponent<FromStayBase>().HearsTriggers());

    ctx.SimulateSingleStep();
    rb.MovePosition({0, 1, 10});
    ctx.SimulateSingleStep();
    ctx.SimulateSingleStep();
    // The zone ends at z 12, so 30 is well outside and this step brings the exit.
    rb.MovePosition({0, 1, 30});
    ctx.SimulateSingleStep();
    // One line for each of the three steps that matter. The stay appears once, so neither the
    // entering nor the leaving step counts as a stay.
    EXPECT_EQ(log, (std::vector<std::string>{"PrivateEnter Zone", "StayBase Zone", "LeaveOnly Zone"}));

    // A copy hears the same way.
    log.clear();
    // What a class listens to must hold for instances made by copying as well as for those made by
    // AddComponent.
    SceneObject& copy = ctx.GetWorld().Instantiate(car);
    EXPECT_TRUE(copy.GetComponent<LeaveOnly>()->HearsTriggers());
    EXPECT_FALSE(copy.GetComponent<NoCallbacks>()->HearsTriggers());
    // The list is local to this test while the pointer outlives it, so it is reset here.
    heard = nullptr;
}
