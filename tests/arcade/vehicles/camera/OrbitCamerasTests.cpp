// The garage's orbit camera (turning, zoom limits, the idle sweep, glides), the showcase loop, the
// menu camera groups and the small camera components.
#include <gtest/gtest.h>

#include "arcade/vehicles/camera/CameraMarkers.h"
#include "arcade/vehicles/camera/MenuCameraManager.h"
#include "arcade/vehicles/camera/OrbitCameras.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSource.h"
#include "engine/render/Camera.h"
#include "tests/support/TestWorld.h"

namespace Arcade::Testing {
namespace {

// Sets up an orbit object with the camera as its child, so that the orbit's angles turn the parent
// and the zoom is the child's local z. The three parts of initPosition are pitch 10, yaw 100 and
// zoom distance 15. Cam and initPosition are filled in before the first frame runs, which lets the
// component start from them. Tests then call EnableOrbitalMovement, feed the input and step
// frames.
struct OrbitRig {
    Engine::Testing::TestWorld world;
    Engine::InputSource input{world.Loop()};
    Engine::SceneObject& orbitObj = world.CreateObject("Orbit");
    OrbitalCam& orbit = orbitObj.AddComponent<OrbitalCam>();
    Engine::SceneObject& camObj = world.GetWorld().CreateSceneObject("Camera");
    OrbitRig() {
        camObj.GetTransform().SetParent(&orbitObj.GetTransform(), false);
        orbit.Cam = Engine::Ref<Engine::Transform>(&camObj.GetTransform());
        orbit.initPosition = {10.0f, 100.0f, 15.0f};
        world.StepFrame();
    }
    // The camera sits behind the orbit's centre, so a zoom distance of 15 reads as -15 here.
    float Z() const { return camObj.GetTransform().LocalPosition().z; }
};

// While the mouse button is held, the stick is ignored even at full deflection. Without the mouse,
// the stick has to exceed 0.2, and exactly 0.2 still counts as rest.
TEST(OrbitalCam, OnlyTheMouseTurnsWhileHeldAndAStickMustPassTwoTenths) {
    struct Case {
        bool mouse;
        float stick;
        float yawDelta; // after one frame of 1/60 s
    };
    // In one frame the mouse case turns by 1/60 x 30 = 0.5 degrees and the 0.3 stick by 1/60 x 0.3
    // x 5 = 0.025 degrees.
    const float dt = 1.0f / 60.0f;
    const Case cases[] = {
        {true, 1.0f, dt * 1.0f * 30.0f}, // mouse X of 1 at CamSpeed 30; the stick is ignored
        {false, 0.2f, 0.0f},
        {false, 0.3f, dt * 0.3f * 5.0f},
    };
    for (const Case& c : cases) {
        OrbitRig rig;
        rig.orbit.EnableOrbitalMovement();
        // The idle sweep also changes the yaw, so it is switched off to leave the input as the one
        // source of movement.
        rig.orbit.AutoRotation = false;
        if (c.mouse) {
            rig.input.PressMouseButton(0);
            rig.input.SetAxis("Mouse X", 1.0f);
        }
        rig.input.SetAxis("KQOrbitalHorPad", c.stick);
        // The yaw starts at 100 and not at zero, so the turn is measured as a difference.
        const float before = rig.orbit.currentYRot;
        rig.world.StepFrame();
        EXPECT_NEAR(rig.orbit.currentYRot - before, c.yawDelta, 1e-4f) << "mouse " << c.mouse << ", stick " << c.stick;
        EXPECT_EQ(rig.orbit.isMousePressed, c.mouse);
    }
}

// A limit of -1 means the orbit's own value, here 10 for the minimum and 20 for the maximum; an
// empty position list likewise means the orbit's own list. The fallback goes back to the own
// values, not to those of the previous car.
TEST(OrbitalCam, PerCarLimitsKeepTheOwnOnesForMinusOneAndGlideInsteadOfJumping) {
    OrbitRig rig;
    rig.orbit.SpecialPosList = {{5.0f, 5.0f, 12.0f}};
    rig.orbit.InitVariableDependingVehicle(-1.0f, 25.0f, {});
    EXPECT_FLOAT_EQ(rig.orbit.refMinScroll, 10.0f);
    EXPECT_FLOAT_EQ(rig.orbit.refMaxScroll, 25.0f);
    ASSERT_EQ(rig.orbit.refSpecialPosList.size(), 1u);
    // The maximum returns from the previous car's 25 to the own 20, while a list that is not empty
    // replaces the own one entirely.
    rig.orbit.InitVariableDependingVehicle(-1.0f, -1.0f, {{1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}});
    EXPECT_FLOAT_EQ(rig.orbit.refMaxScroll, 20.0f);
    EXPECT_EQ(rig.orbit.refSpecialPosList.size(), 2u);

    rig.orbit.initPosition.z = 10.0f; // as close as the orbit's own limits let it
    rig.orbit.EnableOrbitalMovement();
    // The new minimum of 15 leaves the camera, standing at 10, outside the allowed range by 5.
    rig.orbit.InitVariableDependingVehicle(15.0f, 25.0f, {});
    rig.world.StepFrame();
    // One frame moves the camera between half a unit and one unit, so the correction has begun but
    // is far from done.
    EXPECT_GT(rig.Z(), -11.0f) << "the camera drifts out, it does not jump to the new minimum";
    EXPECT_LT(rig.Z(), -10.5f);
    rig.world.StepSeconds(2.0);
    EXPECT_NEAR(rig.Z(), -15.0f, 0.05f);
    // The limit in force glides as well: currentMinScroll travels from the old minimum to 15 and
    // takes the camera with it.
    EXPECT_NEAR(rig.orbit.currentMinScroll, 15.0f, 0.01f);
}

TEST(OrbitalCam, AfterTwoIdleSecondsTheYawSweepsToALimitAndBackUntilTheMouseTurnsIt) {
    OrbitRig rig;
    // The sweep is speeded up so that it reaches its limit within the second simulated below.
    rig.orbit.AutoMoveSpeed = 60.0f;
    rig.orbit.EnableOrbitalMovement();
    // After 1.9 seconds the idle time is still short of two seconds, so the yaw must be exactly
    // the starting 100. The next 0.3 seconds carry it past that point.
    rig.world.StepSeconds(1.9);
    EXPECT_FLOAT_EQ(rig.orbit.currentYRot, 100.0f);
    EXPECT_FALSE(rig.orbit.isAutoModeEnable);
    rig.world.StepSeconds(0.3);
    EXPECT_TRUE(rig.orbit.isAutoModeEnable);
    EXPECT_GT(rig.orbit.currentYRot, 100.0f);
    // The peak is recorded frame by frame, because by the end of the loop the yaw has already
    // turned back and its last value would not show how far it went.
    float highest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        rig.world.StepFrame();
        highest = std::max(highest, rig.orbit.currentYRot);
    }
    // The sweep turns at 115 degrees; the extra 1.5 allows for the last frame's step going past
    // it.
    EXPECT_LE(highest, 115.0f + 1.5f);
    // multiplier is the sweep's direction: at -1 the yaw is falling.
    EXPECT_FLOAT_EQ(rig.orbit.multiplier, -1.0f);
    EXPECT_LT(rig.orbit.currentYRot, 112.0f) << "the sweep turned back at the limit";
    // The sweep moves the yaw alone, so the pitch stays at the starting 10.
    EXPECT_NEAR(rig.orbit.currentXRot, 10.0f, 1e-3f);

