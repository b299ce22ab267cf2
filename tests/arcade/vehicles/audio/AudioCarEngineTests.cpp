// The engine sound: gears and share from the speed, exhaust pops, grid revving, the external
// engine switch, the race-end fade and the audio group's fade-in offsets.
#include <gtest/gtest.h>

#include "arcade/menus/core/GameMode.h"
#include "arcade/vehicles/audio/AudioCarEngine.h"
#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/CarState.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "arcade/vehicles/input/CarInputs.h"
#include "arcade/vehicles/input/InfoInputs.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/AudioClip.h"
#include "engine/render/AudioSource.h"
#include "tests/support/TestWorld.h"

namespace Arcade::Testing {
namespace {

using Engine::AudioSource;

// A car whose speed, direction and ground contact are set by the test, with an idle, a maximum, an
// exhaust and two layer sources. The world is declared first because the members after it are
// created from it. Source uses nothing but the world, so it can already serve in the member
// initialisers.
struct EngineRig {
    Engine::Testing::TestWorld world;
    Engine::SceneObject& car = world.CreateObject("Car");
    Engine::Rigidbody& rb = car.AddComponent<Engine::Rigidbody>();
    VehicleInfo& info = car.AddComponent<VehicleInfo>();
    CarState& state = car.AddComponent<CarState>();
    CarController& controller = car.AddComponent<CarController>();
    AudioCarEngine& audio = car.AddComponent<AudioCarEngine>();
    std::vector<AudioSource*> layers;
    AudioSource& idle = Source("Idle");
    AudioSource& max = Source("MaxRpm");
    AudioSource& exhaust = Source("Exhaust");

