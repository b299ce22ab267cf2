#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "SchedulerFixture.h"
#include "engine/log/Exceptions.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tasks/Waits.h"

using namespace Engine;
using TasksTest::SchedulerFixture;

namespace {

struct Tracker {
    explicit Tracker(int& destroyed) : destroyed(destroyed) {}
    ~Tracker() { ++destroyed; }
    int& destroyed;
};

Task<int> Immediate(int value) { co_return value; }

Task<int> AfterFrames(int frames, int value, std::vector<std::string>& trace) {
    trace.push_back("started");
    co_await WaitFrames(frames);
    trace.push_back("resumed");
    co_return value;
}

Task<int> Sum(std::vector<std::string>& trace) {
    int a = co_await Immediate(2); // completed: continues at once
    int b = co_await AfterFrames(1, 3, trace);
    co_return a + b;
}

Task<std::unique_ptr<std::string>> MakeBox(std::string text) {
    co_await NextFrame();
    co_return std::make_unique<std::string>(std::move(text));
}

Task<std::string> Unbox() {
    std::unique_ptr<std::string> box = co_await MakeBox("payload");
    co_return *box + "!";
}

Task<void> Throws(std::string message) {
    co_await NextFrame();
    throw std::runtime_error(message);
}

Task<void> ThrowsAtOnce(std::string message) {
    throw std::runtime_error(message);
    co_return;
}

Task<void> Cancels() {
    co_await NextFrame();
    throw OperationCanceledException();
}

Task<std::string> Rethrows() {
    try {
        co_await Throws("deep");
    } catch (const std::runtime_error& e) {
        co_return std::string("caught ") + e.what();
    }
    co_return "missed";
}

} // namespace

using TaskTest = SchedulerFixture;

TEST_F(TaskTest, RunsEagerlyToItsFirstWaitAndCompletesWithTheResult) {
    std::vector<std::string> trace;
    Task<int> sum = Sum(trace);
    EXPECT_EQ(trace, (std::vector<std::string>{"started"}));
    EXPECT_FALSE(sum.IsCompleted());
    EXPECT_THROW(sum.Result(), InvalidOperationException);

    Frame();
    ASSERT_TRUE(sum.IsCompletedSuccessfully());
    EXPECT_EQ(sum.Result(), 5);
    EXPECT_EQ(sum.Result(), 5); // a copyable result can be read again

    Task<int> done = Immediate(9);
    EXPECT_TRUE(done.IsCompleted());
    EXPECT_EQ(done.Result(), 9);
}

TEST_F(TaskTest, MoveOnlyResultsComeThroughCoAwait) {
    Task<std::string> text = Unbox();
    Frame();
    EXPECT_EQ(text.Result(), "payload!");

    Task<std::unique_ptr<std::string>> box = MakeBox("x");
    Frame();
    std::unique_ptr<std::string> taken = box.Result();
    ASSERT_TRUE(taken);
    EXPECT_EQ(*taken, "x");
}

TEST_F(TaskTest, ExceptionsPropagateAndCancellationIsNotAFault) {
    Task<std::string> caught = Rethrows();
    Task<void> faulted = Throws("boom");
    Task<void> canceled = Cancels();
    Frame();
    EXPECT_EQ(caught.Result(), "caught deep");

    EXPECT_TRUE(faulted.IsFaulted());
    EXPECT_FALSE(faulted.IsCanceled());
    EXPECT_THROW(faulted.Result(), std::runtime_error);

    EXPECT_TRUE(canceled.IsCanceled());
    EXPECT_FALSE(canceled.IsFaulted());
    EXPECT_TRUE(canceled.IsCompleted());
    EXPECT_THROW(canceled.Result(), OperationCanceledException);
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}

TEST_F(TaskTest, EmptyTaskIsRefusedClearly) {
    Task<int> empty;
    EXPECT_FALSE(empty.Valid());
    EXPECT_FALSE(empty.IsCompleted());
    EXPECT_THROW(empty.Result(), InvalidOperationException);
    Task<int> moved = Immediate(1);
    Task<int> target = std::move(moved);
    EXPECT_FALSE(moved.Valid());
    EXPECT_EQ(target.Result(), 1);
}

