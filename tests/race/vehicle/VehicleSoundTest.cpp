// The sounds of the race code's car: the engine in either mode, the wind, backfires, impacts and
// scrapes, on the car the race builds (TestCar with its sound).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/AudioClip.h"
#include "engine/render/AudioMixer.h"
#include "engine/render/AudioMixerGroup.h"
#include "engine/render/AudioSource.h"
#include "race/Helper.h"
#include "race/vehicle/SurfaceManager.h"
#include "race/vehicle/TestCar.h"
#include "race/vehicle/VehicleController.h"
#include "race/vehicle/VehicleSound.h"
#include "race/vehicle/VehicleWheel.h"
#include "tests/support/PhysicsTestContext.h"

using Client::VehicleController;
using Client::VehicleSound;
using Engine::Vector3;

namespace {

// The race mixer as a race scene's audio manager serves it.
std::shared_ptr<Engine::AudioMixer> RaceMixer(std::string_view) {
    static const std::shared_ptr<Engine::AudioMixer> mixer = [] {
        auto m = Engine::AudioMixer::Create("AudioMixer");
        for (const char* group : {"Vehicle", "Engine", "Tyre", "Collision"}) m->AddGroup(group);
        return m;
    }();
    return mixer;
}

std::string GroupOf(const Engine::AudioSource& source) {
    return source.OutputAudioMixerGroup() ? source.OutputAudioMixerGroup()->Name() : std::string();
}

class VehicleSoundTest : public ::testing::Test {
protected:
    VehicleSoundTest() : previousMixer(Helper::audioMixerSource) { Helper::audioMixerSource = &RaceMixer; }
    ~VehicleSoundTest() override { Helper::audioMixerSource = previousMixer; }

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

    Helper::AudioMixerSource previousMixer;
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
        const Engine::Ref<Engine::AudioSource>* source;
        const char* clip;
        const char* group;
        bool loop, playing;
    } sources[] = {
        {&s.engineSimpleAudioSource, "Idle", "Engine", true, true},
        {&s.engineLowAccelAudioSource, "", "Engine", true, false}, // no clip: nothing to play
        {&s.engineLowDecelAudioSource, "", "Engine", true, false},
        {&s.engineHighAccelAudioSource, "HighOn", "Engine", true, true},
        {&s.engineHighDecelAudioSource, "", "Engine", true, false},
        {&s.backfireAudioSource, "", "Engine", false, false},
        {&s.windAudioSource, "Wind", "Vehicle", true, true},
        {&s.collisionImpactAudioSource, "", "Collision", false, false},
        {&s.collisionScrapeAudioSource, "", "Collision", true, false},
    };
    for (const auto& src : sources) {
        SCOPED_TRACE(src.clip);
        const Engine::AudioSource* source = src.source->Get();
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(&source->GetTransform().Parent()->GetSceneObject(), &car->GetSceneObject()) << "under the car";
        EXPECT_EQ(source->ClipName(), src.clip);
        EXPECT_EQ(GroupOf(*source), src.group);
        EXPECT_EQ(source->Loop(), src.loop);
        EXPECT_EQ(source->IsPlaying(), src.playing);
    }
    // The built curve: the square of the speed ratio up to the rev limit, 1 beyond.
    const auto& curve = s.simpleEngineSound.engineAudioCurve;
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.25f, 1e-4f);
    EXPECT_NEAR(curve.Evaluate(1.0f), 1.0f, 1e-4f);
    EXPECT_NEAR(curve.Evaluate(1.5f), 1.0f, 1e-4f);
}

