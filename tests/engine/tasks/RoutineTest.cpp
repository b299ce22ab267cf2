/*
 * Exercises scheduler-driven coroutines from their start to their end, whether they finish, are
 * stopped, throw, or lose the scheduler beneath them. The coroutines append to a trace vector and
 * hold a local that counts its own destruction, so a test can tell a resumed frame from one
 * destroyed while suspended. The fixture drives time by hand: a start runs the body inline to its
 * first wait, and later frames resume it. The coroutines keep references to the test's locals, so
 * a routine that still uses them must not outlive the test body.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "SchedulerFixture.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tasks/Waits.h"

using namespace Engine;
using TasksTest::SchedulerFixture;

namespace {

// Counts destructions, to see a stopped routine's locals go.
struct Tracker {
    explicit Tracker(int& destroyed) : destroyed(destroyed) {}
    ~Tracker() { ++destroyed; }
    int& destroyed;
};

// Both references are stored in the coroutine frame, so the caller's vector and counter must live
// until the routine ends. The Tracker goes either when the body runs off its end or when the
// suspended frame is destroyed, and the trace tells which of the two happened.
Routine Steps(std::vector<std::string>& trace, int& destroyed) {
    Tracker local(destroyed);
    trace.push_back("start");
    co_await Wait::NextFrame();
    trace.push_back("frame 1");
    co_await Wait::NextFrame();
    trace.push_back("frame 2");
}

} // namespace

using RoutineTest = SchedulerFixture;

TEST_F(RoutineTest, RunsSynchronouslyToItsFirstWaitThenOncePerFrame) {
    std::vector<std::string> trace;
    int destroyed = 0;
    RoutineHandle handle = scheduler.StartRoutine(Steps(trace, destroyed));
    EXPECT_EQ(trace, (std::vector<std::string>{"start"}));
    EXPECT_TRUE(scheduler.IsRunning(handle));

    // Started during this frame's update: the routines phase of the same frame does not resume it.
    scheduler.RunUpdate();
    // RunUpdate is called without a Begin, so the clock has not moved to a new frame and the wait
    // is not yet due.
    EXPECT_EQ(trace.size(), 1u);

    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"start", "frame 1"}));
    Frame();
    EXPECT_EQ(trace.back(), "frame 2");
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(scheduler.IsRunning(handle));
    EXPECT_EQ(scheduler.RoutineCount(), 0u);
    EXPECT_EQ(scheduler.PendingCount(), 0u);
}

TEST_F(RoutineTest, StoppingAWaitingRoutineDestroysItsFrameAndNeverResumesIt) {
    std::vector<std::string> trace;
    int destroyed = 0;
    RoutineHandle handle = scheduler.StartRoutine(Steps(trace, destroyed));
    scheduler.StopRoutine(handle);
    // The routine is suspended, so its frame can be destroyed inside StopRoutine itself, and the
    // counter is already 1 with no frame run.
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(scheduler.IsRunning(handle));
    EXPECT_EQ(scheduler.PendingCount(), 0u);
    Frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"start"}));
    scheduler.StopRoutine(handle); // a finished handle is ignored
}

namespace {
// The handle is taken by reference because it does not exist yet when the coroutine is created.
// The caller assigns it once StartRoutine returns, and the body reads it only after its first
// wait, a frame later. A copy would keep the empty handle.
Routine StopsItself(Scheduler& scheduler, RoutineHandle& self, std::vector<std::string>& trace, int& destroyed) {
    Tracker local(destroyed);
    co_await Wait::NextFrame();
    scheduler.StopRoutine(self);
    // A running coroutine cannot have its frame destroyed under it, so the stop is held back until
    // the body next suspends. This line therefore still runs, and the one after the next wait does
    // not.
    trace.push_back("after stop, before the wait");
    co_await Wait::NextFrame();
    trace.push_back("never");
}
} // namespace

TEST_F(RoutineTest, StopFromInsideTakesEffectAtTheNextWait) {
    std::vector<std::string> trace;
    int destroyed = 0;
    RoutineHandle handle;
    handle = scheduler.StartRoutine(StopsItself(scheduler, handle, trace, destroyed));
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"after stop, before the wait"}));
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(scheduler.IsRunning(handle));
    Frames(2);
    EXPECT_EQ(trace.size(), 1u);
}

namespace {
// Loops until it is stopped or its scheduler goes. It has no Tracker, since routines left running
// at the end of a test are destroyed with the fixture's scheduler, after the test's locals, and a
// Tracker would then write to a counter that is gone.
Routine Owned(int& resumes) {
    for (;;) {
        co_await Wait::NextFrame();
        ++resumes;
    }
}
} // namespace

TEST_F(RoutineTest, StopOwnedStopsOnlyThatOwnersRoutines) {
    int a = 0, b = 0, unowned = 0;
    scheduler.StartRoutine(Owned(a), 7);
    scheduler.StartRoutine(Owned(a), 7);
    scheduler.StartRoutine(Owned(b), 8);
    scheduler.StartRoutine(Owned(unowned));
    Frame();
    // Both routines of owner 7 add to the same counter, so one frame gives 2.
    EXPECT_EQ(a, 2);
    scheduler.StopOwned(7);
    scheduler.StopOwned(0); // no owner: nothing
    Frame();
    EXPECT_EQ(a, 2);
    // Owner 8 and the unowned routine ran in both frames, 1 + 1 = 2, while owner 7's counter
    // stayed at the 2 it had before the stop.
    EXPECT_EQ(b, 2);
    EXPECT_EQ(unowned, 2);
    EXPECT_EQ(scheduler.RoutineCount(), 2u);
}

namespace {
Routine Inner(std::vector<std::string>& trace, int& destroyed) {
    Tracker local(destroyed);
    trace.push_back("inner start");
    co_await Wait::NextFrame();
    trace.push_back("inner end");
}

Routine Outer(std::vector<std::string>& trace, int& destroyed) {
    Tracker local(destroyed);
    trace.push_back("outer start");
    // The nested routine starts inline and runs to its own wait. When it ends, this body goes on
    // in the same frame and does not wait for another.
    co_await Inner(trace, destroyed);
    trace.push_back("outer after inner");
    co_await Wait::NextFrame();
    trace.push_back("outer end");
}

Routine ThrowsLater() {
    co_await Wait::NextFrame();
    throw std::runtime_error("inner broke");
}

Routine CatchesNested(std::string& caught) {
    try {
        co_await ThrowsLater();
    } catch (const std::runtime_error& e) {
        caught = e.what();
    }
}
} // namespace

TEST_F(RoutineTest, AwaitsANestedRoutineToItsEnd) {
    std::vector<std::string> trace;
    int destroyed = 0;
    scheduler.StartRoutine(Outer(trace, destroyed));
    EXPECT_EQ(trace, (std::vector<std::string>{"outer start", "inner start"}));
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer after inner"}));
    // Only the nested routine's Tracker is gone. The outer one is now suspended at its own wait.
    EXPECT_EQ(destroyed, 1);
    Frame();
    EXPECT_EQ(trace.back(), "outer end");
    EXPECT_EQ(destroyed, 2);
}

TEST_F(RoutineTest, StoppingDuringANestedWaitDestroysEveryFrame) {
    std::vector<std::string> trace;
    int destroyed = 0;
    RoutineHandle handle = scheduler.StartRoutine(Outer(trace, destroyed));
    scheduler.StopRoutine(handle);
    // One stop through the outer handle takes both frames: the outer routine's Tracker and that of
    // the nested routine it was awaiting.
    EXPECT_EQ(destroyed, 2);
    Frames(2);
    EXPECT_EQ(trace.size(), 2u);
}

TEST_F(RoutineTest, ANestedRoutinesExceptionReachesTheAwaitingRoutine) {
    std::string caught;
    scheduler.StartRoutine(CatchesNested(caught));
    Frame();
    EXPECT_EQ(caught, "inner broke");
    // The exception was caught in the awaiting routine, so it never left the outermost body and
    // nothing is logged.
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}

TEST_F(RoutineTest, AnUncaughtExceptionEndsTheRoutineAndIsLogged) {
    RoutineHandle handle = scheduler.StartRoutine(ThrowsLater());
    Frame();
    EXPECT_TRUE(log.Has(LogType::Error, "inner broke"));
    EXPECT_FALSE(scheduler.IsRunning(handle));
}

namespace {
Routine WaitsFor(RoutineHandle other, std::vector<std::string>& trace) {
    // Awaits a handle, not a routine object: the other routine was started on its own and the
    // scheduler keeps running it, so this one only learns that it has ended.
    co_await other;
    trace.push_back("other ended");
}
} // namespace

TEST_F(RoutineTest, AwaitingAStartedRoutineResumesWhenItEndsOrIsStopped) {
    std::vector<std::string> trace;
    int destroyed = 0;
    RoutineHandle inner = scheduler.StartRoutine(Inner(trace, destroyed));
    scheduler.StartRoutine(WaitsFor(inner, trace));
    Frame();
    // The waiter goes on within the same frame in which the inner routine ends, and after it.
    EXPECT_EQ(trace, (std::vector<std::string>{"inner start", "inner end", "other ended"}));

    trace.clear();
    RoutineHandle stopped = scheduler.StartRoutine(Inner(trace, destroyed));
    scheduler.StartRoutine(WaitsFor(stopped, trace));
    scheduler.StopRoutine(stopped);
    EXPECT_EQ(trace, (std::vector<std::string>{"inner start"})); // not inside StopRoutine
    // No new frame is begun here. The waiter released by the stop needs only the next routines
    // phase, unlike a wait for the next frame.
    scheduler.RunUpdate();
    EXPECT_EQ(trace, (std::vector<std::string>{"inner start", "other ended"}));

    trace.clear();
    scheduler.StartRoutine(WaitsFor(stopped, trace)); // an ended handle continues at once
    EXPECT_EQ(trace, (std::vector<std::string>{"other ended"}));
}

namespace {
Task<int> AnswerLater(TaskCompletionSource<int>& source) { co_return co_await source.Task() * 2; }

// The task is a by-value parameter, so it moves into the coroutine frame and lives as long as the
// wait on it.
Routine AwaitsTask(Task<int> task, int& result, int& destroyed) {
    Tracker local(destroyed);
    result = co_await task;
}
} // namespace

TEST_F(RoutineTest, AwaitsATaskAndStopsCleanlyWhileAwaitingOne) {
    TaskCompletionSource<int> source;
    int result = 0, destroyed = 0;
    scheduler.StartRoutine(AwaitsTask(AnswerLater(source), result, destroyed));
    source.SetResult(21);
    // No frame has run: SetResult resumes AnswerLater inline, which returns 21 * 2 = 42 and in
    // turn resumes the routine awaiting it.
    EXPECT_EQ(result, 42);
    EXPECT_EQ(destroyed, 1);

    TaskCompletionSource<int> second;
    RoutineHandle handle = scheduler.StartRoutine(AwaitsTask(second.Task(), result, destroyed));
    scheduler.StopRoutine(handle);
    EXPECT_EQ(destroyed, 2);
    second.SetResult(5); // the stopped routine is not resumed
    EXPECT_EQ(result, 42);
}

TEST_F(RoutineTest, DestroyingTheSchedulerDestroysSuspendedRoutines) {
    std::vector<std::string> trace;
    int destroyed = 0;
    {
        Scheduler local;
        // Waits register with the current scheduler, so the local one has to be current before the
        // routines start. The fixture's is put back after the block, or later waits would go to a
        // destroyed object.
        Scheduler::SetCurrent(&local);
        local.StartRoutine(Outer(trace, destroyed));
        local.StartRoutine(Steps(trace, destroyed));
    }
    Scheduler::SetCurrent(&scheduler);
    // Three frames held a Tracker: Outer, the Inner it was awaiting, and Steps.
    EXPECT_EQ(destroyed, 3);
}

namespace {
Routine AwaitsDropped(Task<int> task, bool catches, std::vector<std::string>& trace, int& destroyed) {
    Tracker local(destroyed);
    if (!catches) {
        trace.push_back(std::to_string(co_await task));
        co_return;
    }
    try {
        trace.push_back(std::to_string(co_await task));
    } catch (const OperationCanceledException&) {
        trace.push_back("canceled");
    }
    co_await Wait::NextFrame(); // still a routine like any other
    trace.push_back("went on");
}

// A routine whose local source others wait on: stopping it leaves them nothing to wait for.
Routine HoldsSource(Task<int>& handedOut) {
    // The source lives in the coroutine frame, so destroying the frame destroys it too. The
    // reference parameter is used only before the first wait, which lets the caller move the task
    // elsewhere afterwards.
    TaskCompletionSource<int> source;
    handedOut = source.Task();
    co_await Wait::Until([] { return false; });
}
} // namespace

TEST_F(RoutineTest, ARoutineAwaitingADroppedTaskResumesWithTheCancellation) {
    for (bool catches : {false, true}) {
        SCOPED_TRACE(catches ? "catches" : "does not catch");
        std::vector<std::string> trace;
        int destroyed = 0;
        // Held by pointer so that the test picks the moment the source goes. The cancellation
        // reaches the routine before reset() returns, with no frame in between.
        auto source = std::make_unique<TaskCompletionSource<int>>();
        RoutineHandle handle = scheduler.StartRoutine(AwaitsDropped(source->Task(), catches, trace, destroyed));
        source.reset();
        if (catches) {
            EXPECT_EQ(trace, (std::vector<std::string>{"canceled"}));
            EXPECT_TRUE(scheduler.IsRunning(handle));
            Frame();
            EXPECT_EQ(trace, (std::vector<std::string>{"canceled", "went on"}));
        } else {
            EXPECT_TRUE(trace.empty());
        }
        EXPECT_FALSE(scheduler.IsRunning(handle)); // a cancellation ends a routine quietly
        EXPECT_EQ(destroyed, 1);
    }

    Task<int> handedOut;
    std::vector<std::string> trace;
    int destroyed = 0;
    RoutineHandle holder = scheduler.StartRoutine(HoldsSource(handedOut));
    RoutineHandle waiter = scheduler.StartRoutine(AwaitsDropped(std::move(handedOut), true, trace, destroyed));
    scheduler.StopRoutine(holder);
    // Stopping the holder destroyed its source, which cancelled the task and resumed the waiter
    // before StopRoutine returned. The waiter caught that and is now suspended at its next-frame
    // wait.
    EXPECT_EQ(trace, (std::vector<std::string>{"canceled"}));
    EXPECT_TRUE(scheduler.IsRunning(waiter));
    EXPECT_EQ(log.Count(LogType::Error), 0u);
    // Its frame refers to this test's locals: it must end before they go, not when the fixture's
    // scheduler tears down.
    scheduler.StopRoutine(waiter);
    EXPECT_EQ(destroyed, 1);
}
