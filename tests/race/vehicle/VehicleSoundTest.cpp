// The sounds of the race code's car: the engine in either mode, the wind, backfires, impacts and
// scrapes, on the car the race builds (TestCar with its sound).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/physics/Rigidbody.h"
#include "race/vehicle/SurfaceManager.h"
#include "race/vehicle/TestCar.h"
#include "race/vehicle/VehicleController.h"
#include "race/vehicle/VehicleSound.h"
#include "tests/support/PhysicsTestContext.h"

using Client::VehicleController;
using Client::VehicleSound;
using Engine::Vector3;

namespace {

class VehicleSoundTest : public ::testing::Test {
protected:
    // The car with its sound; `setUp` runs on the sound before it starts.
    template <typename F>
    VehicleSound& Build(F&& setUp) {
        Client::TestCarOptions options;
        options.sound = true;
        car = &Client::TestCar::Build(ctx.GetWorld(), Vector3(0, 0.6f, 0), Engine::Quaternion::identity, options);
        sound = car->GetComponent<VehicleSound>();
        setUp(*sound);
        ctx.SimulateSingleStep(); // the sound starts
        return *sound;
    }
    VehicleSound& Build() {
        return Build([](VehicleSound&) {});
    }
    // The engine at `rpm`, the driver's throttle at `throttle`, as the controller leaves them.
    void Engine(float rpm, float throttle) {
        car->engineRPM = rpm;
        car->setThrottleInput(throttle);
    }
    // Moving at `kmh` along the car's heading, one physics step later.
    void DriveAt(float kmh) {
        car->rigid->SetVelocity(car->GetTransform().Forward() * (kmh / 3.6f));
        ctx.SimulateSingleStep();
    }

    Engine::Testing::PhysicsTestContext ctx;
    VehicleController* car = nullptr;
    VehicleSound* sound = nullptr;
};

TEST_F(VehicleSoundTest, StartMakesEverySourceOnItsGroup) {
    VehicleSound& s = Build([](VehicleSound& s) {
        s.simpleEngineSound.engineSound = "Idle";
        s.advancedEngineSound.highAcceleration = "HighOn";
        s.windSettings.windSound = "Wind";
    });
    EXPECT_EQ(s.vehicleController.Get(), car);
    const struct {
        const VehicleSound::Channel* channel;
        const char* clip;
        const char* group;
        bool loop, playing;
    } sources[] = {
        {&s.engineSimpleAudioSource, "Idle", "Engine", true, true},
        {&s.engineLowAccelAudioSource, "", "Engine", true, true},
        {&s.engineHighAccelAudioSource, "HighOn", "Engine", true, true},
        {&s.backfireAudioSource, "", "Engine", false, false},
        {&s.windAudioSource, "Wind", "Vehicle", true, true},
        {&s.collisionImpactAudioSource, "", "Collision", false, false},
        {&s.collisionScrapeAudioSource, "", "Collision", true, false},
    };
    for (const auto& src : sources) {
        SCOPED_TRACE(src.clip);
        EXPECT_TRUE(src.channel->created);
        EXPECT_EQ(src.channel->clip, src.clip);
        EXPECT_EQ(src.channel->group, src.group);
        EXPECT_EQ(src.channel->loop, src.loop);
        EXPECT_EQ(src.channel->playing, src.playing);
    }
    // The built curve: the square of the speed ratio up to the rev limit, 1 beyond.
    const auto& curve = s.simpleEngineSound.engineAudioCurve;
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.25f, 1e-4f);
    EXPECT_NEAR(curve.Evaluate(1.0f), 1.0f, 1e-4f);
    EXPECT_NEAR(curve.Evaluate(1.5f), 1.0f, 1e-4f);
}

TEST_F(VehicleSoundTest, TheSimpleEngineFollowsTheEngineSpeed) {
    VehicleSound& s = Build();
    const struct {
        float rpm, pitch, volume;
    } cases[] = {
        {0.0f, 0.8f, 0.5f},                 // idle: the minimum values
        {4000.0f, 0.8f + 0.25f * 1.2f, 0.5f + 0.25f * 0.5f}, // half the limit: a quarter of the way
        {8000.0f, 2.0f, 1.0f},              // at the limit
        {12000.0f, 2.0f, 1.0f},             // past it: held at the maximum
    };
    for (const auto& c : cases) {
        Engine(c.rpm, 0.0f);
        s.SimpleEngineSound();
        EXPECT_NEAR(s.engineSimpleAudioSource.pitch, c.pitch, 1e-4f) << c.rpm;
        EXPECT_NEAR(s.engineSimpleAudioSource.volume, c.volume, 1e-4f) << c.rpm;
    }
    // Without a rev limit the engine stays at idle instead of dividing by zero.
    car->maxEngineRPM = 0.0f;
    Engine(3000.0f, 1.0f);
    s.SimpleEngineSound();
    EXPECT_NEAR(s.engineSimpleAudioSource.pitch, 0.8f, 1e-4f);
}

