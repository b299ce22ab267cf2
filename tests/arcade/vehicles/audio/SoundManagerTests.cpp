// The mixer volumes: slider to decibels, the "AM" record, the load poll and the culture it leaves.
#include <gtest/gtest.h>

#include "arcade/menus/core/SaveManager.h"
#include "arcade/vehicles/audio/SoundManager.h"
#include "engine/format/CultureInfo.h"
#include "engine/render/AudioMixer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace Arcade::Testing {
namespace {

// Tests how slider values from 0 to 1 become mixer decibels and how they are stored and restored.
// Mixer joins a sound manager to a save manager, with one parameter per group in a fixed order,
// Master first. A load is polled: the first call starts it, and a later call, with frames in
// between, answers true once it is done. Moving a slider changes the mixer, while the AM record
// and listGroupVolume wait for a save.
struct Mixer {
    Engine::Testing::TempFolder folder;
    Engine::Testing::TestWorld world;
    SaveManager& store = world.CreateObject("Saves").AddComponent<SaveManager>();
    SoundManager& sound = world.CreateObject("Sound").AddComponent<SoundManager>();

    // Master and `groups` sub-groups, each exposing its name + "Vol" at -5 dB.
    explicit Mixer(std::initializer_list<const char*> groups = {"Music", "Ambiance", "CarEngine"}) {
        sound._AudioMixer = Engine::AudioMixer::Create("Arcade");
        // -5 dB matches none of the levels the tests set, so a group still at -5 was not touched.
        sound._AudioMixer->ExposeParameter("MasterVol", -5.0f);
        sound.listAudioGroupParams.push_back({"MasterVol", 1.0f});
        for (const char* g : groups) {
            sound._AudioMixer->AddGroup(g);
            sound._AudioMixer->ExposeParameter(std::string(g) + "Vol", -5.0f);
            sound.listAudioGroupParams.push_back({std::string(g) + "Vol", 1.0f});
        }
    }
    float Level(const char* name) const {
        float v = 0.0f;
        sound._AudioMixer->GetFloat(name, v);
        return v;
    }
    // Polls the load as the boot step does; the number of calls until it answered true.
    int Load() {
        // The limit turns a load that never ends into -1, so a test fails instead of hanging.
        for (int calls = 1; calls < 600; ++calls) {
            if (sound.B_LoadGroupVolumes()) return calls;
            world.StepFrame();
        }
        return -1;
    }
};

TEST(SoundManager, SliderValuesBecomeDecibels) {
    Mixer m;
    const struct { float slider, db; } cases[] = {{0.0f, -80.0f}, {1.0f, 0.0f}, {0.5f, -40.0f}, {0.25f, -60.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(m.sound.returnVolume(c.slider), c.db) << c.slider;
    m.sound.maxVol = 5.0f;
    m.sound.minVol = 40.0f;
    // minVol is a distance below maxVol, not a level: 5 - 40 = -35. With the defaults, slider 0.25
    // gives 0 - 0.75 * 80 = -60.
    EXPECT_FLOAT_EQ(m.sound.returnVolume(0.0f), -35.0f);
}

TEST(SoundManager, TheFirstLaunchAppliesAndSavesTheDefaultsAndThePollAnswersOnce) {
    Mixer m;
    m.sound.listAudioGroupParams[2].volume = 0.5f;
    EXPECT_FALSE(m.sound.B_LoadGroupVolumes());
    m.world.StepFrame();
    EXPECT_TRUE(m.sound.B_LoadGroupVolumes());
    EXPECT_EQ(m.sound.loadInProgress, 0);
    // Each value is followed by a colon, the last one too, in the order of listAudioGroupParams.
    EXPECT_EQ(m.store.LoadDAT("AM"), "1:1:0.5:1:");
    EXPECT_FLOAT_EQ(m.Level("AmbianceVol"), -40.0f);
    EXPECT_FLOAT_EQ(m.Level("CarEngineVol"), 0.0f);
    ASSERT_EQ(m.sound.listGroupVolume.size(), 4u);
    EXPECT_FLOAT_EQ(m.sound.listGroupVolume[2], -40.0f);
    // Called again it starts a new load.
    EXPECT_FALSE(m.sound.B_LoadGroupVolumes());
    EXPECT_EQ(m.sound.loadInProgress, 1);
}

TEST(SoundManager, AShortRecordRestoresOnlyItsGroups) {
    Mixer m({"Music"});
    m.store.saveDAT("0.5:", "AM");
    m.sound.listAudioGroupParams[1].volume = 0.75f;
    ASSERT_GT(m.Load(), 0);
    EXPECT_FLOAT_EQ(m.Level("MasterVol"), -40.0f);
    // The record has no field for Music, so its mixer level stays at -5 even though its volume of
    // 0.75 would give -20.
    EXPECT_FLOAT_EQ(m.Level("MusicVol"), -5.0f);
    EXPECT_FLOAT_EQ(m.sound.listAudioGroupParams[1].volume, 0.75f);
    EXPECT_EQ(m.sound.listGroupVolume.size(), 1u);
    EXPECT_TRUE(m.sound.Bool_SaveMixerValues());
    EXPECT_EQ(m.store.LoadDAT("AM"), "0.5:0.75:");
    EXPECT_EQ(m.sound.listGroupVolume.size(), 2u);
}

TEST(SoundManager, AFieldThatIsNoNumberKeepsItsDefaultAndTheLoadEnds) {
    Mixer m({"Music"});
    m.store.saveDAT("loud:0.25:", "AM");
    ASSERT_GT(m.Load(), 0);
    EXPECT_FLOAT_EQ(m.sound.listAudioGroupParams[0].volume, 1.0f);
    EXPECT_FLOAT_EQ(m.Level("MasterVol"), 0.0f);
    // The bad first field does not end the reading: 0.25 is still applied to the second group.
    EXPECT_FLOAT_EQ(m.Level("MusicVol"), -60.0f);
}

TEST(SoundManager, TheRecordUsesAPointAndLeavesTheCultureAlone) {
    Mixer m({"Music"});
    // Russian writes a decimal comma, so a record formatted in the current culture would hold
    // 0,75.
    const Engine::CultureScope russian(*Engine::CultureInfo::Get("ru-RU"));
    m.sound.listAudioGroupParams[1].volume = 0.75f;
    EXPECT_TRUE(m.sound.Bool_SaveMixerValues());
    EXPECT_EQ(m.store.LoadDAT("AM"), "1:0.75:");
    // Changed so that the load has to bring 0.75 back.
    m.sound.listAudioGroupParams[1].volume = 1.0f;
    ASSERT_GT(m.Load(), 0);
    EXPECT_FLOAT_EQ(m.sound.listAudioGroupParams[1].volume, 0.75f);
    EXPECT_EQ(Engine::CultureInfo::Current().Name, "ru-RU");
}

TEST(SoundManager, AMovedSliderChangesTheMixerAtOnceAndTheRecordOnlyWhenSaved) {
    Mixer m({"Music"});
    ASSERT_GT(m.Load(), 0);
    m.sound.UpdateAudioMixerGroups(1, 0.5f);
    EXPECT_FLOAT_EQ(m.Level("MusicVol"), -40.0f);
    EXPECT_FLOAT_EQ(m.sound.GetLevelWithSliderID(1), -40.0f);
    EXPECT_EQ(m.store.LoadDAT("AM"), "1:1:");
    // This list keeps the level from the last load or save, 0 dB here, while the mixer is already
    // at -40.
    EXPECT_FLOAT_EQ(m.sound.listGroupVolume[1], 0.0f);
    m.sound.Bool_SaveMixerValues();
    EXPECT_EQ(m.store.LoadDAT("AM"), "1:0.5:");
    EXPECT_FLOAT_EQ(m.sound.GetLevel("NoSuchVol"), 0.0f);
    m.sound.UpdateAudioMixerGroups(7, 0.5f); // no such slider: nothing happens
}

} // namespace
} // namespace Arcade::Testing
