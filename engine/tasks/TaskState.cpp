#include "engine/tasks/TaskState.h"

#include "engine/log/Debug.h"
#include "engine/log/Exceptions.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/MainThreadInbox.h"
#include "engine/tasks/Scheduler.h"

namespace Engine::Detail {

std::string DescribeException(const std::exception_ptr& error) {
    if (!error) return "Unknown exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown exception";
    }
}

void ThrowTaskNotCompleted() {
    throw InvalidOperationException("The task has not completed yet: await it instead of reading its result.");
}

void ThrowInvalidTask() {
    throw InvalidOperationException("The task is empty: it was default-constructed, moved from or forgotten.");
}

void ThrowAlreadyCompleted() {
    throw InvalidOperationException(
        "An attempt was made to transition a task to a final state when it had already completed.");
}

TaskStateBase::~TaskStateBase() {
    if (Status() == TaskStatus::Faulted && !observed_) Debug::LogError(DescribeException(error_));
}

TaskStatus TaskStateBase::Classify(const std::exception_ptr& error) noexcept {
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        return TaskStatus::Canceled;
    } catch (...) {
        return TaskStatus::Faulted;
    }
}

void TaskStateBase::Publish(TaskStatus status) noexcept { status_.store(status, std::memory_order_release); }

void TaskStateBase::Complete(TaskStatus status) noexcept {
    AddRef(); // a resumed waiter may drop the last Task
    Publish(status);
    while (WaitNode* node = waiters_.PopFront()) node->handle.resume();
    Release();
}

void TaskStateBase::CompleteFromAnyThread(TaskStatus status, const std::shared_ptr<MainThreadInbox>& inbox) noexcept {
    std::shared_ptr<MainThreadInbox> target = inbox;
    if (!target) {
        if (Scheduler* scheduler = Scheduler::Current()) target = scheduler->Inbox();
    }
    if (!target || target->IsMainThread()) {
        Complete(status);
        return;
    }
    // A closed inbox drops the action; the waiters are then abandoned with the last producer.
    target->Post([producer = ProducerRef(this), status] { producer->Complete(status); });
}

std::coroutine_handle<> TaskStateBase::ResumeAllButLast() noexcept {
    for (;;) {
        WaitNode* node = waiters_.PopFront();
        if (!node) return std::noop_coroutine();
        if (waiters_.Empty()) return node->handle;
        node->handle.resume();
    }
}

void TaskStateBase::RethrowIfFailed() {
    observed_ = true;
    TaskStatus status = Status();
    if ((status == TaskStatus::Faulted || status == TaskStatus::Canceled) && error_) std::rethrow_exception(error_);
}

void TaskStateBase::ReleaseProducer() noexcept {
    if (producers_.fetch_sub(1, std::memory_order_acq_rel) == 1 && Status() == TaskStatus::Running) {
        Scheduler* scheduler = Scheduler::Current();
        if (scheduler && !scheduler->IsMainThread()) {
            // Frames are destroyed on the main thread only.
            if (!scheduler->Inbox()->Post([ref = StateRef(this)] { ref->Abandon(); })) Abandon();
        } else {
            Abandon();
        }
    }
    Release();
}

void TaskStateBase::Abandon() noexcept {
    AddRef();
    while (WaitNode* node = waiters_.PopFront()) AbandonFrame(node->owner);
    Release();
}

} // namespace Engine::Detail
