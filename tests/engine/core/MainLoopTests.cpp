#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/PhaseProbe.h"
#include "engine/core/Time.h"
#include "engine/tasks/Scheduler.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Waits.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/TestWorld.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;

class Stepper : public Component {
public:
    int fixedSteps = 0;
    int updates = 0;
    float fixedDelta = 0;
    void PhysicsStep() override {
        ++fixedSteps;
        fixedDelta = Time::deltaTime();
    }
    void Update() override { ++updates; }
};

TEST(MainLoop, PhysicsStepsFollowScaledTimeAtTheFixedStep) {
    TestWorld world;
    Stepper& s = world.CreateObject().AddComponent<Stepper>();
    world.StepSeconds(1.0);
    EXPECT_EQ(s.updates, 60);
    EXPECT_NEAR(s.fixedSteps, 50, 1);
    EXPECT_FLOAT_EQ(s.fixedDelta, 0.02f);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-4f);
    EXPECT_EQ(Time::frameCount(), 60);

    Time::SetTimeScale(2.0f);
    s.fixedSteps = 0;
    world.StepSeconds(0.5);
    EXPECT_NEAR(s.fixedSteps, 50, 1);
    EXPECT_NEAR(Time::time(), 2.0f, 1e-3f);
    EXPECT_NEAR(Time::unscaledTime(), 1.5f, 1e-4f);
}

// Clients of one room in one process each have a loop: a loop made or stepped beside another
// neither restarts nor speeds up the other's clock, and the other's waits keep their own time.
TEST(MainLoop, EachLoopKeepsItsOwnClock) {
    TestWorld first;
    first.StepSeconds(1.0);
    int waited = 0;
    auto wait = [](int& done) -> Task<void> {
        co_await Wait::Seconds(0.5f);
        ++done;
    }(waited);
    {
        TestWorld second;
        EXPECT_FLOAT_EQ(Time::time(), 0.0f);
        for (int i = 0; i < 20; ++i) {
            second.StepFrame();
            second.StepFrame();
            first.StepFrame();
        }
        EXPECT_EQ(Time::frameCount(), 60 + 20);
        EXPECT_NEAR(Time::time(), 1.0f + 20.0f / 60.0f, 1e-4f);
        EXPECT_EQ(waited, 0); // a third of a second of the first loop's, whatever the second's frames
        second.StepFrame();
        EXPECT_EQ(Time::frameCount(), 41);
    }
    first.StepFrames(12);
    EXPECT_EQ(waited, 1);
    EXPECT_NEAR(Time::time(), 1.0f + 32.0f / 60.0f, 1e-4f);
}

TEST(MainLoop, TimeScaleZeroStopsScaledTimeAndPhysicsButNotFrames) {
    TestWorld world;
    Stepper& s = world.CreateObject().AddComponent<Stepper>();
    world.StepSeconds(0.1);
    const float timeBefore = Time::time();
    Time::SetTimeScale(0.0f);
    s.fixedSteps = 0;
    s.updates = 0;
    world.StepSeconds(1.0);
    EXPECT_EQ(s.fixedSteps, 0);
    EXPECT_EQ(s.updates, 60);
    EXPECT_FLOAT_EQ(Time::time(), timeBefore);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 60.0f, 1e-6f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.1f, 1e-4f);
}

TEST(MainLoop, LongFramesAreCappedAtTheMaximumDelta) {
    TestWorld world;
    Stepper& s = world.CreateObject().AddComponent<Stepper>();
    world.StepFrame(2.0);
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f);
    EXPECT_EQ(s.fixedSteps, 16);
}

