// Limit zones, the respawn sequence and its placement on the path, the ghost and the props.
#include <gtest/gtest.h>

#include <cmath>

#include "arcade/menus/core/GameMode.h"
#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/CarRespawn.h"
#include "arcade/vehicles/car/CarState.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "arcade/vehicles/car/VehicleDamage.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/arcade/menus/core/FakeVehicleSide.h"
#include "tests/support/PhysicsTestContext.h"

namespace Arcade::Testing {
namespace {

using Engine::Vector3;

// The rig assigns the car and limit layers itself. The ghost layer is just compared with what the
// respawn code sets, so it must match the value used there.
constexpr int kCarLayer = 9, kGhostLayer = 15, kLimitLayer = 10;

// A box car on the test floor, a straight looped path along +z, a scripted lap entry.
struct RespawnRig {
    // Members are built in declaration order: the context has to come first, and the car box
    // before the references taken from it.
    Engine::Testing::PhysicsTestContext ctx;
    Engine::SceneObject& root = ctx.CreateObject("Vehicle");
    Engine::SceneObject& car = ctx.CreateBox("Car", {0.0f, 1.0f, 60.0f}, {2.0f, 1.0f, 4.0f}, 1000.0f);
    Engine::SceneObject& colliders = ctx.CreateObject("Colliders");
    Engine::Rigidbody& rb = *car.GetComponent<Engine::Rigidbody>();
    VehicleNumberSource& init = root.AddComponent<VehicleNumberSource>();
    VehicleInfo& info = car.AddComponent<VehicleInfo>();
    CarState& state = car.AddComponent<CarState>();
    CarInputGate& input = car.AddComponent<CarInputGate>();
    VehicleDamage& damage = car.AddComponent<VehicleDamage>();
    CarController& controller = car.AddComponent<CarController>();
    CarRespawnV& respawn = car.AddComponent<CarRespawnV>();
    CarInvisibility& ghost = car.AddComponent<CarInvisibility>();
    // The callbacks copy this entry at each call, so a test can change laps, clock or distance in
    // the middle of a run.
    LapEntry entry;
    RespawnTrack track;
    float followerProgress = 0.0f;
    bool hasTrack = true;

