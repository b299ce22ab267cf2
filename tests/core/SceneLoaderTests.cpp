// Scene changes: the level road with the world scene and the streaming step, content released
// before each change, one change at a time, the way back to the garage after a failed or stalled
// level, restart and reload of the level, the first-launch privacy step and its update gate.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/GameStartup.h"
#include "core/LoadingUIController.h"
#include "core/MemorySafeSystem.h"
#include "core/SceneLoader.h"
#include "core/WorldStreamer.h"
#include "tests/core/LoadingTestWorld.h"

namespace {

using Engine::ContentFault;
using Engine::ContentOperation;
using Engine::LogType;

// Drives the scene loader in a simulated world, where time moves only when a test steps frames.
// Two fixtures share the pattern: build the world, get the loader from the startup code, start a
// change, step until a condition holds, then read the loader, content, gate, popup and log state.
// A level comes in two phases: the load task ends with the loading screen still up, and the
// streaming step then hides it and signals the gate. The second fixture puts a privacy popup in
// front of the first garage load.
class SceneChanges : public ::testing::Test {
protected:
    SceneChanges() {
        loader = GameStartup::EnsureSceneLoader();
        // Subscribed before the first frame is stepped, so scenes loaded from that frame on are
        // counted too.
        t.scenes.AddSceneLoaded([this](Engine::Scene& scene, Engine::LoadSceneMode) { loads.push_back(scene.Name()); });
        t.world.StepFrame();
    }
    // Steps frames until the task ends or the simulated time runs out. The ASSERT leaves only this
    // helper, so a test goes on after a timeout with the failure recorded.
    void Run(Engine::Task<void> task, double seconds = 30.0) {
        t.StepUntil([&] { return task.IsCompleted(); }, seconds);
        ASSERT_TRUE(task.IsCompleted());
    }
    bool ScreenShown() const { return loader->LoadingScreen()->IsShown(); }
    // Looked up on each call instead of being kept, because scene changes can replace the object.
    WorldStreamer* Streamer() { return t.world.GetWorld().FindInScene<WorldStreamer>(); }
    // Counts load events, not scenes that are loaded now, so a reloaded level gives 2.
    int Loads(const std::string& name) const { return static_cast<int>(std::count(loads.begin(), loads.end(), name)); }
    // The level with its world scene, streamed in.
    void PlayLevel() {
        Run(loader->LoadWorldAndLevelScene("Level_01"));
        loader->StartFakeGrivoLoading(Streamer());
        ASSERT_TRUE(t.StepUntil([&] { return !ScreenShown(); }));
    }

