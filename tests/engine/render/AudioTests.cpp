/*
 * Drives audio sources and a mixer through simulated time and compares play state, position and
 * parameter values with worked-out results. A TestWorld supplies the clock: a step moves both
 * playing sources and running snapshot transitions forward. Listener settings and the time scale
 * are static state shared between tests, so the tests that depend on them reset them. The mixer
 * tests follow a value through three layers, from the default through a snapshot to an override
 * set by code.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/AudioClip.h"
#include "engine/render/AudioListener.h"
#include "engine/render/AudioMixer.h"
#include "engine/render/AudioSource.h"
#include "engine/ui/Button.h"
#include "tests/support/TestWorld.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;

TEST(AudioSource, PlaysInRealTimeAndStopsAtTheEndUnlessLooping) {
    TestWorld world;
    // Listener settings are static, so a pause left by an earlier test would keep the horn from
    // advancing.
    AudioListener::ResetSettings();
    auto& source = world.CreateObject("Horn").AddComponent<AudioSource>();
    source.SetClip(AudioClip::Create("horn", 1.0f));
    source.Play();
    Time::SetTimeScale(0.0f); // sound does not follow the time scale
    world.StepSeconds(0.5);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.GetTime(), 0.5f, 0.02f);
    // 0.5 s plus 0.6 s passes the end of the 1 s clip. The position then goes back to 0 instead of
    // resting at 1.
    world.StepSeconds(0.6);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.GetTime(), 0.0f);

    source.SetLoop(true);
    source.Play();
    // Looping wraps the position: 1.25 s into a 1 s clip reads as 0.25.
    world.StepSeconds(1.25);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.GetTime(), 0.25f, 0.02f);
    // The time scale outlives this TestWorld, so it is put back for later tests.
    Time::SetTimeScale(1.0f);
}

TEST(AudioSource, PauseListenerPauseAndDisableHoldOrStop) {
    TestWorld world;
    AudioListener::ResetSettings();
    SceneObject& go = world.CreateObject("Music");
    auto& source = go.AddComponent<AudioSource>();
    source.SetClip(AudioClip::Create("theme", 10.0f));
    source.Play();
    world.StepSeconds(1.0);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    world.StepSeconds(1.0);
    source.UnPause();
    // The second spent paused does not count, so playback goes on from 1 s.
    EXPECT_NEAR(source.GetTime(), 1.0f, 0.02f);

    AudioListener::SetPause(true);
    world.StepSeconds(1.0);
    EXPECT_NEAR(source.GetTime(), 1.0f, 0.02f);
    // The listener is still paused here, so the move from 1 s to 2 s comes from this flag alone.
    source.SetIgnoreListenerPause(true);
    world.StepSeconds(1.0);
    EXPECT_NEAR(source.GetTime(), 2.0f, 0.02f);
    AudioListener::ResetSettings();

    // Deactivating stops the source rather than pausing it: once active again it plays from 0, not
    // from 2 s.
    go.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    go.SetActive(true); // plays on enable
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.GetTime(), 0.0f);
}

TEST(AudioSource, SettingsAreClampedAndPlayWithoutClipDoesNothing) {
    TestWorld world;
    auto& source = world.CreateObject().AddComponent<AudioSource>();
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    source.SetVolume(3.0f);
    source.SetSpatialBlend(-1.0f);
    source.SetPitch(9.0f);
    EXPECT_EQ(source.Volume(), 1.0f);
    EXPECT_EQ(source.SpatialBlend(), 0.0f);
    EXPECT_EQ(source.Pitch(), 3.0f);
    // A one-shot brings its own clip, so it plays although the source has none.
    source.PlayOneShot(AudioClip::Create("click", 0.1f));
    EXPECT_THAT(source.OneShots(), ElementsAre("click"));
}

TEST(AudioSource, OnlyTheLatestOneShotsAreRememberedOldestFirst) {
    TestWorld world;
    auto& source = world.CreateObject().AddComponent<AudioSource>();
    std::vector<std::string> played;
    for (std::size_t i = 0; i < AudioSource::kOneShotsKept + 5; ++i) {
        played.push_back("pop" + std::to_string(i));
        source.PlayOneShot(AudioClip::Create(played.back(), 0.1f));
        // After three plays the memory is not yet full, so it still equals the whole history.
        if (i == 2) {
            EXPECT_EQ(source.OneShots(), played);
        }
    }
    // Five more than the limit were played, so the names pop0 to pop4 have dropped out.
    EXPECT_EQ(source.OneShots(), std::vector<std::string>(played.end() - AudioSource::kOneShotsKept, played.end()));
}

TEST(AudioSource, ButtonsWiredByMethodNameReachIt) {
    TestWorld world;
    SceneObject& go = world.CreateObject("Jingle");
    auto& source = go.AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetClip(AudioClip::Create("jingle", 2.0f));
    auto& button = go.AddComponent<Button>();
    button.OnClick().AddPersistentListener(&source, "Play");
    button.Press();
    EXPECT_TRUE(source.IsPlaying());
}

TEST(AudioMixer, ExposedParametersOverrideSnapshotsUntilCleared) {
    TestWorld world;
    auto mixer = AudioMixer::Create("AudioMixer");
    mixer->ExposeParameter("CarEngineVol", 0.0f);
    // The 1.0 is a marker: a failed GetFloat must leave the output argument untouched.
    float v = 1.0f;
    EXPECT_FALSE(mixer->SetFloat("Nope", 1.0f));
    EXPECT_FALSE(mixer->GetFloat("Nope", v));
    EXPECT_EQ(v, 1.0f);

    auto paused = mixer->AddSnapshot("GamePaused");
    paused->SetValue("CarEngineVol", -80.0f);
    // Going from 0 to -80 in 1 s gives -40 at half time. The tolerance of 1.5 allows for about
    // 0.02 s of frame rounding.
    paused->TransitionTo(1.0f);
    world.StepSeconds(0.5);
    ASSERT_TRUE(mixer->GetFloat("CarEngineVol", v));
    EXPECT_NEAR(v, -40.0f, 1.5f);
    EXPECT_TRUE(mixer->IsTransitioning());
    world.StepSeconds(0.6);
    mixer->GetFloat("CarEngineVol", v);
    EXPECT_EQ(v, -80.0f);

    EXPECT_TRUE(mixer->SetFloat("CarEngineVol", -10.0f));
    // The mixer has a snapshot named "Snapshot" without one being added, and it holds the default
    // of 0. A transition of 0 s applies at once, without a step.
    mixer->FindSnapshot("Snapshot")->TransitionTo(0.0f);
    mixer->GetFloat("CarEngineVol", v);
    EXPECT_EQ(v, -10.0f); // set by code: the snapshot does not move it
    // Clearing uncovers the value of the snapshot now in force, 0, not the -80 from before the
    // override.
    mixer->ClearFloat("CarEngineVol");
    mixer->GetFloat("CarEngineVol", v);
    EXPECT_EQ(v, 0.0f);
}

TEST(AudioMixer, GroupsByPath) {
    TestWorld world;
    auto mixer = AudioMixer::Create("AudioMixer");
    auto sfx = mixer->AddGroup("SFX");
    mixer->AddGroup("Engine", "Master/SFX");
    mixer->AddGroup("Music");
    // Adding an existing name returns the group already there, so the count below does not grow.
    EXPECT_EQ(mixer->AddGroup("SFX"), sfx);
    EXPECT_EQ(mixer->AddGroup("X", "Master/None"), nullptr);
    EXPECT_TRUE(world.Log().Has(LogType::Error, "[Audio] Mixer \"AudioMixer\" has no group \"Master/None\" to put \"X\" under"));
    std::vector<std::string> paths;
    for (const auto& g : mixer->FindMatchingGroups("SFX")) paths.push_back(g->Path());
    EXPECT_THAT(paths, ElementsAre("Master/SFX", "Master/SFX/Engine"));
    // An empty filter matches every group: Master, SFX, Engine and Music. The refused "X" left
    // nothing behind.
    EXPECT_EQ(mixer->FindMatchingGroups("").size(), 4u);
    EXPECT_EQ(sfx->Mixer(), mixer);
}

} // namespace
} // namespace Engine::Testing