// The test car as the race builds it carries its nine sounds and a tyre squeal on each wheel, every
// one an audio source on its mixer group.
TEST_F(VehicleSoundTest, TheTestCarCarriesItsSoundsAndASquealOnEachWheel) {
    Build();
    std::map<std::string, int> groups;
    for (const Engine::AudioSource* source : car->GetComponentsInChildren<Engine::AudioSource>(true))
        ++groups[GroupOf(*source)];
    EXPECT_EQ(groups, (std::map<std::string, int>{{"Collision", 2}, {"Engine", 6}, {"Tyre", 4}, {"Vehicle", 1}}));
    for (const Client::VehicleWheel* wheel : car->GetComponentsInChildren<Client::VehicleWheel>(true)) {
        ASSERT_NE(wheel->wheelSlipAudioSource.Get(), nullptr);
        EXPECT_EQ(&wheel->wheelSlipAudioSource->GetTransform().Parent()->GetSceneObject(), &wheel->GetSceneObject());
        EXPECT_TRUE(wheel->wheelSlipAudioSource->Loop());
    }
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
        EXPECT_NEAR(s.engineSimpleAudioSource->Pitch(), c.pitch, 1e-4f) << c.rpm;
        EXPECT_NEAR(s.engineSimpleAudioSource->Volume(), c.volume, 1e-4f) << c.rpm;
    }
    // Without a rev limit the engine stays at idle instead of dividing by zero.
    car->maxEngineRPM = 0.0f;
    Engine(3000.0f, 1.0f);
    s.SimpleEngineSound();
    EXPECT_NEAR(s.engineSimpleAudioSource->Pitch(), 0.8f, 1e-4f);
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
        EXPECT_NEAR(s.engineLowAccelAudioSource->Volume(), c.v.lowAccel, 1e-4f);
        EXPECT_NEAR(s.engineLowDecelAudioSource->Volume(), c.v.lowDecel, 1e-4f);
        EXPECT_NEAR(s.engineHighAccelAudioSource->Volume(), c.v.highAccel, 1e-4f);
        EXPECT_NEAR(s.engineHighDecelAudioSource->Volume(), c.v.highDecel, 1e-4f);
    }
    // Pitch: from 1 at standstill to 2 at the limit, capped there; the high clips at half of it.
    s.advancedEngineSound.pitchMultiplier = 1.5f;
    const struct {
        float rpm, low;
    } pitches[] = {{0.0f, 1.5f}, {4000.0f, 2.25f}, {8000.0f, 3.0f}, {16000.0f, 3.0f}};
    for (const auto& p : pitches) {
        Engine(p.rpm, 1.0f);
        s.AdvancedEngineSound();
        EXPECT_NEAR(s.engineLowAccelAudioSource->Pitch(), p.low, 1e-4f) << p.rpm;
        EXPECT_NEAR(s.engineLowDecelAudioSource->Pitch(), p.low, 1e-4f) << p.rpm;
        EXPECT_NEAR(s.engineHighAccelAudioSource->Pitch(), p.low * 0.5f, 1e-4f) << p.rpm;
    }
}

TEST_F(VehicleSoundTest, TheSelectedModeRunsEveryFrame) {
    VehicleSound& s = Build();
    Engine(8000.0f, 1.0f);
    ctx.SimulateSingleStep();
    // The controller moves the engine speed on each step; the simple source follows whatever it is.
    const float ratio = car->engineRPM / car->maxEngineRPM;
    const float t = std::fmin(std::fmax(s.simpleEngineSound.engineAudioCurve.Evaluate(ratio), 0.0f), 1.0f);
    EXPECT_NEAR(s.engineSimpleAudioSource->Pitch(), 0.8f + t * 1.2f, 1e-3f);
    EXPECT_EQ(s.engineLowAccelAudioSource->Volume(), 0.0f); // the advanced sources are left alone
}

TEST_F(VehicleSoundTest, TheWindRisesWithSpeedUpToItsCap) {
    VehicleSound& s = Build([](VehicleSound& s) { s.windSettings.windSound = "Wind"; });
    const struct {
        float kmh, volume;
    } cases[] = {{60.0f, 0.0f}, {120.0f, 0.2f}, {150.0f, 0.5f}, {190.0f, 0.5f}};
    for (const auto& c : cases) {
        DriveAt(c.kmh);
        const float speed = car->CurrentSpeed();
        EXPECT_NEAR(s.windAudioSource->Volume(), std::fmin(std::fmax((speed - 100.0f) / 100.0f, 0.0f), 0.5f), 1e-3f)
            << c.kmh;
        EXPECT_NEAR(s.windAudioSource->Volume(), c.volume, 0.02f) << c.kmh;
        EXPECT_GE(s.windAudioSource->Pitch(), 0.9f);
        EXPECT_LE(s.windAudioSource->Pitch(), 1.0f);
    }
}

TEST_F(VehicleSoundTest, WindEdgeCases) {
    // No clip: the wind source is left silent whatever the speed.
    VehicleSound& silent = Build();
    DriveAt(180.0f);
    EXPECT_EQ(silent.windAudioSource->Volume(), 0.0f);
    // Equal speeds would divide by zero: the wind stays silent.
    silent.windSettings = {"Wind", 0.5f, 1.0f, 1.0f, 120.0f, 120.0f};
    silent.windAudioSource->SetClip(Engine::AudioClip::Create("Wind", 1.0f));
    DriveAt(180.0f);
    EXPECT_EQ(silent.windAudioSource->Volume(), 0.0f);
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
    EXPECT_EQ(s.windAudioSource->ClipName(), "Gale");
    DriveAt(40.0f);
    EXPECT_NEAR(s.windAudioSource->Volume(), (car->CurrentSpeed() - 20.0f) / 40.0f, 1e-3f);
}