    LoadingTesting::LoadingTestWorld t;
    SceneLoader* loader = nullptr;
    std::vector<std::string> loads;
};

TEST_F(SceneChanges, OfflineLevelRoadEndsWithTheStartSignalOnTheWorldScene) {
    Run(loader->LoadWorldAndLevelScene("Level_01"));
    EXPECT_EQ(loader->CurrentScene, "Level_01");
    EXPECT_EQ(t.ActiveScene(), "Level_01");
    EXPECT_TRUE(t.IsLoaded("World"));
    EXPECT_TRUE(ScreenShown()); // until the streaming step

    loader->StartFakeGrivoLoading(Streamer());
    ASSERT_TRUE(t.StepUntil([&] { return !ScreenShown(); }));
    // Offline, exactly one ready signal goes out and no player-ready message; the online test
    // expects the reverse.
    EXPECT_EQ(t.gate.ReadySignals, 1);
    EXPECT_EQ(t.gate.PlayerReadyMessages, 0);
    // The active scene was Level_01 after the load, so it is the streaming step that moves it to
    // World.
    EXPECT_EQ(t.ActiveScene(), "World");
    EXPECT_TRUE(t.world.Log().Has("[SceneLoader] Start FakeGRIVOLoading"));
    EXPECT_TRUE(t.world.Log().Has("[SceneLoader] End FakeGRIVOLoading"));
}

TEST_F(SceneChanges, OnlineLevelReportsThePlayerReadyInsteadOfStarting) {
    // The mode has to be in the session before the level is played, since the streaming step picks
    // the signal from it.
    t.CreateSession().IsOnlineMode = true;
    PlayLevel();
    EXPECT_EQ(t.gate.PlayerReadyMessages, 1);
    EXPECT_EQ(t.gate.ReadySignals, 0);
}

TEST_F(SceneChanges, ContentTrackedBeforeAChangeIsReleased) {
    auto spawn = loader->Memory().InstantiateAsync("Cone", {}, {}, nullptr);
    t.StepUntil([&] { return spawn.IsCompleted(); });
    // The Ref turns false once its object is destroyed, which is how the release is seen below.
    Engine::Ref<Engine::SceneObject> cone(spawn.Result());
    ASSERT_TRUE(cone);
    EXPECT_EQ(t.content.ReferenceCount("Cone"), 1);

    // The scene change itself does the releasing: the reference count goes from 1 to 0 and the
    // tracked instances to none, with no explicit release by the test.
    Run(loader->LoadAddressableScene("Menu"));
    EXPECT_FALSE(cone);
    EXPECT_EQ(t.content.ReferenceCount("Cone"), 0);
    EXPECT_EQ(loader->Memory().TrackedInstanceCount(), 0u);
    EXPECT_TRUE(t.world.Log().Has("[MemorySafeLoader] Released all instances."));
    EXPECT_FALSE(ScreenShown());
}

TEST_F(SceneChanges, ASecondChangeWhileOneRunsIsIgnored) {
    auto first = loader->LoadWorldAndLevelScene("Level_01");
    auto second = loader->LoadWorldAndLevelScene("Level_01");
    // The refused call hands back a finished task at once, so awaiting it cannot hang. No frame
    // has been stepped, so the first change is surely still running.
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_TRUE(loader->IsChangingScene());
    // A menu request is dropped the same way and not queued: Menu has no load event even after the
    // first change is over.
    loader->LoadMenuScene();
    Run(std::move(first));
    EXPECT_FALSE(loader->IsChangingScene());
    EXPECT_EQ(Loads("Level_01"), 1);
    EXPECT_EQ(Loads("Menu"), 0);
    EXPECT_TRUE(t.world.Log().Has(LogType::Warning, "[SceneLoader] Ignored a level load: a scene change is running"));
}

TEST_F(SceneChanges, FailedOrStalledLevelsComeBackToTheGarageWithAPopup) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    // Each arrange step breaks another stage: the level scene, the world scene, or the download.
    // The download case first gives the level a size of 100, then stalls only that operation.
    const std::vector<Case> cases = {
        {"level scene fails",
         [this] { t.content.SetFault("Level_01", ContentFault::Fail().Only(ContentOperation::LoadScene)); }},
        {"world scene missing", [this] { loader->_worldScene = "NoSuchWorld"; }},
        {"level download stalls",
         [this] {
             t.content.Registry().SetDownloadSize("Level_01", 100);
             t.content.SetFault("Level_01", ContentFault::Never().Only(ContentOperation::Download));
         }},
    };
    SceneLoadTimeouts timeouts;
    // One second is far below the 30 seconds Run allows, so the stalled download ends by its own
    // timeout.
    timeouts.DownloadSeconds = 1.0;
    loader->LoadService().SetTimeouts(timeouts);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rounds share one loader and world, so faults, popups and the world scene name are
        // reset before the next case is arranged.
        t.content.ClearFaults();
        t.popups.Shown.clear();
        loader->_worldScene = "World";
        c.arrange();
        Run(loader->LoadWorldAndLevelScene("Level_01"));
        EXPECT_EQ(t.ActiveScene(), "Menu");
        EXPECT_FALSE(ScreenShown());
        // Comparing the whole list also catches a second popup for the same failure.
        EXPECT_EQ(t.popups.Shown, std::vector<std::string>{"SceneLoadFailed"});
    }
}

TEST_F(SceneChanges, WorldThatNeverStreamsInComesBackToTheGarage) {
    SceneLoadTimeouts timeouts;
    timeouts.StreamingSeconds = 2.0;
    loader->LoadService().SetTimeouts(timeouts);
    Run(loader->LoadWorldAndLevelScene("Level_01"));
    // Set between the two phases: the level must load normally, and only the streaming step may
    // stall.
    Streamer()->Fault = StreamingFault::Never;
    loader->StartFakeGrivoLoading(Streamer());
    t.world.StepSeconds(10.0);
    // The screen must still be up 10 seconds in; the menu with the screen hidden has to follow
    // within the next 10.
    EXPECT_TRUE(ScreenShown());
    ASSERT_TRUE(t.StepUntil([&] { return t.ActiveScene() == "Menu" && !ScreenShown(); }, 10.0));
    EXPECT_EQ(t.gate.ReadySignals, 0);
    EXPECT_EQ(t.popups.Shown, std::vector<std::string>{"SceneLoadFailed"});
}

TEST_F(SceneChanges, RestartWithoutALevelOnlyWarns) {
    // Hidden first, so the last check proves that the refused restart did not bring the screen up.
    loader->LoadingScreen()->Hide();
    Run(loader->RestartGameLevel());
    EXPECT_TRUE(t.world.Log().Has(LogType::Warning, "No current level to restart."));
    EXPECT_FALSE(ScreenShown());
}

