// The scene components that dress a driving scene and its car: checkpoints with the flash light,
// stored upgrades and colours, the menu buttons, the trailer and the skid trails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentSystem.h"
#include "engine/content/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/io/Application.h"
#include "engine/io/Preferences.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/AudioClip.h"
#include "engine/render/AudioSource.h"
#include "engine/render/Material.h"
#include "tests/support/PhysicsTestContext.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"
#include "ui/scene/CheckpointManager.h"
#include "ui/scene/ColorLoader.h"
#include "ui/scene/ColorPicker.h"
#include "ui/scene/FlashLight.h"
#include "ui/scene/MainMenum.h"
#include "ui/scene/SkidMarks.h"
#include "ui/scene/Trailer.h"
#include "ui/scene/UpgradeLoader.h"
#include "ui/scene/VehicleController2017.h"

namespace {

using Engine::SceneObject;
using Engine::Preferences;
using Engine::Vector3;

// --- checkpoints and the flash light ---

struct CheckpointScene {
    // The raw pointers below refer to objects made through this world, so they are usable only
    // while the fixture lives.
    Engine::Testing::TestWorld world;
    std::vector<SceneObject*> points;
    FlashLight* light = nullptr;
    CheckpointManager* manager = nullptr;

    // Passing false leaves light null and puts no object tagged Player in the world, which is the
    // case the second checkpoint test needs. The car is set up before the manager, and nothing
    // runs until the test steps a frame.
    explicit CheckpointScene(bool withPlayer = true) {
        if (withPlayer) {
            SceneObject& car = world.CreateObject("Car");
            car.SetTag("Player");
            light = &car.AddComponent<FlashLight>();
        }
        manager = &world.CreateObject("Checkpoints").AddComponent<CheckpointManager>();
        for (int i = 0; i < 3; ++i) {
            points.push_back(&world.CreateObject("Checkpoint " + std::to_string(i)));
            // The list order is the order of advance: entry i is "Checkpoint i", the same index
            // that Shown prints.
            manager->checkpoints.emplace_back(points.back());
        }
    }
    // Joins the indices of all active points, so two checkpoints showing at once would read "01"
    // and fail a comparison with "0" or "1". No active point reads "none" instead of an empty
    // string.
    std::string Shown() const {
        std::string shown;
        for (std::size_t i = 0; i < points.size(); ++i)
            if (points[i]->ActiveSelf()) shown += std::to_string(i);
        return shown.empty() ? "none" : shown;
    }
};

TEST(CheckpointManager, ShowsOneCheckpointAtATimeAndPointsThePlayersLightAtIt) {
    CheckpointScene scene;
    // The manager's list is filled after AddComponent, so its first state and its link to the
    // player's light are checked once a frame has run.
    scene.world.StepFrame();
    EXPECT_EQ("0", scene.Shown());
    EXPECT_EQ(scene.light, scene.manager->fLight.Get());
    EXPECT_TRUE(scene.light->isActive);
    EXPECT_EQ(&scene.points[0]->GetTransform(), scene.light->tTarget.Get());

    // The rows run on one scene, and each builds on the one before. Starting from point 0, two
    // calls show 1 and then 2. The third hides the last point but leaves the light's target on it,
    // and a fourth changes nothing.
    const struct {
        const char* shown;
        int target;
    } steps[] = {{"1", 1}, {"2", 2}, {"none", 2}, {"none", 2}};
    for (const auto& step : steps) {
        scene.manager->NextCheckpoint();
        EXPECT_EQ(step.shown, scene.Shown());
        // The target is compared by address, so the light must hold the checkpoint's own transform
        // and not merely a matching position.
        EXPECT_EQ(&scene.points[static_cast<std::size_t>(step.target)]->GetTransform(), scene.light->tTarget.Get())
            << step.shown;
    }
}

// A missing light is reported as a warning and not treated as fatal: the step from point 0 to
// point 1 must work with no light to aim.
TEST(CheckpointManager, WithoutAPlayersLightTheCheckpointsStillAdvance) {
    CheckpointScene scene(false);
    scene.world.StepFrame();
    EXPECT_TRUE(scene.world.Log().Contains(Engine::LogType::Warning, "[CheckpointManager] The player has no FlashLight"));
    scene.manager->NextCheckpoint();
    EXPECT_EQ("1", scene.Shown());
}

// The car stays where it was created while the target moves from one side to the other, so the
// sign of the target's x alone decides the side: -20 gives -1 for left, 20 gives 1 for right.
TEST(FlashLight, FlashesTheSideTheTargetIsOn) {
    Engine::Testing::TestWorld world;
    SceneObject& car = world.CreateObject("Car");
    auto& light = car.AddComponent<FlashLight>();
    SceneObject& left = world.CreateObject("Left");
    SceneObject& right = world.CreateObject("Right");
    light.leftLights.emplace_back(&left);
    light.rightLights.emplace_back(&right);
    light.flashInterval = 0.1f;
    SceneObject& target = world.CreateObject("Target");
    light.tTarget = &target.GetTransform();

    // The third row keeps the target on the right and only turns isActive off, so the expected 0
    // comes from the flag and not from the position.
    const struct {
        Vector3 at;
        bool active;
        int side;
    } cases[] = {{{-20, 0, 5}, true, -1}, {{20, 0, 5}, true, 1}, {{20, 0, 5}, false, 0}};
    for (const auto& c : cases) {
        target.GetTransform().SetPosition(c.at);
        light.isActive = c.active;
        // Read before the next frame, so the side has to follow the new target and flag at once.
        EXPECT_EQ(c.side, light.FlashingSide());
        // A flashing lamp is dark part of the time. The flags therefore gather any lit frame out
        // of the 30 instead of sampling a single one.
        bool leftLit = false, rightLit = false;
        for (int frame = 0; frame < 30; ++frame) {
            world.StepFrame();
            leftLit |= left.ActiveSelf();
            rightLit |= right.ActiveSelf();
        }
        // The side that is not flashing must stay dark in all 30 frames. In the last row that
        // includes the first frame after the right lamp's case, so switching off may not leave a
        // lamp lit.
        EXPECT_EQ(c.side < 0, leftLit) << c.side;
        EXPECT_EQ(c.side > 0, rightLit) << c.side;
    }
}

// --- stored upgrades and colours ---

TEST(UpgradeLoader, AppliesTheSelectedCarsStoredLevelsOutsideTheGarageAndTheMenus) {
    // Each row holds a scene name, the three stored levels, then the values expected on the car.
    // In the first row engine level 1 picks 200 from the table below, speed level 2 picks 130 and
    // brake level 0 picks 30. Expected values of 1, 2 and 3 are the car's own, meaning nothing was
    // applied. The last row mixes both, since each level is checked against its own table: 5 and
    // -1 are skipped while brake level 1 still gives 40.
    const struct {
        const char* scene;
        int engine, speed, brake;
        float enginePower, maxSpeed, brakePower;
    } cases[] = {
        {"Highway", 1, 2, 0, 200.0f, 130.0f, 30.0f},
        {"Highway", 0, 0, 0, 100.0f, 110.0f, 30.0f},
        {"GarageScene", 1, 2, 1, 1.0f, 2.0f, 3.0f},
        {"MainMenu", 1, 2, 1, 1.0f, 2.0f, 3.0f},
        // A level the table lacks leaves the car's own value.
        {"Highway", 5, -1, 1, 1.0f, 2.0f, 40.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.engine));
        Engine::Testing::TempFolder folder;
        Engine::Testing::TestWorld world;
        // The scene's name decides whether upgrades apply, so it has to be active before the frame
        // in which the loader runs.
        world.GetWorld().SetActiveScene(world.GetWorld().CreateScene(c.scene));
        // This id becomes the suffix of the keys that are read, such as "Engine4".
        Preferences::SetInt("CarID", 4);
        Preferences::SetInt("Engine4", c.engine);
        Preferences::SetInt("Speed4", c.speed);
        Preferences::SetInt("Brake4", c.brake);
        // Reading this key by mistake would give an engine power of 300, which no row expects.
        Preferences::SetInt("Engine0", 2); // another car's
        SceneObject& car = world.CreateObject("Car");
        auto& controller = car.AddComponent<VehicleController2017>();
        controller.enginePower = 1.0f;
        controller.maxSpeed = 2.0f;
        controller.brakePower = 3.0f;
        auto& loader = car.AddComponent<UpgradeLoader>();
        loader.enginePower = {100.0f, 200.0f, 300.0f};
        loader.maxSpeed = {110.0f, 120.0f, 130.0f};
        loader.brakeUpgrade = {30.0f, 40.0f};
        loader.car = &controller;
        // The tables and the car are assigned after AddComponent, so the levels are applied during
        // this frame and not when the loader is added.
        world.StepFrame();
        EXPECT_FLOAT_EQ(c.enginePower, controller.enginePower);
        EXPECT_FLOAT_EQ(c.maxSpeed, controller.maxSpeed);
        EXPECT_FLOAT_EQ(c.brakePower, controller.brakePower);
    }
}