    explicit EngineRig(int players = 1) {
        InfoRememberMainMenuSelection::Selection().HowManyPlayer = players;
        // The controller is kept from starting by itself, since the engine sound needs it as a
        // reference and not as a running car.
        controller.autoInit = false;
        // The test sets what the car state would read from the ground.
        state.SetEnabled(false);
        controller.vehicleInfo = Engine::Ref<VehicleInfo>(&info);
        // Without gravity and with a kinematic body, neither falling nor forces alter the velocity
        // given by Kmh.
        rb.SetUseGravity(false);
        rb.SetIsKinematic(true);
        audio.rb = Engine::Ref<Engine::Rigidbody>(&rb);
        audio.carState = Engine::Ref<CarState>(&state);
        audio.carController = Engine::Ref<CarController>(&controller);
        // Entry i is the top speed of gear i + 1 in km/h, so the fifth gear ends at 200.
        audio.gearSpeed = {40.0f, 80.0f, 120.0f, 160.0f, 200.0f};
        for (int i = 0; i < 2; ++i) {
            layers.push_back(&Source("Layer" + std::to_string(i)));
            audio.aSourceList.push_back(Engine::Ref<AudioSource>(layers.back()));
            // Both curves are straight lines over 0 to 1: the volume goes from 0.2 to 0.9 and the
            // pitch from 0.8 to 2. The three lists must stay the same length, one entry for each
            // layer.
            audio.aSourceCuveList.push_back(Engine::AnimationCurve::Linear(0.0f, 0.2f, 1.0f, 0.9f));
            audio.aSourcePitchCuveList.push_back(Engine::AnimationCurve::Linear(0.0f, 0.8f, 1.0f, 2.0f));
        }
        audio.aSourceIdle = Engine::Ref<AudioSource>(&idle);
        audio.aSourceMaxRpm = Engine::Ref<AudioSource>(&max);
        audio.aExhaustPipe = Engine::Ref<AudioSource>(&exhaust);
        audio.sExhaustPipeList = {Engine::AudioClip::Create("Pop", 0.2f)};
    }
    // The links and the selection outlive the rig. Tests store callbacks there that refer to their
    // own locals, so these must not reach the next test.
    ~EngineRig() {
        RaceLinks::Reset();
        InfoRememberMainMenuSelection::Selection().HowManyPlayer = 1;
    }
    AudioSource& Source(const std::string& name) {
        auto& s = world.CreateObject(name).AddComponent<AudioSource>();
        s.SetLoop(true);
        // A source that starts by itself would make IsPlaying useless as proof that the engine
        // sound started it.
        s.SetPlayOnAwake(false);
        s.SetClip(Engine::AudioClip::Create(name, 2.0f));
        return s;
    }
    // The body works in metres per second: 130 km/h becomes about 36.1.
    void Kmh(float kmh) { rb.SetVelocity({0.0f, 0.0f, kmh / 3.6f}); }
};

TEST(AudioCarEngine, GearsAndShareFollowTheSpeedAndTheGearTable) {
    EngineRig rig;
    rig.world.StepFrame();
    ASSERT_TRUE(rig.audio.IsInitDone);
    // A gear holds until its own top speed: 50 is above 40 and below 80, so gear 2, and 130 lies
    // between 120 and 160, so gear 4. Above the last entry the gear stays at 5, and driving
    // backward gives 1 at whatever speed the table would call gear 4.
    const struct { float kmh; bool backward; int gear; } cases[] = {
        {30.0f, false, 1}, {50.0f, false, 2}, {130.0f, false, 4}, {210.0f, false, 5}, {130.0f, true, 1}, {0.0f, false, 1}};
    for (const auto& c : cases) {
        rig.Kmh(c.kmh);
        rig.state.carDirection = c.backward ? CarState::CarDirection::Backward : CarState::CarDirection::Forward;
        rig.audio.UpdateGear();
        EXPECT_EQ(rig.audio.GetGear(), c.gear) << c.kmh;
    }
    // The share uses the previous gear and passes 1 above the top gear's speed.
    rig.state.carDirection = CarState::CarDirection::Forward;
    // The gear is written by hand because ComputeShare reads the stored one. The share is speed
    // over that gear's top speed: 220 / 200 = 1.1 here, and 40 / 80 = 0.5 for gear 2 below.
    rig.audio.currentGear = 5;
    rig.Kmh(220.0f);
    EXPECT_NEAR(rig.audio.ComputeShare(), 1.1f, 1e-4f);
    rig.audio.currentGear = 2;
    rig.Kmh(40.0f);
    EXPECT_NEAR(rig.audio.ComputeShare(), 0.5f, 1e-4f);
    rig.state.carTouchedSurface = CarState::CarTouchedSurface::InAir;
    // In the air the share may vary from call to call, between three quarters of its ground value
    // (0.75 × 0.5 = 0.375) and the full 0.5. Twenty calls test the range and not a single value.
    for (int i = 0; i < 20; ++i) {
        const float share = rig.audio.ComputeShare();
        EXPECT_GE(share, 0.375f - 1e-4f);
        EXPECT_LE(share, 0.5f + 1e-4f);
    }
}

TEST(AudioCarEngine, AnEmptyGearTableGivesGearOneAndNoShare) {
    EngineRig rig;
    // Cleared before the first frame, so start-up also runs with no gears. The car then does 90
    // km/h, which shows that the zero share comes from the empty table and not from standing
    // still.
    rig.audio.gearSpeed.clear();
    rig.world.StepFrame();
    rig.Kmh(90.0f);
    rig.world.StepFrames(3);
    EXPECT_EQ(rig.audio.GetGear(), 1);
    EXPECT_FLOAT_EQ(rig.audio.GetRPM(), 0.0f);
}

TEST(AudioCarEngine, EachGearChangePopsTheExhaustOnceAndAnEmptyListStaysSilent) {
    EngineRig rig;
    rig.world.StepFrame();
    // The gears are 2, 2, 3 and 1, starting from 1. That makes three changes: staying in gear 2
    // gives no pop, and dropping from 3 to 1 gives one, the same as a single step.
    for (float kmh : {50.0f, 50.0f, 90.0f, 30.0f}) {
        rig.Kmh(kmh);
        rig.audio.UpdateGear();
    }
    EXPECT_EQ(rig.exhaust.OneShots().size(), 3u);
    // With no clip to choose from, the change to gear 4 must still take place and add no sound.
    rig.audio.sExhaustPipeList.clear();
    rig.Kmh(130.0f);
    rig.audio.UpdateGear();
    EXPECT_EQ(rig.exhaust.OneShots().size(), 3u);
    EXPECT_EQ(rig.audio.GetGear(), 4);
}

TEST(AudioCarEngine, OnTheGridAHeldAcceleratorRevsToTheMaximumAndFallsBackAtTheSameRate) {
    EngineRig rig;
    // Declared after the rig, so it is gone before the loop it is tied to.
    Engine::InputSource input{rig.world.Loop()};
    auto& inputs = rig.world.CreateObject("Inputs").AddComponent<InfoInputs>();
    inputs.ListOfInputsForEachPlayer.resize(1);
    inputs.ListOfInputsForEachPlayer[0].listOfButtons.resize(11);
    // Slot 5 is the button that acts as the accelerator.
    inputs.ListOfInputsForEachPlayer[0].listOfButtons[5]._Keycode = Engine::KeyCode::UpArrow;
    auto& pedals = rig.car.AddComponent<CarPlayerInputs>();
    pedals.AutoInit = false;
    pedals.vehicleInfo = Engine::Ref<VehicleInfo>(&rig.info);
    bool countdown = true;
    // The callback reads the local by reference, so setting it to false further down ends the
    // countdown without touching the links again.
    RaceLinks::Current().countdownRunning = [&] { return countdown; };
    rig.state.carDirection = CarState::CarDirection::Stop;
    rig.world.StepFrame();
    input.PressKey(Engine::KeyCode::UpArrow);
    // The share climbs with time and stops at 1. After 0.4 s it must be on its way and after 0.8 s
    // at the top. The release is measured at the same two times, so a rise and a fall at different
    // rates would have to stay within the same limits.
    rig.world.StepSeconds(0.4);
    EXPECT_GT(rig.audio.GetRPM(), 0.4f);
    EXPECT_LT(rig.audio.GetRPM(), 1.0f);
    rig.world.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(rig.audio.GetRPM(), 1.0f);
    // The extra frames let the sources follow the share that has just reached its maximum.
    rig.world.StepFrames(2);
    EXPECT_TRUE(rig.max.IsPlaying());
    EXPECT_GT(rig.max.Volume(), 0.0f);
    input.ReleaseKey(Engine::KeyCode::UpArrow);
    rig.world.StepSeconds(0.4);
    EXPECT_GT(rig.audio.GetRPM(), 0.0f);
    rig.world.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(rig.audio.GetRPM(), 0.0f);
    EXPECT_TRUE(rig.idle.IsPlaying());
    // Released, the race's share comes from the speed.
    countdown = false;
    rig.state.carDirection = CarState::CarDirection::Forward;
    // 100 km/h lies between 80 and 120, which is gear 3.
    rig.Kmh(100.0f);
    rig.world.StepFrames(3);
    EXPECT_EQ(rig.audio.GetGear(), 3);
}

// Gear and share stay available for another sound engine to read, while the built-in sources are
// left alone.
TEST(AudioCarEngine, AnExternalEngineKeepsShareAndGearButTouchesNoSource) {
    EngineRig rig;
    rig.audio.useExternalAudioEngine = true;
    rig.world.StepFrame();
    rig.Kmh(130.0f);
    rig.world.StepFrames(4);
    EXPECT_EQ(rig.audio.GetGear(), 4);
    EXPECT_GT(rig.audio.GetRPM(), 0.0f);
    for (AudioSource* s : rig.layers) EXPECT_FALSE(s->IsPlaying());
    // The car has gone from gear 1 to 4 by now, so an exhaust pop would have been recorded if the
    // switch did not cover it.
    EXPECT_TRUE(rig.exhaust.OneShots().empty());
}

TEST(AudioCarEngine, TheRaceEndFadeWorksOnlyOnTracksThatAreNotLooped) {
    // Both kinds of track get a rig of their own, whose destructor clears the link before the next
    // round.
    for (bool looped : {true, false}) {
        EngineRig rig;
        RaceLinks::Current().trackLooped = [looped] { return looped; };
        rig.world.StepFrame();
        rig.audio.RaceEndedFadeOutAudioEngine();
        rig.world.StepSeconds(0.6);
        // The offset starts at 1. On a looped track the call leaves it there; otherwise it has run
        // down to 0 within the 0.6 s.
        EXPECT_FLOAT_EQ(rig.audio.audioFadeOffset, looped ? 1.0f : 0.0f);
    }
}

TEST(VehicleInitAudio, TheFadeInAimsAtTheSourcesVolumesPlusThePlayersOffset) {
    // With one player, cars other than number 0 are lowered by 0.1. With two, the players' own
    // cars 0 and 1 are lowered by 0.2 and the others keep their volume. Three players give no
    // offset.
    const struct { int number, players; float offset; } cases[] = {
        {0, 1, 0.0f}, {1, 1, -0.1f}, {2, 1, -0.1f}, {0, 2, -0.2f}, {1, 2, -0.2f}, {2, 2, 0.0f}, {0, 3, 0.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(VehicleInitAudio::VolumeOffset(c.number, c.players), c.offset);

    Engine::Testing::TestWorld world;
    InfoRememberMainMenuSelection::Selection().HowManyPlayer = 1;
    Engine::SceneObject& car = world.CreateObject("Car");
    // Car 1 with one player has an offset of -0.1, so the source's 0.6 leads to a target of 0.5.
    car.AddComponent<VehicleInfo>().playerNumber = 1;
    Engine::SceneObject& group = world.CreateObject("Grp_Audio");
    group.GetTransform().SetParent(&car.GetTransform());
    group.SetActive(false);
    auto& fade = car.AddComponent<VehicleInitAudio>();
    fade.Grp_Audio = Engine::Ref<Engine::SceneObject>(&group);
    auto& source = world.CreateObject("Engine").AddComponent<AudioSource>();
    source.SetVolume(0.6f);
    fade.listAudioSources.push_back(Engine::Ref<AudioSource>(&source));
    // The method is called again until it returns true. Its first call switches the group on and
    // starts the fade, and later calls report whether it is over.
    EXPECT_FALSE(fade.bInitAudioSource());
    EXPECT_TRUE(group.ActiveSelf());
    world.StepSeconds(1.0);
    // After one second the volume is half of the target, 0.25, so the whole fade takes about two
    // seconds.
    EXPECT_NEAR(source.Volume(), 0.25f, 0.02f);
    EXPECT_FALSE(fade.bInitAudioSource());
    world.StepSeconds(1.1);
    EXPECT_TRUE(fade.bInitAudioSource());
    EXPECT_NEAR(source.Volume(), 0.5f, 1e-4f);
    fade.FadeOut();
    world.StepSeconds(1.1);
    EXPECT_FLOAT_EQ(source.Volume(), 0.0f);
    // The group is switched off along with the silence, which undoes what the fade-in did at its
    // start.
    EXPECT_FALSE(group.ActiveSelf());
}

} // namespace
} // namespace Arcade::Testing