TEST_F(VehicleSoundTest, TheAdvancedEngineCrossFadesBySpeedAndThrottle) {
    VehicleSound& s = Build([](VehicleSound& s) { s.engineSoundMode = VehicleSound::EngineSoundMode::Advanced; });
    struct Volumes {
        float lowAccel, lowDecel, highAccel, highDecel;
    };
    const struct {
        float rpm, throttle;
        Volumes v;
    } cases[] = {
        {0.0f, 0.0f, {0, 1, 0, 0}},      // standing, off throttle: only the low deceleration clip
        {8000.0f, 1.0f, {0, 0, 1, 0}},   // at the limit, full throttle: only the high acceleration clip
        {8000.0f, -1.0f, {0, 0, 1, 0}},  // the throttle counts by its size
        {4000.0f, 0.0f, {0, 0.75f, 0, 0.75f}}, // off throttle only the deceleration clips sound
        {4000.0f, 0.5f, {0.5625f, 0.5625f, 0.5625f, 0.5625f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rpm << " rpm, throttle " << c.throttle);
        Engine(c.rpm, c.throttle);
        s.AdvancedEngineSound();
        EXPECT_NEAR(s.engineLowAccelAudioSource.volume, c.v.lowAccel, 1e-4f);
        EXPECT_NEAR(s.engineLowDecelAudioSource.volume, c.v.lowDecel, 1e-4f);
        EXPECT_NEAR(s.engineHighAccelAudioSource.volume, c.v.highAccel, 1e-4f);
        EXPECT_NEAR(s.engineHighDecelAudioSource.volume, c.v.highDecel, 1e-4f);
    }
    // Pitch: from 1 at standstill to 2 at the limit, capped there; the high clips at half of it.
    s.advancedEngineSound.pitchMultiplier = 1.5f;
    const struct {
        float rpm, low;
    } pitches[] = {{0.0f, 1.5f}, {4000.0f, 2.25f}, {8000.0f, 3.0f}, {16000.0f, 3.0f}};
    for (const auto& p : pitches) {
        Engine(p.rpm, 1.0f);
        s.AdvancedEngineSound();
        EXPECT_NEAR(s.engineLowAccelAudioSource.pitch, p.low, 1e-4f) << p.rpm;
        EXPECT_NEAR(s.engineLowDecelAudioSource.pitch, p.low, 1e-4f) << p.rpm;
        EXPECT_NEAR(s.engineHighAccelAudioSource.pitch, p.low * 0.5f, 1e-4f) << p.rpm;
    }
}

TEST_F(VehicleSoundTest, TheSelectedModeRunsEveryFrame) {
    VehicleSound& s = Build();
    Engine(8000.0f, 1.0f);
    ctx.SimulateSingleStep();
    // The controller moves the engine speed on each step; the simple source follows whatever it is.
    const float ratio = car->engineRPM / car->maxEngineRPM;
    const float t = std::fmin(std::fmax(s.simpleEngineSound.engineAudioCurve.Evaluate(ratio), 0.0f), 1.0f);
    EXPECT_NEAR(s.engineSimpleAudioSource.pitch, 0.8f + t * 1.2f, 1e-3f);
    EXPECT_EQ(s.engineLowAccelAudioSource.volume, 0.0f); // the advanced sources are left alone
}

TEST_F(VehicleSoundTest, TheWindRisesWithSpeedUpToItsCap) {
    VehicleSound& s = Build([](VehicleSound& s) { s.windSettings.windSound = "Wind"; });
    const struct {
        float kmh, volume;
    } cases[] = {{60.0f, 0.0f}, {120.0f, 0.2f}, {150.0f, 0.5f}, {190.0f, 0.5f}};
    for (const auto& c : cases) {
        DriveAt(c.kmh);
        const float speed = car->CurrentSpeed();
        EXPECT_NEAR(s.windAudioSource.volume, std::fmin(std::fmax((speed - 100.0f) / 100.0f, 0.0f), 0.5f), 1e-3f)
            << c.kmh;
        EXPECT_NEAR(s.windAudioSource.volume, c.volume, 0.02f) << c.kmh;
        EXPECT_GE(s.windAudioSource.pitch, 0.9f);
        EXPECT_LE(s.windAudioSource.pitch, 1.0f);
    }
}

TEST_F(VehicleSoundTest, WindEdgeCases) {
    // No clip: the wind source is left silent whatever the speed.
    VehicleSound& silent = Build();
    DriveAt(180.0f);
    EXPECT_EQ(silent.windAudioSource.volume, 0.0f);
    // Equal speeds would divide by zero: the wind stays silent.
    silent.windSettings = {"Wind", 0.5f, 1.0f, 1.0f, 120.0f, 120.0f};
    silent.windAudioSource.clip = "Wind";
    DriveAt(180.0f);
    EXPECT_EQ(silent.windAudioSource.volume, 0.0f);
}

TEST_F(VehicleSoundTest, TheScenesSurfaceManagerBringsItsWind) {
    auto profile = std::make_shared<Client::SurfaceManagerProfile>();
    profile->wind->windSound = "Gale";
    profile->wind->minSpeed = 20.0f;
    profile->wind->maxSpeed = 60.0f;
    profile->wind->maxVolume = 1.0f;
    Engine::SceneObject& surfaces = ctx.GetWorld().CreateSceneObject("Surfaces");
    surfaces.SetActive(false);
    surfaces.AddComponent<Client::SurfaceManager>().profile = profile;
    surfaces.SetActive(true);
    VehicleSound& s = Build([](VehicleSound& s) { s.windSettings.windSound = "Own"; });
    EXPECT_EQ(s.windSettings.windSound, "Gale");
    EXPECT_EQ(s.windAudioSource.clip, "Gale");
    DriveAt(40.0f);
    EXPECT_NEAR(s.windAudioSource.volume, (car->CurrentSpeed() - 20.0f) / 40.0f, 1e-3f);
}

TEST_F(VehicleSoundTest, BackfiresPickAClipAndPlayFromTheStart) {
    VehicleSound& none = Build();
    none.BackfireSound(); // no clips: nothing plays
    EXPECT_EQ(none.backfireAudioSource.plays, 0);
    EXPECT_FALSE(none.backfireAudioSource.playing);

    none.backfireSounds = {"Pop1", "Pop2"};
    none.backfireVolume = 0.7f;
    none.minBackfirePitch = 0.8f;
    none.maxBackfirePitch = 1.2f;
    for (int i = 1; i <= 20; ++i) {
        none.BackfireSound();
        EXPECT_EQ(none.backfireAudioSource.plays, i);
        EXPECT_TRUE(none.backfireAudioSource.clip == "Pop1" || none.backfireAudioSource.clip == "Pop2");
        EXPECT_FLOAT_EQ(none.backfireAudioSource.volume, 0.7f);
        EXPECT_GE(none.backfireAudioSource.pitch, 0.8f);
        EXPECT_LE(none.backfireAudioSource.pitch, 1.2f);
    }
}

TEST_F(VehicleSoundTest, ImpactsReplayAndAScrapeKeepsOneContinuousSound) {
    VehicleSound& s = Build();
    car->GetTransform().SetPosition({10, 0.6f, 0});
    Client::SurfaceCollision wall;
    wall.collisionSound = "Bang";
    wall.collisionScrapeSound = "Grind";

    s.PlayCollisionImpact(wall, {11, 0.6f, 2}, 0.9f);
    s.PlayCollisionImpact(wall, {9, 0.6f, 0}, 0.4f);
    const VehicleSound::Channel& impact = s.collisionImpactAudioSource;
    EXPECT_EQ(impact.plays, 2); // each impact from the start
    EXPECT_EQ(impact.clip, "Bang");
    EXPECT_FLOAT_EQ(impact.volume, 0.4f);
    EXPECT_NEAR(impact.localPosition.x, -1.0f, 1e-3f); // in the car's space
    EXPECT_GE(impact.pitch, 0.9f);
    EXPECT_LE(impact.pitch, 1.1f);

    // Several steps of one contact: one sound, its position, clip, volume and pitch updated.
    const VehicleSound::Channel& scrape = s.collisionScrapeAudioSource;
    for (int step = 0; step < 5; ++step) {
        s.PlayCollisionScrape(wall, {10, 0.6f, 0.5f * step}, 0.1f * (step + 1));
        EXPECT_TRUE(scrape.playing);
        EXPECT_EQ(scrape.plays, 1);
        EXPECT_NEAR(scrape.localPosition.z, 0.5f * step, 1e-3f);
        EXPECT_NEAR(scrape.volume, 0.1f * (step + 1), 1e-5f);
    }
    EXPECT_EQ(scrape.clip, "Grind");
    // The contact ends; the next one starts a new sound, on the new surface's clip.
    s.KillCollisionSounds();
    EXPECT_FALSE(scrape.playing);
    Client::SurfaceCollision gravel;
    gravel.collisionScrapeSound = "Gravel";
    s.PlayCollisionScrape(gravel, {10, 0.6f, 0}, 0.3f);
    EXPECT_EQ(scrape.plays, 2);
    EXPECT_EQ(scrape.clip, "Gravel");
}

TEST_F(VehicleSoundTest, WithoutAControllerNothingMoves) {
    Engine::SceneObject& loose = ctx.GetWorld().CreateSceneObject("Loose");
    VehicleSound& s = loose.AddComponent<VehicleSound>();
    s.windSettings.windSound = "Wind";
    ctx.SimulateSingleStep();
    ctx.SimulateSingleStep();
    EXPECT_EQ(s.vehicleController.Get(), nullptr);
    EXPECT_EQ(s.engineSimpleAudioSource.volume, 0.0f);
    EXPECT_EQ(s.windAudioSource.volume, 0.0f);
    s.SimpleEngineSound();
    s.AdvancedEngineSound();
    EXPECT_EQ(s.engineLowDecelAudioSource.volume, 0.0f);
}

} // namespace
