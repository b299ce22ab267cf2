/*
 * Checks the hand-driven virtual camera: the pose it takes when enabled, drags that turn it, zoom,
 * and orbiting around a decal. A screen component supplies the preset camera that the first real
 * drag switches off. The camera object is set up while inactive, since enabling it applies the
 * pose and decides whether it may move. Drags go through the simulated touch input one frame at a
 * time, so each phase of a touch is seen by the control.
 */
#include <gtest/gtest.h>

#include "engine/input/InputSource.h"
#include "engine/render/Screen.h"
#include "engine/render/VirtualCamera.h"
#include "garage/cameras/IPresetCameraView.h"
#include "garage/cameras/ManualVircamControl.h"
#include "tests/support/TestWorld.h"

using Engine::Vector3;

namespace {

// The smallest screen that can hand the control a preset camera. The tests watch whether that
// camera's object is still active to learn who has the view.
struct PresetScreen : Engine::Component, IPresetCameraView {
    Engine::Ref<Engine::VirtualCamera> preset;
    Engine::VirtualCamera* VirtualCamera() const override { return preset.Get(); }
};

class ManualCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Screen::ResetSettings();
        Engine::Screen::SetResolution(1080, 2000, true);
        auto& screenObject = world.CreateObject("BodyParts");
        screen = &screenObject.AddComponent<PresetScreen>();
        screen->preset = &world.CreateObject("PartCamera").AddComponent<Engine::VirtualCamera>();
        auto& camObject = world.CreateObject("ManualCamera");
        // Kept inactive until Activate, so the start pose and the preset screen are in place when
        // the control is enabled and a test can still change fields such as _posY.
        camObject.SetActive(false);
        camObject.AddComponent<Engine::VirtualCamera>();
        control = &camObject.AddComponent<ManualVircamControl>();
        control->virtualCamera = camObject.GetComponent<Engine::VirtualCamera>();
        control->m_rotationCenter = {0, 0, 0};
        control->m_distanceFromCenter = 5.0f;
        control->_directionValue = 90.0f;
        control->_elevationValue = 20.0f;
        control->_bodyPartsView = screen;
    }
    void TearDown() override { Engine::Screen::ResetSettings(); }
    void Activate() {
        control->GetSceneObject().SetActive(true);
        world.StepFrame();
    }
    // One complete drag. Touch and move each get their own frame, and the two frames after the
    // release let the next drag with the same finger id start afresh.
    void Drag(Engine::Vector2 from, Engine::Vector2 to) {
        input.BeginTouch(0, from);
        world.StepFrame();
        input.MoveTouch(0, to);
        world.StepFrame();
        input.EndTouch(0);
        world.StepFrames(2);
    }

    Engine::Testing::TestWorld world;
    Engine::InputSource input{world.Loop()};
    PresetScreen* screen = nullptr;
    ManualVircamControl* control = nullptr;
};

TEST_F(ManualCameraTest, EnablingAppliesThePoseAndDragTurnsAndSwitchesThePresetOff) {
    control->_posY = 3.0f;
    Activate();
    // The height set in _posY wins over the height that distance and elevation would give.
    EXPECT_FLOAT_EQ(control->GetTransform().Position().y, 3.0f);
    EXPECT_TRUE(control->CanMove);
    Drag({500, 500}, {608, 500});
    // 108 of 1080 pixels turn the camera by 54 degrees, from the starting 90 to 144.
    EXPECT_NEAR(control->CurrentCoord().direction, 144.0f, 1e-3f);
    EXPECT_FALSE(screen->preset->GetSceneObject().ActiveSelf());
}

TEST_F(ManualCameraTest, NothingMovesWithoutCanMoveOrWithARestingFinger) {
    Activate();
    // Cleared after activation, because enabling an ordinary camera sets it to true and would undo
    // an earlier change.
    control->CanMove = false;
    const Vector3 start = control->GetTransform().Position();
    Drag({500, 500}, {900, 700});
    EXPECT_EQ(control->GetTransform().Position(), start);

    control->CanMove = true;
    input.BeginTouch(0, {500, 500});
    world.StepFrames(3); // began, then stationary
    EXPECT_EQ(control->GetTransform().Position(), start);
    // Neither the drag with movement switched off nor the resting finger may take the view from
    // the preset; that needs a finger that really moves the camera.
    EXPECT_TRUE(screen->preset->GetSceneObject().ActiveSelf());
}

TEST_F(ManualCameraTest, VinylCameraOrbitsTheCentreUntilADecalPointIsSetThenTheDecal) {
    control->IsVinylCamera = true;
    Activate();
    // A vinyl camera starts locked, unlike the ordinary one in the first test, so the test has to
    // unlock it before dragging.
    EXPECT_FALSE(control->CanMove);
    control->CanMove = true;
    Drag({500, 500}, {608, 500});
    EXPECT_NEAR(control->CurrentCoord().direction, 144.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(control->GetTransform().Position(), Vector3::zero), 5.0f, 1e-3f);

    const Vector3 decal{1, 0.5f, 0};
    control->SetDecalPosition(decal);
    // Measured after the decal point is set, so it is the radius the next drag has to keep. The
    // distance to the old centre may change during that drag.
    const float radius = Vector3::Distance(control->GetTransform().Position(), decal);
    Drag({500, 500}, {554, 500});
    EXPECT_NEAR(Vector3::Distance(control->GetTransform().Position(), decal), radius, 1e-3f);
    // The decal is a separate pivot; the configured rotation centre is left as it was.
    EXPECT_EQ(control->GetRotationCenter(), Vector3::zero);

    // A camera sitting on the decal point stays there.
    control->GetTransform().SetPosition(decal);
    Drag({500, 500}, {600, 500});
    EXPECT_NEAR(Vector3::Distance(control->GetTransform().Position(), decal), 0.0f, 1e-5f);
}

TEST_F(ManualCameraTest, ZoomAndSyncReadTheCoordinatesBack) {
    Activate();
    // The start distance is 5, and a zoom of 10 stops at the nearest allowed distance, 4.
    control->ApplyZoom(10.0f);
    EXPECT_FLOAT_EQ(control->DistanceFromCenter(), 4.0f);
    control->SetDirectionAndElevation(30.0f, 25.0f);
    // Works the coordinates out again from the transform. Getting 30, 25 and 4 back shows that
    // placing and reading use the same angles and the same centre.
    control->SyncCameraCoordinates();
    EXPECT_NEAR(control->CurrentCoord().direction, 30.0f, 1e-3f);
    EXPECT_NEAR(control->CurrentCoord().elevation, 25.0f, 1e-3f);
    EXPECT_NEAR(control->DistanceFromCenter(), 4.0f, 1e-4f);
}

} // namespace
