// The small race components: the frame-rate counter, the rotation, the post-processing ramps and
// the exhaust smoke.
#include <memory>

#include <gtest/gtest.h>

#include "arcade/race/hud/RaceComponents.h"
#include "arcade/vehicles/car/CarController.h"
#include "engine/core/SceneObject.h"
#include "engine/render/FieldRecord.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace Arcade {
namespace {

TEST(RaceComponents, TheFrameRateCounterWritesTheMeanOfItsSamples) {
    Engine::Testing::TestWorld world;
    Engine::SceneObject& obj = world.CreateObject("Fps");
    auto& text = obj.AddComponent<Engine::Text>();
    obj.AddComponent<FramesPerSecond>();
    // A step of 1/32 s is exact in binary, so all samples are equal and the mean carries no
    // rounding noise. The text reads one above the 32 frames a second that were stepped.
    world.StepFrames(20, 1.0 / 32.0);
    EXPECT_EQ(text.GetText(), "33 FPS");
    world.Loop().Step(0.0); // a paused frame adds no sample
    // A rate taken from the zero frame time above would be infinite and would spoil the mean, so
    // the unchanged text after twenty more frames shows that it was left out.
    world.StepFrames(20, 1.0 / 32.0);
    EXPECT_EQ(text.GetText(), "33 FPS");
}

TEST(RaceComponents, TheRotationTurnsAboutZ) {
    Engine::Testing::TestWorld world;
    Engine::SceneObject& obj = world.CreateObject("Wheel");
    auto& spin = obj.AddComponent<ObjectRotation>();
    spin.trans = Engine::Ref<Engine::Transform>(&obj.GetTransform());
    spin.speed = 90.0f;
    // Thirty frames of 1/60 s are half a second, and 90 degrees a second for that long gives 45.
    world.StepFrames(30, 1.0 / 60.0);
    EXPECT_NEAR(obj.GetTransform().LocalEulerAngles().z, 45.0f, 1e-3f);
}

TEST(RaceComponents, PostProcessingRampsStepTowardsTheirEnds) {
    Engine::Testing::TestWorld world;
    Engine::SceneObject& obj = world.CreateObject("Volume");
    auto& volume = obj.AddComponent<Engine::PostProcessVolume>();
    auto aberration = std::make_shared<Engine::FieldRecord>();
    auto colour = std::make_shared<Engine::FieldRecord>();
    // The profile names two settings and leaves out the vignette, so one volume covers both the
    // found and the absent case. It is set before the first frame, in which the component looks
    // its settings up.
    volume.Profile = std::make_shared<Engine::FieldRecord>(
        Engine::FieldRecord{"Profile", {{"ChromaticAberration", aberration}, {"ColorAdjustments", colour}}});
    auto& fx = obj.AddComponent<KQ_PostProcess>();
    // A frame of zero length lets the component start without moving any ramp.
    world.StepFrame(0.0);
    ASSERT_TRUE(fx.chromaticAberration);
    EXPECT_FALSE(fx.vignette) << "absent from the profile";
    // Nothing has been ramped up yet, so switching off must not even create the saturation field
    // in the record.
    fx.ColorAdjustmentsOff();
    EXPECT_EQ(colour->Find("saturation"), nullptr) << "at 0 it does nothing";
    // One call moves a ramp by one frame time, so the calls have to be repeated each frame. Thirty
    // calls at 1/60 s take the aberration to 1 and the saturation to -10.
    for (int i = 0; i < 30; ++i) {
        world.StepFrame(1.0 / 60.0);
        fx.BoosterFxOn();
        fx.ColorAdjustmentsOn();
    }
    EXPECT_NEAR(aberration->Get<float>("intensity"), 1.0f, 1e-4f) << "from 0 to 1 in 0.5 s";
    EXPECT_NEAR(colour->Get<float>("saturation"), -10.0f, 1e-4f);
    // The single call after this frame uses its 0.1 s and takes 0.1 off, so the way down runs at 1
    // per second, half as fast as the way up.
    world.StepFrame(0.1);
    fx.BoosterFxOff();
    EXPECT_NEAR(aberration->Get<float>("intensity"), 0.9f, 1e-4f);

    Engine::SceneObject& bare = world.CreateObject("Bare");
    bare.AddComponent<Engine::PostProcessVolume>();
    auto& none = bare.AddComponent<KQ_PostProcess>();
    world.StepFrame();
    // The volume has no profile here, so the calls must neither fail nor advance the stored value.
    none.BoosterFxOn();
    none.ColorAdjustmentsOn();
    EXPECT_FLOAT_EQ(none.currentchromaticAberration, 0.0f) << "a volume without settings is left alone";
}

TEST(RaceComponents, SmokeFollowsSteeringOnTheCarsFrames) {
    Engine::Testing::TestWorld world;
    Engine::SceneObject& car = world.CreateObject("Car");
    auto& controller = car.AddComponent<CarController>();
    auto& ps = world.CreateObject("Exhaust").AddComponent<Engine::ParticleSystem>();
    auto& smoke = car.AddComponent<Smoke>();
    smoke.carController = Engine::Ref<CarController>(&controller);
    smoke.ps = Engine::Ref<Engine::ParticleSystem>(&ps);
    // With the steering at 1, the smoothed value climbs towards it and is still on its way after
    // two seconds: 2 s × 1/4 of the frames gives 0.5. The particle size follows from that value.
    controller.steer = 1.0f;
    world.StepSeconds(2.0);
    EXPECT_NEAR(smoke.currentSteer, 0.5f, 0.05f) << "a quarter of the frames, a frame time each";
    EXPECT_NEAR(ps.Main().startSize, 0.1f, 1e-4f) << "0.5 × 0.2 within 0.1 … 0.2";
    EXPECT_NEAR(smoke.shapeRadius, 0.11f, 0.005f);
    // The car has no speed in this scene, so the emission by distance stays at zero while size and
    // radius already respond to the steering.
    EXPECT_FLOAT_EQ(smoke.rateOverDistance, 0.0f) << "a car at rest";
}

} // namespace
} // namespace Arcade