TEST_F(VehicleSoundTest, BackfiresPickAClipAndPlayFromTheStart) {
    VehicleSound& none = Build();
    none.BackfireSound(); // no clips: nothing plays
    EXPECT_FALSE(none.backfireAudioSource->IsPlaying());

    none.backfireSounds = {"Pop1", "Pop2"};
    none.backfireVolume = 0.7f;
    none.minBackfirePitch = 0.8f;
    none.maxBackfirePitch = 1.2f;
    for (int i = 1; i <= 20; ++i) {
        ctx.SimulateSingleStep(); // the last one plays on
        none.BackfireSound();
        EXPECT_TRUE(none.backfireAudioSource->IsPlaying());
        EXPECT_EQ(none.backfireAudioSource->GetTime(), 0.0f) << "from the start";
        EXPECT_TRUE(none.backfireAudioSource->ClipName() == "Pop1" || none.backfireAudioSource->ClipName() == "Pop2");
        EXPECT_FLOAT_EQ(none.backfireAudioSource->Volume(), 0.7f);
        EXPECT_GE(none.backfireAudioSource->Pitch(), 0.8f);
        EXPECT_LE(none.backfireAudioSource->Pitch(), 1.2f);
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
    const Engine::AudioSource& impact = *s.collisionImpactAudioSource;
    EXPECT_TRUE(impact.IsPlaying());
    EXPECT_EQ(impact.GetTime(), 0.0f); // each impact from the start
    EXPECT_EQ(impact.ClipName(), "Bang");
    EXPECT_FLOAT_EQ(impact.Volume(), 0.4f);
    EXPECT_NEAR(impact.GetTransform().LocalPosition().x, -1.0f, 1e-3f); // in the car's space
    EXPECT_GE(impact.Pitch(), 0.9f);
    EXPECT_LE(impact.Pitch(), 1.1f);

    // Several steps of one contact: one sound, its position, clip, volume and pitch updated.
    const Engine::AudioSource& scrape = *s.collisionScrapeAudioSource;
    for (int step = 0; step < 5; ++step) {
        s.PlayCollisionScrape(wall, {10, 0.6f, 0.5f * step}, 0.1f * (step + 1));
        EXPECT_TRUE(scrape.IsPlaying());
        if (step > 0) {
            EXPECT_GT(scrape.GetTime(), 0.0f) << "not restarted";
        }
        EXPECT_NEAR(scrape.GetTransform().LocalPosition().z, 0.5f * step, 1e-3f);
        EXPECT_NEAR(scrape.Volume(), 0.1f * (step + 1), 1e-5f);
        ctx.SimulateSingleStep();
    }
    EXPECT_EQ(scrape.ClipName(), "Grind");
    // The contact ends; the next one starts a new sound, on the new surface's clip.
    s.KillCollisionSounds();
    EXPECT_FALSE(scrape.IsPlaying());
    Client::SurfaceCollision gravel;
    gravel.collisionScrapeSound = "Gravel";
    s.PlayCollisionScrape(gravel, {10, 0.6f, 0}, 0.3f);
    EXPECT_TRUE(scrape.IsPlaying());
    EXPECT_EQ(scrape.GetTime(), 0.0f);
    EXPECT_EQ(scrape.ClipName(), "Gravel");
}

TEST_F(VehicleSoundTest, WithoutAControllerNothingMoves) {
    Engine::SceneObject& loose = ctx.GetWorld().CreateSceneObject("Loose");
    VehicleSound& s = loose.AddComponent<VehicleSound>();
    s.windSettings.windSound = "Wind";
    ctx.SimulateSingleStep();
    ctx.SimulateSingleStep();
    EXPECT_EQ(s.vehicleController.Get(), nullptr);
    ASSERT_TRUE(s.engineSimpleAudioSource && s.windAudioSource && s.engineLowDecelAudioSource);
    EXPECT_EQ(s.engineSimpleAudioSource->Volume(), 0.0f);
    EXPECT_EQ(s.windAudioSource->Volume(), 0.0f);
    s.SimpleEngineSound();
    s.AdvancedEngineSound();
    EXPECT_EQ(s.engineLowDecelAudioSource->Volume(), 0.0f);
}

} // namespace