TEST_F(SceneChanges, RestartReloadsTheLevelBesideTheWorld) {
    PlayLevel();
    Run(loader->RestartGameLevel());
    EXPECT_EQ(Loads("Level_01"), 2);
    // World keeps its single load event: the restart replaces only the level. The screen is up
    // again because the streaming step has not been run for the new level.
    EXPECT_EQ(Loads("World"), 1);
    EXPECT_EQ(t.ActiveScene(), "Level_01");
    EXPECT_TRUE(ScreenShown());
}

TEST_F(SceneChanges, ReloadAfterStreamingReloadsTheLevelAndRevertsTheChampionship) {
    PlayLevel();
    ASSERT_EQ(t.ActiveScene(), "World");
    t.gate.Championship = true;
    loader->ReloadScene();
    // ReloadScene is not awaited here, so the test waits for the revert call instead.
    ASSERT_TRUE(t.StepUntil([&] { return t.gate.Reverts == 1; }));
    // World was the active scene, yet the level is what gets loaded again: the reload does not
    // simply follow the active scene.
    EXPECT_EQ(Loads("Level_01"), 2);
    EXPECT_EQ(t.ActiveScene(), "Level_01");
    EXPECT_EQ(t.gate.Destroys, 0);
}

TEST_F(SceneChanges, MenuFromAChampionshipRaceDestroysItsManager) {
    PlayLevel();
    t.gate.Championship = true;
    loader->LoadMenuScene();
    ASSERT_TRUE(t.StepUntil([&] { return t.gate.Destroys == 1; }));
    EXPECT_EQ(t.ActiveScene(), "Menu");
    // CurrentScene keeps the last level although Menu is now active, so it must not be read as the
    // active scene.
    EXPECT_EQ(loader->CurrentScene, "Level_01");
    EXPECT_EQ(t.gate.Reverts, 0);
}

class FirstLaunch : public ::testing::Test {
protected:
    // The loader is switched off while the popup is assigned, so that enabling it again finds the
    // popup in place. No frame is stepped here, which lets a test set preferences before the first
    // one.
    FirstLaunch() {
        t.CreateSession();
        loader = GameStartup::EnsureSceneLoader();
        popup = &t.world.CreateObject("Privacy").AddComponent<LoadingTesting::FakePrivacyPopup>();
        loader->SetEnabled(false);
        loader->_privacyPolicy = popup;
        loader->SetEnabled(true);
    }
    LoadingTesting::LoadingTestWorld t;
    SceneLoader* loader = nullptr;
    LoadingTesting::FakePrivacyPopup* popup = nullptr;
};

TEST_F(FirstLaunch, PopupFirstThenTheGarageOnceThePlayerAgrees) {
    t.world.StepFrames(5);
    EXPECT_TRUE(popup->Shown);
    EXPECT_FALSE(t.IsLoaded("Menu"));
    popup->Agree();
    EXPECT_FALSE(popup->Shown);
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(Engine::Preferences::GetInt("IsFirstLaunch", -1), 0);
    ASSERT_TRUE(t.StepUntil([&] { return t.IsLoaded("Menu") && !loader->IsChangingScene(); }));
    EXPECT_TRUE(t.world.Log().Has("[SceneLoadService] Garage assets already loaded, skipping..."));
}

TEST_F(FirstLaunch, ReturningPlayerSeesNoPopup) {
    // The same value that agreeing writes, stored before any frame runs.
    Engine::Preferences::SetInt("IsFirstLaunch", 0);
    t.world.StepFrames(5);
    EXPECT_FALSE(popup->Shown);
}

TEST_F(FirstLaunch, AgreeingWaitsForTheUpdateDecisionAndAForcedUpdateKeepsTheGarageClosed) {
    loader->RequireUpdateDecision();
    t.world.StepFrames(2);
    popup->Agree();
    // Thirty frames after agreeing the garage is still closed; only the decision false opens it.
    // The decision true is covered by the next test.
    t.world.StepFrames(30);
    EXPECT_FALSE(t.IsLoaded("Menu"));
    loader->OnGameUpdateDecided(false);
    EXPECT_TRUE(t.StepUntil([&] { return t.IsLoaded("Menu"); }));
}

TEST_F(FirstLaunch, ForcedUpdateBeforeOrAfterAgreeingNeverOpensTheGarage) {
    // Both orders run on the same loader, so the second round has to ask for a decision again.
    for (bool decideFirst : {true, false}) {
        SCOPED_TRACE(decideFirst);
        loader->RequireUpdateDecision();
        if (decideFirst) loader->OnGameUpdateDecided(true);
        popup->Agree();
        if (!decideFirst) loader->OnGameUpdateDecided(true);
        t.world.StepFrames(60);
        EXPECT_FALSE(t.IsLoaded("Menu"));
    }
}

} // namespace
