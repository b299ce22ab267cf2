// Pausing and leaving a race with the game's scene loader and project services: the pause panel's
// restart and exit let game time run again in the next scene; the race window's buttons pause
// through the game's time system and reset the car behind the screen fader.
#include <gtest/gtest.h>

#include "core/GameScenes.h"
#include "core/GlobalTimeSystem.h"
#include "core/PostProcessEffect.h"
#include "core/SceneLoader.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputSource.h"
#include "engine/ui/Button.h"
#include "race/hud/RacePanelManager.h"
#include "race/hud/StatePanels.h"
#include "race/windows/RacePanelWindowView.h"
#include "engine/ui/Image.h"
#include "tests/race/installers/LevelSceneFixture.h"

namespace LevelSceneTest {
namespace {

class LoaderInstaller : public Engine::ServiceInstaller {
public:
    // As the game's project installer binds them.
    void InstallBindings() override {
        auto& c = Container();
        c.BindFromTemplate<SceneLoader>(GameScenes::SceneLoaderTemplate);
        c.BindFromTemplate<GlobalTimeSystem>("TimeSystem");
        c.BindFromTemplate<PostProcessEffect>(GameScenes::PostProcessEffectTemplate);
    }
};

class PauseLeave : public LevelSceneFixture {
protected:
    PauseLeave() {
        GameScenes::Register(content.Registry());
        content.Registry().RegisterTemplate("TimeSystem",
                                            [](Engine::SceneObject& go) { go.AddComponent<GlobalTimeSystem>(); });
        project.AddInstaller<LoaderInstaller>();
    }
    ~PauseLeave() override { Engine::Time::SetTimeScale(1.0f); }

    SceneLoader& Loader() { return services().Resolve<SceneLoader>(); }
    bool Idle() { return !Loader().IsChangingScene(); }

    bool RaceRuns() {
        return RunUntil([&] { return Idle() && RaceManager::instance && RaceManager::instance->raceStarted; }, 30.0f);
    }
    // Pauses the running race with the pause input; its pause panel, null when it did not pause.
    PausePanel* Pause(Engine::InputSource& input) {
        input.PressButton("Pause");
        ctx.SimulateSingleStep();
        input.ReleaseButton("Pause");
        auto* panels = Engine::Object::FindInScene<RacePanelManager>(true);
        if (!panels || RaceManager::instance->raceState != RaceState::Pause) return nullptr;
        return panels->pausePanel.Get();
    }
};

TEST_F(PauseLeave, RestartingOrLeavingAPausedRaceLetsGameTimeRun) {
    Engine::InputSource input(ctx.Loop());
    // The level as the level screen starts it: level and world scene, streamed in, the race on.
    Loader().LoadWorldAndLevelScene("Circuit_Level_0").Forget();
    ASSERT_TRUE(RaceRuns());
    ctx.Simulate(0.5f);

    PausePanel* panel = Pause(input);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(0.0f, Engine::Time::timeScale());
    ASSERT_TRUE(panel->restartButton->Press());
    ASSERT_TRUE(RunUntil([&] { return Idle(); }, 30.0f));
    EXPECT_EQ(1.0f, Engine::Time::timeScale());
    // The reloaded race gets going: its countdown runs on game time.
    ASSERT_TRUE(RaceRuns());
    ctx.Simulate(0.5f);

    panel = Pause(input);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(0.0f, Engine::Time::timeScale());
    ASSERT_TRUE(panel->exitButton->Press());
    ASSERT_TRUE(RunUntil([&] { return Idle(); }, 30.0f));
    EXPECT_EQ(1.0f, Engine::Time::timeScale());
    EXPECT_NE(nullptr, scenes.GetSceneByName(GameScenes::MenuScene));
    EXPECT_EQ(nullptr, RaceManager::instance);
}

TEST_F(PauseLeave, TheRaceWindowPausesThroughTheTimeSystemAndResetsBehindTheFader) {
    Loader().LoadWorldAndLevelScene("Circuit_Level_0").Forget();
    ASSERT_TRUE(RaceRuns());
    auto* window = Engine::Object::FindInScene<RacePanelWindowView>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->GetSceneObject().ActiveInHierarchy());
    GlobalTimeSystem& time = services().Resolve<GlobalTimeSystem>();

    // Settings: the overlay would open over a stopped race (this fixture has none, so it warns).
    ASSERT_TRUE(window->_settingButton->Press());
    EXPECT_TRUE(time.IsPaused());
    EXPECT_EQ(0.0f, Engine::Time::timeScale());
    time.ResumeGame(); // the overlay's back button
    EXPECT_EQ(1.0f, Engine::Time::timeScale());

    // Reset: the screen goes dark first, and clears again after the car is back on the track.
    Engine::Image* fade = services().Resolve<PostProcessEffect>().Fader().Image.Get();
    ASSERT_NE(fade, nullptr);
    ASSERT_TRUE(window->_resetVehicleButton->Press());
    float darkest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        ctx.SimulateSingleStep();
        darkest = std::max(darkest, fade->GetColor().a);
    }
    EXPECT_EQ(1.0f, darkest);
    EXPECT_EQ(0.0f, fade->GetColor().a);
}

} // namespace
} // namespace LevelSceneTest
