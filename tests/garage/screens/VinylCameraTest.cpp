// The vinyl screen's orbit camera: a pinch moves it along its view within the distance limits, a
// one-finger orbit keeps the elevation within its limits.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Touch.h"
#include "engine/render/VirtualCamera.h"
#include "paint/screens/VinylCameraController.h"
#include "tests/support/TestWorld.h"

namespace {

using Game::Core::Camera::VinylCameraController;

// Touches are handed straight to the controller, so no input system takes part and each call is
// one step of the gesture.
class VinylCamera : public ::testing::Test {
protected:
    void SetUp() override {
        auto& go = world.CreateObject("VinylCamera");
        go.AddComponent<Engine::VirtualCamera>();
        camera = &go.AddComponent<VinylCameraController>();
        // One frame lets the components start before a test reads their values.
        world.StepFrame();
    }
    // Positions are those after the move. A spread of 100 takes the fingers from 200 pixels apart
    // (900 and 1100) to 300 (850 and 1150); -100 brings them down to 100.
    static std::vector<Engine::Touch> Pinch(float spread) {
        Engine::Touch a, b;
        a.fingerId = 0;
        b.fingerId = 1;
        a.phase = b.phase = Engine::TouchPhase::Moved;
        a.position = {900.0f - spread / 2, 500.0f};
        b.position = {1100.0f + spread / 2, 500.0f};
        a.deltaPosition = {-spread / 2, 0.0f};
        b.deltaPosition = {spread / 2, 0.0f};
        return {a, b};
    }
    static std::vector<Engine::Touch> Drag(Engine::Vector2 delta, Engine::TouchPhase phase = Engine::TouchPhase::Moved) {
        Engine::Touch t;
        t.phase = phase;
        t.position = {500.0f, 500.0f};
        t.deltaPosition = delta;
        return {t};
    }
    // Measured from the transform, so it shows that the camera really moved and not just that the
    // stored distance changed.
    float Distance() const { return (camera->virtualCamera->GetTransform().Position() - camera->rotationCenter).Magnitude(); }

    Engine::Testing::TestWorld world;
    VinylCameraController* camera = nullptr;
};

// From 5 one pinch gives 5 - 1 = 4. Ten more would reach -6 and stop at 2; twenty the other way
// would reach 22 and stop at 10.
TEST_F(VinylCamera, APinchBringsItOneUnitCloserPerHundredPixelsWithinItsLimits) {
    EXPECT_NEAR(camera->currentDistance, 5.0f, 1e-5f);
    camera->ProcessTouches(Pinch(100.0f));
    EXPECT_NEAR(camera->currentDistance, 4.0f, 1e-4f);
    EXPECT_NEAR(Distance(), 4.0f, 1e-3f);
    for (int i = 0; i < 10; ++i) camera->ProcessTouches(Pinch(100.0f));
    EXPECT_NEAR(camera->currentDistance, 2.0f, 1e-5f) << "never nearer than 2";
    for (int i = 0; i < 20; ++i) camera->ProcessTouches(Pinch(-100.0f));
    EXPECT_NEAR(camera->currentDistance, 10.0f, 1e-5f) << "never farther than 10";
}

TEST_F(VinylCamera, AnOrbitKeepsTheElevationWithinItsLimits) {
    camera->ProcessTouches(Drag({0, 0}, Engine::TouchPhase::Began));
    // Far more dragging than the range needs, so the result shows the limit. Negative y raises the
    // camera to 70, positive y lowers it to 4.
    for (int i = 0; i < 50; ++i) camera->ProcessTouches(Drag({0.0f, -400.0f}));
    EXPECT_LE(camera->currentElevation, 70.0f + 1e-4f);
    EXPECT_NEAR(camera->currentElevation, 70.0f, 1e-3f);
    for (int i = 0; i < 50; ++i) camera->ProcessTouches(Drag({0.0f, 400.0f}));
    EXPECT_NEAR(camera->currentElevation, 4.0f, 1e-3f);
    const float direction = camera->currentDirection;
    // 192 pixels are a tenth of 1920, which turns the camera by 1.5 * 0.1 * 360 = 54 degrees.
    camera->ProcessTouches(Drag({192.0f, 0.0f}));
    EXPECT_NEAR(camera->currentDirection - direction, 1.5f * 0.1f * 360.0f, 1e-2f) << "a tenth of the screen's width";
    // Angles set directly pass through the same limit as a drag: 95 becomes 70.
    camera->SetCameraAngles(0.0f, 95.0f);
    EXPECT_NEAR(camera->currentElevation, 70.0f, 1e-5f);
}

} // namespace
