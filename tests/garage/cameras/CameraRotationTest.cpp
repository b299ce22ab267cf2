/*
 * Drives the orbiting garage camera with simulated touches and stepped time, then checks its
 * spherical coordinates, state and position. A touch changes direction, elevation or distance only
 * if it did not begin over the interface, and timed states, the idle turn and rotations advance
 * with the stepped frames. The expected drag angles follow from the 1080 by 2000 screen that the
 * fixture sets. Tests that need a still camera switch idling off or keep fingers on the screen,
 * because untouched time leads to the idle state. The last two tests use worlds of their own: one
 * for a rig without a camera, one for the manager that eases its object toward an enabled
 * template.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/input/InputSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "garage/cameras/CameraRotation.h"
#include "garage/cameras/CameraRotationTemplate.h"
#include "garage/cameras/GarageCameraManager.h"
#include "tests/support/TestWorld.h"

using Engine::Vector2;
using Engine::Vector3;
using State = CameraRotation::State;

namespace {

// An empty component in the place of the interface raycaster; the tests only read whether the
// camera has switched it off.
struct Raycaster : Engine::Component {};

class OrbitCameraTest : public ::testing::Test {
protected:
    // The marker, the event system and the rig's own camera exist before CameraRotation is added,
    // because creation already reads its surroundings: the marker gives the centre, and without an
    // Engine::Camera no state tables are built.
    void SetUp() override {
        Engine::Screen::ResetSettings();
        // A fixed size makes drags predictable: 108 pixels across are a tenth of the width.
        Engine::Screen::SetResolution(1080, 2000, true);
        auto& marker = world.CreateObject("CarPositionMarker");
        marker.GetTransform().SetPosition({0, 0.5f, 0});
        auto& events = world.CreateObject("EventSystem");
        eventSystem = &events.AddComponent<Engine::EventSystem>();
        auto& rig = world.CreateObject("GarageCamera");
        rig.GetTransform().SetPosition({0, 2, -6});
        rig.AddComponent<Engine::Camera>();
        raycaster = &world.CreateObject("Canvas").AddComponent<Raycaster>();
        camera = &rig.AddComponent<CameraRotation>();
        camera->m_uiRaycaster = raycaster;
    }
    // The screen settings are global and would otherwise leak into the next test.
    void TearDown() override { Engine::Screen::ResetSettings(); }

    Engine::Testing::TestWorld world;
    Engine::InputSource input{world.Loop()};
    Engine::EventSystem* eventSystem = nullptr;
    Raycaster* raycaster = nullptr;
    CameraRotation* camera = nullptr;
};

TEST_F(OrbitCameraTest, CreationCentresOnTheMarkerAndPlacesAtTheStartPose) {
    EXPECT_TRUE(camera->HasStateTables());
    EXPECT_FLOAT_EQ(camera->RotationCenter().y, 0.5f);
    // The rig is placed at (0, 2, -6) and the marker at (0, 0.5, 0), so the offset is 1.5 up and 6
    // back, about 6.18. That distance is only recorded: the camera is placed at its own start
    // distance of 6.6.
    EXPECT_NEAR(camera->CenterDistanceSetup(), std::sqrt(1.5f * 1.5f + 36.0f), 1e-4f);
    EXPECT_FLOAT_EQ(camera->distanceFromCenter(), 6.6f);
    EXPECT_FLOAT_EQ(camera->CurrentCoord().direction, 286.0f);
    EXPECT_NEAR(Vector3::Distance(camera->GetTransform().Position(), {0, 0.5f, 0}), 6.6f, 1e-4f);
    EXPECT_EQ(CameraRotation::instance(), camera);
}

TEST_F(OrbitCameraTest, IdleTurnsSixDegreesASecond) {
    const float start = camera->CurrentCoord().direction;
    world.StepSeconds(1.0);
    // The tolerance of 0.15 degrees equals 0.025 seconds of turning, enough for a small error in
    // the number of frames stepped.
    EXPECT_NEAR(camera->CurrentCoord().direction - start, 6.0f, 0.15f);
}

TEST_F(OrbitCameraTest, TimeoutsAreCutToThreeSecondsAndZeroSwitchesAtOnce) {
    // A zero timeout must switch within the call itself; no frame is stepped before the check.
    camera->SetStateWithTimeout(State::ForcedFixPosition, 0.0f, State::RotationToTargetPosition);
    EXPECT_EQ(camera->CurrentState(), State::RotationToTargetPosition);

    // The 15 seconds asked for are cut to 3: the state still holds at 2.9 seconds and has changed
    // at 3.1.
    camera->SetStateWithTimeout(State::ForcedFixPosition, 15.0f, State::CustomVirtualCamera);
    EXPECT_EQ(camera->CurrentState(), State::ForcedFixPosition);
    // Fingers on the screen keep the idle timer from interfering.
    input.BeginTouch(0, {10, 10});
    input.BeginTouch(1, {20, 20});
    eventSystem->SetPointerOverSceneObject(true);
    world.StepSeconds(2.9);
    EXPECT_EQ(camera->CurrentState(), State::ForcedFixPosition);
    world.StepSeconds(0.2);
    EXPECT_EQ(camera->CurrentState(), State::CustomVirtualCamera);
}

TEST_F(OrbitCameraTest, OneFingerDragTurnsAndTiltsByTheScreenFraction) {
    camera->canIdle = false;
    camera->SetDirectionAndElevation(100.0f, 30.0f);
    // The touch gets a frame of its own first, so the next frame has an earlier position to
    // measure the drag from.
    input.BeginTouch(0, {500, 500});
    world.StepFrame();
    input.MoveTouch(0, {608, 500});
    world.StepFrame();
    // The drag covers 108 of 1080 pixels, a tenth of the width, and turns 54 degrees: 100 becomes
    // 154. A full width is therefore worth 540 degrees.
    EXPECT_NEAR(camera->CurrentCoord().direction, 154.0f, 1e-3f);
    // While a finger drags the camera the interface raycaster is off, so the drag cannot press
    // buttons on its way; it must come back after the release.
    EXPECT_FALSE(raycaster->Enabled());
    input.MoveTouch(0, {608, 600});
    world.StepFrame();
    // Moving up 100 of 2000 pixels is 0.05 of the height and lowers the elevation by 4.95 degrees,
    // that is 99 degrees for the full height.
    EXPECT_NEAR(camera->CurrentCoord().elevation, 30.0f - 4.95f, 1e-3f);
    input.EndTouch(0);
    world.StepFrames(2);
    EXPECT_TRUE(raycaster->Enabled());
}

TEST_F(OrbitCameraTest, PinchZoomsAndStopsAtTheMinimum) {
    camera->canIdle = false;
    input.BeginTouch(0, {400, 1000});
    input.BeginTouch(1, {700, 1000});
    world.StepFrame();
    input.MoveTouch(1, {800, 1000});
    world.StepFrame();
    // The gap between the fingers grows from 300 to 400 pixels, and these 100 pixels bring the
    // camera 1 unit closer, from 6.6 to 5.6.
    EXPECT_NEAR(camera->distanceFromCenter(), 5.6f, 1e-4f);
    // The gap jumps by 1200 pixels at once, far more than the remaining range, so the distance
    // must stop at 4 and not pass through the centre.
    input.MoveTouch(1, {2000, 1000});
    world.StepFrame();
    EXPECT_FLOAT_EQ(camera->distanceFromCenter(), 4.0f);
    // A placement afterwards keeps the zoomed distance.
    camera->SetDirectionAndElevation(286.0f, 0.0f);
    EXPECT_NEAR(Vector3::Distance(camera->GetTransform().Position(), camera->GetRotationCenterWithOffset()), 4.0f, 1e-4f);
}

TEST_F(OrbitCameraTest, HeightFloorHoldsWhenNegativeElevationIsDisabled) {
    camera->disableNegativeElevation = true;
    // The centre is at 0.5 and the distance 6.6, so -30 degrees alone would put the camera at 0.5
    // - 3.3 = -2.8, below the ground. The floor must hold it at 0.15 or higher; the 1e-6 only
    // absorbs float rounding.
    for (float elevation : {-80.0f, -30.0f, -5.0f, 0.0f}) {
        camera->SetDirectionAndElevation(10.0f, elevation);
        EXPECT_GE(camera->GetTransform().Position().y, 0.15f - 1e-6f) << elevation;
    }
}

TEST_F(OrbitCameraTest, TouchThatBeganOnTheInterfaceIsIgnoredUntilReleased) {
    camera->canIdle = false;
    const float start = camera->CurrentCoord().direction;
    eventSystem->SetPointerOverSceneObject(true);
    input.BeginTouch(0, {500, 500});
    world.StepFrame();
    // The pointer leaves the interface while the finger is still down. Where the touch began
    // decides, so the 400-pixel move must still not turn the camera.
    eventSystem->SetPointerOverSceneObject(false);
    input.MoveTouch(0, {900, 500});
    world.StepFrame();
    EXPECT_FLOAT_EQ(camera->CurrentCoord().direction, start);
    input.EndTouch(0);
    // The release has to be seen before a new touch with the same id can count as a fresh one.
    world.StepFrames(2);
    input.BeginTouch(0, {500, 500});
    world.StepFrame();
    input.MoveTouch(0, {608, 500});
    world.StepFrame();
    EXPECT_NEAR(camera->CurrentCoord().direction, start + 54.0f, 1e-3f);
}

TEST_F(OrbitCameraTest, IdleTimerCountsUntouchedTimeAndEndsTimedStates) {
    camera->SetStateWithTimeout(State::ForcedFixPosition, 3.0f, State::CustomVirtualCamera);
    world.StepSeconds(1.5);
    input.BeginTouch(0, {1, 1});
    // The touch begins over the interface, so it pauses the idle count without turning the camera.
    eventSystem->SetPointerOverSceneObject(true);
    world.StepSeconds(0.5); // not counted, not reset
    input.EndTouch(0);
    world.StepFrames(2);
    EXPECT_EQ(camera->CurrentState(), State::ForcedFixPosition);
    // Untouched time is now 1.5 + 1.6 = 3.1 seconds plus the two frames above, and the idle state
    // has taken over.
    world.StepSeconds(1.6);
    EXPECT_EQ(camera->CurrentState(), State::Idle);
    // The ended timed state never switches to its follow-up.
    world.StepSeconds(2.0);
    EXPECT_EQ(camera->CurrentState(), State::Idle);
}

// A turning speed found by dividing a drag by the frame time has no finite value when that time is
// zero. A single NaN would stay in the direction for good, so the normal frames at the end give it
// the chance to reach the position too.
TEST_F(OrbitCameraTest, ZeroFrameTimeLeavesTheDirectionFinite) {
    camera->SetState(State::ForcedRotation);
    input.BeginTouch(0, {500, 500});
    world.StepFrame();
    input.MoveTouch(0, {520, 500});
    world.StepFrame(0.0);
    world.StepFrame(0.0);
    input.EndTouch(0);
    world.StepFrame(0.0);
    world.StepFrames(5);
    EXPECT_TRUE(std::isfinite(camera->CurrentCoord().direction));
    EXPECT_TRUE(std::isfinite(camera->GetTransform().Position().x));
}

TEST_F(OrbitCameraTest, RotateToPositionReachesTheTargetTheShortWayThenHolds) {
    camera->canIdle = false;
    camera->SetDirectionAndElevation(10.0f, 10.0f);
    // From 10 to 350 degrees the short way is 20 degrees back, so the rotation ends at -10. The
    // direction is not wrapped into 0 to 360, and callers comparing angles must allow for that.
    camera->RotateToPosition(CameraRotation::SphCoord{350.0f, 40.0f}, 1.0f);
    EXPECT_EQ(camera->CurrentState(), State::RotationToTargetPosition);
    input.BeginTouch(0, {1, 1});
    input.BeginTouch(1, {2, 2});
    eventSystem->SetPointerOverSceneObject(true);
    // Slightly longer than the one-second rotation, so the target is reached and the state has
    // moved on to holding the pose.
    world.StepSeconds(1.1);
    EXPECT_NEAR(camera->CurrentCoord().direction, -10.0f, 1e-3f);
    EXPECT_NEAR(camera->CurrentCoord().elevation, 40.0f, 1e-3f);
    EXPECT_EQ(camera->CurrentState(), State::ForcedFixPosition);
}

// Without an Engine::Camera the idle turn does not run and the direction stays put. There is no
// marker either, so the centre is the origin, and the rig is still placed 6.6 away from it.
TEST(OrbitCameraWithoutCamera, BuildsNoStateTablesButStillPlaces) {
    Engine::Testing::TestWorld world;
    auto& rig = world.CreateObject("Rig");
    auto& orbit = rig.AddComponent<CameraRotation>();
    EXPECT_FALSE(orbit.HasStateTables());
    const float start = orbit.CurrentCoord().direction;
    world.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(orbit.CurrentCoord().direction, start);
    EXPECT_NEAR(Vector3::Distance(rig.GetTransform().Position(), Vector3::zero), 6.6f, 1e-4f);
}

TEST(GarageCameraManagerTest, EasesTowardTheEnabledTemplateAndBack) {
    Engine::Testing::TestWorld world;
    auto& rig = world.CreateObject("Manager");
    rig.GetTransform().SetLocalPosition({1, 1, 1});
    auto& manager = rig.AddComponent<GarageCameraManager>();
    // The manager gets one frame at (1, 1, 1) before a template exists; that is the place it must
    // return to at the end.
    world.StepFrame();
    auto& presetObject = world.CreateObject("Preset");
    // The template is inactive while its position and speed are filled in, so the manager first
    // meets it complete. Switching the object on and off is what makes it current and releases it.
    presetObject.SetActive(false);
    auto& preset = presetObject.AddComponent<CameraRotationTemplate>();
    preset.m_position = {5, 1, 1};
    preset.m_speed = 10.0f;
    presetObject.SetActive(true);
    EXPECT_EQ(manager.CurrentTemplate(), &preset);
    world.StepSeconds(2.0);
    EXPECT_NEAR(rig.GetTransform().LocalPosition().x, 5.0f, 1e-3f);
    presetObject.SetActive(false);
    EXPECT_EQ(manager.CurrentTemplate(), nullptr);
    // With no template left the speed falls back to the manager's own 5 and does not stay at the
    // template's 10.
    EXPECT_FLOAT_EQ(manager.TargetSpeed(), 5.0f);
    world.StepSeconds(3.0);
    EXPECT_NEAR(rig.GetTransform().LocalPosition().x, 1.0f, 1e-3f);
}

} // namespace
