// Every race audio source is made by Helper and routed to its group of the race mixer, which the
// race scene's audio manager serves while it lives.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/AudioClip.h"
#include "engine/render/AudioMixer.h"
#include "engine/render/AudioSource.h"
#include "race/Helper.h"
#include "race/RaceManager.h"
#include "race/hud/MusicPlayer.h"
#include "race/scene/CameraManager.h"
#include "race/windows/AudioManager.h"
#include "tests/support/TestWorld.h"

namespace {

using Engine::LogType;
// Looked for both ways: present when no matching mixer is there to serve, absent after the routed
// sources of a live manager.
const char* const kNoMixer = "AudioMixer not found! Could not assign an output audio mixer group to the audiosource.";

class HelperAudioSource : public ::testing::Test {
protected:
    // Both events are static, so they outlive the fixture; a listener left behind would still be
    // called in the next test. The destructor body runs before the members are destroyed, so the
    // events are emptied while the world still exists.
    ~HelperAudioSource() override {
        RaceManager::OnRaceStateChanged.Clear();
        CameraManager::OnCameraChange.Clear();
    }
    // The race scene's mix: one group per audio group.
    AudioManager& Manager(const char* mixerName = "AudioMixer") {
        mixer = Engine::AudioMixer::Create(mixerName);
        for (const char* group : {"Vehicle", "Engine", "Tyre", "Collision", "UI", "Music"}) mixer->AddGroup(group);
        auto& go = world.CreateObject("AudioManager");
        // The object is off while the component is added, so the mixer is already assigned when
        // activation starts the manager.
        go.SetActive(false);
        auto& audio = go.AddComponent<AudioManager>();
        audio.builtInMixer = mixer;
        go.SetActive(true);
        return audio;
    }
    // An unrouted source gives an empty string, so "" in the expectations means that no group was
    // assigned.
    static std::string GroupOf(const Engine::AudioSource& source) {
        return source.OutputAudioMixerGroup() ? source.OutputAudioMixerGroup()->Name() : "";
    }

    Engine::Testing::TestWorld world;
    std::shared_ptr<Engine::AudioMixer> mixer;
};

TEST_F(HelperAudioSource, WithoutAMixerTheSourceIsMadeUnroutedWithAWarning) {
    Engine::SceneObject& car = world.CreateObject("Car");
    // Away from the origin on purpose: a source left at the world origin would show a local
    // position of (-5, 0, -5) instead of zero.
    car.GetTransform().SetPosition({5, 0, 5});
    Engine::AudioSource& source = Helper::CreateAudioSource(nullptr, 0.25f, true, true, &car.GetTransform(), AudioGroup::NONE);
    // The name is the prefix plus the clip's name, so without a clip the trailing space stays.
    EXPECT_EQ(source.GetSceneObject().Name(), "audiosource ");
    EXPECT_EQ(source.GetTransform().Parent(), &car.GetTransform());
    EXPECT_EQ(source.GetTransform().LocalPosition(), Engine::Vector3::zero);
    EXPECT_EQ(source.Clip(), nullptr);
    EXPECT_EQ(source.OutputAudioMixerGroup(), nullptr);
    EXPECT_FLOAT_EQ(source.Volume(), 0.25f);
    EXPECT_TRUE(source.Loop());
    EXPECT_EQ(source.SpatialBlend(), 1.0f);
    EXPECT_EQ(source.DopplerLevel(), 0.0f);
    EXPECT_TRUE(world.Log().Has(LogType::Warning, kNoMixer));
    // Still made, and playing when asked (a source plays only with a clip).
    const auto clip = Engine::AudioClip::Create("Wind", 3.0f);
    EXPECT_TRUE(Helper::CreateAudioSource(clip, 1, true, true, &car.GetTransform(), AudioGroup::Vehicle).IsPlaying());
}

TEST_F(HelperAudioSource, TheAudioManagersMixerRoutesEachGroupWhileItLives) {
    AudioManager& audio = Manager();
    Engine::SceneObject& car = world.CreateObject("Car");
    const auto clip = Engine::AudioClip::Create("EngineLoop", 2.0f);
    Engine::AudioSource& engine = Helper::CreateAudioSource(clip, 1.0f, true, false, &car.GetTransform(), AudioGroup::Engine);
    EXPECT_EQ(engine.GetSceneObject().Name(), "audiosource EngineLoop");
    EXPECT_EQ(engine.Clip(), clip);
    // The fourth argument asks for playback; false leaves a source silent although it has a clip.
    EXPECT_FALSE(engine.IsPlaying());
    EXPECT_EQ(GroupOf(engine), "Engine");
    EXPECT_EQ(GroupOf(Helper::CreateAudioSource(nullptr, 1, false, false, &car.GetTransform(), AudioGroup::Tyre)), "Tyre");
    // NONE stays unrouted even with a mixer present, and the check further down shows that this
    // logs no warning.
    EXPECT_EQ(GroupOf(Helper::CreateAudioSource(nullptr, 1, false, false, &car.GetTransform(), AudioGroup::NONE)), "");
    // The manager's own interface source, made the same way, is a 2D source on the UI group.
    world.StepFrame();
    // The manager's source is looked up after one frame has been stepped; the ASSERT stops the
    // test before a null reference is used.
    ASSERT_NE(audio.uiAudioSource.Get(), nullptr);
    EXPECT_EQ(GroupOf(*audio.uiAudioSource), "UI");
    EXPECT_EQ(audio.uiAudioSource->SpatialBlend(), 0.0f);
    // Has to come before the manager is destroyed, because the same log receives the warning
    // afterwards.
    EXPECT_FALSE(world.Log().Has(LogType::Warning, kNoMixer));

    // Gone with the manager: no mixer is served from a destroyed one.
    Engine::Object::DestroyImmediate(&audio.GetSceneObject());
    // The static link must be cleared with the manager, or the next source would ask a destroyed
    // object for its mixer.
    EXPECT_EQ(Helper::audioMixerSource, nullptr);
    EXPECT_EQ(GroupOf(Helper::CreateAudioSource(nullptr, 1, false, false, &car.GetTransform(), AudioGroup::Engine)), "");
    EXPECT_TRUE(world.Log().Has(LogType::Warning, kNoMixer));
}

TEST_F(HelperAudioSource, OnlyTheMixerOfTheResourceNameIsServed) {
    // This mixer has the same groups, Engine included, so its name is the one thing that can keep
    // the source unrouted.
    Manager("SomeOtherMixer");
    Engine::SceneObject& car = world.CreateObject("Car");
    EXPECT_EQ(GroupOf(Helper::CreateAudioSource(nullptr, 1, false, false, &car.GetTransform(), AudioGroup::Engine)), "");
    EXPECT_TRUE(world.Log().Has(LogType::Warning, kNoMixer));
}

TEST_F(HelperAudioSource, TheMusicPlaysFromA2DSourceOnTheMusicGroup) {
    Manager();
    Engine::SceneObject& holder = world.CreateObject("Music");
    MusicPlayer& music = holder.AddComponent<MusicPlayer>();
    // The track is set before the first frame, so it is in place when the player's source is
    // examined after the step.
    music.musicTracks = {Engine::AudioClip::Create("Track", 60.0f)};
    world.StepFrame();
    Engine::AudioSource* source = music.musicAudioSource.Get();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(GroupOf(*source), "Music");
    EXPECT_EQ(source->SpatialBlend(), 0.0f);
    EXPECT_TRUE(source->Loop()); // one track: it loops
    EXPECT_EQ(source->GetTransform().Parent(), &holder.GetTransform());
}

} // namespace