TEST(ColorPicker, StoresTheSelectedCarsColourAndPaintsThePlayersCar) {
    Engine::Testing::TempFolder folder;
    Engine::Testing::TestWorld world;
    Preferences::SetInt("CarID", 3);
    SceneObject& car = world.CreateObject("Car");
    car.SetTag("Player");
    SceneObject& body = world.CreateObject("Body");
    // The paint component sits on a child of the tagged car, so the picker has to look below the
    // Player object and not just on it.
    body.GetTransform().SetParent(&car.GetTransform());
    auto& paint = body.AddComponent<ColorLoader>();
    paint.material = Engine::Material::Create();
    auto& picker = world.CreateObject("Picker").AddComponent<ColorPicker>();
    picker.Colors = {Engine::Color(1, 0, 0, 1), Engine::Color(0, 0, 1, 1)};

    // No frame is stepped in this test: the call itself must both store the index and paint the
    // material.
    picker.SetColor(1);
    EXPECT_EQ(1, Preferences::GetInt("CarColor3", -1));
    EXPECT_EQ(Engine::Color(0, 0, 1, 1), paint.material->GetMainColor());

    // An id outside the colours changes nothing.
    for (int id : {2, -1}) {
        // With two colours the valid ids are 0 and 1, so 2 is the first one past the end. The
        // earlier choice, index 1 and blue, must survive in both the stored key and the material.
        picker.SetColor(id);
        EXPECT_EQ(1, Preferences::GetInt("CarColor3", -1)) << id;
        EXPECT_EQ(Engine::Color(0, 0, 1, 1), paint.material->GetMainColor()) << id;
    }
    EXPECT_TRUE(world.Log().Contains(Engine::LogType::Warning, "[ColorPicker] Colour 2 is not one of the 2 colours"));
}

