// The single scene loads: downloads only when something is not cached, the label's download and
// preload, the loading screen's calls, the failures that hide it, and the time-outs that end a
// stalled download, scene load or streaming start.
#include <gtest/gtest.h>

#include <optional>

#include "core/ILoadingUIController.h"
#include "core/SceneLoadService.h"
#include "tests/core/LoadingTestWorld.h"

namespace {

using Engine::ContentFault;
using Engine::ContentOperation;
using Engine::LogType;

// Records what the service tells the loading screen. FakeProgress stores the value and completes
// at once, so the time a progress run takes in these tests comes from the service and not from the
// screen.
class RecordingScreen final : public ILoadingUIController {
public:
    struct Call {
        std::int64_t size;
        float progress;
    };
    void ProgressWithStep(std::int64_t size, float progress, int totalSteps) override {
        Calls.push_back({size, progress});
        Steps = totalSteps;
    }
    Engine::Task<void> FakeProgress(float progress, int) override {
        Fake = progress;
        return Engine::Task<void>::CompletedTask();
    }
    void ResetProgress() override {
        ++Resets;
        Fake = 0;
    }
    void Show() override { Shown = true; }
    void Hide() override { Shown = false; }
    // Returns the last value set through FakeProgress, or 0 after a reset.
    float CurrentProgress() const override { return Fake; }

    std::vector<Call> Calls;
    int Steps = 0;
    int Resets = 0;
    float Fake = 0;
    bool Shown = false;
};

class SceneLoads : public ::testing::Test {
protected:
    // The service is declared last because it is built on the screen, and the 10 is the step count
    // that comes back through ProgressWithStep.
    SceneLoads() : service(screen, 10) {
        auto& registry = t.content.Registry();
        registry.AddLabel("Cone", "Props");
    }
    // Runs the task to its end and returns its result.
    bool Run(Engine::Task<bool> task, double seconds = 30.0) {
        // Stops when the task ends or the given seconds have been stepped. An unfinished task
        // fails the expectation and gives false, and its Result is not read.
        t.StepUntil([&] { return task.IsCompleted(); }, seconds);
        EXPECT_TRUE(task.IsCompleted());
        return task.IsCompleted() && task.Result();
    }

    LoadingTesting::LoadingTestWorld t;
    RecordingScreen screen;
    SceneLoadService service;
};

TEST_F(SceneLoads, CachedSceneLoadsWithoutDownloadAndLeavesTheScreenShown) {
    EXPECT_TRUE(Run(service.LoadSceneInternalAsync("Level_01")));
    EXPECT_EQ(t.ActiveScene(), "Level_01");
    EXPECT_TRUE(screen.Shown);
    EXPECT_EQ(screen.Resets, 1);
    for (const auto& call : screen.Calls) EXPECT_EQ(call.size, 0);
    // No download ran at all, not even one of size 0.
    EXPECT_FALSE(t.content.IsDownloaded("Level_01"));
}

TEST_F(SceneLoads, SceneWithSomethingToDownloadShowsItsSizeThroughBothPhases) {
    t.content.Registry().SetDownloadSize("Level_01", 5000);
    // Slows only the download, so it lasts several frames and the screen gets progress calls while
    // it runs.
    t.content.SetFault("Level_01", ContentFault::SlowFrames(5).Only(ContentOperation::Download));
    EXPECT_TRUE(Run(service.LoadSceneInternalAsync("Level_01")));
    EXPECT_TRUE(t.content.IsDownloaded("Level_01"));
    ASSERT_FALSE(screen.Calls.empty());
    for (const auto& call : screen.Calls) EXPECT_EQ(call.size, 5000);
    EXPECT_EQ(screen.Steps, 10);
}

TEST_F(SceneLoads, FailuresAreLoggedAndHideTheScreen) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<Engine::Task<bool>()> act;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"unknown key", [] {}, [this] { return service.LoadSceneInternalAsync("Nope"); },
         "[SceneLoadService] Scene key not found: Nope"},
        {"unknown key with label", [] {}, [this] { return service.LoadSceneInternalAsync("Nope", "Garage"); },
         "[SceneLoadService] Scene key not found: Nope"},
        {"scene load fails",
         [this] { t.content.SetFault("Level_01", ContentFault::Fail().Only(ContentOperation::LoadScene)); },
         [this] { return service.LoadSceneInternalAsync("Level_01"); },
         "[SceneLoadService] Failed to load scene: Level_01"},
        {"label download fails",
         [this] {
             // The scene needs something to download, because a cached scene skips the download of
             // its label and the fault on "Props" would never be met.
             t.content.Registry().SetDownloadSize("Level_01", 10);
             t.content.SetFault("Props", ContentFault::Fail().Only(ContentOperation::Download));
         },
         [this] { return service.LoadSceneInternalAsync("Level_01", "Props"); },
         "[SceneLoadService] Failed to download dependencies for scene or label."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Faults stay in place until they are cleared, so one row's failure would otherwise reach
        // the next.
        t.content.ClearFaults();
        c.arrange();
        t.world.Log().Clear();
        EXPECT_FALSE(Run(c.act()));
        EXPECT_TRUE(t.world.Log().Has(LogType::Error, c.line));
        EXPECT_FALSE(screen.Shown);
    }
}

