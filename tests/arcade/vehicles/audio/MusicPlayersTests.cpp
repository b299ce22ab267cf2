// The music cross-fades, the effect pool and the ambiance group's fades.
#include <gtest/gtest.h>

#include "arcade/vehicles/audio/MusicPlayers.h"
#include "arcade/vehicles/audio/SoundManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/AudioClip.h"
#include "engine/render/AudioMixer.h"
#include "engine/render/AudioSource.h"
#include "tests/support/TestWorld.h"

namespace Arcade::Testing {
namespace {

using Engine::AudioClip;
using Engine::AudioSource;

// Tests the music manager's cross-fades, the pool of effect sources and the ambiance group's
// fades. Players supplies two looping music sources and three effect sources that do not loop,
// each on its own inactive object, so an active object shows that a manager has taken its source.
// A cross-fade call sets the current clip, source index and fading flag at once, while the volumes
// move as the world is stepped. Ambiance is a separate rig around a mixer with three exposed
// levels.
struct Players {
    Engine::Testing::TestWorld world;
    MusicList& list = world.CreateObject("MusicList").AddComponent<MusicList>();
    MusicManager& music = world.CreateObject("Music").AddComponent<MusicManager>();
    SoundFxManager& fx = world.CreateObject("Fx").AddComponent<SoundFxManager>();
    std::shared_ptr<const AudioClip> menu = AudioClip::Create("Menu", 60.0f), race = AudioClip::Create("Race", 60.0f);

