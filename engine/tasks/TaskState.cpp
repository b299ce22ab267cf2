#include "engine/tasks/TaskState.h"

#include "engine/log/Debug.h"
#include "engine/log/Exceptions.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/MainThreadInbox.h"
#include "engine/tasks/Scheduler.h"

namespace Engine::Detail {

namespace {

thread_local int t_abandonDepth = 0;

// Settles an orphaned task on the main thread: run there by the inbox, or, when the inbox drops it
// unrun (it was closed), as it goes. Shared by the copies of the posted action.
class OrphanSettler {
public:
    OrphanSettler(TaskStateBase* state, TaskStatus status, std::shared_ptr<MainThreadInbox> inbox)
        : ref_(state), status_(status), inbox_(std::move(inbox)) {}
    OrphanSettler(const OrphanSettler&) = delete;
    OrphanSettler& operator=(const OrphanSettler&) = delete;
    ~OrphanSettler() {
        if (settled_) return;
        if (inbox_->IsMainThread()) {
            ref_->Settle(status_);
        } else {
            ref_->Bury(status_); // refused by a closed inbox: nothing will resume the waiters
        }
    }

    void Run() noexcept {
        settled_ = true;
        ref_->Settle(status_);
    }

private:
    StateRef ref_;
    TaskStatus status_;
    std::shared_ptr<MainThreadInbox> inbox_;
    bool settled_ = false;
};

} // namespace

AbandonScope::AbandonScope() noexcept { ++t_abandonDepth; }

AbandonScope::~AbandonScope() { --t_abandonDepth; }

bool AbandonScope::Active() noexcept { return t_abandonDepth > 0; }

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
    // A closed inbox drops the action; the last producer then settles the task with what it stored.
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
    if (producers_.fetch_sub(1, std::memory_order_acq_rel) == 1 && Status() == TaskStatus::Running) Orphan();
    Release();
}

void TaskStateBase::Orphan() noexcept {
    TaskStatus status;
    if (TryClaim()) {
        error_ = std::make_exception_ptr(
            OperationCanceledException("The task was canceled: what was to complete it went away first."));
        status = TaskStatus::Canceled;
    } else {
        // A completion was claimed and stored, but the action that was to publish it was dropped.
        status = OutcomeOfError();
    }
    Scheduler* scheduler = Scheduler::Current();
    if (scheduler && !scheduler->IsMainThread()) {
        // Waiters resume (or are destroyed) on the main thread only.
        auto settler = std::make_shared<OrphanSettler>(this, status, scheduler->Inbox());
        scheduler->Inbox()->Post([settler] { settler->Run(); });
        return; // when the post was refused, the settler buries the task as it goes
    }
    Settle(status);
}

void TaskStateBase::Settle(TaskStatus status) noexcept {
    if (AbandonScope::Active()) {
        Bury(status);
    } else {
        Complete(status);
    }
}

void TaskStateBase::Bury(TaskStatus status) noexcept {
    Publish(status);
    Abandon();
}

void TaskStateBase::Abandon() noexcept {
    AbandonScope scope; // the frames destroyed here orphan their own tasks: those are buried too
    AddRef();
    while (WaitNode* node = waiters_.PopFront()) AbandonFrame(node->owner);
    Release();
}

} // namespace Engine::Detail
