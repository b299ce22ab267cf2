// The scene cameras: the orbit camera's start, drag, zoom and limits, its drag switch, the menu
// camera in the garage, the camera placed by a car's collider, the trailer zones switching fixed
// cameras, and the target that jumps along the diagonal.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/MethodRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSource.h"
#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "tests/support/PhysicsTestContext.h"
#include "tests/support/TestWorld.h"
#include "ui/scene/SceneCameras.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

// Drives the camera scripts with simulated touches, pointer axes, messages and physics contacts,
// then reads back their fields, positions and enabled cameras. The Orbit fixture prepares an
// inactive camera and a tagged player, so a test can set fields before Start() enables it and
// waits for the delayed player look-up. The FixedCameras fixture does the same for a manager that
// finds its cameras by name. Expected numbers are written out from the input, so changing a speed,
// limit or default in the scripts shows up here.
TEST(CameraMoveClampAngle, FoldsOneTurnThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    // One turn at most is taken off: 370 becomes 10, but 725 becomes 365 and not 5, which the wide
    // range 0 to 400 makes visible. Exactly 360 is left alone. Clamping comes afterwards.
    const Case cases[] = {
        {45, 10, 80, 45},      {5, 10, 80, 10},   {100, 10, 80, 80},       {370, 10, 80, 10},
        {-370, -90, 90, -10},  {725, 0, 400, 365}, {-725, -400, 0, -365}, {360, 0, 400, 360},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CameraMove::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
}

class Orbit : public ::testing::Test {
protected:
    // The input source is built from the world's loop, so world has to stay declared before input.
    Orbit() : input(world.Loop()) {
        auto& player = world.CreateObject("Car");
        player.SetTag("Player");
        player.GetTransform().SetPosition({10, 0, 5});
        auto& go = world.CreateObject("Camera-4-Orbit");
        go.SetActive(false);
        // Pitch 20 and yaw 30, the values the start test expects to find in y and x.
        go.GetTransform().SetEulerAngles({20, 30, 0});
        go.AddComponent<Engine::Camera>();
        body = &go.AddComponent<Engine::Rigidbody>();
        // Without this the body would fall and pull the camera off its orbit.
        body->SetUseGravity(false);
        orbit = &go.AddComponent<CameraMove>();
        playerTransform = &player.GetTransform();
    }
    // Started and past the player look-up, orbiting the player.
    void Start() {
        orbit->GetSceneObject().SetActive(true);
        world.StepSeconds(0.4);
        // Input is ignored while this is false, so the tests could not move the camera.
        orbit->canDrag = true;
    }
    // The point the camera circles: the player's position raised by yOffset.
    Vector3 Pivot() const { return playerTransform->Position() + Vector3(0, orbit->yOffset, 0); }
    float Distance() const { return (orbit->GetTransform().Position() - Pivot()).Magnitude(); }

    Engine::Testing::TestWorld world;
    Engine::InputSource input;
    Engine::Rigidbody* body = nullptr;
    CameraMove* orbit = nullptr;
    Engine::Transform* playerTransform = nullptr;
};

TEST_F(Orbit, StartReadsTheAnglesFreezesRotationAndFindsThePlayerAfterAMoment) {
    orbit->GetSceneObject().SetActive(true);
    world.StepFrame();
    // The names are crossed: x holds the yaw, read from the Euler y angle, and y holds the pitch,
    // read from the Euler x angle.
    EXPECT_NEAR(orbit->x, 30.0f, 1e-3f);
    EXPECT_NEAR(orbit->y, 20.0f, 1e-3f);
    // Masked, so further constraint bits would not fail the check.
    EXPECT_EQ(body->Constraints() & Engine::RigidbodyConstraints::FreezeRotation,
              Engine::RigidbodyConstraints::FreezeRotation);
    EXPECT_FALSE(orbit->target);
    world.StepSeconds(0.4);
    EXPECT_EQ(orbit->target.Get(), playerTransform);
    // The delayed step that finds the player also replaces the starting yaw of 30.
    EXPECT_FLOAT_EQ(orbit->x, -15.0f);
}

TEST_F(Orbit, InTheGarageTheTargetIsLeftAsSet) {
    // This skips the assignment of the target alone; the yaw is still reset by the same delayed
    // step.
    orbit->isGarage = true;
    orbit->GetSceneObject().SetActive(true);
    world.StepSeconds(0.4);
    EXPECT_FALSE(orbit->target);
    EXPECT_FLOAT_EQ(orbit->x, -15.0f);
}

TEST_F(Orbit, TheScrollWheelScalesTheDistanceWithinItsLimits) {
    struct Case {
        float distance, scroll, expected;
    };
    // +1 doubles the distance, which the limit then caps.
    const Case cases[] = {{1.0f, 1.0f, 1.5f}, {1.0f, -0.25f, 0.75f}, {0.6f, -0.5f, 0.5f}, {1.2f, 0.0f, 1.2f}};
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scroll);
        orbit->distance = c.distance;
        input.SetAxis("Mouse ScrollWheel", c.scroll);
        world.StepFrame();
        EXPECT_FLOAT_EQ(orbit->distance, c.expected);
        EXPECT_NEAR(Distance(), c.expected, 1e-4f); // the default speed arrives at once
    }
}