    // The button stays down for the rest of the test. The two seconds that follow therefore do not
    // count as idle, and the sweep must not start again.
    rig.input.PressMouseButton(0);
    rig.world.StepFrame();
    EXPECT_FALSE(rig.orbit.isAutoModeEnable);
    // The yaw may still be easing out after the button goes down, so the test gives it a second
    // before taking the value to compare with.
    rig.world.StepSeconds(1.0);
    const float settled = rig.orbit.currentYRot;
    rig.world.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(rig.orbit.currentYRot, settled);
}

// The special position asks for pitch 30, yaw 20 and distance 40, twice the maximum of 20. The
// glide is allowed to go there first, and the zoom limits apply again once it has ended.
TEST(OrbitalCam, AGlideBeyondTheZoomLimitsEndsThereThenSettlesInsideAndTurningWaitsForIt) {
    OrbitRig rig;
    rig.orbit.SpecialPosList = {{30.0f, 20.0f, 40.0f}};
    // This call copies the orbit's own positions into the list in use, so it has to come after
    // SpecialPosList is filled and before NewCamPosition.
    rig.orbit.InitVariableDependingVehicle(-1.0f, -1.0f, {});
    rig.orbit.EnableOrbitalMovement();
    rig.orbit.NewCamPosition(0);
    EXPECT_FALSE(rig.orbit.allowsCameraMovement);
    // A glide takes more than 0.4 and at most 0.8 seconds. allowsCameraMovement is false for that
    // time, which keeps the input from turning a camera that is being moved.
    rig.world.StepSeconds(0.4);
    EXPECT_FALSE(rig.orbit.allowsCameraMovement);
    rig.world.StepSeconds(0.4);
    EXPECT_TRUE(rig.orbit.allowsCameraMovement);
    EXPECT_FLOAT_EQ(rig.orbit.currentXRot, 30.0f);
    EXPECT_FLOAT_EQ(rig.orbit.currentYRot, 20.0f);
    // One frame after the glide the distance of 40 is clamped to 20.
    rig.world.StepFrame();
    EXPECT_NEAR(rig.Z(), -20.0f, 1e-3f);
    rig.orbit.NewCamPosition(3); // no such position: nothing moves
    EXPECT_TRUE(rig.orbit.allowsCameraMovement);
    // A position can also be passed directly. Its distance of 12 lies between 10 and 20, so no
    // clamping follows and the camera stays there.
    rig.orbit.NewCamVectorThreePosition({0.0f, 0.0f, 12.0f});
    rig.world.StepSeconds(0.8);
    EXPECT_NEAR(rig.Z(), -12.0f, 0.05f);
    EXPECT_FLOAT_EQ(rig.orbit.currentXRot, 0.0f);
}

// Three points at x = 0, 10 and 20 with one second for each leg make a loop of three seconds.
// After 0.5, 1.5 and 2.5 seconds the camera is halfway along legs 0, 1 and 2, at x = 5, 15 and 10.
TEST(GarageCam, TheCameraTravelsTheLoopLegByLegAndAnEmptyLoopStaysPut) {
    Engine::Testing::TestWorld world;
    std::vector<Engine::Ref<Engine::Transform>> points;
    for (float x : {0.0f, 10.0f, 20.0f}) {
        Engine::SceneObject& p = world.CreateObject("Point");
        p.GetTransform().SetPosition({x, 0.0f, 0.0f});
        points.emplace_back(&p.GetTransform());
    }
    Engine::SceneObject& target = world.CreateObject("Target");
    target.GetTransform().SetPosition({10.0f, 0.0f, 50.0f});
    Engine::SceneObject& cam = world.CreateObject("Camera");
    Engine::SceneObject& holder = world.CreateObject("Showcase");
    // The holder is inactive while its component is filled in, so the loop does not start before
    // it has its points, target and camera.
    holder.SetActive(false);
    auto& loop = holder.AddComponent<GarageCam>();
    loop.posList = points;
    loop.target = Engine::Ref<Engine::Transform>(&target.GetTransform());
    loop.Camera = Engine::Ref<Engine::Transform>(&cam.GetTransform());
    loop.durationBetweenTwoPoints = 1.0f;
    holder.SetActive(true);
    world.StepSeconds(0.5);
    EXPECT_NEAR(cam.GetTransform().Position().x, 5.0f, 0.5f);
    world.StepSeconds(1.0);
    // The index names the point at which the current leg began: 1 for the leg from x = 10 to 20,
    // and 2 for the one leading back to the start.
    EXPECT_EQ(loop.currentTextTarget, 1);
    EXPECT_NEAR(cam.GetTransform().Position().x, 15.0f, 0.5f);
    world.StepSeconds(1.0);
    EXPECT_EQ(loop.currentTextTarget, 2);
    // The closing leg covers 20 units in the same second, twice the speed of the others, which is
    // why the tolerance is doubled.
    EXPECT_NEAR(cam.GetTransform().Position().x, 10.0f, 1.0f) << "the last leg goes back to the first point";
    // At x = 10 the target lies straight ahead along z, so a camera facing it has a forward z
    // close to 1.
    EXPECT_GT(cam.GetTransform().Forward().z, 0.9f);
    holder.SetActive(false);
    const float stopped = cam.GetTransform().Position().x;
    world.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(cam.GetTransform().Position().x, stopped);

    // This loop has no points, target or camera. There is nothing to compare; the frames simply
    // have to run through.
    Engine::SceneObject& bare = world.CreateObject("Empty");
    bare.AddComponent<GarageCam>();
    world.StepSeconds(0.2);
}

// A page shows the camera group of its index when it is enabled and hides it when disabled, unless
// that group was the last one shown. The pages are never handed the manager by the test; they find
// it themselves.
TEST(MenuCameraManager, APageShowsItsGroupAndDisablingTheLastEnabledPageLeavesItShown) {
    Engine::Testing::TestWorld world;
    auto& manager = world.CreateObject("Cameras").AddComponent<MenuCameraManager>();
    std::vector<Engine::SceneObject*> groups;
    for (int i = 0; i < 2; ++i) {
        groups.push_back(&world.CreateObject("Group" + std::to_string(i)));
        groups.back()->SetActive(false);
        manager.grpCamList.emplace_back(groups.back());
    }
    Engine::SceneObject& pageA = world.CreateObject("PageA");
    Engine::SceneObject& pageB = world.CreateObject("PageB");
    // The pages are switched off before the component is added, so that camIndex is set by the
    // time the first enable reads it.
    pageA.SetActive(false);
    pageB.SetActive(false);
    pageA.AddComponent<DoSomethingEnableDisable>().camIndex = 0;
    pageB.AddComponent<DoSomethingEnableDisable>().camIndex = 1;
    pageA.SetActive(true);
    pageB.SetActive(true);
    EXPECT_TRUE(groups[0]->ActiveSelf());
    // Showing group 1 does not hide group 0; hiding is left to the page that is disabled.
    EXPECT_TRUE(groups[1]->ActiveSelf());
    pageB.SetActive(false);
    EXPECT_TRUE(groups[1]->ActiveSelf()) << "group 1 was the last one enabled";
    pageA.SetActive(false);
    EXPECT_FALSE(groups[0]->ActiveSelf());
    EXPECT_EQ(manager.selectedCam, 0);
    manager.EnableCamera(7); // no such group
    // The index is recorded even though there are two groups, so selectedCam is not proof that a
    // group exists.
    EXPECT_EQ(manager.selectedCam, 7);
}

// Each list entry goes through layerOfEntry to become one bit of the mask. Without that table, or
// with an empty list, the camera keeps the mask it had.
TEST(CameraMarkers, LayerMasksComeFromTheLayerTableAndPreviewHelpersRemoveThemselves) {
    Engine::Testing::TestWorld world;
    // RaceLinks is shared by the tests, so it is reset at the start and again once the table has
    // been used.
    RaceLinks::Reset();
    auto make = [&](std::vector<int> culling, std::vector<int> volume) -> Engine::Camera& {
        Engine::SceneObject& o = world.CreateObject("Camera");
        auto& camera = o.AddComponent<Engine::Camera>();
        auto& init = o.AddComponent<CamInitParams>();
        init.cullingMaskList = std::move(culling);
        init.volumeMaskList = std::move(volume);
        return camera;
    };
    Engine::Camera& withoutTable = make({0}, {1});
    // The first camera gets its frame before the table is installed, so its parameters are applied
    // without one.
    world.StepFrame();
    EXPECT_EQ(withoutTable.CullingMask(), -1);
    EXPECT_EQ(withoutTable.VolumeLayerMask(), 1);
    // Entries 0 to 2 map to layers 8 to 10, and others to -1, which means no layer. The list {0,
    // 2, 5} thus gives bits 8 and 10, and 5 is left out.
    RaceLinks::Current().layerOfEntry = [](int entry) { return entry < 3 ? entry + 8 : -1; };
    Engine::Camera& withTable = make({0, 2, 5}, {});
    world.StepFrame();
    EXPECT_EQ(withTable.CullingMask(), (1 << 8) | (1 << 10));
    EXPECT_EQ(withTable.VolumeLayerMask(), 1) << "an empty list leaves its mask alone";
    RaceLinks::Reset();

    Engine::SceneObject& preview = world.CreateObject("PresetPreview");
    // The reference turns false once its object is gone, so it can be tested after the removal,
    // when the plain reference must no longer be used.
    Engine::Ref<Engine::SceneObject> ref(&preview);
    preview.AddComponent<VehicleCamPresetTag>();
    world.StepFrame();
    EXPECT_FALSE(ref);
}

} // namespace
} // namespace Arcade::Testing
