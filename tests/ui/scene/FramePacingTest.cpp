// The frame pacer's deadlines, sleeps and spin on an injected clock, and the frame readout.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "tests/support/TestWorld.h"
#include "ui/scene/FrameRateManager.h"

namespace {

class FramePacing : public ::testing::Test {
protected:
    FramePacing() {
        Engine::QualitySettings::ResetToDefaults();
        auto& pacing = FrameRateManager::Settings();
        pacing.Now = [this] { return now += 0.0001; }; // each reading takes a tenth of a millisecond
        pacing.Sleep = [this](int ms) {
            sleeps.push_back(ms);
            now += ms / 1000.0;
        };
    }
    ~FramePacing() override {
        FrameRateManager::Settings() = {};
        Engine::QualitySettings::ResetToDefaults();
    }

    Engine::Testing::TestWorld world;
    double now = 0.0;
    std::vector<int> sleeps;
};

TEST_F(FramePacing, OffByDefaultSoTheHeadlessMainThreadIsNeverBlocked) {
    const int vsync = Engine::QualitySettings::VSyncCount();
    world.CreateObject("Pacer").AddComponent<FrameRateManager>();
    world.StepFrames(3);
    EXPECT_TRUE(sleeps.empty());
    EXPECT_EQ(Engine::QualitySettings::VSyncCount(), vsync);
    EXPECT_NE(Engine::Screen::TargetFrameRate(), 9999);
}

TEST_F(FramePacing, SleepsToTenMillisecondsBeforeEachDeadlineAndSpinsTheRest) {
    FrameRateManager::Settings().Enabled = true;
    auto& pacer = world.CreateObject("Pacer").AddComponent<FrameRateManager>();
    EXPECT_EQ(Engine::QualitySettings::VSyncCount(), 0);
    EXPECT_EQ(Engine::Screen::TargetFrameRate(), 9999);
    world.StepFrames(3);
    ASSERT_EQ(sleeps.size(), 3u);
    EXPECT_EQ(sleeps[0], 6); // 16.7 ms period, started at 0.1 ms, 10 ms margin
    EXPECT_GE(now, 3.0 / 60.0);
    EXPECT_LT(now, 3.0 / 60.0 + 0.001);

    // A frame that ends after its deadline is not slept; the next deadline is one period on.
    const float deadline = pacer.currentFrameTime;
    now = deadline + 0.03;
    sleeps.clear();
    pacer.PaceFrame();
    EXPECT_TRUE(sleeps.empty());
    EXPECT_FLOAT_EQ(pacer.currentFrameTime, deadline + 1.0f / 60.0f);
}

TEST(FrameReadout, ShowsTheSmoothedFrameTimeAndRate) {
    Engine::Testing::TestWorld world;
    auto& fps = world.CreateObject("FPS").AddComponent<FPS>();
    fps.deltaTime = 0.02f;
    EXPECT_EQ(fps.Text(), "20.0 ms (50 fps)");
    world.StepFrame(0.12); // one long frame moves it by a tenth of the difference
    EXPECT_NEAR(fps.deltaTime, 0.03f, 1e-4);
}

} // namespace