// --- menu buttons ---

TEST(MainMenum, LoadsTheNamedSceneBehindTheLoadingScreenAndQuits) {
    Engine::Testing::TestWorld world;
    Engine::ContentSystem content{world.GetWorld()};
    content.Registry().RegisterScene("Level2", [](Engine::Scene& scene) {
        scene.GetWorld().CreateSceneObject("Road", &scene);
    });
    Engine::SceneManager scenes{world.GetWorld(), content};
    // The menu is given no scene manager and reaches it through this global, so it must be set
    // before LoadLevel is called.
    Engine::SceneManager::SetCurrent(&scenes);
    SceneObject& loading = world.CreateObject("Loading");
    loading.SetActive(false);
    auto& menu = world.CreateObject("Menu").AddComponent<MainMenum>();
    menu.Loading = &loading;

    menu.LoadLevel("Level2");
    // Checked before any frame runs, so the loading screen has to come up inside LoadLevel itself.
    EXPECT_TRUE(loading.ActiveSelf());
    // Loading finishes in a later frame. The loop stops as soon as the scene exists and gives up
    // after 10 frames, so a load that never ends fails the next check instead of hanging.
    for (int frame = 0; frame < 10 && !scenes.GetSceneByName("Level2"); ++frame) world.StepFrame();
    EXPECT_NE(nullptr, scenes.GetSceneByName("Level2"));
    EXPECT_EQ(1, scenes.SceneCount()) << "loaded as the only scene";

    // The quit request is static state. Clearing it first keeps an earlier request from passing
    // the check, and clearing it again afterwards keeps this one from reaching later tests.
    Engine::Application::ClearQuitRequest();
    SceneObject& exitObject = world.CreateObject("Exit");
    exitObject.AddComponent<MainMenum>().Exit();
    EXPECT_TRUE(Engine::Application::QuitRequested());
    Engine::Application::ClearQuitRequest();
    // The manager is a local of this test, so the global must not go on pointing at it after the
    // test returns.
    Engine::SceneManager::SetCurrent(nullptr);
}

// --- trailer ---

