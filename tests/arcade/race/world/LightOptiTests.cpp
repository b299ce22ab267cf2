// Lamps by the nearest target, their start once the players exist, the distance tags through the
// grid's queue, the trigger zones and the rendering features.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arcade/race/world/LightOpti.h"
#include "arcade/race/world/OptiGrid.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/FieldRecord.h"
#include "tests/support/TestWorld.h"

namespace Arcade {
namespace {

using Engine::Vector3;

// A lamp at the origin (full intensity 2, shadow strength 0.8), started by hand.
struct Lamp {
    // The world comes first because members initialise in declaration order and the references
    // below point at objects it creates.
    Engine::Testing::TestWorld world;
    Engine::SceneObject& lampObj = world.CreateObject("Lamp");
    Engine::Light& light = lampObj.AddComponent<Engine::Light>();
    KQLightOpti& lamp = lampObj.AddComponent<KQLightOpti>();

    // These values have to be set before InitLight runs, which keeps the intensity as the full
    // value in intensityRef and then turns the lamp down to zero.
    Lamp() {
        light.SetIntensity(2.0f);
        light.SetShadowStrength(0.8f);
    }
    // A car at `at` facing +z.
    Engine::SceneObject& Car(Vector3 at, const std::string& name = "Car") {
        Engine::SceneObject& car = world.CreateObject(name);
        car.GetTransform().SetPosition(at);
        car.AddComponent<KQCharacterTag>();
        return car;
    }
    // The tests add their cars before calling this. The single frame afterwards is enough for the
    // lamp to measure its distance and switch on or off, but not for its intensity to reach the
    // goal.
    void Start() {
        lamp.InitLight();
        world.StepFrame();
    }
};

TEST(LampsByTheNearestTarget, OneTargetInFrontOrBehind) {
    struct Case {
        const char* where;
        Vector3 car; // facing +z: in front of the lamp when z < 0
        bool on;
        float goal; // the intensity the lamp moves to
        bool shadows;
    };
    // The goals are fractions of the full intensity of 2: half at 15 m on either side, full at 8
    // m, and zero at 25 m before or 30 m past the lamp. Shadows appear only in the 8 m case.
    const std::vector<Case> cases = {
        {"15 m before the lamp", {0, 0, -15}, true, 1.0f, false},
        {"8 m before the lamp", {0, 0, -8}, true, 2.0f, true},
        {"25 m before the lamp", {0, 0, -25}, false, 0.0f, false},
        {"15 m past the lamp (back range)", {0, 0, 15}, true, 1.0f, false},
        {"30 m past the lamp", {0, 0, 30}, false, 0.0f, false},
    };
    for (const Case& c : cases) {
        // A fresh lamp and world for each case keeps the car of the previous case from counting as
        // a target.
        Lamp l;
        l.Car(c.car);
        l.Start();
        EXPECT_EQ(l.light.Enabled(), c.on) << c.where;
        EXPECT_EQ(l.light.GetShadows() != Engine::Light::Shadows::None, c.shadows) << c.where;
        // Enabling and shadows are decided on the first frame, but the intensity moves towards its
        // goal over time, so it is read only after three seconds.
        l.world.StepSeconds(3.0);
        EXPECT_NEAR(l.light.Intensity(), c.goal, 1e-4f) << c.where;
        // Full strength within 5 m: at 8 m, 0.8 × (1 - 3 / 5).
        if (c.shadows) {
            EXPECT_NEAR(l.light.ShadowStrength(), 0.32f, 1e-4f) << c.where;
        }
    }
}

TEST(LampsByTheNearestTarget, TheLampFollowsWhicheverCarIsNearer) {
    Lamp l;
    Engine::SceneObject& a = l.Car({0, 0, -100}, "A");
    Engine::SceneObject& b = l.Car({0, 0, -12}, "B");
    l.Start();
    EXPECT_TRUE(l.light.Enabled());
    EXPECT_FLOAT_EQ(l.lamp.currentDistanceToTarget, 12.0f);
    // The cars swap roles: B leaves for 200 m and A comes to 5 m. The distance must change from 12
    // to 5 within one frame, so the lamp cannot hold on to the target it chose at the start.
    b.GetTransform().SetPosition({0, 0, -200});
    a.GetTransform().SetPosition({0, 0, -5});
    l.world.StepFrame();
    EXPECT_FLOAT_EQ(l.lamp.currentDistanceToTarget, 5.0f);
    EXPECT_TRUE(l.light.Enabled());
    // Now A at 150 m is the nearest and B is still at 200 m. With both out of range the lamp is
    // disabled and its intensity is zero after a single frame.
    a.GetTransform().SetPosition({0, 0, -150});
    l.world.StepFrame();
    EXPECT_FALSE(l.light.Enabled());
    EXPECT_FLOAT_EQ(l.light.Intensity(), 0.0f);
}

TEST(LampsByTheNearestTarget, AFullGridOfCarsStillLightsForTheNearest) {
    Lamp l;
    l.Car({0, 0, -6}, "Near");
    // The seven other cars stand from 70 m to 130 m away. Only one frame runs before the checks,
    // so the car at 6 m must already be found among all eight.
    for (int i = 1; i < 8; ++i) l.Car({0, 0, -60.0f - 10.0f * static_cast<float>(i)}, "Far" + std::to_string(i));
    l.Start();
    EXPECT_TRUE(l.light.Enabled()) << "the first car is 6 m away";
    EXPECT_FLOAT_EQ(l.lamp.currentDistanceToTarget, 6.0f);
}

TEST(LampsByTheNearestTarget, WithoutTargetsOrWithBypassedShadows) {
    Lamp none;
    none.Start();
    none.world.StepFrames(10);
    // With no target there is no distance to judge by, so the lamp keeps its enabled state and
    // stays at the zero intensity that InitLight left, while the full value of 2 is remembered.
    EXPECT_TRUE(none.light.Enabled()) << "never updated";
    EXPECT_FLOAT_EQ(none.light.Intensity(), 0.0f) << "an enabled lamp starts dark";
    EXPECT_FLOAT_EQ(none.lamp.intensityRef, 2.0f);

    Lamp bypass;
    bypass.lamp.bypassShadow = true;
    // Soft shadows are set on purpose, and the car is 2 m away, where a lamp would normally cast
    // them. Ending at None shows that the bypass flag wins over both.
    bypass.light.SetShadows(Engine::Light::Shadows::Soft);
    bypass.Car({0, 0, -2});
    bypass.Start();
    bypass.world.StepFrames(10);
    EXPECT_EQ(bypass.light.GetShadows(), Engine::Light::Shadows::None);
}

// InitLight is not called by hand here, unlike in the Lamp fixture, because the test is about the
// starter calling it at the right time.
TEST(LampsByTheNearestTarget, TheLampsStartOnceThePlayersAreThere) {
    Engine::Testing::TestWorld world;
    Engine::SceneObject& lampObj = world.CreateObject("Lamp");
    lampObj.AddComponent<Engine::Light>();
    KQLightOpti& lamp = lampObj.AddComponent<KQLightOpti>();
    Engine::SceneObject& starter = world.CreateObject("Lamps");
    KQLightOptiInit& init = starter.AddComponent<KQLightOptiInit>();
    MethodsList twoPlayers;
    twoPlayers.obj = Engine::Ref<Engine::SceneObject>(&starter);
    // The event finds its target by these strings, so they have to match the component and method
    // names exactly. Renaming either one in the code means changing it here too.
    twoPlayers.scriptRef = "KQLightOptiInit";
    twoPlayers.methodInfoName = "WaitForTwoPlayers";
    init.WaitForPlayerEvent = {twoPlayers};
    world.CreateObject("P1").AddComponent<KQCharacterTag>();
    world.StepFrames(5);
    EXPECT_TRUE(init.wait) << "one player: still waiting";
    // The lamp's light reference stays empty until the lamp is initialised, so it serves as the
    // sign of whether the start has happened.
    EXPECT_FALSE(lamp.lightC);
    world.CreateObject("P2").AddComponent<KQCharacterTag>();
    world.StepFrames(2);
    EXPECT_FALSE(init.wait);
    EXPECT_EQ(init.lampsStarted, 1);
    EXPECT_TRUE(lamp.lightC);
    // Both players are in the list because the lamp started only after the second one was there.
    // Starting it with the first player alone would have been too early to find the other.
    EXPECT_EQ(lamp.targetsList.size(), 2u);
    EXPECT_TRUE(world.Log().Contains(Engine::LogType::Info, "KQLightOpti: 1"));
}

// A grid with one target, and a tag whose two children it switches.
struct Tagged {
    Engine::Testing::TestWorld world;
    KQOptiGrid& grid = world.CreateObject("Grid").AddComponent<KQOptiGrid>();
    Engine::SceneObject& tagObj = world.CreateObject("Floodlights");
    std::vector<Engine::SceneObject*> children;

