#pragma once
// A scheduler on a virtual clock, installed as the current one, with the log captured.
#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/tasks/FrameTime.h"
#include "engine/tasks/Scheduler.h"

namespace TasksTest {

class SchedulerFixture : public ::testing::Test {
public:
    SchedulerFixture() : console_(Engine::Debug::IsConsoleEnabled()) {
        Engine::Debug::SetConsoleEnabled(false); // expected errors stay in the captured log
        Engine::Scheduler::SetCurrent(&scheduler);
    }
    ~SchedulerFixture() override {
        Engine::Scheduler::SetCurrent(nullptr);
        Engine::Debug::SetConsoleEnabled(console_);
    }

    // Starts a frame `dt` real seconds after the previous one, time scale applied.
    void Begin(double dt = 0.02) {
        clock.unscaledDeltaTime = dt;
        clock.deltaTime = dt * clock.timeScale;
        clock.time += clock.deltaTime;
        clock.unscaledTime += dt;
        clock.realtimeSinceStartup += dt;
        ++clock.frameCount;
        scheduler.BeginFrame(clock);
    }

    // A whole frame as the main loop runs it: clock, (update), routines phase, end of frame.
    void Frame(double dt = 0.02) {
        Begin(dt);
        scheduler.RunUpdate();
        scheduler.RunEndOfFrame();
    }

    void Frames(int count, double dt = 0.02) {
        for (int i = 0; i < count; ++i) Frame(dt);
    }

private:
    bool console_;

public:
    Engine::CapturingLogSink log; // first: outlives the scheduler, which may log while it tears down
    Engine::FrameTime clock;
    Engine::Scheduler scheduler;
};

} // namespace TasksTest
