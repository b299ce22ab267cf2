// Leaving a paused race through the pause panel, with the game's scene loader: the race reloaded
// or the garage loaded, game time runs again.
#include <gtest/gtest.h>

#include "core/GameScenes.h"
#include "core/SceneLoader.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputSource.h"
#include "engine/ui/Button.h"
#include "race/hud/RacePanelManager.h"
#include "race/hud/StatePanels.h"
#include "tests/race/installers/LevelSceneFixture.h"

namespace LevelSceneTest {
namespace {

class LoaderInstaller : public Engine::ServiceInstaller {
public:
    void InstallBindings() override { Container().BindFromTemplate<SceneLoader>(GameScenes::SceneLoaderTemplate); }
};

class PauseLeave : public LevelSceneFixture {
protected:
    PauseLeave() {
        GameScenes::Register(content.Registry());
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

} // namespace
} // namespace LevelSceneTest
