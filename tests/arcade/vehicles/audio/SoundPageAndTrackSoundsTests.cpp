// The sound page's sliders, the whoosh by the track, the speakers that start with the countdown, and
// the end-of-race step that silences crowd lines and speakers.
#include <gtest/gtest.h>

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/SaveManager.h"
#include "arcade/vehicles/audio/AudioSourceFollowPath.h"
#include "arcade/vehicles/audio/MusicPlayers.h"
#include "arcade/vehicles/audio/SoundManager.h"
#include "arcade/vehicles/audio/SoundPage.h"
#include "arcade/vehicles/audio/TrackSounds.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "arcade/vehicles/car/VehicleDamage.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/AudioClip.h"
#include "engine/render/AudioMixer.h"
#include "engine/render/AudioSource.h"
#include "engine/ui/Slider.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace Arcade::Testing {
namespace {

// Tests the sound page and the sounds placed around the track. Page wires sliders to mixer groups,
// so a change runs from the slider through its assistant to the sound manager, and reaches the
// saved record when the page closes. Track gives a car a nested trigger and sets up a whoosh whose
// action is a stored method call that plays through the effect pool. The speaker test takes the
// countdown from RaceLinks and resets that shared state before and after.
struct Page {
    Engine::Testing::TempFolder folder;
    Engine::Testing::TestWorld world;
    SaveManager& store = world.CreateObject("Saves").AddComponent<SaveManager>();
    SoundManager& sound = world.CreateObject("Sound").AddComponent<SoundManager>();
    InfoPlayerKQ& holder = world.CreateObject("Holder").AddComponent<InfoPlayerKQ>();
    SoundUIManager& page = world.CreateObject("SoundPage").AddComponent<SoundUIManager>();
    std::vector<Engine::Slider*> sliders;
    Page() {
        sound._AudioMixer = Engine::AudioMixer::Create("Arcade");
        for (const char* g : {"MasterVol", "MusicVol", "AmbianceVol"}) {
            sound._AudioMixer->ExposeParameter(g, 0.0f);
            sound.listAudioGroupParams.push_back({g, 1.0f});
        }
        for (int i = 0; i < 2; ++i) { // the third slider is missing
            Engine::SceneObject& o = world.CreateObject("Slider" + std::to_string(i));
            auto& slider = o.AddComponent<Engine::Slider>();
            auto& assistant = o.AddComponent<AudioSliderAssistant>();
            // The listener below copies the loop index because it outlives the loop, and keeps a
            // reference to the assistant, which lives on in the world.
            assistant.slider = Engine::Ref<Engine::Slider>(&slider);
            // The editor wires each slider's change to its group.
            slider.OnValueChanged().AddListener([&assistant, i](float) { assistant.UpdateAudioValue(i); });
            sliders.push_back(&slider);
            // The position in this list is the group number, so two sliders leave the third group
            // without one.
            page.slidersList.emplace_back(&slider);
        }
    }
};

TEST(SoundUIManager, SlidersShowTheSavedValuesMoveTheMixerAtOnceAndSaveOnLeaving) {
    Page p;
    // Volume and mixer disagree at first: 0.25 here against 0 dB there. The -60 expected below
    // therefore has to come from the change event: 0.25 * 80 - 80 = -60.
    p.sound.listAudioGroupParams[1].volume = 0.25f;
    EXPECT_TRUE(p.page.B_InitSliders());
    EXPECT_FLOAT_EQ(p.sliders[1]->Value(), 0.25f);
    EXPECT_FLOAT_EQ(p.sound.GetLevel("MusicVol"), -60.0f) << "the change event re-applies the level";
    EXPECT_TRUE(p.world.Log().Has(Engine::LogType::Info, "Slider Error: The slider doesn't exist"));

    p.sliders[0]->SetValue(0.5f);
    EXPECT_FLOAT_EQ(p.sound.GetLevel("MasterVol"), -40.0f);
    EXPECT_EQ(p.store.LoadDAT("AM"), "") << "the record waits for the page to close";
    // While the slider's object is inactive the call must do no harm to the value; the record
    // below still holds 0.5.
    p.sliders[0]->GetSceneObject().SetActive(false);
    p.sliders[0]->GetComponent<AudioSliderAssistant>()->UpdateAudioValue(0);
    p.sliders[0]->GetSceneObject().SetActive(true);
    p.sliders[1]->GetComponent<AudioSliderAssistant>()->UpdateAudioValue(9); // beyond the groups
    p.page.ExitAudioMenu();
    // The group without a slider keeps its own volume of 1 in the record.
    EXPECT_EQ(p.store.LoadDAT("AM"), "0.5:0.25:1:");
    EXPECT_FALSE(p.holder.b_IsPageCustomPartInProcess);
    auto& later = p.world.CreateObject("OtherPage").AddComponent<SoundUIManager>();
    EXPECT_EQ(SoundUIManager::instance.Get(), &p.page);
    EXPECT_TRUE(later.GetSceneObject().ActiveSelf()) << "a later page stays";
}

struct Track {
    Engine::Testing::TestWorld world;
    SoundFxManager& fx = world.CreateObject("Fx").AddComponent<SoundFxManager>();
    AudioWhoosh& whoosh = world.CreateObject("Whoosh").AddComponent<AudioWhoosh>();
    Track() {
        Engine::SceneObject& s = world.CreateObject("FxSource");
        fx.listAudioSourceCards.emplace_back(&s.AddComponent<Engine::AudioSource>());
        // An inactive object marks the source as free for the pool; Played relies on it becoming
        // active.
        s.SetActive(false);
        whoosh.acWhoosh = Engine::AudioClip::Create("Whoosh", 0.5f);
        MethodsList call;
        call.obj = Engine::Ref<Engine::SceneObject>(&whoosh.GetSceneObject());
        // The action is named by class and method as text, so these strings must follow the code
        // if either is renamed.
        call.scriptRef = "AudioWhoosh";
        call.methodInfoName = "PlayWhoosh";
        whoosh.OnTriggerEnterDoSomething.push_back(call);
    }
    // A car root with its trigger three levels down.
    Engine::Collider& Car(int player, float speed) {
        Engine::SceneObject& root = world.CreateObject("Car");
        auto& rb = root.AddComponent<Engine::Rigidbody>();
        rb.SetUseGravity(false);
        rb.SetVelocity({0.0f, 0.0f, speed});
        root.AddComponent<VehicleInfo>().playerNumber = player;
        // Each new object becomes the parent of the next, so the tag and the collider end up on
        // Box, and the vehicle's data has to be found three levels up.
        Engine::Transform* parent = &root.GetTransform();
        for (const char* n : {"Colliders", "Trigger", "Box"}) {
            Engine::SceneObject& o = world.CreateObject(n);
            o.GetTransform().SetParent(parent);
            parent = &o.GetTransform();
        }
        parent->GetSceneObject().AddComponent<VehicleTriggerTag>();
        return parent->GetSceneObject().AddComponent<Engine::BoxCollider>();
    }
    bool Played() { return fx.listAudioSourceCards[0]->GetSceneObject().ActiveSelf(); }
};

TEST(AudioWhoosh, OnlyTheFirstPlayersFastCarSoundsTheWhoosh) {
    // The limit of 40 is inclusive, and player 1 stays silent even at 60, so speed alone is not
    // enough.
    const struct {
        int player;
        float speed;
        bool plays;
    } cases[] = {{0, 45.0f, true}, {0, 40.0f, true}, {0, 39.0f, false}, {1, 60.0f, false}};
    for (const auto& c : cases) {
        Track t;
        Engine::Collider& trigger = t.Car(c.player, c.speed);
        // One frame before the trigger lets the new components start, and one after it lets the
        // call take effect.
        t.world.StepFrame();
        t.whoosh.OnEnterTrigger(trigger);
        t.world.StepFrame();
        EXPECT_EQ(t.Played(), c.plays) << "player " << c.player << " at " << c.speed;
    }
}

TEST(SpeakerCommentary, SpeakersStartWithTheCountdownOnceAndTheRaceEndSwitchesThemAndTheCrowdOff) {
    Engine::Testing::TestWorld world;
    RaceLinks::Reset();
    bool countdown = false;
    // The test flips its local flag to start the countdown. The function refers to that flag, so
    // the last Reset removes it while the flag still exists.
    RaceLinks::Current().countdownRunning = [&countdown] { return countdown; };
    Engine::SceneObject& speakerObj = world.CreateObject("Speaker");
    // The object stays inactive until the fields are set, so that enabling it already sees
    // OnEnabledPlayAudio as false.
    speakerObj.SetActive(false);
    auto& source = speakerObj.AddComponent<Engine::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetClip(Engine::AudioClip::Create("Commentary", 30.0f));
    auto& speaker = speakerObj.AddComponent<SpeakerCommentary>();
    speaker.OnEnabledPlayAudio = false;
    speaker.randomStartPosition = true;
    speakerObj.SetActive(true);
    world.StepFrames(3);
    EXPECT_FALSE(source.IsPlaying());
    countdown = true;
    world.StepFrame();
    EXPECT_TRUE(source.IsPlaying());
    const float at = source.GetTime();
    EXPECT_GT(at, 0.0f);
    speaker.InitSPeakerCommentary(); // playing: nothing changes
    EXPECT_FLOAT_EQ(source.GetTime(), at);

    Engine::SceneObject& crowd = world.CreateObject("Crowd");
    crowd.AddComponent<AudioSourceFollowPath>();
    auto& assistant = world.CreateObject("Assistant").AddComponent<AudioAssistant>();
    auto& sound = world.CreateObject("Sound").AddComponent<SoundManager>();
    sound._AudioMixer = Engine::AudioMixer::Create("Arcade");
    for (const char* g : {"MasterVol", "MusicVol", "AmbianceVol"}) {
        sound._AudioMixer->ExposeParameter(g, -30.0f);
        sound.listAudioGroupParams.push_back({g, 1.0f});
    }
    EXPECT_TRUE(assistant.AudioDisableCrowdAndSpeaker());
    // From -30 down to -80 is 50 dB, which at 100 dB per second takes half a second, so the
    // objects are still on at 0.4 and off at 0.6.
    world.StepSeconds(0.4);
    EXPECT_TRUE(speakerObj.ActiveSelf()) << "it waits as long as a fade from -30 dB would";
    // The step borrows the fade's duration but leaves the level itself alone.
    EXPECT_FLOAT_EQ(sound.GetLevel("AmbianceVol"), -30.0f);
    world.StepSeconds(0.2);
    EXPECT_FALSE(speakerObj.ActiveSelf());
    EXPECT_FALSE(crowd.ActiveSelf());
    RaceLinks::Reset();
}

} // namespace
} // namespace Arcade::Testing