// Which unobserved outcomes reach the error log, and when.
TEST_F(TaskTest, AFaultNobodyObservesIsLoggedOnceWhenTheTaskIsDropped) {
    struct Case {
        const char* name;
        void (*run)(TaskTest& test);
        bool loggedBeforeDrop; // checked after the frame, before the task object goes
        bool logged;
        const char* message; // the exception's text, as logged
    };
    static std::unique_ptr<Task<void>> kept;
    const Case cases[] = {
        {"dropped while running, faults later",
         [](TaskTest& t) {
             Throws("later").Forget();
             t.Frame();
         },
         true, true, "later"},
        {"faults at once, dropped at once", [](TaskTest&) { ThrowsAtOnce("at once").Forget(); }, true, true, "at once"},
        {"kept, then dropped",
         [](TaskTest& t) {
             kept = std::make_unique<Task<void>>(Throws("kept"));
             t.Frame();
         },
         false, true, "kept"},
        {"read", [](TaskTest&) { EXPECT_THROW(ThrowsAtOnce("read").Result(), std::runtime_error); }, false, false, ""},
        {"exception taken", [](TaskTest&) { EXPECT_TRUE(ThrowsAtOnce("taken").Exception()); }, false, false, ""},
        {"cancelled", [](TaskTest& t) {
             Cancels().Forget();
             t.Frame();
         },
         false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        c.run(*this);
        EXPECT_EQ(log.Count(LogType::Error), c.loggedBeforeDrop ? 1u : 0u);
        kept.reset();
        EXPECT_EQ(log.Count(LogType::Error), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_TRUE(log.Has(LogType::Error, c.message));
        }
    }
}

namespace {
Task<void> AwaitsAndRecords(Task<int>& shared, std::vector<int>& seen) { seen.push_back(co_await shared); }
} // namespace

TEST_F(TaskTest, ManyFramesCanAwaitOneTask) {
    TaskCompletionSource<int> source;
    Task<int> shared = source.Task();
    std::vector<int> seen;
    Task<void> first = AwaitsAndRecords(shared, seen);
    Task<void> second = AwaitsAndRecords(shared, seen);
    source.SetResult(4);
    EXPECT_EQ(seen, (std::vector<int>{4, 4}));
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(second.IsCompletedSuccessfully());
}

namespace {
Task<int> Waiting(TaskCompletionSource<int>& source, int& destroyed) {
    Tracker local(destroyed);
    co_return co_await source.Task();
}

Task<int> WaitingForTask(Task<int> inner, int& destroyed) {
    Tracker local(destroyed);
    co_return co_await inner;
}

Task<void> WaitsForever(int& destroyed) {
    Tracker local(destroyed);
    co_await WaitUntil([] { return false; });
}
} // namespace

TEST_F(TaskTest, CompletionSourceResumesWaitersInlineOnTheMainThread) {
    TaskCompletionSource<int> source;
    int destroyed = 0;
    Task<int> waiting = Waiting(source, destroyed);
    EXPECT_FALSE(waiting.IsCompleted());
    EXPECT_TRUE(source.TrySetResult(8));
    EXPECT_TRUE(waiting.IsCompleted()); // before SetResult returned
    EXPECT_EQ(waiting.Result(), 8);
    EXPECT_FALSE(source.TrySetResult(9));
    EXPECT_THROW(source.SetResult(9), InvalidOperationException);
    EXPECT_THROW(source.SetCanceled(), InvalidOperationException);
    EXPECT_EQ(source.Task().Result(), 8);
}

TEST_F(TaskTest, CompletionSourceFaultsAndCancels) {
    TaskCompletionSource<void> faulting;
    TaskCompletionSource<void> cancelling;
    Task<void> faulted = faulting.Task();
    Task<void> canceled = cancelling.Task();
    faulting.SetException(std::make_exception_ptr(std::logic_error("bad state")));
    cancelling.SetCanceled();
    EXPECT_TRUE(faulted.IsFaulted());
    EXPECT_TRUE(canceled.IsCanceled());
    EXPECT_THROW(faulted.Result(), std::logic_error);
    EXPECT_FALSE(faulting.TrySetException(nullptr));

    // A fault set before anyone took the task is still observable, so it is not logged yet.
    TaskCompletionSource<void> early;
    early.SetException(std::make_exception_ptr(std::runtime_error("early")));
    EXPECT_EQ(log.Count(LogType::Error), 0u);
    EXPECT_THROW(early.Task().Result(), std::runtime_error);
}

TEST_F(TaskTest, CompletionFromAnotherThreadResumesTheWaiterOnTheMainThreadDuringRunUpdate) {
    TaskCompletionSource<int> source;
    std::thread::id resumedOn;
    auto waiter = [&]() -> Task<void> {
        co_await source.Task();
        resumedOn = std::this_thread::get_id();
    };
    Task<void> waiting = waiter();
    std::thread worker([source] { EXPECT_TRUE(TaskCompletionSource<int>(source).TrySetResult(1)); });
    worker.join();
    EXPECT_FALSE(waiting.IsCompleted());
    EXPECT_EQ(scheduler.PendingCount(), 1u);
    scheduler.RunUpdate();
    EXPECT_TRUE(waiting.IsCompletedSuccessfully());
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST_F(TaskTest, DroppingTheLastCompletionSourceDestroysItsWaiters) {
    int destroyed = 0;
    Task<int> outer;
    {
        TaskCompletionSource<int> source;
        outer = WaitingForTask(Waiting(source, destroyed), destroyed);
    }
    EXPECT_EQ(destroyed, 2); // both frames, the inner first
    EXPECT_FALSE(outer.IsCompleted());
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}

TEST_F(TaskTest, DestroyingTheSchedulerDestroysWaitingTasksAndTheirAwaiters) {
    int destroyed = 0;
    Task<int> outer;
    Task<void> forever;
    {
        Scheduler local;
        Scheduler::SetCurrent(&local);
        TaskCompletionSource<int> never;
        outer = WaitingForTask(
            [](int& d) -> Task<int> {
                Tracker t(d);
                co_await NextFrame();
                co_return 1;
            }(destroyed),
            destroyed);
        forever = WaitsForever(destroyed);
        WaitsForever(destroyed).Forget();
        local.Post([] {}); // dropped unrun
    }
    Scheduler::SetCurrent(&scheduler);
    EXPECT_EQ(destroyed, 4);
    EXPECT_FALSE(outer.IsCompleted());
    EXPECT_FALSE(forever.IsCompleted());
}

TEST_F(TaskTest, FromHelpersGiveCompletedTasks) {
    EXPECT_EQ(Task<int>::FromResult(3).Result(), 3);
    EXPECT_TRUE(Task<>::CompletedTask().IsCompletedSuccessfully());
    EXPECT_TRUE(Task<int>::FromCanceled().IsCanceled());
    Task<int> faulted = Task<int>::FromException(std::make_exception_ptr(std::runtime_error("from")));
    EXPECT_TRUE(faulted.IsFaulted());
    faulted.Forget();
    EXPECT_TRUE(log.Has(LogType::Error, "from"));
}