    Players() {
        // Loading takes entry 0, the clip expected when a call on source 0 gives none.
        list.ListAudioClip = {AudioClip::Create("Loading", 60.0f), menu, race};
        for (int i = 0; i < 2; ++i) music.ListAudioSource.push_back(Source("Music" + std::to_string(i), true));
        for (int i = 0; i < 3; ++i) fx.listAudioSourceCards.push_back(Source("Fx" + std::to_string(i), false));
    }
    Engine::Ref<AudioSource> Source(const std::string& name, bool loop) {
        Engine::SceneObject& o = world.CreateObject(name);
        auto& s = o.AddComponent<AudioSource>();
        s.SetLoop(loop);
        s.SetPlayOnAwake(false);
        o.SetActive(false);
        return Engine::Ref<AudioSource>(&s);
    }
    AudioSource& M(int i) { return *music.ListAudioSource[static_cast<std::size_t>(i)]; }
};

TEST(MusicManager, TheFirstCallFadesSourceZeroInAndTheSameClipChangesNothing) {
    Players p;
    p.music.MCrossFade(1.0f, p.menu, 0, -1.0f);
    EXPECT_TRUE(p.music.b_IsFading);
    EXPECT_EQ(p.music.currentAudioSource, 0);
    EXPECT_EQ(p.music.currentAudioClip, p.menu);
    p.world.StepSeconds(0.5);
    EXPECT_TRUE(p.M(0).IsPlaying());
    // Half of the 1-second fade gives about half the volume.
    EXPECT_NEAR(p.M(0).Volume(), 0.5f, 0.05f);
    p.world.StepSeconds(0.6);
    EXPECT_FALSE(p.music.b_IsFading);
    EXPECT_FLOAT_EQ(p.M(0).Volume(), 1.0f);
    EXPECT_FALSE(p.M(1).GetSceneObject().ActiveSelf());
    EXPECT_FALSE(p.M(1).IsPlaying());

    // A repeated request for the current clip must neither start a fade nor move on to source 1.
    p.music.MCrossFade(1.0f, p.menu, 0, -1.0f);
    EXPECT_FALSE(p.music.b_IsFading);
    EXPECT_EQ(p.music.currentAudioSource, 0);
}

TEST(MusicManager, AnotherClipWhileFadingRestartsOnTheNextSourceFromItsStartPosition) {
    Players p;
    p.music.MCrossFade(1.0f, p.menu, 0, -1.0f);
    p.world.StepSeconds(0.3);
    p.music.MCrossFade(1.0f, p.race, 0, 12.0f);
    EXPECT_EQ(p.music.currentAudioSource, 1);
    EXPECT_EQ(p.M(1).Clip(), p.race);
    // The start position applies as soon as the call returns; no frame has run since.
    EXPECT_NEAR(p.M(1).GetTime(), 12.0f, 0.1f);
    // 1.2 seconds cover the whole new fade, which takes its full second from the second call.
    p.world.StepSeconds(1.2);
    EXPECT_FALSE(p.music.b_IsFading);
    EXPECT_TRUE(p.M(1).IsPlaying());
    EXPECT_FALSE(p.M(0).GetSceneObject().ActiveSelf());
}

TEST(MusicManager, FadeOutsEndSilentAndWithNoMusicAtOnce) {
    Players p;
    p.music.MFadeOut(1.0f, 0);
    p.world.StepFrame();
    EXPECT_FALSE(p.music.b_IsFading);
    // An index of -1 stands for no current source.
    EXPECT_EQ(p.music.currentAudioSource, -1);

    p.music.MCrossFade(2.0f, p.menu, 0, -1.0f);
    p.world.StepSeconds(1.0);
    // Halfway through a 2-second fade-in the fade-out takes over. The clip is forgotten at once,
    // the index by the time the fade has ended.
    p.music.MFadeOut(1.0f, 0);
    EXPECT_TRUE(p.music.b_IsFading);
    EXPECT_EQ(p.music.currentAudioClip, nullptr);
    p.world.StepSeconds(1.2);
    EXPECT_FALSE(p.music.b_IsFading);
    EXPECT_EQ(p.music.currentAudioSource, -1);
    EXPECT_FALSE(p.M(0).GetSceneObject().ActiveSelf());
    // Faded out, the next call starts again on source 0 with the table's clip for it when none is given.
    p.music.MCrossFade(1.0f, nullptr, 0, -1.0f);
    EXPECT_EQ(p.M(0).ClipName(), "Loading");
}

TEST(MusicManager, WithoutSourcesNothingHappens) {
    Engine::Testing::TestWorld world;
    MusicManager& music = world.CreateObject("Music").AddComponent<MusicManager>();
    music.MCrossFade(1.0f, AudioClip::Create("Menu", 1.0f), 0, -1.0f);
    world.StepFrame();
    EXPECT_FALSE(music.b_IsFading);
    EXPECT_EQ(music.currentAudioSource, -1);
}

TEST(SoundFxManager, APoolOfThreePlaysThreeOfFourClicksAndFreesItsSources) {
    Players p;
    const auto click = AudioClip::Create("Click", 0.2f);
    // The four calls come before any frame, so a source has to count as taken from the call
    // itself. The fourth finds none free and is dropped instead of cutting off an earlier click.
    for (int i = 0; i < 4; ++i) p.fx.Play(click, 0.5f);
    p.world.StepFrame();
    int playing = 0;
    for (auto& s : p.fx.listAudioSourceCards) playing += s->IsPlaying();
    EXPECT_EQ(playing, 3);
    EXPECT_FLOAT_EQ(p.fx.listAudioSourceCards[0]->Volume(), 0.5f);
    p.world.StepSeconds(0.5);
    for (auto& s : p.fx.listAudioSourceCards) EXPECT_FALSE(s->GetSceneObject().ActiveSelf());
    p.fx.Play(click, 1.0f);
    p.world.StepFrame();
    EXPECT_TRUE(p.fx.listAudioSourceCards[0]->IsPlaying());
}

struct Ambiance {
    Engine::Testing::TestWorld world;
    SoundManager& sound = world.CreateObject("Sound").AddComponent<SoundManager>();
    AudioAssistant& assistant = world.CreateObject("Assistant").AddComponent<AudioAssistant>();
    Ambiance() {
        sound._AudioMixer = Engine::AudioMixer::Create("Arcade");
        for (const char* g : {"MasterVol", "MusicVol", "AmbianceVol"}) {
            sound._AudioMixer->ExposeParameter(g, 0.0f);
            // The order matters: index 2 is the ambiance group here and in listGroupVolume.
            sound.listAudioGroupParams.push_back({g, 1.0f});
        }
    }
    float Level() const { return sound.GetLevel("AmbianceVol"); }
};

TEST(AudioAssistant, TheAmbianceGroupFadesOutAndBackToItsSavedLevel) {
    // The times fit a return from -80 dB at 200 dB per second: (80 - 12) / 200 = 0.34 seconds for
    // -12 dB and 80 / 200 = 0.4 for 0 dB.
    const struct { float saved, seconds; } cases[] = {{-12.0f, 0.34f}, {0.0f, 0.4f}};
    for (const auto& c : cases) {
        Ambiance a;
        // The mixer itself starts at 0 dB in both cases, so ending at -12 shows that the target is
        // the saved level and not the level before the fade.
        a.sound.listGroupVolume = {0.0f, 0.0f, c.saved};
        EXPECT_TRUE(a.assistant.AudioFadeOutAmbiance());
        a.world.StepSeconds(0.85);
        EXPECT_FLOAT_EQ(a.Level(), -80.0f);
        EXPECT_TRUE(a.world.Log().Has("---> Disable AMbiance 2"));
        EXPECT_TRUE(a.assistant.AudioFadeInAmbiance());
        // The two checks sit 0.05 seconds either side of the expected end.
        a.world.StepSeconds(c.seconds - 0.05);
        EXPECT_LT(a.Level(), c.saved);
        a.world.StepSeconds(0.1);
        EXPECT_FLOAT_EQ(a.Level(), c.saved);
    }
}

} // namespace
} // namespace Arcade::Testing
