#pragma once
// The main thread's queue of suspended routines and tasks.
//
// The main loop owns one Scheduler, installs it with SetCurrent, and each frame calls BeginFrame
// before anything runs, RunUpdate right after the Update phase, and RunEndOfFrame at the end of
// the frame. Waits find their scheduler through Current().
//
// Threads: Post and Current may be called from any thread; everything else only on the main
// thread (the thread that constructed the scheduler).
//
// Destroying the scheduler destroys every routine and every frame still suspended in it (their
// locals' destructors run; nothing is resumed), and drops the actions posted but not yet run. The
// tasks of destroyed frames read as cancelled; the frames awaiting them are destroyed too.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <unordered_map>

#include "engine/tasks/FrameTime.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/RoutineHandle.h"
#include "engine/tasks/WaitNode.h"

namespace Engine {

namespace Detail {
class MainThreadInbox;
}

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    static Scheduler* Current();
    static void SetCurrent(Scheduler* scheduler);

    // The clock of the new frame; starts the frame for frame-counted and time waits.
    void BeginFrame(const FrameTime& time);
    const FrameTime& Time() const { return time_; }
    // How many frames have begun (BeginFrame calls); frame waits count these.
    std::int64_t FrameIndex() const { return frameIndex_; }

    // The routines phase: runs the actions posted from other threads, then resumes, in the order
    // they began waiting, every waiter whose wait is over. A frame or time wait that began during
    // this frame is due in a later frame at the earliest; waits that begin while this runs are
    // looked at in the next call.
    void RunUpdate();
    // Resumes the end-of-frame waiters that were waiting when it was called.
    void RunEndOfFrame();

    // Any thread: runs `action` on the main thread during the next RunUpdate. An exception it
    // throws is logged.
    void Post(std::function<void()> action);

    // Runs the routine synchronously to its first wait. An owner id other than 0 lets StopOwned
    // stop it with the others of that owner.
    RoutineHandle StartRoutine(Routine routine, std::uint64_t ownerId = 0);
    // Stops a routine: at once when it is at a wait, otherwise (it is stopping itself) at its next
    // wait. Frames awaiting its end resume during the next RunUpdate. A finished or unknown
    // handle is ignored.
    void StopRoutine(RoutineHandle handle);
    // Stops every routine started with `ownerId`; 0 (no owner) stops nothing.
    void StopOwned(std::uint64_t ownerId);
    void StopAll();

    bool IsRunning(RoutineHandle handle) const;
    std::size_t RoutineCount() const { return routines_.size(); }
    // Waits queued for a later RunUpdate or RunEndOfFrame, plus posted actions not yet run.
    std::size_t PendingCount() const;

    bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }
    const std::shared_ptr<Detail::MainThreadInbox>& Inbox() const { return inbox_; }

    // Used by the awaitables.
    void Enqueue(Detail::WaitNode* node) { update_.PushBack(node); }
    void EnqueueEndOfFrame(Detail::WaitNode* node) { endOfFrame_.PushBack(node); }
    Detail::RoutineState* FindRoutine(std::uint64_t id) const;
    // Destroys a suspended routine's frames and hands its waiters to the next RunUpdate.
    void DestroyRoutine(Detail::RoutineState* routine) noexcept;
    // A routine ran to its end: frees it and resumes the frames awaiting it.
    void FinishRoutine(Detail::RoutineState* routine) noexcept;

private:
    bool IsDue(Detail::WaitNode& node);
    std::unique_ptr<Detail::RoutineState> Detach(Detail::RoutineState* routine);
    void Teardown() noexcept;

    std::thread::id mainThread_;
    FrameTime time_;
    std::int64_t frameIndex_ = 0;
    std::size_t queued_ = 0; // nodes linked into update_ and endOfFrame_
    Detail::WaitList update_{&queued_};
    Detail::WaitList endOfFrame_{&queued_};
    std::unordered_map<std::uint64_t, std::unique_ptr<Detail::RoutineState>> routines_;
    std::uint64_t nextRoutineId_ = 0;
    bool inUpdate_ = false;
    bool inEndOfFrame_ = false;
    std::shared_ptr<Detail::MainThreadInbox> inbox_;
};

} // namespace Engine
