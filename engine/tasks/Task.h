#pragma once
// An eager awaitable async function, like a C# async method:
//
//   Engine::Task<int> LoadCount() { co_await Engine::Delay(100); co_return 3; }
//   int n = co_await LoadCount();
//
// Calling it runs the body synchronously up to its first wait. Awaiting a completed task continues
// at once; results and exceptions come out of co_await. A task that ends with an
// OperationCanceledException is cancelled rather than faulted. Dropping the Task object does not
// stop the work; a fault that nobody awaits or reads is written to the error log (the exception's
// text) once nobody can observe it any more. Forget() drops the task on purpose. A task whose frame
// is destroyed before it ends (the scheduler tearing down) reads as cancelled.
//
// Many frames may await the same task; a result that can be copied is copied to each, a move-only
// result (std::unique_ptr) is moved out to the first reader.
// Main thread only: tasks run, complete and resume their waiters on the main thread.
#include <coroutine>
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/PromiseBase.h"
#include "engine/tasks/TaskState.h"

namespace Engine {

template <typename T = void>
class Task;

namespace Detail {

template <typename T>
struct TaskAwaiter {
    TaskState<T>* state; // counted reference
    WaitNode node;

    explicit TaskAwaiter(TaskState<T>* s) : state(s) {
        if (state) state->AddRef();
    }
    TaskAwaiter(TaskAwaiter&& other) noexcept : state(std::exchange(other.state, nullptr)) {}
    TaskAwaiter(const TaskAwaiter&) = delete;
    ~TaskAwaiter() {
        node.Unlink(); // before the state may go
        if (state) state->Release();
    }

    bool await_ready() const {
        if (!state) ThrowInvalidTask();
        return state->Status() != TaskStatus::Running;
    }

    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) noexcept {
        node.handle = h;
        node.owner = OwnerOf(h);
        node.kind = WaitKind::Completion;
        state->AddWaiter(&node);
    }

    T await_resume() { return state->TakeResult(); }
};

struct TaskFinalAwaiter {
    bool await_ready() const noexcept { return false; }

    template <typename P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) const noexcept {
        TaskStateBase* state = std::exchange(h.promise().state, nullptr);
        state->Publish(state->OutcomeOfError());
        h.destroy(); // the frame is done with; the state lives on in its references
        std::coroutine_handle<> next = state->ResumeAllButLast();
        state->ReleaseProducer();
        return next;
    }

    void await_resume() const noexcept {}
};

template <typename T>
struct TaskPromiseBase : PromiseBase {
    TaskState<T>* state = nullptr; // producer reference, until the frame completes

    TaskPromiseBase() : state(new TaskState<T>()) { state->AddProducer(); }
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    ~TaskPromiseBase() {
        if (state) state->ReleaseProducer(); // destroyed before completing: the task ends cancelled
    }

    std::suspend_never initial_suspend() const noexcept { return {}; }
    TaskFinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { state->SetError(std::current_exception()); }
};

template <typename T>
struct TaskPromise : TaskPromiseBase<T> {
    Task<T> get_return_object();

    template <typename U = T>
        requires std::is_constructible_v<T, U&&>
    void return_value(U&& value) {
        this->state->value.emplace(std::forward<U>(value));
    }
};

template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
    Task<void> get_return_object();
    void return_void() noexcept {}
};

} // namespace Detail

template <typename T>
class Task {
public:
    using promise_type = Detail::TaskPromise<T>;
    using ValueType = T;

    Task() = default;
    // Takes a new reference to the state.
    explicit Task(Detail::TaskState<T>* state) : state_(state) {
        if (state_) state_->AddRef();
    }
    Task(Task&& other) noexcept : state_(std::exchange(other.state_, nullptr)) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            state_ = std::exchange(other.state_, nullptr);
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    // False for a default-constructed, moved-from or forgotten task.
    bool Valid() const { return state_ != nullptr; }

    // True once it ran to completion, faulted or was cancelled.
    bool IsCompleted() const { return state_ && state_->Status() != Detail::TaskStatus::Running; }
    bool IsCompletedSuccessfully() const { return Is(Detail::TaskStatus::RanToCompletion); }
    bool IsFaulted() const { return Is(Detail::TaskStatus::Faulted); }
    bool IsCanceled() const { return Is(Detail::TaskStatus::Canceled); }

    // The result, or the task's exception rethrown. Throws InvalidOperationException while the
    // task is still running (the main thread cannot block on it).
    T Result() {
        if (!state_) Detail::ThrowInvalidTask();
        if (!IsCompleted()) Detail::ThrowTaskNotCompleted();
        return state_->TakeResult();
    }

    // The exception of a faulted or cancelled task (observing it), or null.
    std::exception_ptr Exception() { return state_ ? state_->Error() : nullptr; }

    // Lets the task run on unobserved; a fault it ends with goes to the error log.
    void Forget() { Reset(); }

    Detail::TaskAwaiter<T> operator co_await() const& { return Detail::TaskAwaiter<T>(state_); }
    Detail::TaskAwaiter<T> operator co_await() && { return Detail::TaskAwaiter<T>(state_); }

    template <typename U = T>
        requires(!std::is_void_v<U>)
    static Task FromResult(U&& value) {
        auto* state = new Detail::TaskState<T>();
        state->value.emplace(std::forward<U>(value));
        return Completed(state, Detail::TaskStatus::RanToCompletion);
    }
    static Task CompletedTask()
        requires std::is_void_v<T>
    {
        return Completed(new Detail::TaskState<T>(), Detail::TaskStatus::RanToCompletion);
    }
    static Task FromException(std::exception_ptr error) {
        auto* state = new Detail::TaskState<T>();
        state->SetError(std::move(error));
        return Completed(state, state->OutcomeOfError());
    }
    static Task FromCanceled() { return FromException(std::make_exception_ptr(OperationCanceledException())); }

private:
    static Task Completed(Detail::TaskState<T>* state, Detail::TaskStatus status) {
        Task task(state);
        Detail::ProducerRef producer(state);
        state->TryClaim();
        state->Publish(status);
        return task;
    }

    bool Is(Detail::TaskStatus status) const { return state_ && state_->Status() == status; }
    void Reset() {
        if (state_) std::exchange(state_, nullptr)->Release();
    }

    Detail::TaskState<T>* state_ = nullptr; // counted reference
};

namespace Detail {

template <typename T>
Task<T> TaskPromise<T>::get_return_object() {
    this->root = std::coroutine_handle<TaskPromise>::from_promise(*this);
    return Task<T>(this->state);
}

inline Task<void> TaskPromise<void>::get_return_object() {
    root = std::coroutine_handle<TaskPromise>::from_promise(*this);
    return Task<void>(state);
}
} // namespace Detail

} // namespace Engine
