/*
 * Checks how WhenAll joins tasks that end at different times: with a value, a fault, a
 * cancellation or a dropped source. The tests start their inputs, move them into WhenAll and step
 * the fixture's frames by hand, so that the joined task can be looked at before and after the last
 * input ends. Inputs held by a completion source or a token let a test choose the moment itself.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "SchedulerFixture.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tasks/Waits.h"
#include "engine/tasks/WhenAll.h"

using namespace Engine;
using TasksTest::SchedulerFixture;

using WhenAllTest = SchedulerFixture;

namespace {
Task<int> ValueAfter(int frames, int value) {
    co_await Wait::Frames(frames);
    co_return value;
}

// The message is taken by value so that the coroutine owns it. A reference to the caller's
// temporary would dangle once the wait suspends.
Task<void> FailAfter(int frames, std::string message) {
    co_await Wait::Frames(frames);
    throw std::runtime_error(message);
}
} // namespace

TEST_F(WhenAllTest, CompletesWithEveryResultInOrderOnceAllHaveCompleted) {
    std::vector<Task<int>> tasks;
    tasks.push_back(ValueAfter(3, 1));
    // Ends first, yet its 2 must stay second: results follow the order given, not the order of
    // completion.
    tasks.push_back(ValueAfter(1, 2));
    tasks.push_back(Task<int>::FromResult(3));
    Task<std::vector<int>> all = WhenAll(std::move(tasks));
    Frames(2);
    EXPECT_FALSE(all.IsCompleted());
    Frame();
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));

    // An empty list has nothing to wait for, so the joined task is complete without a frame
    // passing.
    EXPECT_TRUE(WhenAll(std::vector<Task<void>>{}).IsCompletedSuccessfully());
}

TEST_F(WhenAllTest, AFaultComesOutOnlyAfterEveryTaskHasEnded) {
    TaskCompletionSource<void> slow;
    std::vector<Task<void>> tasks;
    tasks.push_back(FailAfter(1, "second fault"));
    tasks.push_back(slow.Task());
    tasks.push_back(FailAfter(2, "later fault"));
    Task<void> all = WhenAll(std::move(tasks));
    Frames(3);
    EXPECT_FALSE(all.IsCompleted()); // one task still runs
    // Ending the last input completes the joined task within this call; no frame runs before the
    // next check.
    slow.SetResult();
    ASSERT_TRUE(all.IsFaulted());
    try {
        all.Result();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "second fault"); // the first in the order given
    }
    EXPECT_EQ(log.Count(LogType::Error), 0u); // every input was observed
}

TEST_F(WhenAllTest, EndsCancelledWhenSomeWereCancelledAndNoneFaulted) {
    CancellationTokenSource source;
    std::vector<Task<void>> tasks;
    tasks.push_back(Delay(20));
    tasks.push_back(Delay(1000, source.Token()));
    Task<void> all = WhenAll(std::move(tasks));
    source.Cancel();
    // The cancelled delay has ended, but the other is still waiting, so cancellation does not cut
    // the join short.
    EXPECT_FALSE(all.IsCompleted());
    Frames(2);
    EXPECT_TRUE(all.IsCanceled());
}

TEST_F(WhenAllTest, MixedResultTypes) {
    TaskCompletionSource<std::string> text;
    // Inputs of different types share no result type, so the join only reports how they ended.
    Task<void> all = WhenAll(ValueAfter(1, 5), text.Task(), Delay(20));
    Frames(2);
    EXPECT_FALSE(all.IsCompleted());
    text.SetResult("done");
    EXPECT_TRUE(all.IsCompletedSuccessfully());
}

TEST_F(WhenAllTest, ADroppedSourceEndsItCancelledOnceTheOthersHaveEnded) {
    struct Case {
        const char* name;
        bool withFault;
    };
    for (const Case c : {Case{"dropped only", false}, Case{"dropped and a fault", true}}) {
        SCOPED_TRACE(c.name);
        auto dropped = std::make_unique<TaskCompletionSource<int>>();
        std::vector<Task<int>> tasks;
        tasks.push_back(dropped->Task());
        tasks.push_back(ValueAfter(2, 7));
        // The fault stands last and the dropped task first, yet the fault decides the outcome.
        if (c.withFault) tasks.push_back(Task<int>::FromException(std::make_exception_ptr(std::runtime_error("bad"))));
        Task<std::vector<int>> all = WhenAll(std::move(tasks));
        // Destroying the source ends its pending task as cancelled, so nobody waits for it for
        // ever.
        dropped.reset();
        EXPECT_FALSE(all.IsCompleted()); // the slower task still runs
        Frames(2);
        if (c.withFault) {
            EXPECT_TRUE(all.IsFaulted());
            EXPECT_THROW(all.Result(), std::runtime_error);
        } else {
            EXPECT_TRUE(all.IsCanceled());
            EXPECT_THROW(all.Result(), OperationCanceledException);
        }
    }
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}