TEST_F(SceneLoads, GarageLabelHidesTheScreenAndOtherLabelsArePreloaded) {
    EXPECT_TRUE(Run(service.LoadSceneInternalAsync("Menu", "Garage")));
    // The "Garage" label is a special case: nothing is preloaded for it, the bar is set to full
    // and the screen is hidden by the service. With other labels the screen is left for the caller
    // to hide.
    EXPECT_FALSE(screen.Shown);
    EXPECT_TRUE(t.world.Log().Has("[SceneLoadService] Garage assets already loaded, skipping..."));
    EXPECT_TRUE(
        t.world.Log().Has("[SceneLoadService] LoadingScreen hidden - Garage assets already loaded"));
    EXPECT_FLOAT_EQ(screen.Fake, 1.0f);

    EXPECT_TRUE(Run(service.LoadSceneInternalAsync("Level_01", "Props")));
    EXPECT_TRUE(screen.Shown);
    EXPECT_GT(t.content.ReferenceCount("Cone"), 0); // the label's content stays loaded
}

TEST_F(SceneLoads, CachedSceneDownloadsNothingForItsLabel) {
    // Only the scene's own size decides whether anything is downloaded. The level has none, so the
    // 700 of the label's content are not fetched even though the label is given.
    t.content.Registry().SetDownloadSize("Cone", 700);
    EXPECT_TRUE(Run(service.LoadSceneInternalAsync("Level_01", "Props")));
    EXPECT_FALSE(t.content.IsDownloaded("Cone"));
}

TEST_F(SceneLoads, StalledOperationsTimeOutInsteadOfHangingTheScreen) {
    struct Case {
        const char* name;
        ContentOperation stalls;
        std::string line;
    };
    const Case cases[] = {
        {"download", ContentOperation::Download, "[SceneLoadService] Download timed out: Level_01"},
        {"scene load", ContentOperation::LoadScene, "[SceneLoadService] Scene load timed out: Level_01"},
    };
    SceneLoadTimeouts timeouts;
    timeouts.DownloadSeconds = 2.0;
    timeouts.SceneLoadSeconds = 2.0;
    service.SetTimeouts(timeouts);
    // Without a size the download phase would be skipped and the first row would have nothing to
    // stall.
    t.content.Registry().SetDownloadSize("Level_01", 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.content.ClearFaults();
        t.content.SetFault("Level_01", ContentFault::Never().Only(c.stalls));
        auto task = service.LoadSceneInternalAsync("Level_01");
        // 1.5 seconds is inside the limit of 2, so the task must still be running. The further 2
        // seconds below take it past the limit.
        t.world.StepSeconds(1.5);
        EXPECT_FALSE(task.IsCompleted());
        EXPECT_TRUE(screen.Shown);
        EXPECT_FALSE(Run(std::move(task), 2.0));
        EXPECT_TRUE(t.world.Log().Has(LogType::Error, c.line));
        EXPECT_FALSE(screen.Shown);
        EXPECT_NE(t.ActiveScene(), "Level_01");
    }
}