TEST_F(Orbit, OneMovingFingerTurnsTheCameraAndThePitchStaysWithinItsLimits) {
    // A raised pivot makes the last distance check fail if the camera circled the player's origin
    // instead.
    orbit->yOffset = 0.5f;
    Start();
    input.BeginTouch(0, {100, 100});
    world.StepFrame();
    const float x0 = orbit->x;
    orbit->y = 40.0f;
    input.MoveTouch(0, {110, 104});
    world.StepFrame();
    // Ten pixels to the right add 10 * 175 * 0.02 = 35 degrees of yaw; four pixels up take 4 * 75
    // * 0.02 = 6 degrees off the pitch, 40 to 34.
    EXPECT_FLOAT_EQ(orbit->x, x0 + 10 * 175 * 0.02f);
    EXPECT_FLOAT_EQ(orbit->y, 40.0f - 4 * 75 * 0.02f);
    // The finger drops 104 pixels, which would add 156 degrees to the pitch of 34; the result,
    // 190, is cut to 80.
    input.MoveTouch(0, {110, 0}); // far down: the pitch would go past the upper limit
    world.StepFrame();
    EXPECT_FLOAT_EQ(orbit->y, 80.0f);
    const Vector3 euler = orbit->GetTransform().EulerAngles();
    EXPECT_NEAR(euler.x, 80.0f, 1e-2f);
    EXPECT_NEAR(Distance(), orbit->distance, 1e-4f);
}

TEST_F(Orbit, SpreadingTwoFingersZoomsOutByHowFarTheyMovedNotBySpacing) {
    orbit->pinchSpeed = 0.05f;
    orbit->distance = 1.0f;
    Start();
    input.BeginTouch(0, {100, 100});
    input.BeginTouch(1, {200, 100});
    world.StepFrame();
    input.MoveTouch(0, {90, 100});
    input.MoveTouch(1, {210, 100});
    world.StepFrame();
    // movement vectors (-10, 0) and (10, 0) are 20 apart: 20 * 0.05 / 10
    EXPECT_FLOAT_EQ(orbit->distance, 1.1f);
    // The spacing is still stored, 210 - 90 = 120, although the zoom is not computed from it.
    EXPECT_FLOAT_EQ(orbit->lastDist, 120.0f);

    // Both fingers slide the same way: the spacing stays, the movement vectors coincide.
    input.MoveTouch(0, {100, 100});
    // Both fingers moved by (10, 0), so the difference of their movements is zero and so is the
    // zoom.
    input.MoveTouch(1, {220, 100});
    world.StepFrame();
    EXPECT_FLOAT_EQ(orbit->distance, 1.1f);

    // Closer together: zooms in; the next frame's scroll step applies the limits.
    orbit->distance = 0.55f;
    input.MoveTouch(0, {150, 100});
    // The fingers move by +50 and -50, 100 apart, so the distance falls by 100 * 0.05 / 10 = 0.5
    // and stands at 0.05 for this frame, below the lower limit.
    input.MoveTouch(1, {170, 100});
    world.StepFrame();
    EXPECT_FLOAT_EQ(orbit->distance, 0.55f - 100 * 0.05f / 10);
    // The fingers rest, so nothing is added by the pinch, and the scroll step lifts 0.05 to 0.5.
    world.StepFrame();
    EXPECT_FLOAT_EQ(orbit->distance, 0.5f);
}

