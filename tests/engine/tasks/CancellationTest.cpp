/*
 * Checks how cancellation reaches delays, callbacks, linked sources and routines on a frame-driven
 * scheduler. A source hands out tokens; cancelling it ends the waits and runs the callbacks that
 * hold them. On the main thread this happens inside Cancel, while a cancel from another thread
 * takes effect when the scheduler next updates. The fixture advances clock and scheduler by
 * frames, so delays in milliseconds turn into exact frame counts.
 */
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "SchedulerFixture.h"
#include "engine/log/Exceptions.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Waits.h"

using namespace Engine;
using TasksTest::SchedulerFixture;

using CancellationTest = SchedulerFixture;

namespace {
// Records how the awaited delay ended.
Task<void> Outcome(Task<void> delay, std::string& outcome) {
    // The exception is caught here, so the waiter itself completes successfully even when the
    // delay was cancelled.
    try {
        co_await delay;
        outcome = "elapsed";
    } catch (const OperationCanceledException&) {
        outcome = "canceled";
    }
}
} // namespace

TEST_F(CancellationTest, ACancelledDelayEndsCancelledAndNeverAsElapsed) {
    struct Case {
        const char* name;
        int cancelAfterFrames; // -1: before the delay starts
        bool atDueFrame;       // then cancel once the next frame's clock has reached the delay's end
        bool cancelOnWorker;
        int framesAfterCancel; // until the waiter sees it
    };
    const Case cases[] = {
        {"before it starts", -1, false, false, 0},
        {"while it waits", 2, false, false, 0},
        {"from another thread", 2, false, true, 1},
        {"from another thread in the frame it would elapse", 4, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CancellationTokenSource source;
        if (c.cancelAfterFrames < 0) source.Cancel();
        std::string outcome;
        Task<void> delay = Delay(100, source.Token()); // five frames of 20 ms
        // The waiter writes to outcome by reference, so the string is declared first and outlives
        // it.
        Task<void> waiter = Outcome(std::move(delay), outcome);
        for (int frame = 0; frame < c.cancelAfterFrames; ++frame) Frame();
        // Four frames make 80 ms and Begin moves the clock to 100 ms without updating. Delay and
        // cancellation are then both due in the same RunUpdate, and cancellation has to win.
        if (c.atDueFrame) Begin();
        if (c.cancelAfterFrames >= 0) {
            EXPECT_EQ(outcome, "");
            if (c.cancelOnWorker) {
                // Joining ensures that the request is in place before the main thread goes on; the
                // waiter is not resumed on the worker.
                std::thread([&] { source.Cancel(); }).join();
            } else {
                source.Cancel();
            }
        }
        if (c.atDueFrame) scheduler.RunUpdate();
        Frames(c.framesAfterCancel);
        EXPECT_EQ(outcome, "canceled");
        EXPECT_TRUE(waiter.IsCompletedSuccessfully());
        // Ten more frames run well past the 100 ms, so a delay still pending would show up here as
        // elapsed.
        Frames(10);
        EXPECT_EQ(outcome, "canceled");
    }
}

TEST_F(CancellationTest, DelayEdgeValues) {
    EXPECT_TRUE(Delay(0).IsCompletedSuccessfully());
    // -1 means no end, but anything lower is an error. It is stored in the task and thrown by
    // Result, not by the call.
    Task<void> negative = Delay(-2);
    EXPECT_TRUE(negative.IsFaulted());
    EXPECT_THROW(negative.Result(), ArgumentOutOfRangeException);

    CancellationTokenSource source;
    Task<void> infinite = Delay(-1, source.Token());
    Frames(1000, 1.0);
    EXPECT_FALSE(infinite.IsCompleted());
    source.Cancel();
    EXPECT_TRUE(infinite.IsCanceled());
    // Cancelling also takes the wait out of the scheduler, so an endless delay leaves nothing
    // behind.
    EXPECT_EQ(scheduler.PendingCount(), 0u);

    // 30 ms are not over after one frame of 20 ms but are after two, so delays end on the first
    // frame at or past their time.
    Task<void> elapsed = Delay(30);
    Frame(0.02);
    EXPECT_FALSE(elapsed.IsCompleted());
    Frame(0.02);
    EXPECT_TRUE(elapsed.IsCompletedSuccessfully());
}

TEST_F(CancellationTest, CallbacksRunOnceMostRecentFirst) {
    CancellationTokenSource source;
    CancellationToken token = source.Token();
    std::vector<std::string> calls;
    auto first = token.Register([&] { calls.push_back("first"); });
    auto second = token.Register([&] { calls.push_back("second"); });
    auto disposed = token.Register([&] { calls.push_back("disposed"); });
    // Registered last, this one runs first. Its exception is logged and must not keep the older
    // callbacks from running.
    auto throwing = token.Register([] { throw std::runtime_error("callback broke"); });
    disposed.Dispose();
    source.Cancel();
    // A second Cancel does nothing, so each callback appears once.
    source.Cancel();
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "first"}));
    EXPECT_TRUE(log.Has(LogType::Error, "callback broke"));

    auto late = token.Register([&] { calls.push_back("late"); }); // already cancelled: runs at once
    EXPECT_EQ(calls.back(), "late");
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_THROW(token.ThrowIfCancellationRequested(), OperationCanceledException);
    EXPECT_THROW((void)token.Register(nullptr), ArgumentNullException);

    // A default token has no source, so it can never be cancelled.
    CancellationToken none;
    EXPECT_FALSE(none.CanBeCanceled());
    EXPECT_NO_THROW(none.ThrowIfCancellationRequested());
}