TEST(Trailer, WheelsFollowTheirCollidersAndRollWhileActive) {
    Engine::Testing::PhysicsTestContext ctx;
    SceneObject& trailer = ctx.CreateBox("Trailer", {0.0f, 0.9f, 0.0f}, {1.2f, 0.4f, 2.0f}, 200.0f);
    auto& light = trailer.AddComponent<FlashLight>();
    auto& hitch = trailer.AddComponent<TrailerHitch>();
    auto& component = trailer.AddComponent<Trailer>();
    component.centerOfMass = {0.0f, -0.3f, 0.1f};
    for (float x : {-0.6f, 0.6f}) {
        SceneObject& wheel = ctx.CreateObject("Wheel");
        wheel.GetTransform().SetParent(&trailer.GetTransform(), false);
        wheel.GetTransform().SetLocalPosition({x, -0.4f, 0.0f});
        auto& collider = wheel.AddComponent<Engine::WheelCollider>();
        collider.SetRadius(0.35f);
        // The two lists run in parallel: mesh i follows collider i. The meshes are not parented to
        // the trailer, so any match in position comes from the component moving them.
        component.Wheel_Colliders.emplace_back(&collider);
        component.Wheel_Transforms.emplace_back(&ctx.CreateObject("Wheel mesh").GetTransform());
    }
    // Gives the trailer time to settle on its wheels, and lets the component apply the centre of
    // mass that was set after it was added.
    ctx.Simulate(1.0f);
    Engine::Rigidbody& body = *trailer.GetComponent<Engine::Rigidbody>();
    EXPECT_EQ(Vector3(0.0f, -0.3f, 0.1f), body.CenterOfMass());
    EXPECT_EQ(&body, component.rigid.Get());
    EXPECT_EQ(Engine::RigidbodyInterpolation::Interpolate, body.Interpolation());
    for (std::size_t i = 0; i < 2; ++i) {
        Engine::WheelCollider& wheel = *component.Wheel_Colliders[i];
        ASSERT_TRUE(wheel.IsGrounded());
        Vector3 position;
        Engine::Quaternion rotation;
        // The pose is written to both out parameters, but only the position is compared with the
        // mesh.
        wheel.GetWorldPose(position, rotation);
        EXPECT_LT((component.Wheel_Transforms[i]->Position() - position).Magnitude(), 0.05f);
        EXPECT_EQ(0.0f, wheel.MotorTorque()) << "no drive while inactive";
    }

    for (const bool state : {true, false}) {
        component.SetActive(state);
        // The light and the hitch must switch within SetActive, before any physics step.
        EXPECT_EQ(state, light.isActive);
        EXPECT_EQ(state, hitch.enableCollision);
        // Drive torque is handed to the wheels during a physics step, so it is read after one.
        ctx.SimulateSingleStep();
        if (state) {
            for (const auto& wheel : component.Wheel_Colliders) EXPECT_FLOAT_EQ(Trailer::kDriveTorque, wheel->MotorTorque());
        }
    }
}

// --- skid trails ---

struct SkidRig {
    Engine::Testing::TestWorld world;
    Engine::WheelCollider* wheel = nullptr;
    SkidMarks* marks = nullptr;
    Engine::AudioSource* sound = nullptr;
    SceneObject* road = nullptr;
    SceneObject* grass = nullptr;
    SkidRig() {
        SceneObject& car = world.CreateObject("Car");
        SceneObject& wheelObject = world.CreateObject("Wheel");
        // The wheel hangs under the car, so tests can drive it by moving its parent.
        wheelObject.GetTransform().SetParent(&car.GetTransform(), false);
        wheel = &wheelObject.AddComponent<Engine::WheelCollider>();
        sound = &wheelObject.AddComponent<Engine::AudioSource>();
        sound->SetClip(Engine::AudioClip::Create("Skid", 1.0f));
        // Looping keeps the sound playing until it is stopped, so IsPlaying tells whether a skid
        // is on.
        sound->SetLoop(true);
        SceneObject& trail = world.CreateObject("Trail template");
        trail.SetActive(false);
        SceneObject& effect = world.CreateObject("Dust template");
        effect.SetActive(false);
        road = &world.CreateObject("Road");
        // The tag is what sets the two grounds apart: both have a box collider, but the grass is
        // left untagged.
        road->SetTag("Road");
        road->AddComponent<Engine::BoxCollider>();
        grass = &world.CreateObject("Grass");
        grass->AddComponent<Engine::BoxCollider>();
        marks = &wheelObject.AddComponent<SkidMarks>();
        marks->CorrespondingCollider = wheel;
        marks->skidMarkPrefab = &trail;
        marks->roadFX = &effect;
        marks->skidSound = sound;
    }
    // Feeds a hand-made wheel hit straight to UpdateSkid, so slip values are exact and no physics
    // has to run. Without a ground the hit's collider is null, which UpdateSkid has to accept.
    void Slip(float s, SceneObject* ground = nullptr) {
        Engine::WheelHit hit;
        hit.sidewaysSlip = s;
        hit.collider = ground ? ground->GetComponent<Engine::Collider>() : nullptr;
        marks->UpdateSkid(hit);
    }
    // Counts trails by the name "skid" that SkidMarks gives them. The template has another name
    // and is not counted.
    int Trails() {
        int n = 0;
        for (Engine::Transform* t : world.GetWorld().FindAllInScene<Engine::Transform>(true))
            if (t->GetSceneObject().Name() == "skid") ++n;
        return n;
    }
};