TEST_F(Orbit, TwoFingersAlsoTurnByThePointerAxes) {
    Start();
    input.BeginTouch(0, {100, 100});
    input.BeginTouch(1, {200, 100});
    // The touches themselves do not move, so the turn can come from the axes alone: 3.5 degrees of
    // yaw, and 0.75 degrees more pitch because a negative Mouse Y raises it.
    input.SetAxis("Mouse X", 1.0f);
    input.SetAxis("Mouse Y", -0.5f);
    orbit->y = 30.0f;
    const float x0 = orbit->x;
    world.StepFrame();
    EXPECT_FLOAT_EQ(orbit->x, x0 + 175 * 0.02f);
    EXPECT_FLOAT_EQ(orbit->y, 30.0f + 0.5f * 75 * 0.02f);
}

TEST_F(Orbit, NothingMovesWithoutDragOrWithoutACamera) {
    Start();
    orbit->canDrag = false;
    const Vector3 before = orbit->GetTransform().Position();
    // With dragging allowed this would halve the distance from 1.5 to 0.75. The axis stays set, so
    // the second half of the test would notice a zoom as well.
    input.SetAxis("Mouse ScrollWheel", -0.5f);
    world.StepFrame();
    EXPECT_FLOAT_EQ(orbit->distance, 1.5f);
    orbit->canDrag = true;
    Engine::Object::DestroyImmediate(orbit->GetComponent<Engine::Camera>());
    world.StepFrame();
    EXPECT_FLOAT_EQ(orbit->distance, 1.5f);
    EXPECT_EQ(orbit->GetTransform().Position(), before);
}

TEST_F(Orbit, TheDragSwitchFindsTheOrbitCameraByNameAndIsDrivenByItsMethod) {
    Start();
    auto& button = world.CreateObject("DragSwitch").AddComponent<DragCamera>();
    world.StepFrame();
    ASSERT_EQ(button.cm.Get(), orbit);
    EXPECT_TRUE(button.Enabled());
    // Reaches the method by its name as a string, so renaming it without updating its registration
    // breaks callers of this kind.
    button.GetSceneObject().SendMessage("EnableDrag", Engine::MethodValue(false),
                                        Engine::SendMessageOptions::RequireReceiver);
    EXPECT_FALSE(orbit->canDrag);
    button.EnableDrag(true);
    EXPECT_TRUE(orbit->canDrag);
}

TEST(DragCamera, WithoutAnOrbitCameraItSwitchesItselfOff) {
    Engine::Testing::TestWorld world;
    auto& button = world.CreateObject("DragSwitch").AddComponent<DragCamera>();
    world.StepFrame();
    EXPECT_FALSE(button.Enabled());
    // A disabled component can still be called directly, so the method has to cope with having no
    // camera.
    button.EnableDrag(true); // no camera to switch: nothing happens
}

