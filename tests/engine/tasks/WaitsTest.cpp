/*
 * Pins down when each kind of wait ends, measured in frames, scaled time, real time, conditions
 * and the end-of-frame phase, and how posted actions are queued. Each test starts coroutines,
 * moves the fixture's clock by fixed steps and checks what has resumed after a given step. Lambda
 * coroutines are held in named variables, because their captures live in the closure and are
 * needed after every wait.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "SchedulerFixture.h"
#include "engine/log/Exceptions.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Waits.h"

using namespace Engine;
using TasksTest::SchedulerFixture;

using WaitsTest = SchedulerFixture;

namespace {

// Takes a function that makes the wait, so the wait begins inside the routine at the current
// clock. Holding the function by value keeps its closure alive for as long as the coroutine it
// made.
Routine Mark(std::function<Task<void>()> wait, bool& done) {
    co_await wait();
    done = true;
}

// Wraps a frame wait in a Task so that it fits the table's common type. The argument is unused;
// the body makes its own wait.
Task<void> AsTask(Wait::NextFrame) { co_await Wait::NextFrame(); }

} // namespace

// At time scale 0 scaled time and what waits on it stand still; frame and unscaled waits go on.
TEST_F(WaitsTest, TimeScaleZeroStopsOnlyScaledWaits) {
    struct Case {
        const char* name;
        std::function<Task<void>()> wait;
        bool runsWhilePaused;
    };
    const std::vector<Case> cases = {
        {"next frame", [] { return AsTask(Wait::NextFrame()); }, true},
        {"frames", []() -> Task<void> { co_await Wait::Frames(3); }, true},
        {"realtime seconds", []() -> Task<void> { co_await Wait::RealSeconds(0.1); }, true},
        {"unscaled delay", [] { return Delay(100, {}, true); }, true},
        {"until",
         []() -> Task<void> {
             const std::int64_t start = Scheduler::Current()->FrameIndex();
             co_await Wait::Until([start] { return Scheduler::Current()->FrameIndex() > start + 3; });
         },
         true},
        {"scaled seconds", []() -> Task<void> { co_await Wait::Seconds(0.1); }, false},
        {"scaled delay", [] { return Delay(100); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool done = false;
        clock.timeScale = 0;
        const double pausedAt = clock.time;
        RoutineHandle handle = scheduler.StartRoutine(Mark(c.wait, done));
        // Ten frames of 0.02 s are 0.2 s of real time, enough for the 0.1 s unscaled waits and for
        // the frame counts, while scaled time gains nothing.
        Frames(10);
        EXPECT_EQ(clock.time, pausedAt);
        EXPECT_EQ(done, c.runsWhilePaused);
        clock.timeScale = 1;
        // At scale 1 the scaled clock now gains 0.2 s, which is past the 0.1 s the two paused
        // waits still need.
        Frames(10);
        EXPECT_TRUE(done);
        // Ignored when the wait has ended. If one had not, its routine would go on holding a
        // reference to this pass's `done`.
        scheduler.StopRoutine(handle);
    }
}

TEST_F(WaitsTest, SecondsWaitsEndInTheFirstFrameThatReachesTheirTime) {
    std::vector<std::string> trace;
    auto timed = [&]() -> Routine {
        co_await Wait::Seconds(1.0);
        trace.push_back("scaled");
    };
    auto real = [&]() -> Routine {
        co_await Wait::RealSeconds(0.5);
        trace.push_back("real");
    };
    scheduler.StartRoutine(timed());
    scheduler.StartRoutine(real());
    Frames(4, 0.1); // 0.4 s
    EXPECT_TRUE(trace.empty());
    Frame(0.1); // 0.5 s
    EXPECT_EQ(trace, (std::vector<std::string>{"real"}));
    Frames(4, 0.1); // 0.9 s
    EXPECT_EQ(trace.size(), 1u);
    // Ten sums of 0.1 need not give exactly 1.0, yet the wait must end in this frame and not one
    // later.
    Frame(0.1); // 1.0 s, summed from ten steps
    EXPECT_EQ(trace, (std::vector<std::string>{"real", "scaled"}));

    clock.timeScale = 0.5f;
    auto half = [&]() -> Routine {
        co_await Wait::Seconds(0.5);
        trace.push_back("half speed");
    };
    scheduler.StartRoutine(half());
    // At half speed each frame adds 0.1 * 0.5 = 0.05 s: nine give 0.45 s, and the tenth reaches
    // 0.5 s.
    Frames(9, 0.1);
    EXPECT_EQ(trace.size(), 2u);
    Frame(0.1);
    EXPECT_EQ(trace.back(), "half speed");
}

TEST_F(WaitsTest, ZeroWaitsStillYieldToALaterFrame) {
    int resumed = 0;
    auto zero = [&]() -> Routine {
        co_await Wait::Seconds(0);
        ++resumed;
        co_await Wait::Frames(0); // continues at once
        ++resumed;
    };
    scheduler.StartRoutine(zero());
    scheduler.RunUpdate(); // the frame it started in
    EXPECT_EQ(resumed, 0);
    Frame();
    // One frame gives both steps: it ends the zero-second wait, and the zero-frame wait then does
    // not suspend at all.
    EXPECT_EQ(resumed, 2);
}

TEST_F(WaitsTest, ConditionWaitsCheckEachFrameAndPassExceptionsOn) {
    int value = 0;
    std::vector<std::string> trace;
    auto until = [&]() -> Routine {
        co_await Wait::Until([&] { return value >= 2; });
        trace.push_back("until");
        co_await Wait::While([&] { return value < 4; });
        trace.push_back("while");
        co_await Wait::Until([] { return true; }); // holds already: no frame passes
        trace.push_back("at once");
    };
    scheduler.StartRoutine(until());
    Frame();
    EXPECT_TRUE(trace.empty());
    value = 2;
    // The first condition now holds, but 2 is still below 4, so the routine stops again at the
    // While.
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"until"}));
    value = 4;
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"until", "while", "at once"}));

    bool throwNow = false;
    auto throwing = [&]() -> Task<std::string> {
        try {
            co_await Wait::Until([&]() -> bool {
                // Thrown while the condition is being checked, yet it comes out of the co_await,
                // so the coroutine's own try block catches it.
                if (throwNow) throw std::runtime_error("condition broke");
                return false;
            });
        } catch (const std::runtime_error& e) {
            co_return e.what();
        }
        co_return "";
    };
    Task<std::string> task = throwing();
    Frame();
    throwNow = true;
    Frame();
    EXPECT_EQ(task.Result(), "condition broke");
    // A missing condition is refused when the wait is built, before anything awaits it.
    EXPECT_THROW(Wait::Until(nullptr), ArgumentNullException);
}

TEST_F(WaitsTest, EndOfFrameResumesInTheEndOfFramePhase) {
    std::vector<std::string> trace;
    auto routine = [&]() -> Routine {
        co_await Wait::EndOfFrame();
        trace.push_back("end 1");
        co_await Wait::EndOfFrame(); // waiting again while in the phase: the next frame's end
        trace.push_back("end 2");
    };
    // Begins the frame by itself so that the two phases below can be run and checked one at a
    // time.
    Begin();
    scheduler.StartRoutine(routine());
    scheduler.RunUpdate();
    EXPECT_TRUE(trace.empty());
    scheduler.RunEndOfFrame();
    EXPECT_EQ(trace, (std::vector<std::string>{"end 1"}));
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"end 1", "end 2"}));
}

TEST_F(WaitsTest, WaitingWithoutASchedulerFails) {
    Scheduler::SetCurrent(nullptr);
    auto waits = []() -> Task<void> { co_await Wait::NextFrame(); };
    // The failed wait throws inside the coroutine, so the call returns normally with a faulted
    // task.
    Task<void> task = waits();
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), InvalidOperationException);
    Scheduler::SetCurrent(&scheduler);
}

TEST_F(WaitsTest, PostedActionsRunInOrderDuringRunUpdateAndErrorsAreLogged) {
    std::vector<int> order;
    scheduler.Post([&] { order.push_back(1); });
    // Placed between two working actions to show that a failure does not keep the later ones from
    // running.
    scheduler.Post([] { throw std::runtime_error("posted failure"); });
    scheduler.Post([&] {
        order.push_back(2);
        scheduler.Post([&] { order.push_back(3); }); // the next RunUpdate
    });
    // The nested action is not counted, as it is posted only when the third one runs. It then
    // waits for the following RunUpdate, so an action that posts itself again cannot keep one
    // phase going for ever.
    EXPECT_EQ(scheduler.PendingCount(), 3u);
    scheduler.RunUpdate();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_TRUE(log.Has(LogType::Error, "posted failure"));
    scheduler.RunUpdate();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}
