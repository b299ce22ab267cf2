/*
 * Checks that jobs run on worker threads while their results, exceptions and continuations come
 * back on the main thread. A finished job hands its completion to the scheduler's inbox, and the
 * test thread empties that inbox by running frames or an update. Tests therefore have to pump the
 * scheduler before they can see a job's outcome.
 */
#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "SchedulerFixture.h"
#include "engine/log/Exceptions.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/WorkerPool.h"

using namespace Engine;
using TasksTest::SchedulerFixture;

using WorkerPoolTest = SchedulerFixture;

namespace {
// Runs routines phases until `done` holds; the worker needs real time.
template <typename Done>
bool PumpUntil(TasksTest::SchedulerFixture& test, Done done) {
    // Gives up after 2000 rounds of at least a millisecond each, so a job that never ends fails
    // the test instead of hanging it.
    for (int i = 0; i < 2000 && !done(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        test.Frame();
    }
    // Asks again because the last frame may have been the one that finished the work.
    return done();
}
} // namespace

TEST_F(WorkerPoolTest, RunsOnAWorkerAndContinuesOnTheMainThread) {
    WorkerPool pool(2);
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id ranOn, resumedOn;
    std::string result;
    // The coroutine reaches its captures through this lambda object, so the lambda is a named
    // local that outlives the task.
    auto load = [&]() -> Task<void> {
        result = co_await pool.Run([&] {
            ranOn = std::this_thread::get_id();
            return std::string("file text");
        });
        resumedOn = std::this_thread::get_id();
    };
    Task<void> task = load();
    ASSERT_TRUE(PumpUntil(*this, [&] { return task.IsCompleted(); }));
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(result, "file text");
    EXPECT_NE(ranOn, mainThread);
    EXPECT_EQ(resumedOn, mainThread);
}

TEST_F(WorkerPoolTest, ExceptionsAndMoveOnlyResultsComeBack) {
    WorkerPool pool(1);
    Task<int> failing = pool.Run([]() -> int { throw std::runtime_error("disk full"); });
    Task<std::unique_ptr<int>> boxed = pool.Run([] { return std::make_unique<int>(7); });
    Task<void> plain = pool.Run([] {});
    ASSERT_TRUE(PumpUntil(*this, [&] { return failing.IsCompleted() && boxed.IsCompleted() && plain.IsCompleted(); }));
    EXPECT_THROW(failing.Result(), std::runtime_error);
    EXPECT_EQ(*boxed.Result(), 7);
    EXPECT_TRUE(plain.IsCompletedSuccessfully());
}

TEST_F(WorkerPoolTest, NeedsACurrentScheduler) {
    WorkerPool pool(1);
    // Run needs the scheduler at the moment of the call, to know where to deliver the result.
    // Without one the task comes back already faulted.
    Scheduler::SetCurrent(nullptr);
    Task<int> task = pool.Run([] { return 1; });
    Scheduler::SetCurrent(&scheduler);
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), InvalidOperationException);
}

TEST_F(WorkerPoolTest, DestroyingThePoolFinishesQueuedJobsThenJoins) {
    std::atomic<bool> release{false};
    std::atomic<int> ran{0};
    // A plain int is enough: the tracker is destroyed on the main thread, unlike the increments of
    // ran.
    int destroyed = 0;
    struct Tracker {
        int& d;
        ~Tracker() { ++d; }
    };
    {
        WorkerPool pool(1);
        // Holds the pool's single worker, so the next job has to queue.
        pool.Run([&] {
             while (!release) std::this_thread::yield();
             ++ran;
         }).Forget();
        auto waiter = [&]() -> Task<void> {
            // Lives in the coroutine's frame, so its destructor shows when the coroutine has
            // resumed and finished.
            Tracker t{destroyed};
            co_await pool.Run([&] { ++ran; }); // queued behind the blocked job
        };
        waiter().Forget();
        // Must come before the pool is destroyed, or the join would wait for ever on the spinning
        // job.
        release = true;
        // Destroyed here: both jobs still run.
    }
    EXPECT_EQ(ran.load(), 2);
    EXPECT_EQ(destroyed, 0); // its completion waits in the inbox for the main thread
    scheduler.RunUpdate();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(WorkerPoolTest, PostIsSafeFromManyThreads) {
    std::atomic<int> posted{0};
    // Not atomic, because the posted callbacks run only in RunUpdate on this thread.
    int ran = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 250; ++i) {
                scheduler.Post([&ran] { ++ran; });
                ++posted;
            }
        });
    }
    // Joining first means that all 4 x 250 = 1000 posts are in before the single update that must
    // run them.
    for (auto& thread : threads) thread.join();
    scheduler.RunUpdate();
    EXPECT_EQ(ran, 1000);
}