TEST(SkidMarks, TrailsStartAboveOnSlipAndEndAtOffSlip) {
    SkidRig rig;
    // The steps share one rig and their order matters, because between the thresholds the result
    // depends on what came before: 0.03 keeps a running skid going, while 0.04 after the skid has
    // ended starts nothing. The trail count never falls, since finished trails stay in the world.
    const struct {
        float slip;
        bool skiding;
        int trails;
        bool sound;
    } steps[] = {
        {0.07f, false, 0, false}, // exactly at onSlip: nothing starts
        {-0.08f, true, 1, true},  // either direction counts
        {0.2f, true, 1, true},    // the same trail draws on
        {0.03f, true, 1, true},   // between the thresholds: unchanged
        {0.01f, false, 1, false}, // at offSlip: the skid ends, the trail stays
        {0.04f, false, 1, false}, // between, not skidding: still nothing
        {0.5f, true, 2, true},    // a new trail
    };
    for (const auto& step : steps) {
        rig.Slip(step.slip, rig.grass);
        EXPECT_EQ(step.skiding, rig.marks->skiding) << step.slip;
        EXPECT_EQ(step.trails, rig.Trails()) << step.slip;
        EXPECT_EQ(step.sound, rig.sound->IsPlaying()) << step.slip;
    }
    // Both trails were drawn on the grass, so no road effect may have been created along the way.
    EXPECT_EQ(nullptr, rig.marks->road.Get()) << "off the road no road effect";
}

TEST(SkidMarks, ATrailStartsOnTheWheelAndIsLeftWhereTheWheelRan) {
    SkidRig rig;
    rig.Slip(0.3f, rig.road);
    // Kept in a local so that this same trail can still be checked after its skid has ended.
    SceneObject* trail = rig.marks->skid.Get();
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(&rig.wheel->GetTransform(), trail->GetTransform().Parent());
    ASSERT_NE(rig.marks->road.Get(), nullptr) << "a road effect on the road";
    EXPECT_EQ(&rig.wheel->GetTransform(), rig.marks->road->GetTransform().Parent());

    // The trail is still a child of the wheel here and moves along with the car. The next update
    // releases it, so it is left at (5, 0, 12) and not where the skid began.
    rig.wheel->GetTransform().Parent()->SetPosition({5.0f, 0.0f, 12.0f});
    rig.Slip(0.3f, rig.road);
    EXPECT_EQ(nullptr, trail->GetTransform().Parent());
    EXPECT_EQ(Vector3(5.0f, 0.0f, 12.0f), trail->GetTransform().Position());
    EXPECT_EQ(nullptr, rig.marks->road->GetTransform().Parent());

    // The skid ends: the trail stays put when the car drives on.
    rig.Slip(0.0f);
    rig.wheel->GetTransform().Parent()->SetPosition({9.0f, 0.0f, 30.0f});
    // A slip of 0.02 lies between the thresholds, so this update starts no new trail. It only
    // gives the component a chance to drag the old one along to the car's new place, which must
    // not happen.
    rig.Slip(0.02f);
    EXPECT_EQ(Vector3(5.0f, 0.0f, 12.0f), trail->GetTransform().Position());
}

} // namespace
