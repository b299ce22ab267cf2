#pragma once
// Actions handed to the main thread from any thread; the scheduler runs them during RunUpdate.
// Shared with the worker pool, so a worker finishing after the scheduler is gone posts into a
// closed inbox instead of into freed memory.
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine::Detail {

class MainThreadInbox {
public:
    explicit MainThreadInbox(std::thread::id mainThread) : mainThread_(mainThread) {}

    bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

    // Any thread. False when the inbox is closed: the action is dropped without running.
    bool Post(std::function<void()> action);

    // Main thread: runs what was posted before the call, in order; later posts wait for the next call.
    void Drain();

    // Main thread: no further posts are accepted; hands back what never ran.
    std::vector<std::function<void()>> Close();

    std::size_t Size() const;

private:
    std::thread::id mainThread_;
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> actions_;
    bool closed_ = false;
};

} // namespace Engine::Detail
