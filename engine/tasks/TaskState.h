#pragma once
// The shared state behind a Task: its outcome and the frames waiting for it.
//
// Every Task object, awaiter, completion source, running frame and worker job holds a reference.
// When the last reference goes, a fault that nobody awaited or read is written to the error log:
// that is when nobody can observe it any more (a completion source may still hand out a Task
// after the fault, so it cannot be decided earlier). Producers (the coroutine frame, completion
// sources, a worker job) are counted apart: when the last one goes while the task still runs,
// nothing can complete it, so it ends cancelled (an OperationCanceledException saying so) and its
// waiters resume with that exception on the main thread. Inside an AbandonScope (the scheduler
// tearing down) it still ends cancelled, but its waiters are destroyed instead, never resumed.
//
// The outcome is published and waiters are resumed on the main thread only; a worker claims the
// completion, stores the value and posts the publication.
#include <atomic>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/tasks/WaitNode.h"

namespace Engine::Detail {

class MainThreadInbox;

enum class TaskStatus : std::uint8_t { Running, RanToCompletion, Faulted, Canceled };

// The text the log shows for an exception.
std::string DescribeException(const std::exception_ptr& error);
[[noreturn]] void ThrowTaskNotCompleted();
[[noreturn]] void ThrowInvalidTask();
[[noreturn]] void ThrowAlreadyCompleted();

class TaskStateBase {
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    virtual ~TaskStateBase();

    void AddRef() noexcept { refs_.fetch_add(1, std::memory_order_relaxed); }
    void Release() noexcept {
        if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }
    void AddProducer() noexcept {
        AddRef();
        producers_.fetch_add(1, std::memory_order_relaxed);
    }
    void ReleaseProducer() noexcept;

    TaskStatus Status() const noexcept { return status_.load(std::memory_order_acquire); }

    // The first caller wins the right to complete the task (any thread).
    bool TryClaim() noexcept { return !claimed_.exchange(true, std::memory_order_acq_rel); }
    // Before publication, by whoever completes the task.
    void SetError(std::exception_ptr error) noexcept { error_ = std::move(error); }
    bool HasError() const noexcept { return static_cast<bool>(error_); }
    // Canceled for an OperationCanceledException, otherwise Faulted.
    static TaskStatus Classify(const std::exception_ptr& error) noexcept;
    TaskStatus OutcomeOfError() const noexcept { return error_ ? Classify(error_) : TaskStatus::RanToCompletion; }

    // Main thread: publishes the outcome.
    void Publish(TaskStatus status) noexcept;
    // Main thread: publishes and resumes every waiter inline, in the order they began waiting.
    void Complete(TaskStatus status) noexcept;
    // Any thread, after TryClaim: completes now on the main thread, otherwise posts the
    // completion to the main thread's inbox (the current scheduler's when `inbox` is null).
    void CompleteFromAnyThread(TaskStatus status, const std::shared_ptr<MainThreadInbox>& inbox = nullptr) noexcept;

    // Main thread: ends the task with `status`, the outcome already stored; resumes the waiters,
    // or destroys them inside an AbandonScope.
    void Settle(TaskStatus status) noexcept;
    // Publishes `status` and destroys the waiting frames on this thread (the last resort when the
    // main thread can no longer be reached).
    void Bury(TaskStatus status) noexcept;

    void AddWaiter(WaitNode* node) noexcept { waiters_.PushBack(node); }
    // Resumes all waiters but the last inline; hands back the last one (or a no-op) to transfer to.
    std::coroutine_handle<> ResumeAllButLast() noexcept;

    // Reading the outcome counts as observing it.
    void RethrowIfFailed();
    std::exception_ptr Error() noexcept {
        observed_ = true;
        return error_;
    }

private:
    // The last producer went while the task was still running.
    void Orphan() noexcept;
    void Abandon() noexcept;

    std::atomic<int> refs_{0};
    std::atomic<int> producers_{0};
    std::atomic<bool> claimed_{false};
    std::atomic<TaskStatus> status_{TaskStatus::Running};
    bool observed_ = false;
    std::exception_ptr error_;
    WaitList waiters_;
};

template <typename T>
class TaskState final : public TaskStateBase {
public:
    std::optional<T> value;

    // An awaited or read result: copied when T can be copied (a task may be awaited many times),
    // otherwise moved out once.
    T TakeResult() {
        RethrowIfFailed();
        if constexpr (std::is_copy_constructible_v<T>) {
            return *value;
        } else {
            return std::move(*value);
        }
    }
};

template <>
class TaskState<void> final : public TaskStateBase {
public:
    void TakeResult() { RethrowIfFailed(); }
};

// While one lives on a thread, frames that can no longer be resumed are destroyed rather than
// resumed with an exception: the scheduler tears down inside one, so nothing runs on the way out.
class AbandonScope {
public:
    AbandonScope() noexcept;
    ~AbandonScope();
    AbandonScope(const AbandonScope&) = delete;
    AbandonScope& operator=(const AbandonScope&) = delete;

    static bool Active() noexcept;
};

// A copyable plain reference.
class StateRef {
public:
    explicit StateRef(TaskStateBase* state) : state_(state) { state_->AddRef(); }
    StateRef(const StateRef& other) : StateRef(other.state_) {}
    StateRef& operator=(const StateRef&) = delete;
    ~StateRef() { state_->Release(); }
    TaskStateBase* operator->() const { return state_; }

private:
    TaskStateBase* state_;
};

// A copyable producer reference, for completions carried by posted actions.
class ProducerRef {
public:
    ProducerRef() = default;
    explicit ProducerRef(TaskStateBase* state) : state_(state) {
        if (state_) state_->AddProducer();
    }
    ProducerRef(const ProducerRef& other) : ProducerRef(other.state_) {}
    ProducerRef(ProducerRef&& other) noexcept : state_(std::exchange(other.state_, nullptr)) {}
    ProducerRef& operator=(ProducerRef other) noexcept {
        std::swap(state_, other.state_);
        return *this;
    }
    ~ProducerRef() {
        if (state_) state_->ReleaseProducer();
    }
    TaskStateBase* operator->() const { return state_; }
    TaskStateBase* Get() const { return state_; }

private:
    TaskStateBase* state_ = nullptr;
};

} // namespace Engine::Detail