    RespawnRig() {
        // The player count is a process-wide selection; the destructor puts it back to 1 as well.
        InfoRememberMainMenuSelection::Selection().HowManyPlayer = 1;
        ctx.Floor().AddComponent<RoadTag>();
        car.GetTransform().SetParent(&root.GetTransform());
        colliders.GetTransform().SetParent(&car.GetTransform(), false);
        auto& box = colliders.AddComponent<Engine::BoxCollider>();
        box.SetSize({2.0f, 1.0f, 4.0f});
        colliders.SetLayer(kCarLayer);
        car.SetLayer(kCarLayer);
        Engine::SceneObject& trigger = ctx.CreateObject("Trigger");
        trigger.GetTransform().SetParent(&colliders.GetTransform(), false);
        trigger.GetTransform().SetLocalScale({2.0f, 1.0f, 4.0f});
        trigger.AddComponent<VehicleTriggerTag>();
        rb.SetUseGravity(false);
        // Automatic initialisation is off so that Init runs further down, once the references,
        // layers and flags it may depend on are in place.
        controller.autoInit = false;
        controller.respawnLayerMaskList = {0};
        controller.vehicleDamage = Engine::Ref<VehicleDamage>(&damage);
        controller.grp_Colliders = Engine::Ref<Engine::SceneObject>(&car);
        controller.grp_Body = Engine::Ref<Engine::SceneObject>(&ctx.CreateObject("Body"));
        // No wheel ever finds ground, which leaves the suspension out of these tests.
        controller.groundQuery = [](const CarController::WheelParams&, float, Engine::RaycastHit&) { return false; };
        damage.listLayersUsedBylayerMask = {kLimitLayer};
        init.b_InitDone = true;
        info.b_InitDone = true;
        controller.Init();
        track.looped = true;
        track.length = 400.0f;
        for (int i = 0; i <= 10; ++i) track.checkpointDistances.push_back(50.0f * static_cast<float>(i));
        // Path distance equals world z, so expected distances can be compared directly with the
        // car's position. The height of 3 is well above the floor, which makes the snap down to it
        // visible.
        track.positionAt = [](float d) { return Vector3(0.0f, 3.0f, d); };
        track.progress = [this] { return followerProgress; };
        track.setProgress = [this](float d) { followerProgress = d; };
        RaceLinks& links = RaceLinks::Current();
        // These callbacks capture the rig's address, so they must not outlive it. Players other
        // than 0 have no entry.
        links.lapEntry = [this](int player, LapEntry& e) {
            if (player != 0) return false;
            e = entry;
            return true;
        };
        links.respawnTrack = [this](const Engine::SceneObject&, RespawnTrack& t) {
            t = track;
            // The return value says whether there is a path; the track is copied either way.
            return hasTrack;
        };
        ctx.SimulateSingleStep();
        // Called after the first step, when the components have started.
        damage.bInitVehicleDamage();
    }
    // Clearing the links matters because their callbacks point into this rig. Two rigs must not be
    // alive at once either: the second would replace the first one's links, and whichever is
    // destroyed first would clear them for both.
    ~RespawnRig() {
        RaceLinks::Reset();
        InfoRememberMainMenuSelection::Selection().HowManyPlayer = 1;
    }
    Engine::SceneObject& Barrier(Vector3 at, Vector3 size) {
        Engine::SceneObject& b = ctx.CreateBox("Barrier", at, size);
        return b;
    }
    // Triggers the respawn directly, without any limit zone. The distance is stored before the
    // action is invoked because the handlers read it during the call.
    void Explode(float lastPathDistance) {
        entry.lastPathDistance = lastPathDistance;
        damage.VehicleExplosionAction.Invoke();
    }
};

TEST(Respawn, ACarLeavingNearTheStartOfALoopComesBackAtTwentyAsAGhostAndDrivesOn) {
    RespawnRig rig;
    rig.Explode(10.0f);
    // There is no RespawnScreen in this scene, so the sequence finishes within 0.2 s; with a
    // screen it is still running at that time.
    rig.ctx.Simulate(0.2f);
    EXPECT_FALSE(rig.info.b_IsRespawn);
    EXPECT_FLOAT_EQ(rig.controller.respawnProgressDistance, 20.0f);
    EXPECT_FLOAT_EQ(rig.followerProgress, 20.0f);
    const Vector3 at = rig.car.GetTransform().Position();
    EXPECT_NEAR(at.z, 20.0f, 0.05f);
    // The box is 1 high, so its centre rests about 0.5 above the floor.
    EXPECT_LT(at.y, 0.6f); // snapped from the path's height onto the floor (the body then rests on it)
    EXPECT_GT(rig.car.GetTransform().Forward().z, 0.99f);
    EXPECT_FALSE(rig.rb.IsKinematic());
    EXPECT_TRUE(rig.input.isInputEnabled);
    EXPECT_TRUE(rig.damage.b_Invincibility);
    // The ghost layer has to reach both the car object and its separate collider child; changing
    // one of them alone would leave the other solid.
    EXPECT_EQ(rig.car.Layer(), kGhostLayer);
    EXPECT_EQ(rig.colliders.Layer(), kGhostLayer);
    // 2.8 s after the explosion the ghost phase is over and the original layer is back.
    rig.ctx.Simulate(2.6f);
    EXPECT_FALSE(rig.damage.b_Invincibility);
    EXPECT_EQ(rig.car.Layer(), kCarLayer);
    EXPECT_TRUE(rig.controller.grp_Body->ActiveSelf());
}

TEST(Respawn, ExplosionsDuringASequenceStartNoSecondOne) {
    RespawnRig rig;
    Engine::SceneObject& panel = rig.ctx.CreateObject("Screen");
    auto& screen = panel.AddComponent<RespawnScreen>();
    auto& group = panel.AddComponent<Engine::CanvasGroup>();
    group.SetAlpha(0.0f);
    screen.canvasGroup = Engine::Ref<Engine::CanvasGroup>(&group);
    int parts = 0;
    // This action fires once per sequence, so the counter shows whether a second one was started.
    rig.damage.VehicleRespawnPart1.Add([&] { ++parts; });
    rig.Explode(80.0f);
    rig.ctx.Simulate(0.2f);
    EXPECT_TRUE(rig.info.b_IsRespawn);
    EXPECT_GT(group.Alpha(), 0.2f);
    // The second explosion falls while b_IsRespawn is still set. It starts nothing new but does
    // replace the stored distance, 80 by 90.
    rig.Explode(90.0f);
    rig.ctx.Simulate(0.5f);
    EXPECT_EQ(parts, 1);
    rig.ctx.Simulate(1.5f);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
    EXPECT_FALSE(rig.info.b_IsRespawn);
    EXPECT_TRUE(screen.IsProcessDone);
    // The progress is taken at each explosion; the placement reads the latest.
    EXPECT_FLOAT_EQ(rig.controller.respawnProgressDistance, 90.0f);
}

TEST(Respawn, ObstaclesPushTheSpawnPointOnAndABlockedPathKeepsTheDistance) {
    {
        // Each block destroys its rig before the next one is built, so the shared links never
        // refer to two rigs.
        RespawnRig rig;
        // The barrier covers z 49.5 to 50.5, right on the requested point, and the car is placed
        // ten units further on at 60.
        rig.Barrier({0.0f, 0.5f, 50.0f}, {4.0f, 1.0f, 1.0f});
        rig.Explode(50.0f);
        rig.ctx.Simulate(0.2f);
        EXPECT_FLOAT_EQ(rig.controller.respawnProgressDistance, 60.0f);
    }
    {
        RespawnRig rig;
        rig.track.looped = false;
        // Spanning z -400 to 800, it leaves no free point on the path. The search must still end:
        // the car keeps its distance of 200 and is released rather than left kinematic.
        rig.Barrier({0.0f, 0.5f, 200.0f}, {4.0f, 1.0f, 1200.0f}); // the whole path and beyond
        rig.Explode(200.0f);
        rig.ctx.Simulate(0.2f);
        EXPECT_FLOAT_EQ(rig.controller.respawnProgressDistance, 200.0f);
        EXPECT_FALSE(rig.rb.IsKinematic());
    }
}

TEST(Respawn, AnExclusionZoneGivesItsOwnMarkerAndFacing) {
    RespawnRig rig;
    Engine::SceneObject& zone = rig.Barrier({0.0f, 0.5f, 50.0f}, {6.0f, 2.0f, 6.0f});
    // As a trigger the zone does not block the car; it is there to be recognised by its tag.
    zone.GetComponent<Engine::BoxCollider>()->SetIsTrigger(true);
    Engine::SceneObject& marker = rig.ctx.CreateObject("Marker");
    marker.GetTransform().SetPosition({10.0f, 3.0f, 50.0f});
    // A yaw of -90 degrees turns the forward axis from +z to -x, which cannot be confused with the
    // path's own direction.
    marker.GetTransform().SetRotation(Engine::Quaternion::Euler(0.0f, -90.0f, 0.0f));
    zone.AddComponent<ExcludeRespawnZoneTag>().respawnPosition = Engine::Ref<Engine::Transform>(&marker.GetTransform());
    rig.Explode(50.0f);
    rig.ctx.Simulate(0.2f);
    const Vector3 at = rig.car.GetTransform().Position();
    EXPECT_NEAR(at.x, 10.0f, 0.05f);
    EXPECT_NEAR(at.z, 50.0f, 0.05f);
    // The marker stands at height 3, so its position is snapped to the floor just like a path
    // position.
    EXPECT_LT(at.y, 0.6f);
    EXPECT_LT(rig.car.GetTransform().Forward().x, -0.99f);
}

TEST(Respawn, PointToPointTracksUseTheCheckpointsAroundStartAndEnd) {
    // With no lap done, 10 is moved forward to 120 and 280 back to 240, while 200 lies between the
    // two limits and stays. With one lap done, the same 200 becomes 80.
    const struct { int laps; float d, expected; } cases[] = {
        {1, 200.0f, 80.0f}, {0, 10.0f, 120.0f}, {0, 280.0f, 240.0f}, {0, 200.0f, 200.0f}};
    for (const auto& c : cases) {
        RespawnRig rig;
        rig.track.looped = false;
        rig.entry.lapsDone = c.laps;
        rig.Explode(c.d);
        rig.ctx.Simulate(0.2f);
        EXPECT_FLOAT_EQ(rig.controller.respawnProgressDistance, c.expected) << c.laps << " " << c.d;
    }
}

TEST(Respawn, WithoutAPathTheCarIsReleasedWhereItStands) {
    RespawnRig rig;
    rig.hasTrack = false;
    // Made dynamic first, so that the kinematic state seen after the explosion is known to come
    // from it.
    rig.rb.SetIsKinematic(false);
    rig.Explode(50.0f);
    // Checked without a step in between: the car is frozen and its input cut within the explosion
    // call itself.
    EXPECT_TRUE(rig.rb.IsKinematic());
    EXPECT_FALSE(rig.input.isInputEnabled);
    rig.ctx.Simulate(0.1f);
    EXPECT_FALSE(rig.rb.IsKinematic());
    EXPECT_TRUE(rig.input.isInputEnabled);
    // 60 is where the rig put the car; the requested 50 is not used without a path.
    EXPECT_NEAR(rig.car.GetTransform().Position().z, 60.0f, 0.1f);
}

TEST(Respawn, TheManualKeyWaitsForFiveSecondsOrALapAndThenTwoUnpausedSeconds) {
    // Declared before the rig so that it exists when the rig's constructor runs its first step,
    // and is destroyed after it.
    FakeVehicleSide side;
    side.players = 1;
    RespawnRig rig;
    int explosions = 0;
    rig.damage.VehicleExplosionAction.Add([&] { ++explosions; });
    rig.ctx.Simulate(0.1f);
    EXPECT_FALSE(rig.respawn.isManualRespawnAllowed); // the race clock does not run yet
    rig.entry.globalTime = 4.0f;
    rig.entry.lapsDone = 1;
    rig.ctx.Simulate(0.1f);
    // The finished lap opens the manual respawn at 4.0 s, before five seconds have passed.
    ASSERT_TRUE(rig.respawn.isManualRespawnAllowed);
    ASSERT_EQ(side.HandlersOn(0, 7), 1);
    side.Press(0, 7);
    EXPECT_EQ(explosions, 0);
    // No simulated time passes between the two presses, so the clock alone decides: 4.0 is refused
    // and 5.1 accepted.
    rig.entry.globalTime = 5.1f;
    side.Press(0, 7);
    EXPECT_EQ(explosions, 1);
    rig.ctx.Simulate(1.0f);
    // One second after the accepted press the key is still blocked.
    side.Press(0, 7);
    EXPECT_EQ(explosions, 1);
    rig.ctx.Simulate(1.1f);
    // 2.1 s have now passed, so the wait is over and the finished race is what refuses this press.
    // Clearing the flag lets the next one through at once.
    rig.entry.isRaceComplete = true;
    side.Press(0, 7);
    EXPECT_EQ(explosions, 1);
    rig.entry.isRaceComplete = false;
    side.Press(0, 7);
    EXPECT_EQ(explosions, 2);
}

TEST(VehicleDamage, OnlyAPointMovingAcrossALimitZoneExplodesTheCarOnce) {
    RespawnRig rig;
    // The zone covers z 69.75 to 70.25 and is wider than the car, so both impact points must pass
    // through it.
    Engine::SceneObject& limit = rig.Barrier({0.0f, 1.0f, 70.0f}, {40.0f, 4.0f, 0.5f});
    limit.SetLayer(kLimitLayer);
    std::vector<Engine::SceneObject*> points;
    for (float x : {-0.5f, 0.5f}) {
        Engine::SceneObject& p = rig.ctx.CreateObject("Impact");
        p.GetTransform().SetParent(&rig.car.GetTransform(), false);
        // The points sit two units ahead of the car's centre: with the car at 60 they are at 62.
        p.GetTransform().SetLocalPosition({x, 0.0f, 2.0f});
        rig.damage.impactPosList.push_back(Engine::Ref<Engine::Transform>(&p.GetTransform()));
        points.push_back(&p);
    }
    int explosions = 0;
    Vector3 where;
    // The position is read inside the handler, so it has to be set before the action is invoked.
    rig.damage.VehicleExplosionAction.Add([&] {
        ++explosions;
        where = rig.damage.ImpactPosition;

    });
    rig.ctx.Simulate(0.1f);
    EXPECT_EQ(explosions, 0);
    // Moves the points from 62 to 69, which is still short of the near face at 69.75.
    rig.car.GetTransform().SetPosition({0.0f, 1.0f, 67.0f}); // the points stand still just before the zone
    rig.ctx.Simulate(0.1f);
    EXPECT_EQ(explosions, 0);
    // Tells the coming respawn to put the car at z = 40, well away from the zone.
    rig.entry.lastPathDistance = 40.0f;
    rig.car.GetTransform().SetPosition({0.0f, 1.0f, 68.5f}); // both points cross in one frame
    // A single step, so that the crossing is seen on its own before the respawn moves the car.
    rig.ctx.SimulateSingleStep();
    EXPECT_EQ(explosions, 1);
    // The points go from 69 to 70.5. The first one in the list, at x -0.5, reports the hit on the
    // near face, and the second adds no further explosion.
    EXPECT_NEAR(where.x, -0.5f, 0.01f);
    EXPECT_NEAR(where.z, 69.75f, 0.01f);
    // Put back on the path as a ghost, the teleport across the zone is no crossing.
    rig.ctx.Simulate(0.2f);
    EXPECT_EQ(explosions, 1);
    EXPECT_NEAR(rig.car.GetTransform().Position().z, 40.0f, 0.1f);
    // A finished car is not tested.
    rig.entry.isRaceComplete = true;
    rig.car.GetTransform().SetPosition({0.0f, 1.0f, 75.0f});
    rig.ctx.Simulate(0.1f);
    EXPECT_EQ(explosions, 1);
}

TEST(DestructibleProps, ACarAtTheMinimumSpeedKnocksThePropOverAndASlowerOneLeavesIt) {
    Engine::Testing::PhysicsTestContext ctx;
    Engine::SceneObject& prop = ctx.CreateBox("Prop", {0.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 1.0f});
    Engine::SceneObject& piece = ctx.CreateBox("Piece", {0.0f, 1.0f, 0.0f}, {0.5f, 0.5f, 0.5f}, 10.0f);
    // The piece sits inside the prop at the same centre and is held still until the impact
    // releases it.
    piece.GetComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    auto& tag = prop.AddComponent<DestructiblePropsTag>();
    tag.rbList.push_back(Engine::Ref<Engine::Rigidbody>(piece.GetComponent<Engine::Rigidbody>()));
    int reactions = 0;
    tag.DoSomethingAfterImpactEvent.Add([&] { ++reactions; });
    // Just under the minimum of 20 nothing changes, and the prop is not marked as used, so the
    // same one can be hit again below.
    tag.Explosion({0.0f, 1.0f, -2.0f}, 19.9f);
    EXPECT_FALSE(tag.isAlreadyUsed);
    EXPECT_TRUE(prop.GetComponent<Engine::BoxCollider>()->Enabled());
    // The minimum itself counts as enough.
    tag.Explosion({0.0f, 1.0f, -2.0f}, 20.0f);
    EXPECT_TRUE(tag.isAlreadyUsed);
    EXPECT_FLOAT_EQ(tag.carImpactMag, 20.0f);
    EXPECT_FALSE(prop.GetComponent<Engine::BoxCollider>()->Enabled());
    EXPECT_FALSE(piece.GetComponent<Engine::Rigidbody>()->IsKinematic());
    EXPECT_EQ(reactions, 1);
    ctx.Simulate(0.1f);
    // The impact point is at z -2 and the piece at 0, so the push goes towards +z.
    EXPECT_GT(piece.GetTransform().Position().z, 0.01f); // pushed away from the car
}

TEST(DestructibleProps, AReenabledPropStaysOpenWhileACarSitsInIt) {
    Engine::Testing::PhysicsTestContext ctx;
    Engine::SceneObject& prop = ctx.CreateObject("Prop");
    prop.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    // The prop has no collider of its own here; its scale gives it the same 2 x 2 x 2 volume and
    // centre as the separate solid it switches.
    prop.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    Engine::SceneObject& solid = ctx.CreateBox("Solid", {0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    auto& tag = prop.AddComponent<DestructiblePropsTag>();
    tag.objCollider = Engine::Ref<Engine::Collider>(solid.GetComponent<Engine::Collider>());
    // This is a bit mask, not a layer number: layer 9 becomes bit 9.
    tag.m_LayerMask = 1 << kCarLayer;
    Engine::SceneObject& car = ctx.CreateBox("Car", {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    car.SetLayer(kCarLayer);
    ctx.SimulateSingleStep();
    prop.SetActive(false);
    // No step is needed: deactivating the prop turns the collider off at once.
    EXPECT_FALSE(tag.objCollider->Enabled());
    prop.SetActive(true);
    ctx.Simulate(0.2f);
    // Switching the collider on now would trap the car inside it, so it stays off for as long as
    // the car overlaps.
    EXPECT_FALSE(tag.objCollider->Enabled());
    car.GetTransform().SetPosition({10.0f, 1.0f, 0.0f});
    // With the car ten units away the volume is free, and the collider returns by itself within
    // 0.1 s.
    ctx.Simulate(0.1f);
    EXPECT_TRUE(tag.objCollider->Enabled());
}

} // namespace
} // namespace Arcade::Testing
