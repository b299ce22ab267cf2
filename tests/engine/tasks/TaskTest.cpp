/*
 * Exercises eager coroutine tasks and the completion sources that settle them: results, faults,
 * cancellation, and what happens when a source or the scheduler goes first. A task runs inline to
 * its first real wait, then goes on when a frame, another task or a source completes it.
 * Completion on the main thread resumes waiters before the completing call returns, while
 * completion from a worker is queued until RunUpdate. The captured log separates faults that
 * nobody observed, which are reported, from cancellations, which are not. Tests that need the
 * scheduler to go early use a local one and then make the fixture's current again.
 */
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

// Placed as a local in a coroutine, it shows when that frame's locals are gone, whether the body
// finished or the frame was destroyed while suspended. The counter must outlive the coroutine.
struct Tracker {
    explicit Tracker(int& destroyed) : destroyed(destroyed) {}
    ~Tracker() { ++destroyed; }
    int& destroyed;
};

Task<int> Immediate(int value) { co_return value; }

Task<int> AfterFrames(int frames, int value, std::vector<std::string>& trace) {
    trace.push_back("started");
    co_await Wait::Frames(frames);
    trace.push_back("resumed");
    co_return value;
}

// Mixes a wait that is already over with a real one. The first await does not suspend, so
// AfterFrames starts, and writes its trace, before the call to Sum returns. The result is 2 + 3 =
// 5, one frame later.
Task<int> Sum(std::vector<std::string>& trace) {
    int a = co_await Immediate(2); // completed: continues at once
    int b = co_await AfterFrames(1, 3, trace);
    co_return a + b;
}

// The text is taken by value because it is used after the wait, when a reference to the caller's
// temporary would be dangling.
Task<std::unique_ptr<std::string>> MakeBox(std::string text) {
    co_await Wait::NextFrame();
    co_return std::make_unique<std::string>(std::move(text));
}

Task<std::string> Unbox() {
    // A unique_ptr cannot be copied, so this compiles only if awaiting a temporary task moves the
    // result out of it.
    std::unique_ptr<std::string> box = co_await MakeBox("payload");
    co_return *box + "!";
}

Task<void> Throws(std::string message) {
    co_await Wait::NextFrame();
    throw std::runtime_error(message);
}

Task<void> ThrowsAtOnce(std::string message) {
    throw std::runtime_error(message);
    // Never reached, but a co_return in the body is what makes this function a coroutine. Without
    // it the throw would go straight to the caller and would not be stored in the returned task.
    co_return;
}

Task<void> Cancels() {
    co_await Wait::NextFrame();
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
    // Result() does not block or run frames: asked before completion, it throws.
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
    // The pointer is moved out of the task, so unlike the int above it is read just once.
    std::unique_ptr<std::string> taken = box.Result();
    ASSERT_TRUE(taken);
    EXPECT_EQ(*taken, "x");
}

TEST_F(TaskTest, ExceptionsPropagateAndCancellationIsNotAFault) {
    // All three suspend until the next frame and finish in the same one, each with a different
    // outcome.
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
    // The caught exception never left its coroutine, the faulted task was read through Result(),
    // and a cancellation does not count as a fault, so nothing is reported.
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
    // One way of ending a task, with two checks of the log: after the run, and after any kept task
    // is dropped. The run member is a plain function pointer, so its lambdas cannot capture and
    // get the fixture as an argument.
    struct Case {
        const char* name;
        void (*run)(TaskTest& test);
        bool loggedBeforeDrop; // checked after the frame, before the task object goes
        bool logged;
        const char* message; // the exception's text, as logged
    };
    // Static, so that a lambda without captures can still reach it. It is null except in the case
    // that keeps its task past the run.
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
        // The log is shared by all cases, so without clearing it the counts of earlier cases would
        // add up.
        log.Clear();
        c.run(*this);
        EXPECT_EQ(log.Count(LogType::Error), c.loggedBeforeDrop ? 1u : 0u);
        // Drops the kept task, which is when its unread fault gets logged. In the other cases the
        // pointer is null and this changes nothing, so the second count also shows that a fault is
        // not logged twice.
        kept.reset();
        EXPECT_EQ(log.Count(LogType::Error), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_TRUE(log.Has(LogType::Error, c.message));
        }
    }
}

namespace {
// The task is taken by reference so that several coroutines can await the same object. The caller
// must keep it alive until they have all resumed.
Task<void> AwaitsAndRecords(Task<int>& shared, std::vector<int>& seen) { seen.push_back(co_await shared); }
} // namespace

TEST_F(TaskTest, ManyFramesCanAwaitOneTask) {
    TaskCompletionSource<int> source;
    Task<int> shared = source.Task();
    std::vector<int> seen;
    Task<void> first = AwaitsAndRecords(shared, seen);
    Task<void> second = AwaitsAndRecords(shared, seen);
    source.SetResult(4);
    // One SetResult resumed both waiters inline, and the first read did not use the value up for
    // the second.
    EXPECT_EQ(seen, (std::vector<int>{4, 4}));
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(second.IsCompletedSuccessfully());
}

