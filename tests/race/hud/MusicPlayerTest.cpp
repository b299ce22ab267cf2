// The race playlist: order, random order without repeats, looping, pauses with the race.
#include "tests/race/hud/HudFixture.h"

#include "engine/render/AudioClip.h"
#include "engine/render/AudioSource.h"
#include "race/hud/MusicPlayer.h"

namespace HudTest {
namespace {

// Puts a MusicPlayer on generated clips into a stepped test world and reads back what its audio
// source is playing. Player() builds the component with its tracks and steps one frame, so
// playback has begun when a test gets the reference, and Playing() turns the source into a clip
// name or "<silent>". The tests then step time past the ends of clips, so an expectation depends
// on the sum of the steps before it.
class MusicPlayerTest : public HudFixture {
protected:
    MusicPlayer& Player(int tracks, bool randomize) {
        MusicPlayer& music = world.CreateObject("Music").AddComponent<MusicPlayer>();
        // Clips last 2 s; with the half-second gap the track changes every 2.5 s, which the step
        // lengths below rely on.
        for (int i = 0; i < tracks; ++i)
            music.musicTracks.push_back(Engine::AudioClip::Create("track" + std::to_string(i), 2.0f));
        music.randomize = randomize;
        music.playOnAwake = true;
        world.StepFrame();
        return music;
    }
    static std::string Playing(const MusicPlayer& music) {
        const Engine::AudioSource* source = music.musicAudioSource.Get();
        return source && source->IsPlaying() ? source->ClipName() : "<silent>";
    }
};

TEST_F(MusicPlayerTest, ListOrderSwitchesHalfASecondAfterEachClip) {
    MusicPlayer& music = Player(3, false);
    EXPECT_EQ(0.0f, music.musicAudioSource->SpatialBlend());
    EXPECT_FALSE(music.musicAudioSource->Loop());
    EXPECT_EQ("track0", Playing(music));
    // 2.3 s falls in the gap from 2.0 to 2.5, the next step reaches 2.6 in track1, and then 5.1
    // and 7.6 land just after a change.
    world.StepSeconds(2.3);
    EXPECT_EQ("<silent>", Playing(music)); // the clip has ended; the gap before the next one
    world.StepSeconds(0.3);
    EXPECT_EQ("track1", Playing(music));
    world.StepSeconds(2.5);
    EXPECT_EQ("track2", Playing(music));
    world.StepSeconds(2.5);
    EXPECT_EQ("track0", Playing(music));
}

TEST_F(MusicPlayerTest, OneTrackLoopsAndNeverSwitches) {
    MusicPlayer& music = Player(1, true);
    EXPECT_TRUE(music.musicAudioSource->Loop());
    world.StepSeconds(7.0);
    EXPECT_EQ("track0", Playing(music));
    // A single track leaves lastIndex at -1 even with randomize on: no random pick is recorded.
    EXPECT_EQ(-1, music.lastIndex);
}

TEST_F(MusicPlayerTest, TwoRandomTracksAlternate) {
    MusicPlayer& music = Player(2, true);
    std::string last = Playing(music);
    for (int i = 0; i < 6; ++i) {
        // 0.05 s over the period, so six rounds drift only 0.3 s into a clip and never reach a
        // gap.
        world.StepSeconds(2.55);
        const std::string now = Playing(music);
        EXPECT_NE(last, now) << i;
        EXPECT_NE("<silent>", now);
        last = now;
    }
}

TEST_F(MusicPlayerTest, ARacePauseDelaysTheSwitchByItsLength) {
    MusicPlayer& music = Player(2, false);
    world.StepSeconds(1.0);
    RaceManager::OnRaceStateChanged.Invoke(RaceState::Pause);
    EXPECT_EQ("<silent>", Playing(music));
    world.StepSeconds(1.0);
    RaceManager::OnRaceStateChanged.Invoke(RaceState::Race);
    EXPECT_EQ("track0", Playing(music));
    // 1.0 s before the pause plus 1.4 s makes 2.4 s of playing time, inside the gap; counted
    // without the pause, track1 would already be on.
    world.StepSeconds(1.4);
    EXPECT_EQ("<silent>", Playing(music));
    world.StepSeconds(0.3);
    EXPECT_EQ("track1", Playing(music));
}

TEST_F(MusicPlayerTest, AnEmptyListPlaysNothing) {
    MusicPlayer& music = Player(0, true);
    music.StartMusic();
    music.PlayRandomTrack();
    music.PlayNextTrack();
    world.StepSeconds(1.0);
    EXPECT_EQ("<silent>", Playing(music));
}

TEST_F(MusicPlayerTest, AStartedTrackReplacesTheOldWatch) {
    MusicPlayer& music = Player(3, false);
    world.StepSeconds(2.0);
    music.PlayTrack(2); // by hand, 0.5 s before the old watch would have switched
    world.StepSeconds(1.0);
    EXPECT_EQ("track2", Playing(music));
    // The new watch ends at 2.0 + 2.5 = 4.5 s and this reaches 4.6 s. The list goes on with
    // track1, not track0, so PlayTrack leaves the list position alone.
    world.StepSeconds(1.6);
    EXPECT_EQ("track1", Playing(music));
}

} // namespace
} // namespace HudTest