TEST(MainLoop, BadClockSettingsAreRefused) {
    TestWorld world;
    Time::SetTimeScale(-1.0f);
    Time::SetFixedDeltaTime(0.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(world.Log().Count(LogType::Error), 2u);
}

Routine Phases(EventLog& log) {
    for (;;) {
        co_await Wait::NextFrame();
        log.push_back("routine");
        co_await Wait::EndOfFrame();
        log.push_back("endOfFrame");
    }
}

class Destroyed : public Recorder {
    using Recorder::Recorder;
};

TEST(MainLoop, OneFrameRunsItsPhasesInOrder) {
    EventLog log;
    TestWorld world;
    MainLoop& loop = world.Loop();
    loop.AddHook(LoopPhase::FrameStart, [&] { log.push_back("frameStart"); });
    loop.AddHook(LoopPhase::FixedStep, [&] { log.push_back("physics"); });
    loop.AddHook(LoopPhase::PreUpdate, [&] { log.push_back("preUpdate"); });
    loop.AddHook(LoopPhase::PostLateUpdate, [&] { log.push_back("postLateUpdate"); });
    loop.AddHook(LoopPhase::FrameEnd, [&] { log.push_back("frameEnd"); });
    Recorder& r = world.CreateObject().AddComponent<Recorder>(log, "r");
    r.notePhysicsStep = true;
    r.StartRoutine(Phases(log));
    SceneObject& doomed = world.CreateObject();
    doomed.AddComponent<Destroyed>(log, "doomed").SetEnabled(false);
    Object::Destroy(&doomed);
    log.clear();

    world.StepFrame(0.02);
    EXPECT_THAT(log, ElementsAre("frameStart", "r.Start", "r.PhysicsStep", "physics", "preUpdate", "r.Update",
                                 "routine", "r.LateUpdate", "postLateUpdate", "endOfFrame", "doomed.OnDestroy",
                                 "frameEnd"));
}

// A runner set by a benchmark wraps each component call of the three phases, once, in the usual
// order; unset, the calls are direct again.
EventLog* wrappedLog = nullptr;
void NotingRunner(Component& component, ComponentCallback callback) {
    wrappedLog->push_back("wrap");
    (component.*callback)();
}

TEST(MainLoop, ACallRunnerWrapsEveryPhaseCallUntilUnset) {
    EventLog log;
    wrappedLog = &log;
    TestWorld world;
    Recorder& r = world.CreateObject().AddComponent<Recorder>(log, "r");
    r.notePhysicsStep = true;
    world.StepFrame(0.02);
    log.clear();

    SetComponentCallRunner(&NotingRunner);
    world.StepFrame(0.02);
    SetComponentCallRunner(nullptr);
    EXPECT_THAT(log, ElementsAre("wrap", "r.PhysicsStep", "wrap", "r.Update", "wrap", "r.LateUpdate"));
    log.clear();
    world.StepFrame(0.02);
    EXPECT_THAT(log, ElementsAre("r.PhysicsStep", "r.Update", "r.LateUpdate"));
    wrappedLog = nullptr;
}

TEST(MainLoop, HookRemovedDuringItsPhaseStopsAtOnce) {
    TestWorld world;
    int first = 0;
    int second = 0;
    LoopHookId secondId = 0;
    world.Loop().AddHook(LoopPhase::FrameEnd, [&] {
        ++first;
        world.Loop().RemoveHook(secondId);
    });
    secondId = world.Loop().AddHook(LoopPhase::FrameEnd, [&] { ++second; });
    world.StepFrames(2);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
}

// A hook that removes itself, or adds hooks, keeps running on its own captures to its end (the
// sanitizer build sees any use of a freed hook); added hooks run from the next call, removed ones
// never again, and a hook removed outside any phase lets go of its captures at once.
TEST(MainLoop, HooksAddedOrRemovedByAHookTakeEffectWithoutDisturbingIt) {
    TestWorld world;
    MainLoop& loop = world.Loop();
    std::vector<std::string> log;
    LoopHookId selfId = 0;
    auto note = std::make_shared<std::string>("self");
    selfId = loop.AddHook(LoopPhase::FrameEnd, [&, note] {
        loop.RemoveHook(selfId);
        log.push_back(*note + " removed");
        // Enough new hooks that the list's storage moves while this one runs.
        for (int i = 0; i < 64; ++i) loop.AddHook(LoopPhase::FrameEnd, [] {});
        loop.AddHook(LoopPhase::FrameEnd, [&log] { log.push_back("added"); });
        log.push_back(*note + " still running");
    });
    loop.AddHook(LoopPhase::FrameEnd, [&] { log.push_back("next"); });
    world.StepFrames(2);
    EXPECT_THAT(log, ElementsAre("self removed", "self still running", "next", "next", "added"));
    EXPECT_EQ(note.use_count(), 1) << "the removed hook is gone once its phase is over";

    auto held = std::make_shared<int>(0);
    const LoopHookId idle = loop.AddHook(LoopPhase::PreUpdate, [held] {});
    EXPECT_EQ(held.use_count(), 2);
    loop.RemoveHook(idle);
    EXPECT_EQ(held.use_count(), 1);
}

} // namespace
} // namespace Engine::Testing
