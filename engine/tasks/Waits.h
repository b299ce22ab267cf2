#pragma once
// What routines and tasks wait on:
//
//   co_await Engine::Wait::NextFrame();                 // the next frame's routines phase
//   co_await Engine::Wait::Frames(3);
//   co_await Engine::Wait::Seconds(1.5);         // scaled time: stands still at time scale 0
//   co_await Engine::Wait::RealSeconds(1.5); // unscaled time
//   co_await Engine::Wait::Until([&] { return ready; });
//   co_await Engine::Wait::EndOfFrame();
//   co_await Engine::Delay(250, token);           // a Task<void>, cancellable
//   co_await handle;                              // a started routine's end
//
// Waits that began during a frame are due in a later frame at the earliest (a Wait::Until whose
// condition already holds, Wait::Frames(0) and Delay(0) continue at once). Waiting without a
// current scheduler throws InvalidOperationException. Main thread only.
#include <coroutine>
#include <functional>
#include <utility>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/PromiseBase.h"
#include "engine/tasks/RoutineHandle.h"
#include "engine/tasks/RoutineState.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/WaitNode.h"

namespace Engine {

class Scheduler;

namespace Detail {

Scheduler& RequireScheduler();
// Queues `node` on the current scheduler: `delta` is frames for WaitKind::Frames, seconds for the
// time kinds.
void QueueWait(WaitNode& node, WaitKind kind, double delta);

// The base of the scheduler's waits: one intrusive node, no allocation.
class SchedulerWait {
public:
    bool await_ready() const {
        RequireScheduler();
        return false;
    }
    void await_resume() const {
        if (node_.error) std::rethrow_exception(node_.error);
    }

protected:
    template <typename P>
    void Queue(std::coroutine_handle<P> h, WaitKind kind, double delta) {
        node_.handle = h;
        node_.owner = OwnerOf(h);
        QueueWait(node_, kind, delta);
    }

    WaitNode node_;
};

// A wait of one amount: frames or seconds, as `Kind` reads it.
template <WaitKind Kind>
class AmountWait : public SchedulerWait {
public:
    explicit AmountWait(double amount) : amount_(amount) {}
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        Queue(h, Kind, amount_);
    }

protected:
    double amount_;
};

// Throws ArgumentNullException for an empty condition.
void RequireCondition(const std::function<bool()>& condition);

// Waits until the condition reads `Kind == WaitKind::Until`, checked at once and then in each later
// routines phase.
template <WaitKind Kind>
class ConditionWait : public SchedulerWait {
public:
    explicit ConditionWait(std::function<bool()> condition) : condition_(std::move(condition)) {
        RequireCondition(condition_);
    }
    bool await_ready() const {
        RequireScheduler();
        return condition_() == (Kind == WaitKind::Until);
    }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        node_.data = &condition_;
        Queue(h, Kind, 0);
    }

private:
    std::function<bool()> condition_;
};

} // namespace Detail

namespace Wait {

// Resumes in the next frame's routines phase.
class NextFrame : public Detail::SchedulerWait {
public:
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        Queue(h, Detail::WaitKind::Frames, 1);
    }
};

// Resumes `frames` frames later; 0 or less continues at once.
class Frames : public Detail::AmountWait<Detail::WaitKind::Frames> {
public:
    explicit Frames(int frames) : AmountWait(frames) {}
    bool await_ready() const {
        Detail::RequireScheduler();
        return amount_ <= 0;
    }
};

// Scaled seconds: at time scale 0 it never ends.
class Seconds : public Detail::AmountWait<Detail::WaitKind::ScaledTime> {
public:
    using AmountWait::AmountWait;
};

// Unscaled seconds: runs on while time is scaled to 0.
class RealSeconds : public Detail::AmountWait<Detail::WaitKind::UnscaledTime> {
public:
    using AmountWait::AmountWait;
};

// Continues at once when the condition holds, otherwise checks it in each later routines phase.
// An exception from the condition comes out of co_await. Throws ArgumentNullException for an
// empty condition.
class Until : public Detail::ConditionWait<Detail::WaitKind::Until> {
public:
    using ConditionWait::ConditionWait;
};

// Waits while the condition holds; see Until.
class While : public Detail::ConditionWait<Detail::WaitKind::While> {
public:
    using ConditionWait::ConditionWait;
};

// Resumes in the end-of-frame phase of this frame (of the next one when already in it).
class EndOfFrame : public Detail::SchedulerWait {
public:
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        Queue(h, Detail::WaitKind::EndOfFrame, 0);
    }
};

} // namespace Wait

// A timer on scaled time (unscaled when asked), as a task. It ends cancelled
// (OperationCanceledException on await) when the token is cancelled before or while it runs,
// never as if the time had elapsed. A cancellation on the main thread ends it at once; one from
// another thread at the next routines phase. 0 ms completes at once; -1 waits until cancelled;
// other negative values give a faulted task (ArgumentOutOfRangeException).
Task<void> Delay(int milliseconds, CancellationToken token = {}, bool unscaled = false);

namespace Detail {

// Waits for a started routine to end (finished or stopped); an unknown or ended handle continues
// at once.
class RoutineEndAwaiter {
public:
    explicit RoutineEndAwaiter(RoutineHandle handle) : handle_(handle) {}
    bool await_ready();
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        node_.handle = h;
        node_.owner = OwnerOf(h);
        node_.kind = WaitKind::Completion;
        routine_->waiters.PushBack(&node_);
    }
    void await_resume() const {}

private:
    RoutineHandle handle_;
    RoutineState* routine_ = nullptr;
    WaitNode node_;
};

} // namespace Detail

inline Detail::RoutineEndAwaiter operator co_await(RoutineHandle handle) { return Detail::RoutineEndAwaiter(handle); }

} // namespace Engine
