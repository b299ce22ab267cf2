/*
 * Feeds jobs from one locked queue to a fixed set of threads. Enqueue appends a job and wakes one
 * worker, which takes the oldest job and runs it with the lock released. The destructor raises the
 * stop flag, wakes all threads and joins them.
 */
#include "engine/tasks/WorkerPool.h"

#include "engine/log/Exceptions.h"
#include "engine/tasks/MainThreadInbox.h"
#include "engine/tasks/Scheduler.h"

namespace Engine {

namespace Detail {
std::shared_ptr<MainThreadInbox> CurrentInbox() {
    Scheduler* scheduler = Scheduler::Current();
    return scheduler ? scheduler->Inbox() : nullptr;
}
} // namespace Detail

WorkerPool::WorkerPool(std::size_t threadCount) {
    if (threadCount == 0) threadCount = 1;
    threads_.reserve(threadCount);
    for (std::size_t i = 0; i < threadCount; ++i) threads_.emplace_back([this] { WorkerLoop(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so a worker between testing its condition and sleeping cannot miss
        // the wake-up.
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& thread : threads_) thread.join();
}

std::exception_ptr WorkerPool::NoSchedulerError() {
    return std::make_exception_ptr(
        InvalidOperationException("WorkerPool.Run needs a current scheduler to bring the result back to"));
}

void WorkerPool::Enqueue(std::unique_ptr<Job> job) {
    {
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            queue_.push_back(std::move(job));
            job = nullptr;
        }
    }
    // A job refused while stopping is still held here and is destroyed on return, releasing its
    // producer reference.
    if (!job) wake_.notify_one();
}

void WorkerPool::WorkerLoop() {
    for (;;) {
        std::unique_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return; // stopping, and nothing is left: queued work (a save) is never dropped
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        job->Run();
    }
}

} // namespace Engine