    // The target and both children are created here, and the tag component only later through
    // Tag(), so everything it measures and switches exists before its first check.
    explicit Tagged(bool withTarget, Vector3 targetAt = {}) {
        if (withTarget) {
            Engine::SceneObject& car = world.CreateObject("Car");
            car.GetTransform().SetPosition(targetAt);
            car.AddComponent<KQCharacterTag>();
        }
        for (const char* n : {"Flood_1", "Flood_2"}) {
            children.push_back(&world.CreateObject(n));
            children.back()->GetTransform().SetParent(&tagObj.GetTransform());
        }
    }
    // Adds a new component on every call, so a test calls it once and keeps the reference.
    KQStreamDistanceTag& Tag() { return tagObj.AddComponent<KQStreamDistanceTag>(); }
    bool On() const { return children[0]->ActiveSelf() && children[1]->ActiveSelf(); }
    // Not the opposite of On(): if only one child were switched, both would return false, so a
    // half-done switch fails either check.
    bool Off() const { return !children[0]->ActiveSelf() && !children[1]->ActiveSelf(); }
};

TEST(DistanceTags, ChildrenFollowTheNearestTargetAndChecksSpaceOut) {
    // One grid at a time: the grid is the scene's single instance.
    {
        Tagged far(true, {700, 0, 0});
        // Switched on first, so that finding them off proves the tag did it. The case without a
        // target does the reverse.
        for (auto* c : far.children) c->SetActive(true);
        KQStreamDistanceTag& farTag = far.Tag();
        far.world.StepFrames(3);
        EXPECT_TRUE(far.Off());
        EXPECT_FLOAT_EQ(farTag.lastDistance, 700.0f);
        EXPECT_FLOAT_EQ(farTag.lastWait, 10.0f) << "(700 - 300) / 40";
    }
    {
        Tagged near(true, {100, 0, 0});
        KQStreamDistanceTag& nearTag = near.Tag();
        near.world.StepFrames(3);
        EXPECT_TRUE(near.On());
        // The formula would give (100 - 300) / 40 = -5 here, so the wait is held at a minimum of 5
        // seconds.
        EXPECT_FLOAT_EQ(nearTag.lastWait, 5.0f);
    }
    Tagged alone(false);
    for (auto* c : alone.children) c->SetActive(false);
    KQStreamDistanceTag& aloneTag = alone.Tag();
    alone.world.StepFrames(3);
    EXPECT_TRUE(alone.On()) << "no target: on";
    // -1 marks that no target was found, which a real distance can never be.
    EXPECT_FLOAT_EQ(aloneTag.lastDistance, -1.0f);
    const int checks = aloneTag.checks;
    // Slightly more than the 5 second wait, so that at least one more check falls due. The count
    // is compared with "greater than" because the number of cycles at the start is not fixed at
    // one.
    alone.world.StepSeconds(5.2);
    // The enable and the scene start each run a cycle when the grid is there first.
    EXPECT_GT(aloneTag.checks, checks) << "again after 5 s";
    EXPECT_FLOAT_EQ(aloneTag.lastWait, 5.0f);
}

TEST(DistanceTags, MeasuringPointsAndAZeroApproachSpeed) {
    Tagged t(true, {400, 0, 0});
    KQStreamDistanceTag& tag = t.Tag();
    // The distance is taken from this point instead of the tag's own position: 400 - 350 = 50 m,
    // where the tag itself would be 400 m from the car.
    tag.positionToCheckList = {{350, 0, 0}};
    // The wait is normally a distance divided by this speed. At zero that division has no usable
    // result, and the wait is expected to be the 5 second minimum.
    tag.refDistancePerSecond = 0.0f;
    t.world.StepFrames(3);
    EXPECT_FLOAT_EQ(tag.lastDistance, 50.0f);
    EXPECT_TRUE(t.On());
    EXPECT_FLOAT_EQ(tag.lastWait, 5.0f);
}

TEST(ZonesAndFeatures, ZonesAnswerTaggedCollidersAndFeaturesFollowTheirSwitches) {
    Engine::Testing::TestWorld world;
    // What the zone's events do: each clears one starter's wait.
    KQLightOptiInit& entered = world.CreateObject("Entered").AddComponent<KQLightOptiInit>();
    KQLightOptiInit& left = world.CreateObject("Left").AddComponent<KQLightOptiInit>();
    // Builds a one-entry event list that calls WaitForPlayer on the given starter, found by name.
    // Separate starters for entering and leaving show which of the two events fired.
    const auto clear = [](KQLightOptiInit& target) {
        MethodsList e;
        e.obj = Engine::Ref<Engine::SceneObject>(&target.GetSceneObject());
        e.scriptRef = "KQLightOptiInit";
        e.methodInfoName = "WaitForPlayer";
        return MethodList{e};
    };
    auto& zone = world.CreateObject("Zone").AddComponent<KQZoneDetection>();
    zone.ActionOnColliderEnter = clear(entered);
    zone.ActionOnColliderExit = clear(left);
    Engine::SceneObject& car = world.CreateObject("Car");
    car.AddComponent<KQCharacterTag>();
    auto& carBox = car.AddComponent<Engine::BoxCollider>();
    auto& rockBox = world.CreateObject("Rock").AddComponent<Engine::BoxCollider>();
    // No frame has run yet, so only these direct zone calls can change the starters' wait flags,
    // and their effect is checked right after each call.
    zone.OnEnterTrigger(rockBox);
    zone.OnLeaveTrigger(rockBox);
    EXPECT_TRUE(entered.wait && left.wait) << "an untagged collider fires nothing";
    zone.OnEnterTrigger(carBox);
    EXPECT_FALSE(entered.wait);
    EXPECT_TRUE(left.wait);
    zone.OnLeaveTrigger(carBox);
    EXPECT_FALSE(left.wait);

    auto& fog = world.CreateObject("Fog").AddComponent<ManageHeightFogHP>();
    auto feature = std::make_shared<Engine::FieldRecord>();
    // The second entry has no feature although it is switched on, so the frame update must get
    // past an empty entry.
    fog.renderFeatures = {{feature, false}, {nullptr, true}};
    world.StepFrame();
    EXPECT_FALSE(feature->Get<bool>("m_Active"));
    // Changing the switch between frames must reach the feature on the next one, so the list has
    // to be read again during updates and not just once at the start.
    fog.renderFeatures[0].isEnabled = true;
    world.StepFrame();
    EXPECT_TRUE(feature->Get<bool>("m_Active"));
}

} // namespace
} // namespace Arcade
