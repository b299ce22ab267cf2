/*
 * Checks that a race is paused and resumed through the players' buttons, and what the pause does
 * to time, music, engine sound, animators, audio sources and particles; a last test covers the
 * removal of vehicles and the airplane when a scene is initialised. A fake vehicle side takes the
 * place of input and sound: tests press buttons on it and read back its handlers, log and mixer.
 * The pause manager runs the methods named in its entry and then the registered callbacks can be
 * read from `heard`. The time scale is global, so the fixture sets it back to 1 when it ends.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "arcade/menus/core/LoadingCanvas.h"
#include "arcade/race/flow/SceneFlow.h"
#include "arcade/race/hud/LapCounter.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "arcade/menus/core/GameMode.h"
#include "tests/arcade/menus/core/FakeVehicleSide.h"
#include "tests/arcade/menus/core/Probe.h"
#include "tests/arcade/menus/pages/PageFixture.h"

namespace Arcade::Testing {
namespace {

// A race scene's pause: the manager with one entry that stops time, and the pause menu on page 0.
struct PauseScene : PageScene {
    // Declared ahead of the pause objects, so the fake is already in place when their components
    // are added.
    FakeVehicleSide side;
    Engine::SceneObject& obj = world.CreateObject("Pause");
    PauseManager& pause = obj.AddComponent<PauseManager>();
    DisplayPauseMenu& menu = obj.AddComponent<DisplayPauseMenu>();
    std::vector<std::string> heard;

    PauseScene() : PageScene(2) {
        PauseManager::C_Pause entry;
        MethodsList stop;
        stop.obj = Engine::Ref<Engine::SceneObject>(&obj);
        stop.scriptRef = "DisplayPauseMenu";
        stop.methodInfoName = "OnPauseTimeScale";
        // The copy keeps the target object and script, so the two entries differ in the method
        // name alone.
        MethodsList go = stop;
        go.methodInfoName = "OnUnPauseTimeScale";
        entry.m_Pause = {stop};
        entry.m_Unpause = {go};
        pause.listOfPause.push_back(entry);
        pause.isPauseModeEnable = true;
        menu.pagesThatAllowsPause = {0};
        // The number handed to the callbacks is noted with the word, so a test can check both the
        // order and the index: the single entry gives "pause 0".
        pause.AddOnPause([this](int n) { heard.push_back("pause " + std::to_string(n)); });
        pause.AddOnUnPause([this](int n) { heard.push_back("unpause " + std::to_string(n)); });
        // The button handlers are expected as soon as the fixture is built, so the components get
        // one frame to start first.
        world.StepFrame();
    }
    ~PauseScene() { Engine::Time::SetTimeScale(1.0f); }
};

TEST(Pause, EveryPlayersPauseAndEscapeButtonsToggleItWhileAllowed) {
    PauseScene s;
    // Two players with buttons 0 and 2 each make four handlers in total.
    EXPECT_EQ(s.side.HandlersOn(0, 0) + s.side.HandlersOn(0, 2) + s.side.HandlersOn(1, 0) + s.side.HandlersOn(1, 2), 4);
    // The second player's button is used here and the first player's later, so the pause does not
    // belong to the one who started it.
    s.side.Press(1, 2);
    EXPECT_TRUE(s.pause.Bool_IsGamePaused);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    // Refused while the music fades or the loading canvas is up: nothing changes.
    s.side.fading = true;
    // The game is paused already, so a press that got through would resume it and turn the flag
    // false.
    s.side.Press(0, 0);
    EXPECT_TRUE(s.pause.Bool_IsGamePaused);
    s.side.fading = false;
    s.side.Press(0, 0);
    EXPECT_FALSE(s.pause.Bool_IsGamePaused);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    // Just two entries for three presses: the refused one did not reach the callbacks either.
    EXPECT_THAT(s.heard, ::testing::ElementsAre("pause 0", "unpause 0"));
    // The pause page's own button leaves the pause and ends its custom part.
    s.side.Press(0, 2);
    s.obj.AddComponent<PagePauseAssistant>().DisablePausePage();
    EXPECT_FALSE(s.pause.Bool_IsGamePaused);
    EXPECT_FALSE(s.gate.b_IsPageCustomPartInProcess);
    // Destroying at once, without stepping a frame, checks that the manager takes its handlers
    // away itself. One left behind could call into a destroyed object.
    Engine::Object::DestroyImmediate(&s.obj);
    EXPECT_TRUE(s.side.handlers.empty());
}

// Once the race is over for the human players (both of them in a two-player race), the pause
// keys do nothing.
TEST(Pause, NoPauseOnceTheHumanPlayersHaveFinished) {
    // With one player the first flag decides alone. With two, {true, false} still allows the
    // pause, and only {true, true} refuses it.
    struct Case {
        int players;
        bool first, second;
        bool pauses;
    } cases[] = {
        {1, false, false, true}, {1, true, false, false}, {2, true, false, true}, {2, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.players) + " players, finished " + std::to_string(c.first) + std::to_string(c.second));
        PauseScene s;
        auto& laps = s.world.CreateObject("Laps").AddComponent<LapCounterAndPosition>();
        // The instance is static and the counter belongs to this round's scene, so the reference
        // is emptied at the end of the round, before that scene is destroyed.
        LapCounterAndPosition::instance = Engine::Ref<LapCounterAndPosition>(&laps);
        laps.posList.resize(2);
        // Records are in vehicle order with the human players first; in a one-player race the
        // second record is a computer car's.
        laps.posList[0].IsRaceComplete = c.first;
        laps.posList[1].IsRaceComplete = c.second;
        InfoRememberMainMenuSelection::Selection().HowManyPlayer = c.players;
        s.side.Press(0, 0);
        EXPECT_EQ(s.pause.Bool_IsGamePaused, c.pauses);
        // The selection outlives the round through a static accessor, so the player count goes
        // back to 1 for whatever runs next.
        InfoRememberMainMenuSelection::Selection().HowManyPlayer = 1;
        LapCounterAndPosition::instance = {};
    }
}

TEST(Pause, TheMenuMusicComesBackToTheRaceClipWhereItWas) {
    PauseScene s;
    s.side.current = s.side.clips[1];
    // The 12 has to come back in the second crossfade, which means the pause notes both clip and
    // position before it changes the music.
    s.side.position = 12.0f;
    s.menu.MusicMenuPause(0);
    s.menu.MusicMenuUnPause();
    EXPECT_THAT(s.side.log, ::testing::ElementsAre("crossfade Menu at -1", "crossfade Race at 12"));
    // No music when the pause began: leaving it fades out.
    s.side.log.clear();
    s.side.current = nullptr;
    s.menu.MusicMenuPause(9); // no such clip: nothing
    s.menu.MusicMenuUnPause();
    // One entry proves two things: clip 9 started nothing, and the race clip remembered from the
    // earlier pause was not brought back.
    EXPECT_THAT(s.side.log, ::testing::ElementsAre("fadeout"));
}

TEST(Pause, TheEngineSoundFallsToSilenceAndRisesToExactlyZero) {
    PauseScene s;
    // Starts at a value that the first check rejects, so a read that leaves it untouched cannot
    // pass.
    float v = 1.0f;
    s.menu.DisableAudioMixerCarEngine();
    // Caught halfway: after 0.2 seconds the level must be under -30 but not yet at the floor, so a
    // fade that jumps straight to silence fails.
    s.world.StepSeconds(0.2);
    s.side.mixer->GetFloat("CarEngineVol", v);
    EXPECT_LT(v, -30.0f);
    EXPECT_GT(v, -80.0f);
    s.world.StepSeconds(0.3);
    s.side.mixer->GetFloat("CarEngineVol", v);
    // Compared exactly, so the fade has to finish by setting its target and not just come close to
    // it. The same holds for the 0 after the rise.
    EXPECT_EQ(v, -80.0f);
    s.menu.EnableAudioMixerCarEngine();
    s.world.StepSeconds(1.0);
    s.side.mixer->GetFloat("CarEngineVol", v);
    EXPECT_EQ(v, 0.0f);
}

TEST(Pause, AnimatorsAudioAndParticlesStandStillAndStoppedParticlesStayStopped) {
    PauseScene s;
    auto& anim = s.world.CreateObject("Anim").AddComponent<Engine::Animator>();
    auto& audio = s.world.CreateObject("Audio").AddComponent<Engine::AudioSource>();
    audio.SetClip(Engine::AudioClip::Create("Engine", 5.0f));
    audio.Play();
    auto& running = s.world.CreateObject("Smoke").AddComponent<Engine::ParticleSystem>();
    running.Play();
    // This one was not running before the pause. Resuming must start only what the pause itself
    // had halted, or the sparks would appear out of nowhere.
    auto& stopped = s.world.CreateObject("Sparks").AddComponent<Engine::ParticleSystem>();
    stopped.Stop();
    // No frame is stepped from here on, so the three calls must take effect immediately.
    s.pause.PauseChangeAnimatorSpeed(0.0f);
    s.pause.PauseAudio(true);
    s.pause.PauseParticle(true);
    EXPECT_EQ(anim.Speed(), 0.0f);
    EXPECT_FALSE(audio.IsPlaying());
    EXPECT_TRUE(running.IsPaused());
    s.pause.PauseAudio(false);
    s.pause.PauseParticle(false);
    EXPECT_TRUE(audio.IsPlaying());
    EXPECT_TRUE(running.IsPlaying());
    EXPECT_TRUE(stopped.IsStopped());
}

} // namespace
} // namespace Arcade::Testing

namespace Arcade::Testing {
namespace {

TEST(SceneInit, TheEditorsVehiclesAreRemovedOutsideModeFiveAndTheAirplaneIsSetUp) {
    PageScene scene(1);
    FakeVehicleSide side;
    PlayerMainMenuSelection selection;
    // The component keeps a pointer to the local selection, so a mode written in the loop below is
    // seen without setting it again.
    scene.root.AddComponent<InfoRememberMainMenuSelection>().playerMainMenuSelection = &selection;
    auto& assistant = scene.world.CreateObject("Init").AddComponent<SceneInitAssistant>();
    struct Case {
        int mode;
        int vehicles;
        const char* message; // null: none
    };
    // Modes other than 5 log the number removed, even when it is 0. Mode 5 keeps its two vehicles
    // and logs nothing about them.
    for (const Case c : {Case{0, 3, "Remove 3 Vehicle"}, Case{0, 0, "Remove 0 Vehicle"}, Case{5, 2, nullptr}}) {
        scene.world.Log().Clear();
        selection.currentGameMode = c.mode;
        side.vehicleRefs.clear();
        for (int i = 0; i < c.vehicles; ++i) side.vehicleRefs.emplace_back(&scene.world.CreateObject("Car"));
        // The first call answers false even with nothing to remove, so a caller has to keep
        // polling until it gets true.
        EXPECT_FALSE(assistant.RemoveVehiclesOnHierarchy());
        int calls = 1;
        // Capped at ten calls so that a removal that does not finish fails the check below instead
        // of hanging the test.
        while (!assistant.RemoveVehiclesOnHierarchy() && calls < 10) {
            scene.world.StepFrame();
            ++calls;
        }
        EXPECT_LT(calls, 10);
        EXPECT_EQ(SceneInitAssistant::HowManyVehicleInTheScene(), c.mode == 5 ? c.vehicles : 0);
        if (c.message) EXPECT_TRUE(scene.world.Log().Has(c.message));
        else EXPECT_FALSE(scene.world.Log().Contains("Vehicle"));
    }
    auto& plane = scene.world.CreateObject("Plane");
    EXPECT_TRUE(assistant.A_S105_InstantiateAnAirplane(&plane));
    // Stops the test here if nothing was set up, since the next lines read the first entry.
    ASSERT_EQ(side.inits.size(), 1u);
    // The object passed in serves as a model: what gets set up is a copy, which the "(Clone)" in
    // its name confirms.
    EXPECT_NE(side.inits[0].first, &plane);
    EXPECT_EQ(side.inits[0].first->Name(), "Plane(Clone)");
}

} // namespace
} // namespace Arcade::Testing