namespace {
Task<int> Waiting(TaskCompletionSource<int>& source, int& destroyed) {
    Tracker local(destroyed);
    co_return co_await source.Task();
}

// Takes the inner task by value, so this frame owns the coroutine it waits on. Nested calls build
// a chain in which an outcome at the bottom passes up through each frame.
Task<int> WaitingForTask(Task<int> inner, int& destroyed) {
    Tracker local(destroyed);
    co_return co_await inner;
}

// The condition never holds, so the frame goes only when something destroys it, here the
// scheduler.
Task<void> WaitsForever(int& destroyed) {
    Tracker local(destroyed);
    co_await Wait::Until([] { return false; });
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
    // A source completes once. Later Try calls return false, the plain setters throw, and the
    // first value, 8, stays in place.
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
    // The source is already faulted, so the attempt is turned down, and the stored logic_error is
    // not replaced by the null.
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
    // The body reaches its captures through the closure object, not through the coroutine frame.
    // The lambda is therefore kept in a named variable that outlives the task; a temporary would
    // leave the captures dangling after the first wait.
    auto waiter = [&]() -> Task<void> {
        co_await source.Task();
        resumedOn = std::this_thread::get_id();
    };
    Task<void> waiting = waiter();
    // The worker gets a copy that shares the task. Captures are const in a lambda that is not
    // mutable, so a temporary copy is made to call TrySetResult on.
    std::thread worker([source] { EXPECT_TRUE(TaskCompletionSource<int>(source).TrySetResult(1)); });
    worker.join();
    // The worker has been joined, so its completion is already in, yet the waiter has not moved:
    // the completion sits in the scheduler as one pending entry until RunUpdate.
    EXPECT_FALSE(waiting.IsCompleted());
    EXPECT_EQ(scheduler.PendingCount(), 1u);
    scheduler.RunUpdate();
    EXPECT_TRUE(waiting.IsCompletedSuccessfully());
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

namespace {
// Awaits the task; records how the wait ended and whether its frame went.
Task<int> AwaitsAndCatches(Task<int> task, std::string& outcome, int& destroyed) {
    Tracker local(destroyed);
    try {
        int value = co_await task;
        outcome = "value " + std::to_string(value);
        co_return value;
    } catch (const OperationCanceledException& e) {
        outcome = std::string("canceled: ") + e.what();
    }
    // Reached only after a cancellation. As it was caught, this task completes successfully with
    // -1 and is not itself cancelled.
    co_return -1;
}

// Compared word for word with the exception text, so it has to change together with the message
// the tasks code uses.
const char* const kDroppedMessage = "The task was canceled: what was to complete it went away first.";
} // namespace

TEST_F(TaskTest, DroppingTheLastCompletionSourceCancelsTheTaskAndResumesItsWaiters) {
    int destroyed = 0;
    std::string outcome;
    Task<int> held;
    Task<int> catching;
    Task<int> chain; // two frames above the source, neither catching
    {
        TaskCompletionSource<int> source;
        held = source.Task();
        catching = AwaitsAndCatches(source.Task(), outcome, destroyed);
        // The cancellation has to pass through two frames: Waiting, which awaits the source, and
        // WaitingForTask, which awaits Waiting.
        chain = WaitingForTask(Waiting(source, destroyed), destroyed);
        TaskCompletionSource<int> copy = source; // copies share the task: only the last one counts
    }
    // Inline, before the source's destructor returned, like any completion on the main thread.
    EXPECT_EQ(outcome, std::string("canceled: ") + kDroppedMessage);
    EXPECT_EQ(catching.Result(), -1);
    // The three Trackers are in AwaitsAndCatches, Waiting and WaitingForTask. All of those bodies
    // ended during the source's destructor.
    EXPECT_EQ(destroyed, 3);

    EXPECT_TRUE(held.IsCanceled());
    EXPECT_FALSE(held.IsFaulted());
    EXPECT_THROW(held.Result(), OperationCanceledException);
    EXPECT_TRUE(chain.IsCanceled());
    try {
        chain.Result();
        ADD_FAILURE() << "no exception";
    } catch (const OperationCanceledException& e) {
        EXPECT_STREQ(e.what(), kDroppedMessage);
    }
    EXPECT_EQ(scheduler.PendingCount(), 0u);
    EXPECT_EQ(log.Count(LogType::Error), 0u); // a cancellation is no fault, observed or not

    // A task awaited after the fact continues at once with the same outcome.
    outcome.clear();
    Task<int> late = AwaitsAndCatches(std::move(held), outcome, destroyed);
    EXPECT_TRUE(late.IsCompletedSuccessfully());
    EXPECT_EQ(outcome, std::string("canceled: ") + kDroppedMessage);
}

TEST_F(TaskTest, ASourceMovedOrCopiedElsewhereIsNotDropped) {
    int destroyed = 0;
    std::string outcome;
    std::vector<TaskCompletionSource<int>> kept;
    Task<int> waiting;
    {
        TaskCompletionSource<int> source;
        waiting = AwaitsAndCatches(source.Task(), outcome, destroyed);
        kept.push_back(source);
        // The vector already holds one copy and gets this one next, so two holders remain after
        // the block. The moved-from source that dies at its end does not count as the last one.
        TaskCompletionSource<int> moved = std::move(source);
        kept.push_back(std::move(moved));
    }
    // Erasing the front assigns the second element over the first and destroys the spare one. None
    // of this may be taken for the last holder going away.
    kept.erase(kept.begin()); // one copy left
    EXPECT_FALSE(waiting.IsCompleted());
    EXPECT_EQ(destroyed, 0);
    kept.front().SetResult(6);
    EXPECT_EQ(outcome, "value 6");
    kept.clear(); // dropping a completed source changes nothing
    EXPECT_EQ(waiting.Result(), 6);
}

TEST_F(TaskTest, ASourceDroppedOnAnotherThreadCancelsTheTaskOnTheMainThread) {
    int destroyed = 0;
    std::string outcome;
    std::thread::id resumedOn;
    Task<int> waiting;
    {
        TaskCompletionSource<int> source;
        // The lambda is a temporary that is gone after this statement, so it captures nothing. All
        // it needs comes in as parameters, which the coroutine frame keeps; the references point
        // to locals declared before the task.
        waiting = [](Task<int> task, std::thread::id& on, std::string& out, int& d) -> Task<int> {
            int value = co_await AwaitsAndCatches(std::move(task), out, d);
            on = std::this_thread::get_id();
            co_return value;
        }(source.Task(), resumedOn, outcome, destroyed);
        // The thread's closure owns the last source, so the source goes with the worker. Joining
        // before the checks makes sure that has already happened.
        std::thread worker([last = std::move(source)] {});
        worker.join();
    }
    EXPECT_FALSE(waiting.IsCompleted());
    EXPECT_EQ(outcome, "");
    EXPECT_EQ(scheduler.PendingCount(), 1u);
    scheduler.RunUpdate();
    EXPECT_EQ(outcome, std::string("canceled: ") + kDroppedMessage);
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
    // AwaitsAndCatches turned the cancellation into -1, and the outer lambda passed that value on.
    EXPECT_EQ(waiting.Result(), -1);
}

// The scheduler goes before it could settle a source dropped on a worker: nothing may be resumed
// on the way out, and nothing may be left waiting for ever either.
TEST_F(TaskTest, ASourceDroppedOnAnotherThreadWhileTheSchedulerGoesDestroysItsWaiters) {
    int destroyed = 0;
    std::string outcome;
    Task<int> waiting;
    Task<int> held;
    {
        Scheduler local;
        Scheduler::SetCurrent(&local);
        TaskCompletionSource<int> source;
        held = source.Task();
        waiting = AwaitsAndCatches(source.Task(), outcome, destroyed);
        std::thread worker([last = std::move(source)] {});
        worker.join();
        // The one entry is the cancellation queued by the worker. RunUpdate is never called on
        // this scheduler, so the entry is still there when the block ends.
        EXPECT_EQ(local.PendingCount(), 1u);
    }
    Scheduler::SetCurrent(&scheduler);
    EXPECT_EQ(destroyed, 1);
    // The Tracker's count rose although the catch block never ran, which shows that the frame was
    // destroyed where it was suspended.
    EXPECT_EQ(outcome, ""); // never resumed
    EXPECT_TRUE(held.IsCanceled());
    EXPECT_TRUE(waiting.IsCanceled());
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
                co_await Wait::NextFrame();
                co_return 1;
            }(destroyed),
            destroyed);
        forever = WaitsForever(destroyed);
        // No Task object refers to this coroutine any more, so its Tracker is counted only if the
        // scheduler itself destroys what waits on it.
        WaitsForever(destroyed).Forget();
        local.Post([] {}); // dropped unrun
    }
    Scheduler::SetCurrent(&scheduler);
    // The four are the frame waiting for the next frame, the WaitingForTask above it, and the two
    // WaitsForever frames, one kept and one forgotten.
    EXPECT_EQ(destroyed, 4);
    // Destroyed, not resumed, yet no longer running: nobody polling them waits for ever.
    EXPECT_TRUE(outer.IsCanceled());
    EXPECT_TRUE(forever.IsCanceled());
    EXPECT_THROW(outer.Result(), OperationCanceledException);
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}

TEST_F(TaskTest, FromHelpersGiveCompletedTasks) {
    EXPECT_EQ(Task<int>::FromResult(3).Result(), 3);
    EXPECT_TRUE(Task<>::CompletedTask().IsCompletedSuccessfully());
    EXPECT_TRUE(Task<int>::FromCanceled().IsCanceled());
    Task<int> faulted = Task<int>::FromException(std::make_exception_ptr(std::runtime_error("from")));
    EXPECT_TRUE(faulted.IsFaulted());
    // The fault is already there and unread, so Forget() has it logged at once and the check below
    // needs no frame.
    faulted.Forget();
    EXPECT_TRUE(log.Has(LogType::Error, "from"));
}