TEST_F(CancellationTest, ACallbackThatDisposesAnotherKeepsItFromRunning) {
    CancellationTokenSource source;
    std::vector<std::string> calls;
    // The victim is registered first because callbacks run newest first: the killer then gets its
    // turn while the victim is still waiting.
    CancellationTokenRegistration victim = source.Token().Register([&] { calls.push_back("victim"); });
    auto killer = source.Token().Register([&] {
        calls.push_back("killer");
        victim.Dispose();
    });
    source.Cancel();
    EXPECT_EQ(calls, (std::vector<std::string>{"killer"}));
}

TEST_F(CancellationTest, CancelAfterAndLinkedSources) {
    CancellationTokenSource timed;
    timed.CancelAfter(50);
    timed.CancelAfter(100); // replaces the first timer
    clock.timeScale = 0;    // counted on unscaled time
    // Three frames are 60 ms, past the replaced 50 ms timer; two more reach the 100 ms.
    Frames(3);
    EXPECT_FALSE(timed.IsCancellationRequested());
    Frames(2);
    EXPECT_TRUE(timed.IsCancellationRequested());

    CancellationTokenSource a, b;
    CancellationTokenSource linked = CancellationTokenSource::CreateLinkedTokenSource(a.Token(), b.Token());
    EXPECT_FALSE(linked.IsCancellationRequested());
    // One parent is enough to cancel the linked source, and the request does not travel on to the
    // other parent.
    b.Cancel();
    EXPECT_TRUE(linked.IsCancellationRequested());
    EXPECT_FALSE(a.IsCancellationRequested());
}

TEST_F(CancellationTest, ARoutineEndedByCancellationIsNotAnError) {
    CancellationTokenSource source;
    bool after = false;
    // The captures live in the lambda object, not in the coroutine, so routine has to stay alive
    // while the coroutine runs.
    auto routine = [&]() -> Routine {
        co_await Delay(1000, source.Token());
        after = true;
    };
    RoutineHandle handle = scheduler.StartRoutine(routine());
    // The exception ends the routine inside Cancel, before the line after the await, and is not
    // logged as an error.
    source.Cancel();
    EXPECT_FALSE(after);
    EXPECT_FALSE(scheduler.IsRunning(handle));
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}
