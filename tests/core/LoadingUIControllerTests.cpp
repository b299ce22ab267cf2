// The loading screen's texts and bars: percentages, byte sizes, the step counter that never goes
// back, the eased resource bar, and the labels written once at creation.
#include <gtest/gtest.h>

#include "core/GameStartup.h"
#include "core/LoadingUIController.h"
#include "core/SceneLoader.h"
#include "core/data/FormatBytesUtil.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/core/LoadingTestWorld.h"

namespace {

using Utils::FormatBytesUtils::FormatBytesUtil;

// The scene loader is created directly, without GameStartup::Begin, so the tests drive the screen
// by hand. Both raw pointers refer to objects that live in the world inside `t`.
class LoadingScreen : public ::testing::Test {
protected:
    LoadingScreen() {
        // By now the constructor of `t` has made its content system and scene manager current.
        loader = GameStartup::EnsureSceneLoader();
        screen = loader->LoadingScreen();
    }
    std::string ProgressText() const { return screen->_loadingProgress->GetText(); }
    std::string StepsText() const { return screen->_progressStepsLabel->GetText(); }

    LoadingTesting::LoadingTestWorld t;
    SceneLoader* loader = nullptr;
    LoadingUIController* screen = nullptr;
};

TEST_F(LoadingScreen, IsShownAtCreationWithVersionWorldAndGuestNickname) {
    EXPECT_TRUE(screen->IsShown());
    EXPECT_EQ(screen->_worldVersionLabel->GetText(), "World: 1.0");
    // No test session is created before the screen, hence the guest name.
    EXPECT_EQ(screen->_userNicknameLabel->GetText(), "Guest");
    EXPECT_EQ(screen->_versionLabel->GetText(), Engine::Application::Version());
}

TEST_F(LoadingScreen, ProgressTextsPerSizeAndFraction) {
    struct Case {
        std::int64_t size;
        float progress;
        std::string text;
        std::string steps;
        bool groupActive;
    };
    // Size 0 gives a bare percentage and hides the group. Otherwise the loaded bytes are size
    // times fraction: 1000 at 0.455 gives 455. Steps round down, so 0.455 of 10 is 4.55 and shows
    // as 4.
    const Case cases[] = {
        {0, 0.5f, "50.00%", "5/10", false},
        {2048, 0.5f,
         "50.00% (" + FormatBytesUtil::FormatBytes(1024) + " / " + FormatBytesUtil::FormatBytes(2048) + ")", "5/10",
         true},
        {1000, 0.455f, "45.50% (" + FormatBytesUtil::FormatBytes(455) + " / " + FormatBytesUtil::FormatBytes(1000) + ")",
         "4/10", true},
        {0, 1.0f, "100.00%", "10/10", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The counter never falls within a phase, so without the reset the third row would still
        // show 5/10 from the second instead of 4/10.
        screen->ResetProgress();
        // A row of size 0 hides the group and later progress does not bring it back, so it is
        // switched on again before each row.
        screen->_loadingBarForAddressable->SetActive(true);
        screen->ProgressWithStep(c.size, c.progress, 10);
        EXPECT_EQ(ProgressText(), c.text);
        EXPECT_EQ(StepsText(), c.steps);
        EXPECT_FLOAT_EQ(screen->_loadingAddressableImage->FillAmount(), c.progress);
        EXPECT_EQ(screen->_loadingBarForAddressable->ActiveSelf(), c.groupActive);
    }
}

TEST_F(LoadingScreen, StepCounterNeverFallsBackNorPassesTheTotal) {
    screen->ResetProgress();
    screen->ProgressWithStep(0, 1.0f, 10);
    EXPECT_EQ(StepsText(), "10/10");
    // A new phase restarts its fraction: the bar falls back, the counter does not.
    screen->ProgressWithStep(0, 0.2f, 10);
    EXPECT_EQ(StepsText(), "10/10");
    EXPECT_FLOAT_EQ(screen->_loadingAddressableImage->FillAmount(), 0.2f);
    // A fraction of 1.5 would be step 15 of 10; the counter has to stop at the total.
    screen->ProgressWithStep(0, 1.5f, 10);
    EXPECT_EQ(StepsText(), "10/10");
    EXPECT_EQ(screen->CurrentStep(), 10);

    screen->ResetProgress();
    // After a reset the counter may start low again: 0.05 of 10 is half a step and counts as 0,
    // while 0.1 makes the first whole step.
    screen->ProgressWithStep(0, 0.05f, 10);
    EXPECT_EQ(screen->CurrentStep(), 0);
    screen->ProgressWithStep(0, 0.1f, 10);
    EXPECT_EQ(StepsText(), "1/10");
}

TEST_F(LoadingScreen, ContentBarHiddenForNothingToFetchStaysHidden) {
    EXPECT_TRUE(screen->_loadingBarForAddressable->ActiveSelf()) << "the scene loader's screen starts with the bar";
    screen->ProgressWithStep(4096, 0.25f, 10);
    EXPECT_TRUE(screen->_loadingBarForAddressable->ActiveSelf());
    // One report of size 0 is enough to hide the group for good.
    screen->ProgressWithStep(0, 0.1f, 10);
    EXPECT_FALSE(screen->_loadingBarForAddressable->ActiveSelf());
    // A later download writes its sizes, but the group is not brought back, not even after a reset.
    screen->ResetProgress();
    screen->ProgressWithStep(4096, 0.5f, 10);
    EXPECT_FALSE(screen->_loadingBarForAddressable->ActiveSelf());
    EXPECT_EQ(ProgressText(), "50.00% (" + FormatBytesUtil::FormatBytes(2048) + " / " + FormatBytesUtil::FormatBytes(4096) + ")");
}

TEST_F(LoadingScreen, FakeProgressEasesAtThreeTenthsPerSecond) {
    screen->ResetProgress();
    // The bar already stands at 0 after the reset, so there is nothing to ease and the task
    // completes without a frame.
    auto zero = screen->FakeProgress(0.0f, 10);
    EXPECT_TRUE(zero.IsCompleted());

    auto run = screen->FakeProgress(0.6f, 10);
    t.world.StepSeconds(1.2);
    EXPECT_FALSE(run.IsCompleted());
    // 1.2 seconds at 0.3 per second is 0.36, which is 3.6 of 10 steps and counts as 3. The
    // tolerance leaves room for whole frames.
    EXPECT_NEAR(screen->CurrentProgress(), 0.36f, 0.02f);
    EXPECT_EQ(screen->CurrentStep(), 3);
    EXPECT_FALSE(screen->_loadingTextLabel->GetText().empty());
    // The full way to 0.6 takes 2 seconds; with this second 2.2 have passed, and the bar must rest
    // exactly on its target.
    t.world.StepSeconds(1.0);
    EXPECT_TRUE(run.IsCompleted());
    EXPECT_FLOAT_EQ(screen->_loadingResourceImage->FillAmount(), 0.6f);

    // A target below the current value sets the bar back at once.
    auto back = screen->FakeProgress(0.1f, 10);
    EXPECT_TRUE(back.IsCompleted());
    EXPECT_FLOAT_EQ(screen->CurrentProgress(), 0.1f);
}

TEST_F(LoadingScreen, EmptyTipListGivesAnEmptyTipInsteadOfAFault) {
    LoadingBarTextsData none;
    EXPECT_EQ(LoadingUIController::GetRandomLoadingText(none), "");
    EXPECT_TRUE(t.world.Log().Contains("No loading tips"));
    // The same empty list inside a live screen: a missing tip must not keep the step text from
    // being updated.
    screen->_loadingBarTextsDataForAddressable.Texts.clear();
    screen->ResetProgress();
    screen->ProgressWithStep(0, 0.5f, 10);
    EXPECT_EQ(StepsText(), "5/10");
}

} // namespace