TEST_F(SceneLoads, TimedOutSceneLoadNeverSwapsTheScenesLater) {
    SceneLoadTimeouts timeouts;
    timeouts.SceneLoadSeconds = 1.0;
    service.SetTimeouts(timeouts);
    // The load needs 3 seconds against a limit of 1, so the service gives up while the content
    // system is still working on it.
    t.content.SetFault("Level_01", ContentFault::SlowSeconds(3.0).Only(ContentOperation::LoadScene));
    EXPECT_FALSE(Run(service.LoadSceneInternalAsync("Level_01")));
    EXPECT_TRUE(Run(service.LoadSceneInternalAsync("Menu")));
    // Steps past the moment when the abandoned load would have finished. If it were still allowed
    // to activate, it would replace "Menu" here.
    t.world.StepSeconds(4.0);
    EXPECT_EQ(t.ActiveScene(), "Menu");
    EXPECT_FALSE(t.IsLoaded("Level_01"));
}

TEST_F(SceneLoads, AdditiveLoadKeepsTheOthersAndReportsAMissingKeyOnly) {
    EXPECT_TRUE(Run(service.LoadSceneInternalAsync("Level_01")));
    EXPECT_TRUE(Run(service.LoadSceneAdditive("World", 0)));
    EXPECT_TRUE(t.IsLoaded("Level_01"));
    EXPECT_TRUE(t.IsLoaded("World"));
    // Set by hand so that a hide would show. An additive load with an unknown key logs the error
    // but leaves the screen alone, unlike a full scene load.
    screen.Shown = true;
    EXPECT_FALSE(Run(service.LoadSceneAdditive("Nope", 0)));
    EXPECT_TRUE(t.world.Log().Has(LogType::Error, "[SceneLoadService] Scene key not found: Nope"));
    EXPECT_TRUE(screen.Shown);
}

TEST_F(SceneLoads, StreamingProgressWaitsForTheWorldThenRunsToFull) {
    bool ready = true;
    EXPECT_TRUE(Run(service.FakeGrivoProgressAsync([&] { return ready; }, 15.0f)));
    EXPECT_FLOAT_EQ(screen.Fake, 1.0f);

    ready = false;
    auto task = service.FakeGrivoProgressAsync([&] { return ready; }, 15.0f);
    t.world.StepSeconds(3.0);
    EXPECT_FALSE(task.IsCompleted());
    // The bar runs on time while the world is not ready: 3 of 15 seconds give 0.2. The tolerance
    // allows for the length of a frame.
    EXPECT_NEAR(screen.Fake, 3.0f / 15.0f, 0.02f);
    ready = true;
    EXPECT_TRUE(Run(std::move(task)));
    EXPECT_FLOAT_EQ(screen.Fake, 1.0f);
}

TEST_F(SceneLoads, StreamingThatNeverGetsReadyTimesOut) {
    SceneLoadTimeouts timeouts;
    timeouts.StreamingSeconds = 5.0;
    service.SetTimeouts(timeouts);
    auto task = service.FakeGrivoProgressAsync([] { return false; }, 15.0f);
    // The limit of 5 seconds counts from the full bar, not from the start: 15 to fill and 5 to
    // wait make 20. At 19 the task is still waiting, and the 2 seconds given to Run take it over
    // the limit.
    t.world.StepSeconds(19.0);
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_FLOAT_EQ(screen.Fake, 1.0f); // the bar is full and waits
    EXPECT_FALSE(Run(std::move(task), 2.0));
    EXPECT_TRUE(t.world.Log().Has(LogType::Error, "[SceneLoadService] World streaming did not get ready in time"));
}

} // namespace
