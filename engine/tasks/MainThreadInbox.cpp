#include "engine/tasks/MainThreadInbox.h"

#include "engine/log/Debug.h"
#include "engine/tasks/TaskState.h"

namespace Engine::Detail {

bool MainThreadInbox::Post(std::function<void()> action) {
    if (!action) return false;
    {
        std::lock_guard lock(mutex_);
        if (!closed_) {
            actions_.push_back(std::move(action));
            return true;
        }
    }
    return false; // dropped outside the lock: its captures may post again
}

void MainThreadInbox::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(actions_);
    }
    for (auto& action : batch) {
        try {
            action();
        } catch (...) {
            Debug::LogError(DescribeException(std::current_exception()));
        }
        action = nullptr; // release its captures in order, before the next action runs
    }
}

std::vector<std::function<void()>> MainThreadInbox::Close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    return std::exchange(actions_, {});
}

std::size_t MainThreadInbox::Size() const {
    std::lock_guard lock(mutex_);
    return actions_.size();
}

} // namespace Engine::Detail