TEST(MenuCamera, LeavesOnlyScenesNamedLikeTheGarage) {
    struct Case {
        const char* scene;
        bool stays;
    };
    // The match is on part of the name and respects case: "NewGarage2" counts as a garage,
    // "garage" does not.
    const Case cases[] = {{"MainMenu", true}, {"Garage", false}, {"NewGarage2", false}, {"garage", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Engine::Testing::TestWorld world;
        auto& scene = world.GetWorld().CreateScene(c.scene);
        world.GetWorld().SetActiveScene(scene);
        auto& go = world.GetWorld().CreateSceneObject("MenuCam", &scene);
        go.AddComponent<MenuCamera>();
        world.StepFrame();
        EXPECT_EQ(go.ActiveSelf(), c.stays);
    }
}

TEST(CameraController, SitsAtTheCarPlusItsExtentsTimesTheOffset) {
    Engine::Testing::PhysicsTestContext ctx;
    auto& car = ctx.CreateBox("Car", {1, 2, 3}, {2, 1, 4});
    auto& cam = ctx.CreateObject("Cam").AddComponent<CameraController>();
    cam._cameraOffset = 2.0f;
    const auto& collider = *car.GetComponent<Engine::BoxCollider>();
    cam.UpdateCameraPosition(collider);
    // A box of size (2, 1, 4) has extents (1, 0.5, 2); doubled and added to the car's (1, 2, 3)
    // they give (3, 3, 7).
    const Vector3 p = cam.GetTransform().Position();
    EXPECT_NEAR(p.x, 3.0f, 1e-4f);
    EXPECT_NEAR(p.y, 3.0f, 1e-4f);
    EXPECT_NEAR(p.z, 7.0f, 1e-4f);
}

class FixedCameras : public ::testing::Test {
protected:
    FixedCameras() {
        for (const char* name : {"Cam A", "Cam B", "Cam C"})
            cams.push_back(&ctx.CreateObject(name).AddComponent<Engine::Camera>());
        auto& go = ctx.CreateObject("Cameras");
        go.SetActive(false);
        manager = &go.AddComponent<CPCameraManager>();
        // Listed in the order of cams, so a camera index means the same in the manager and in the
        // tests.
        manager->camerasName = {"Cam A", "Cam B", "Cam C"};
    }
    void Start() {
        manager->GetSceneObject().SetActive(true);
        ctx.SimulateSingleStep();
    }
    int Shown() const {
        // -1 stands for none shown yet. A second enabled camera turns the result into -2, and a
        // third leaves it there, since just -1 is replaced by an index.
        int shown = -1;
        for (std::size_t i = 0; i < cams.size(); ++i)
            if (cams[i]->Enabled()) shown = shown == -1 ? static_cast<int>(i) : -2;
        return shown; // -2: more than one
    }

    Engine::Testing::PhysicsTestContext ctx;
    std::vector<Engine::Camera*> cams;
    CPCameraManager* manager = nullptr;
};

TEST_F(FixedCameras, StartShowsOnlyTheChosenCameraAndNextCamWrapsWhileAllowed) {
    manager->CameraID = 1;
    Start();
    ASSERT_EQ(manager->Cams.size(), 3u);
    EXPECT_EQ(manager->Cams[2].Get(), cams[2]);
    EXPECT_EQ(Shown(), 1);
    manager->NextCam(); // not allowed yet
    EXPECT_EQ(Shown(), 1);
    manager->canChangeCamera = true;
    // Starting from 1, the step after the last index, 2, goes back to 0.
    const int expected[] = {2, 0, 1, 2};
    for (int e : expected) {
        manager->NextCam();
        EXPECT_EQ(manager->CameraID, e);
        EXPECT_EQ(Shown(), e);
    }
    // An index outside the list leaves the shown camera as it is and logs a warning.
    manager->ActivateCam(7);
    EXPECT_EQ(Shown(), 2);
    EXPECT_TRUE(ctx.Log().Has(Engine::LogType::Warning, "[Cameras] No camera 7"));
}

TEST_F(FixedCameras, ATrailerZoneTakesOverTheCameraWhileThePlayerIsInside) {
    Start();
    // Allowed beforehand, so that the zone taking the permission away and giving it back can both
    // be observed.
    manager->canChangeCamera = true;
    auto& arrow = ctx.CreateObject("HelpArrow");
    // Taken while the arrow exists; the reference tests false once the object is destroyed, which
    // a raw pointer could not show.
    const Engine::ObjectRef arrowRef(&arrow); // the zone destroys the arrow
    auto& points = ctx.CreateObject("CheckPoints");
    auto& zoneObject = ctx.CreateBox("TrailerZone", {0, 1, 20}, {6, 2, 6});
    // Inactive while the collider becomes a trigger and the fields are filled, so the zone starts
    // with its setup complete.
    zoneObject.SetActive(false);
    zoneObject.GetComponent<Engine::BoxCollider>()->SetIsTrigger(true);
    auto& zone = zoneObject.AddComponent<TrailerCamera>();
    zone.cameraIndex = 2;
    zone.helpArrow = &arrow;
    zone.checkPoints = &points;
    zoneObject.SetActive(true);
    ctx.SimulateSingleStep();
    EXPECT_EQ(zone.manager.Get(), manager);
    // The zone hides the check points when it starts and shows them again when the player enters.
    EXPECT_FALSE(points.ActiveSelf());

    auto& stranger = ctx.CreateBox("Crate", {0, 0.5f, 20}, {1, 1, 1}, 1.0f);
    ctx.Simulate(0.1f);
    EXPECT_EQ(Shown(), 0); // only the player sets the zone off
    // Removed because the car is about to be created in the same spot, and the two bodies would
    // collide.
    Engine::Object::DestroyImmediate(&stranger);

    auto& car = ctx.CreateBox("Car", {0, 0.5f, 20}, {1, 1, 1}, 1.0f);
    // Tagged before the next simulation step, since the zone looks at the tag when the contact is
    // reported.
    car.SetTag("Player");
    ctx.Simulate(0.1f);
    EXPECT_EQ(Shown(), 2);
    EXPECT_FALSE(manager->canChangeCamera);
    EXPECT_TRUE(points.ActiveSelf());
    EXPECT_FALSE(arrowRef);

    // Moves the car 40 units away in one go. The zone must see this as leaving, go back to the
    // camera shown before and allow changes again.
    car.GetComponent<Engine::Rigidbody>()->SetPosition({0, 0.5f, -20});
    ctx.Simulate(0.1f);
    EXPECT_EQ(Shown(), 0);
    EXPECT_TRUE(manager->canChangeCamera);
}

TEST(RandomTargetPosition, AnythingTouchingItSendsItAlongTheDiagonal) {
    Engine::Testing::PhysicsTestContext ctx;
    // A fixed seed makes the sequence of positions repeat from run to run.
    Engine::Random::InitState(7);
    auto& targetObject = ctx.CreateBox("Target", {0, 1, 0}, {2, 2, 2});
    targetObject.GetComponent<Engine::BoxCollider>()->SetIsTrigger(true);
    auto& target = targetObject.AddComponent<RandomTargetPosition>();
    // Carries no tag: unlike the trailer zone, this trigger reacts to whatever touches it.
    ctx.CreateBox("Crate", {0, 0.5f, 0}, {1, 1, 1}, 1.0f);
    ctx.Simulate(0.1f);
    EXPECT_TRUE(ctx.Log().Has("yes"));
    const Vector3 moved = target.GetTransform().Position();
    EXPECT_EQ(moved.x, moved.z);
    // Holds even for a draw of 0, because a jump puts y at 0 while the target began at y = 1.
    EXPECT_NE(moved, Vector3(0, 1, 0));

    bool sawLow = false, sawHigh = false;
    // The draws must be whole numbers from -200 to 199, with x equal to z. Seeing values beyond
    // 150 on both sides guards against a range that has shrunk or lost its sign.
    for (int i = 0; i < 2000; ++i) {
        target.setRandomPos();
        const Vector3 p = target.GetTransform().Position();
        ASSERT_EQ(p.x, p.z);
        ASSERT_EQ(p.y, 0.0f);
        ASSERT_GE(p.x, -200.0f);
        ASSERT_LE(p.x, 199.0f);
        ASSERT_EQ(p.x, std::floor(p.x));
        sawLow = sawLow || p.x < -150.0f;
        sawHigh = sawHigh || p.x > 150.0f;
    }
    EXPECT_TRUE(sawLow && sawHigh);
}

} // namespace
