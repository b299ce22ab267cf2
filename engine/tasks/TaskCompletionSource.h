#pragma once
// The producer side of a Task that code completes by hand (a callback-based service, a dialog).
//
// Copies share one task. Set* may be called from any thread; the first completion wins (Try*
// report whether it did, Set* throw InvalidOperationException when the task had already been
// completed).
//
// Where waiters resume: a completion on the main thread publishes the outcome and resumes the
// waiting frames inline, before Set* returns (as C# does by default); a completion on another
// thread is posted, and the task completes and its waiters resume on the main thread during the
// next RunUpdate. A waiter never runs on a worker thread.
//
// When the last copy goes without completing the task, nothing can complete it any more: it ends
// cancelled, and the frames awaiting it resume with an OperationCanceledException (on the main
// thread, as for any completion). Only while the scheduler tears down are they destroyed instead.
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskState.h"

namespace Engine {

template <typename T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : producer_(new Detail::TaskState<T>()) {}

    Engine::Task<T> Task() const { return Engine::Task<T>(State()); }

    template <typename U = T>
        requires(!std::is_void_v<U>)
    bool TrySetResult(U&& value) {
        if (!State()->TryClaim()) return false;
        State()->value.emplace(std::forward<U>(value));
        State()->CompleteFromAnyThread(Detail::TaskStatus::RanToCompletion);
        return true;
    }

    bool TrySetResult()
        requires std::is_void_v<T>
    {
        if (!State()->TryClaim()) return false;
        State()->CompleteFromAnyThread(Detail::TaskStatus::RanToCompletion);
        return true;
    }

    // An OperationCanceledException cancels the task instead of faulting it.
    bool TrySetException(std::exception_ptr error) {
        if (!error) return false;
        if (!State()->TryClaim()) return false;
        State()->SetError(error);
        State()->CompleteFromAnyThread(Detail::TaskStateBase::Classify(error));
        return true;
    }

    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceledException())); }

    template <typename U = T>
        requires(!std::is_void_v<U>)
    void SetResult(U&& value) {
        if (!TrySetResult(std::forward<U>(value))) Detail::ThrowAlreadyCompleted();
    }

    void SetResult()
        requires std::is_void_v<T>
    {
        if (!TrySetResult()) Detail::ThrowAlreadyCompleted();
    }

    void SetException(std::exception_ptr error) {
        if (!TrySetException(std::move(error))) Detail::ThrowAlreadyCompleted();
    }

    void SetCanceled() {
        if (!TrySetCanceled()) Detail::ThrowAlreadyCompleted();
    }

private:
    Detail::TaskState<T>* State() const { return static_cast<Detail::TaskState<T>*>(producer_.Get()); }

    Detail::ProducerRef producer_;
};

} // namespace Engine
