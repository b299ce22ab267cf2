// The boost shake's cycle, stops and pause, and the effects list's timed object display.
#include <gtest/gtest.h>

#include "arcade/menus/core/Pause.h"
#include "arcade/vehicles/camera/CameraEffects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/support/TestWorld.h"

namespace Arcade::Testing {
namespace {

// Tests the camera's boost shake and the timed display of an object. Curves that rise straight
// from 0 to 1 make the expected shake offset simple: amplitude times progress t. b_ShakeEnable is
// true when a shake may start and false while one runs, and the tests step the world to move both
// effects along.
struct ShakeRig {
    Engine::Testing::TestWorld world;
    PauseManager& pause = world.CreateObject("Pause").AddComponent<PauseManager>();
    Engine::SceneObject& carrier = world.CreateObject("Carrier");
    BoostShakeCam& shake = carrier.AddComponent<BoostShakeCam>();
    ShakeRig() {
        shake.animCurveX = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        shake.animCurveY = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        shake.loop = false;
    }
    float X() const { return carrier.GetTransform().LocalPosition().x; }
};

TEST(BoostShakeCam, ACycleRunsOnceIgnoresRestartsAndHoldsWhilePaused) {
    ShakeRig rig;
    rig.shake.ShakeWithParams(0.55f, 0.1f, 2.0f);
    EXPECT_FALSE(rig.shake.b_ShakeEnable);
    rig.world.StepSeconds(0.25);
    const float t = rig.shake.t;
    // Progress is time multiplied by the third parameter: 0.25 * 2 = 0.5.
    EXPECT_NEAR(t, 0.5f, 0.05f);
    rig.shake.ShakeStart(); // ignored while cycling
    EXPECT_FLOAT_EQ(rig.shake.t, t);
    rig.pause.Bool_IsGamePaused = true;
    // Half a second would finish the cycle if the pause did not hold it, since 0.5 * 2 = 1.
    rig.world.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(rig.shake.t, t);
    rig.pause.Bool_IsGamePaused = false;
    rig.world.StepSeconds(0.4);
    EXPECT_TRUE(rig.shake.b_ShakeEnable);
    // A finished cycle leaves the offset at the curve's end, 0.55 * 1, and does not return it to
    // 0.
    EXPECT_NEAR(rig.X(), 0.55f, 1e-4f);
}

TEST(BoostShakeCam, StopsReturnTheOffsetWithinTwoFramesAndAReadyShakeIgnoresAStop) {
    ShakeRig rig;
    rig.shake.ShakeStop(); // ready: nothing happens
    EXPECT_TRUE(rig.shake.b_ShakeEnable);
    rig.shake.ShakeWithParams(0.5f, 0.5f, 1.0f);
    rig.world.StepSeconds(0.3);
    // 0.5 * 0.3 = 0.15, so there is an offset to take back.
    EXPECT_GT(rig.X(), 0.1f);
    rig.shake.ShakeForceStop();
    rig.world.StepFrames(2);
    EXPECT_FLOAT_EQ(rig.X(), 0.0f);
    EXPECT_TRUE(rig.shake.b_ShakeEnable);
}

TEST(CameraFx, AnObjectShowsFromItsDelayForItsDurationOfUnpausedTime) {
    Engine::Testing::TestWorld world;
    auto& fx = world.CreateObject("Fx").AddComponent<CameraFx>();
    Engine::SceneObject& banner = world.CreateObject("Banner");
    banner.SetActive(false);
    fx.listVFXSequence.resize(1);
    CameraEnableObj& entry = fx.listVFXSequence[0].cameraEnableObj;
    entry.obj = Engine::Ref<Engine::SceneObject>(&banner);
    entry.delay = 0.5f;
    entry.duration = 1.0f;
    entry.VFXCameraEnableObj(fx, fx);
    EXPECT_FALSE(fx.b_CameraEnableObjAvailable);
    world.StepSeconds(0.4);
    EXPECT_FALSE(banner.ActiveSelf());
    world.StepSeconds(0.2);
    EXPECT_TRUE(banner.ActiveSelf());
    // A restart here, at about 0.6, would keep the banner up until 0.6 + 0.5 + 1.0 = 2.1. The
    // first schedule hides it at 1.5, between the two checks below.
    entry.VFXCameraEnableObj(fx, fx); // running: ignored
    world.StepSeconds(0.8);
    EXPECT_TRUE(banner.ActiveSelf());
    world.StepSeconds(0.2);
    EXPECT_FALSE(banner.ActiveSelf());
    // The banner is hidden first; the list accepts a new display a frame later at the latest.
    world.StepFrame();
    EXPECT_TRUE(fx.b_CameraEnableObjAvailable);
}

} // namespace
} // namespace Arcade::Testing
