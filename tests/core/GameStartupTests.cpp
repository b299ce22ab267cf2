// The whole start of a run as the `vantor` command plays it: boot scene, update decision, privacy
// step, garage with its content label and the shell's objects.
#include <gtest/gtest.h>

#include "core/GameStartup.h"
#include "core/LoadingUIController.h"
#include "core/SceneLoader.h"
#include "platform/LocalRemoteConfig.h"
#include "tests/core/LoadingTestWorld.h"

namespace {

// Every test builds a whole run from scratch: a world from LoadingTestWorld, its scenes with these
// hooks, and a local remote config handed to GameStartup::Begin. Control then stays with the test,
// which steps frames by hand.
class RunStart : public ::testing::Test {
protected:
    // Hooks() runs while `t`, the last member, is being initialised, so `menuBuilds` and `remote`
    // already exist. The lambda keeps `this`, so moving `t` above them would break that order.
    RunStart() : t(Hooks()) {}

    GameScenes::Hooks Hooks() {
        GameScenes::Hooks hooks;
        hooks.Menu = [this](Engine::Scene& scene) {
            scene.GetWorld().CreateSceneObject("MainMenu", &scene);
            ++menuBuilds;
        };
        hooks.SceneLoader = [](Engine::SceneObject& root, SceneLoader& loader) {
            auto& popup = root.GetWorld().CreateSceneObject("Privacy", &root.GetScene());
            popup.GetTransform().SetParent(&root.GetTransform(), false);
            loader._privacyPolicy = &popup.AddComponent<LoadingTesting::FakePrivacyPopup>();
        };
        return hooks;
    }
    LoadingTesting::FakePrivacyPopup* Privacy() {
        return t.world.GetWorld().FindInScene<LoadingTesting::FakePrivacyPopup>(true);
    }

    int menuBuilds = 0;
    Platform::LocalRemoteConfig remote; // outlives the world, as it must
    LoadingTesting::LoadingTestWorld t;
};

TEST_F(RunStart, ReturningPlayerEndsInTheGarage) {
    t.CreateSession().SetIsFirstLaunch(0);
    ASSERT_TRUE(GameStartup::Begin({&remote, nullptr, nullptr}));
    // Both conditions are needed: the menu can already be loaded while the change is still
    // running, and the checks below on the boot scene and loading screen describe the finished
    // change.
    ASSERT_TRUE(t.StepUntil([&] { return t.IsLoaded("Menu") && !SceneLoader::Instance()->IsChangingScene(); }));
    EXPECT_EQ(menuBuilds, 1);
    EXPECT_FALSE(t.IsLoaded("Boot"));
    EXPECT_FALSE(SceneLoader::Instance()->LoadingScreen()->IsShown());
    EXPECT_FALSE(Privacy()->Shown);
    EXPECT_TRUE(t.world.Log().Has("Start loading menu scene"));
}

TEST_F(RunStart, FirstLaunchAsksThenEntersTheGarage) {
    t.CreateSession();
    ASSERT_TRUE(GameStartup::Begin({&remote, nullptr, nullptr}));
    // A fixed span rather than StepUntil, because the point is that the run stays on the boot
    // scene while the question is unanswered.
    t.world.StepSeconds(2.0);
    ASSERT_TRUE(Privacy()->Shown);
    EXPECT_TRUE(t.IsLoaded("Boot"));
    Privacy()->Agree();
    ASSERT_TRUE(t.StepUntil([&] { return t.IsLoaded("Menu"); }));
    // The default of -1 tells a preference that was never written from a stored 0.
    EXPECT_EQ(Engine::Preferences::GetInt("IsFirstLaunch", -1), 0);
}

TEST_F(RunStart, ForcedUpdateStopsOnTheBootScene) {
    t.CreateSession().SetIsFirstLaunch(0);
    remote.SetRemoteValue("IsGameUpdating", true);
    ASSERT_TRUE(GameStartup::Begin({&remote, nullptr, nullptr}));
    ASSERT_TRUE(t.StepUntil([&] { return !t.popups.Shown.empty(); }));
    EXPECT_EQ(t.popups.Shown, std::vector<std::string>{"GameUpdated"});
    // RecordingPopups only stores the accept callback, so the test calls it in the player's place.
    t.popups.Accepts.front()();
    EXPECT_TRUE(Engine::Application::QuitRequested());
    t.world.StepSeconds(3.0);
    EXPECT_FALSE(t.IsLoaded("Menu"));
}

TEST_F(RunStart, MissingBootSceneIsRefused) {
    // The content system stays current, so a missing scene manager alone is enough for Begin to
    // refuse.
    Engine::SceneManager::SetCurrent(nullptr);
    EXPECT_FALSE(GameStartup::Begin({}));
    EXPECT_TRUE(t.world.Log().Has(Engine::LogType::Error, "[GameStartup] No content system or scene manager to start with"));
}

} // namespace
