/*
 * Resumes suspended coroutine frames on the main thread and keeps a record of each started routine
 * until it ends or is stopped. Waits sit as nodes in two queues: the update pass resumes those
 * that are due and queues the rest again, while the end-of-frame pass resumes whatever it finds.
 * BeginFrame has to come first in a frame, since the due tests compare against the clock and frame
 * index it sets. A routine leaves the map before its frame is destroyed, so code run by that
 * destruction no longer finds it by id.
 */
#include "engine/tasks/Scheduler.h"

#include <atomic>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/MainThreadInbox.h"
#include "engine/tasks/TaskState.h"

namespace Engine {
namespace {

std::atomic<Scheduler*> g_current{nullptr};

// Clock values summed from frame deltas drift; a wait due at 1.0 s must not miss a frame at 0.9999999 s.
constexpr double kTimeTolerance = 1e-9;

// Clears a re-entrancy flag however the phase ends.
class PhaseGuard {
public:
    explicit PhaseGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~PhaseGuard() { flag_ = false; }

private:
    bool& flag_;
};

} // namespace

namespace Detail {

// Destroys from the outermost frame inwards, never just the frame that waits. A routine goes
// through DestroyRoutine so that its record and the frames awaiting it are dealt with too.
void AbandonFrame(const FrameOwner& owner) noexcept {
    if (owner.routine) {
        owner.routine->scheduler->DestroyRoutine(owner.routine);
    } else if (owner.root) {
        owner.root.destroy();
    }
}

void StopAtWait(RoutineState* routine) noexcept { routine->scheduler->DestroyRoutine(routine); }

void FinishRoutine(RoutineState* routine) noexcept { routine->scheduler->FinishRoutine(routine); }

void ReportRoutineError(std::exception_ptr error) noexcept {
    if (TaskStateBase::Classify(error) == TaskStatus::Canceled) return; // cancellation ends a routine quietly
    Debug::LogError(DescribeException(error));
}

} // namespace Detail

// The inbox is built from mainThread_, which works because mainThread_ is declared before inbox_
// and so is initialized first.
Scheduler::Scheduler()
    : mainThread_(std::this_thread::get_id()), inbox_(std::make_shared<Detail::MainThreadInbox>(mainThread_)) {}

Scheduler::~Scheduler() {
    Teardown();
    Scheduler* self = this;
    // Clears the pointer only if it still names this scheduler; one installed in the meantime
    // stays current.
    g_current.compare_exchange_strong(self, nullptr);
}

Scheduler* Scheduler::Current() { return g_current.load(std::memory_order_acquire); }

void Scheduler::SetCurrent(Scheduler* scheduler) { g_current.store(scheduler, std::memory_order_release); }

void Scheduler::BeginFrame(const FrameTime& time) {
    time_ = time;
    ++frameIndex_;
}

void Scheduler::Post(std::function<void()> action) { inbox_->Post(std::move(action)); }

std::size_t Scheduler::PendingCount() const { return queued_ + inbox_->Size(); }

bool Scheduler::IsDue(Detail::WaitNode& node) {
    using Detail::WaitKind;
    // For time and predicate waits node.frame is a frame that must have passed; for Frames it is
    // the first frame that is due. With node.frame at 5, a Frames wait is due in frame 5, a time
    // wait in frame 6 at the earliest.
    const bool laterFrame = frameIndex_ > node.frame;
    switch (node.kind) {
    case WaitKind::Ready: return true;
    case WaitKind::Frames: return frameIndex_ >= node.frame;
    case WaitKind::ScaledTime: return laterFrame && time_.time + kTimeTolerance >= node.target;
    case WaitKind::UnscaledTime: return laterFrame && time_.unscaledTime + kTimeTolerance >= node.target;
    case WaitKind::Until:
    case WaitKind::While: {
        if (!laterFrame) return false;
        try {
            bool value = (*static_cast<const std::function<bool()>*>(node.data))();
            return node.kind == WaitKind::Until ? value : !value;
        } catch (...) {
            node.error = std::current_exception(); // rethrown into the waiter
            return true;
        }
    }
    case WaitKind::Delay: {
        // Cancellation wins over an elapsed timer: a cancelled delay never ends as if it had elapsed.
        if (static_cast<const CancellationToken*>(node.data)->IsCancellationRequested()) {
            node.canceled = true;
            return true;
        }
        const double now = node.scaled ? time_.time : time_.unscaledTime;
        return laterFrame && now + kTimeTolerance >= node.target;
    }
    case WaitKind::EndOfFrame: return true;
    // Completion nodes are resumed by the task or routine they wait for. DestroyRoutine changes
    // the kind to Ready before queueing such a node here.
    case WaitKind::Completion: return false;
    }
    return false;
}

void Scheduler::RunUpdate() {
    if (inUpdate_) {
        Debug::LogError("Scheduler.RunUpdate was called while it was running; the nested call was ignored");
        return;
    }
    PhaseGuard guard(inUpdate_);
    inbox_->Drain();

    Detail::WaitList pass(&queued_);
    // Emptying update_ first keeps waits that begin during the pass out of it; otherwise a routine
    // that waits again at once could keep the loop going forever.
    pass.TakeAll(update_);
    while (Detail::WaitNode* node = pass.PopFront()) {
        if (IsDue(*node)) {
            node->handle.resume();
        } else {
            update_.PushBack(node);
        }
    }
}

void Scheduler::RunEndOfFrame() {
    if (inEndOfFrame_) {
        Debug::LogError("Scheduler.RunEndOfFrame was called while it was running; the nested call was ignored");
        return;
    }
    PhaseGuard guard(inEndOfFrame_);
    Detail::WaitList pass(&queued_);
    pass.TakeAll(endOfFrame_);
    while (Detail::WaitNode* node = pass.PopFront()) node->handle.resume();
}

RoutineHandle Scheduler::StartRoutine(Routine routine, std::uint64_t ownerId) {
    auto h = routine.Release();
    if (!h) {
        Debug::LogError("Scheduler.StartRoutine was given an empty routine");
        return {};
    }
    if (!IsMainThread()) {
        Debug::LogError("Scheduler.StartRoutine was called off the main thread; the routine was not started");
        // Release handed the frame over, so it must be destroyed here or it would leak.
        h.destroy();
        return {};
    }
    auto state = std::make_unique<Detail::RoutineState>();
    state->scheduler = this;
    state->id = ++nextRoutineId_;
    state->ownerId = ownerId;
    state->root = h;
    h.promise().routine = state.get();
    h.promise().root = h;
    // Copied to a local because the record may already be freed when resume returns.
    const std::uint64_t id = state->id;
    routines_.emplace(id, std::move(state));
    h.resume(); // may finish, or be stopped, before it returns
    return RoutineHandle{id};
}

Detail::RoutineState* Scheduler::FindRoutine(std::uint64_t id) const {
    auto it = routines_.find(id);
    return it == routines_.end() ? nullptr : it->second.get();
}

bool Scheduler::IsRunning(RoutineHandle handle) const { return FindRoutine(handle.id) != nullptr; }

void Scheduler::StopRoutine(RoutineHandle handle) {
    Detail::RoutineState* routine = FindRoutine(handle.id);
    if (!routine) return;
    if (routine->suspended) {
        DestroyRoutine(routine);
    } else {
        // The routine's code is still on the call stack, and destroying a coroutine that is not
        // suspended is undefined behaviour.
        routine->stopRequested = true;
    }
}

void Scheduler::StopOwned(std::uint64_t ownerId) {
    if (ownerId == 0) return;
    // Ids are collected first because stopping erases from routines_, which would invalidate the
    // loop's iterator. Destructors may also end other routines on the list; their ids then look up
    // to nothing and are skipped.
    std::vector<std::uint64_t> ids;
    for (const auto& [id, routine] : routines_) {
        if (routine->ownerId == ownerId) ids.push_back(id);
    }
    for (std::uint64_t id : ids) StopRoutine(RoutineHandle{id});
}

void Scheduler::StopAll() {
    std::vector<std::uint64_t> ids;
    ids.reserve(routines_.size());
    for (const auto& [id, routine] : routines_) ids.push_back(id);
    for (std::uint64_t id : ids) StopRoutine(RoutineHandle{id});
}

std::unique_ptr<Detail::RoutineState> Scheduler::Detach(Detail::RoutineState* routine) {
    // Set before any frame is destroyed, so a nested DestroyRoutine or FinishRoutine for the same
    // routine returns at once.
    routine->finished = true;
    auto it = routines_.find(routine->id);
    if (it == routines_.end()) return nullptr;
    auto owned = std::move(it->second);
    routines_.erase(it);
    return owned;
}

void Scheduler::DestroyRoutine(Detail::RoutineState* routine) noexcept {
    if (routine->finished) return;
    // Keeps the record alive to the end of the function; its waiters are still read after the map
    // entry is gone.
    auto owned = Detach(routine);
    // Destroying the outermost frame destroys the nested ones it awaits, and every awaiter in
    // them unlinks itself from whatever it waited in.
    if (auto root = std::exchange(routine->root, {})) root.destroy();
    while (Detail::WaitNode* waiter = routine->waiters.PopFront()) {
        waiter->kind = Detail::WaitKind::Ready;
        update_.PushBack(waiter);
    }
}

// Unlike DestroyRoutine, resumes the waiters before returning. The frame goes first, so the
// routine's locals are already destroyed when a waiter continues.
void Scheduler::FinishRoutine(Detail::RoutineState* routine) noexcept {
    if (routine->finished) return;
    auto owned = Detach(routine);
    if (auto root = std::exchange(routine->root, {})) root.destroy();
    while (Detail::WaitNode* waiter = routine->waiters.PopFront()) waiter->handle.resume();
}

void Scheduler::Teardown() noexcept {
    Detail::AbandonScope scope; // nothing is resumed on the way out, not even with an exception
    bool closed = false;
    // Destructors run here can start routines, queue waits or post actions, so passes repeat until
    // one finds nothing after the inbox was closed. Even an idle scheduler takes two: the first
    // closes the inbox, the second confirms that nothing is left.
    for (;;) {
        bool any = false;
        while (!routines_.empty()) {
            any = true;
            Detail::RoutineState* routine = routines_.begin()->second.get();
            // DestroyRoutine ignores a finished record without erasing it, so leaving it to that
            // call would loop forever.
            if (routine->finished) {
                routines_.erase(routines_.begin());
            } else {
                DestroyRoutine(routine);
            }
        }
        for (Detail::WaitList* list : {&update_, &endOfFrame_}) {
            while (Detail::WaitNode* node = list->PopFront()) {
                any = true;
                Detail::AbandonFrame(node->owner);
            }
        }
        auto dropped = inbox_->Close(); // their captures may abandon more frames
        if (!dropped.empty()) any = true;
        dropped.clear();
        if (!any && closed) break;
        closed = true;
    }
}

} // namespace Engine
