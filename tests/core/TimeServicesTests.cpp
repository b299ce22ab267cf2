// Pausing through the time system, and the time service timers read.
#include <gtest/gtest.h>

#include "core/CorvuTimeService.h"
#include "core/GlobalTimeSystem.h"
#include "engine/core/Time.h"
#include "engine/io/Clock.h"
#include "tests/support/TestWorld.h"

namespace {

// Checks pausing as a change of the global time scale, counting the pause and resume events
// through listeners. The time service is then read on both sides of a pause: game time follows the
// scale, while UTC follows the clock, which the test moves by hand. Clock source and time scale
// are global, so the destructor restores them.
class TimeServices : public ::testing::Test {
protected:
    TimeServices() : system(world.CreateObject("TimeSystem").AddComponent<GlobalTimeSystem>()) {
        system.GamePaused.AddListener([this] { ++paused; });
        system.GameResumed.AddListener([this] { ++resumed; });
        Engine::Clock::SetSource(&clock);
    }
    ~TimeServices() override {
        Engine::Clock::Reset();
        Engine::Time::SetTimeScale(1.0f);
    }

    Engine::Testing::TestWorld world;
    Engine::ManualClock clock;
    GlobalTimeSystem& system;
    int paused = 0;
    int resumed = 0;
};

TEST_F(TimeServices, RepeatedCallsInTheSameStateChangeNothing) {
    system.ResumeGame(); // not paused: nothing
    EXPECT_EQ(resumed, 0);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);

    system.PauseGame();
    system.PauseGame();
    EXPECT_EQ(paused, 1);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.0f);

    system.ResumeGame();
    system.ResumeGame();
    EXPECT_EQ(resumed, 1);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
}

TEST_F(TimeServices, ResumeAlwaysSetsOneWhateverTheScaleWas) {
    // The scale before the pause is not remembered: 0.5 goes to 0 and comes back as 1.
    Engine::Time::SetTimeScale(0.5f);
    system.PauseGame();
    system.ResumeGame();
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
}

TEST_F(TimeServices, WhilePausedGameTimeStandsStillAndUtcRunsOn) {
    CorvuTimeService time;
    world.StepFrames(3);
    EXPECT_GT(time.DeltaTime(), 0.0f);
    system.PauseGame();
    world.StepFrame();
    // Read one frame after the pause, so time from the last running frame is already included.
    const float frozen = time.InGameTime();
    const auto before = time.UtcNow();
    // Stepping frames does not move the manual clock, so the UTC difference is exactly these 5
    // seconds.
    clock.Advance(Engine::TimeSpan::FromSeconds(5));
    world.StepFrames(10);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(time.InGameTime(), frozen);
    EXPECT_EQ(time.UtcNow() - before, Engine::TimeSpan::FromSeconds(5));
    system.ResumeGame();
    world.StepFrame();
    EXPECT_GT(time.InGameTime(), frozen);
}

} // namespace
