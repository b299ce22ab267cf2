/*
 * Puts suspended coroutines on the current scheduler's queues and builds the timer behind Delay.
 * An awaiter fills its node with the frame handle and owner; QueueWait then stamps it with the
 * current frame index and a due point and passes it to the scheduler. Delay settles the trivial
 * cases itself and otherwise starts RunDelay, which awaits a DelayWait. That awaiter fills its own
 * node, because its target can be infinite and its token can end it early.
 */
#include "engine/tasks/Waits.h"

#include <limits>

#include "engine/log/Exceptions.h"
#include "engine/tasks/MainThreadInbox.h"
#include "engine/tasks/RoutineState.h"
#include "engine/tasks/Scheduler.h"

namespace Engine {
namespace Detail {

Scheduler& RequireScheduler() {
    Scheduler* scheduler = Scheduler::Current();
    if (!scheduler) throw InvalidOperationException("No scheduler is running: waits need the main loop's scheduler");
    return *scheduler;
}

void QueueWait(WaitNode& node, WaitKind kind, double delta) {
    Scheduler& scheduler = RequireScheduler();
    node.kind = kind;
    node.frame = scheduler.FrameIndex();
    switch (kind) {
    // A delta of 3 queued in frame 100 gives 103; the cast drops any fraction.
    case WaitKind::Frames: node.frame += static_cast<std::int64_t>(delta); break;
    case WaitKind::ScaledTime: node.target = scheduler.Time().time + delta; break;
    case WaitKind::UnscaledTime: node.target = scheduler.Time().unscaledTime + delta; break;
    default: break;
    }
    if (kind == WaitKind::EndOfFrame) {
        scheduler.EnqueueEndOfFrame(&node);
    } else {
        scheduler.Enqueue(&node);
    }
}

void RequireCondition(const std::function<bool()>& condition) {
    if (!condition) throw ArgumentNullException("predicate");
}

bool RoutineEndAwaiter::await_ready() {
    Scheduler* scheduler = Scheduler::Current();
    routine_ = scheduler ? scheduler->FindRoutine(handle_.id) : nullptr;
    // A null routine_ skips suspension, so await_suspend can use the pointer unchecked.
    return routine_ == nullptr;
}

namespace {

// The timer behind Delay: queued on the scheduler, and unqueued by a cancellation on the main thread.
class DelayWait {
public:
    DelayWait(int milliseconds, CancellationToken token, bool unscaled)
        : milliseconds_(milliseconds), token_(std::move(token)), unscaled_(unscaled) {}
    DelayWait(const DelayWait&) = delete;

    bool await_ready() const {
        RequireScheduler();
        return token_.IsCancellationRequested();
    }

    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        Scheduler& scheduler = RequireScheduler();
        node_.handle = h;
        node_.owner = OwnerOf(h);
        node_.kind = WaitKind::Delay;
        node_.scaled = !unscaled_;
        node_.frame = scheduler.FrameIndex();
        const double now = unscaled_ ? scheduler.Time().unscaledTime : scheduler.Time().time;
        // At clock time 10, 250 ms gives 10.25; a negative value gives a target the clock never
        // reaches, leaving only the token to end the wait.
        node_.target = milliseconds_ < 0 ? std::numeric_limits<double>::infinity() : now + milliseconds_ / 1000.0;
        node_.data = &token_;
        scheduler.Enqueue(&node_);
        if (token_.CanBeCanceled()) {
            // The callback can run inside Register; resuming there could destroy this awaiter
            // while await_suspend is still using it.
            registering_ = true;
            registration_ = token_.Register([this, main = scheduler.Inbox()] {
                // Wait lists belong to the main thread, so a callback elsewhere leaves the node
                // queued.
                if (main->IsMainThread()) OnCanceled();
            });
            registering_ = false;
        }
    }

    void await_resume() const {
        // The token is read again because a cancellation from another thread or inside Register
        // does not set canceled here.
        if (node_.canceled || token_.IsCancellationRequested()) throw OperationCanceledException();
    }

private:
    void OnCanceled() {
        // A cancellation inside Register leaves the queued node to the next routines phase.
        if (registering_ || !node_.Linked()) return;
        // Unlinked before resuming, so the scheduler cannot resume the same frame again. The
        // resume comes last because it may destroy the frame holding this awaiter.
        node_.Unlink();
        node_.canceled = true;
        node_.handle.resume();
    }

    int milliseconds_;
    CancellationToken token_;
    bool unscaled_;
    bool registering_ = false;
    WaitNode node_;
    CancellationTokenRegistration registration_; // last: unregistered before the node goes
};

Task<void> RunDelay(int milliseconds, CancellationToken token, bool unscaled) {
    co_await DelayWait(milliseconds, std::move(token), unscaled);
}

} // namespace
} // namespace Detail

Task<void> Delay(int milliseconds, CancellationToken token, bool unscaled) {
    if (milliseconds < -1) {
        return Task<void>::FromException(std::make_exception_ptr(ArgumentOutOfRangeException(
            "millisecondsDelay", "The value needs to be either -1 (signifying an infinite timeout), 0 or a positive "
                                 "integer. (Parameter 'millisecondsDelay')")));
    }
    // Checked before the zero case, so a 0 ms delay with a cancelled token ends cancelled.
    if (token.IsCancellationRequested()) return Task<void>::FromCanceled();
    if (milliseconds == 0) return Task<void>::CompletedTask();
    return Detail::RunDelay(milliseconds, std::move(token), unscaled);
}

} // namespace Engine
