#pragma once
// A small pool of worker threads for blocking work (file reads and writes) off the main thread.
//
//   Engine::Task<std::string> text = pool.Run([path] { return ReadWholeFile(path); });
//   std::string s = co_await std::move(text); // continues on the main thread
//
// Run queues `fn` for a worker thread. Its result or exception completes the returned task on the
// main thread: the completion is posted to the scheduler that was current when Run was called,
// and the awaiting frame resumes during that scheduler's RunUpdate. Run without a current
// scheduler gives a faulted task (InvalidOperationException).
//
// Threads: Run may be called from the main thread (it reads the current scheduler); `fn` runs on
// a worker and must not touch main-thread state. Destroying the pool waits for every queued job
// to finish (queued file writes are not lost) and joins its threads; the completions are posted
// as usual. Destroy the pool before its scheduler.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/tasks/TaskState.h"

namespace Engine {

namespace Detail {
class MainThreadInbox;
std::shared_ptr<MainThreadInbox> CurrentInbox();
} // namespace Detail

class WorkerPool {
public:
    // At least one thread.
    explicit WorkerPool(std::size_t threadCount = 2);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    std::size_t ThreadCount() const { return threads_.size(); }

    template <typename F, typename R = std::invoke_result_t<std::decay_t<F>&>>
    Task<R> Run(F&& fn) {
        auto inbox = Detail::CurrentInbox();
        if (!inbox) return Task<R>::FromException(NoSchedulerError());
        auto* state = new Detail::TaskState<R>();
        Task<R> task(state);
        Enqueue(std::make_unique<FunctionJob<std::decay_t<F>, R>>(std::forward<F>(fn), state, std::move(inbox)));
        return task;
    }

private:
    struct Job {
        virtual ~Job() = default;
        virtual void Run() noexcept = 0;
    };

    template <typename F, typename R>
    struct FunctionJob final : Job {
        FunctionJob(F&& fn, Detail::TaskState<R>* state, std::shared_ptr<Detail::MainThreadInbox> inbox)
            : fn(std::move(fn)), producer(state), inbox(std::move(inbox)) {}

        void Run() noexcept override {
            auto* state = static_cast<Detail::TaskState<R>*>(producer.Get());
            state->TryClaim();
            try {
                if constexpr (std::is_void_v<R>) {
                    fn();
                } else {
                    state->value.emplace(fn());
                }
            } catch (...) {
                state->SetError(std::current_exception());
            }
            state->CompleteFromAnyThread(state->OutcomeOfError(), inbox);
        }

        F fn;
        Detail::ProducerRef producer;
        std::shared_ptr<Detail::MainThreadInbox> inbox;
    };

    static std::exception_ptr NoSchedulerError();
    void Enqueue(std::unique_ptr<Job> job);
    void WorkerLoop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::unique_ptr<Job>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace Engine
