#pragma once
// The return type of a routine: a coroutine the main loop drives frame by frame.
//
//   Engine::Routine Blink(Light& light) {
//       for (;;) { light.Toggle(); co_await Engine::Wait::Seconds(0.5); }
//   }
//   handle = scheduler.StartRoutine(Blink(light), ownerId);
//
// A Routine does nothing until it is started (Scheduler::StartRoutine) or awaited from another
// routine or task, which runs it nested. Starting runs it synchronously up to its first wait.
// Stopping it takes effect at its next wait: the frame is destroyed there (its locals' destructors
// run) and it is never resumed. An exception that leaves a started routine ends it and is written
// to the error log; an OperationCanceledException ends it quietly. Inside a nested routine an
// exception reaches the awaiting frame through co_await.
// Main thread only.
#include <coroutine>
#include <exception>
#include <utility>

#include "engine/tasks/PromiseBase.h"
#include "engine/tasks/RoutineState.h"

namespace Engine {

namespace Detail {
// Destroys a routine whose stop was requested while it ran, now that it has reached a wait.
void StopAtWait(RoutineState* routine) noexcept;
void FinishRoutine(RoutineState* routine) noexcept;
void ReportRoutineError(std::exception_ptr error) noexcept;

// Wraps every wait of a routine so that a stop requested while it ran takes effect there.
template <typename Awaiter>
struct StopCheck {
    Awaiter inner;
    RoutineState* routine;

    bool await_ready() {
        if (routine && routine->stopRequested) return false;
        return inner.await_ready();
    }

    template <typename P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) {
        if (routine) {
            if (routine->stopRequested) {
                StopAtWait(routine); // destroys this frame, and this awaiter with it
                return std::noop_coroutine();
            }
            routine->suspended = true;
        }
        using Result = decltype(inner.await_suspend(h));
        try {
            if constexpr (std::is_void_v<Result>) {
                inner.await_suspend(h);
                return std::noop_coroutine();
            } else if constexpr (std::is_same_v<Result, bool>) {
                if (inner.await_suspend(h)) return std::noop_coroutine();
                return h;
            } else {
                return inner.await_suspend(h);
            }
        } catch (...) {
            if (routine) routine->suspended = false;
            throw;
        }
    }

    decltype(auto) await_resume() {
        if (routine) routine->suspended = false;
        return inner.await_resume();
    }
};
} // namespace Detail

class Routine {
public:
    struct promise_type : Detail::PromiseBase {
        std::coroutine_handle<> continuation; // the awaiting frame while nested
        std::exception_ptr error;             // for the awaiting frame

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }

        struct InitialAwaiter {
            promise_type* promise;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {
                if (promise->routine) promise->routine->suspended = false;
            }
        };
        InitialAwaiter initial_suspend() noexcept { return {this}; }

        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) const noexcept {
                auto& p = h.promise();
                if (p.continuation) return p.continuation;
                if (p.routine) Detail::FinishRoutine(p.routine); // destroys h
                return std::noop_coroutine();
            }
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }

        void return_void() noexcept {}
        void unhandled_exception() noexcept {
            if (continuation) {
                error = std::current_exception();
            } else {
                Detail::ReportRoutineError(std::current_exception());
            }
        }

        template <typename A>
        auto await_transform(A&& awaitable) {
            using Awaiter = decltype(Detail::GetAwaiter(std::forward<A>(awaitable)));
            return Detail::StopCheck<Awaiter>{Detail::GetAwaiter(std::forward<A>(awaitable)), routine};
        }
    };

    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }

    // Hands the (not yet started) frame over to the caller.
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it nested, to its end; its exception comes out of co_await.
    struct Awaiter {
        Handle child; // owned

        Awaiter(Handle h) : child(h) {}
        Awaiter(Awaiter&& other) noexcept : child(std::exchange(other.child, {})) {}
        Awaiter(const Awaiter&) = delete;
        ~Awaiter() {
            if (child) child.destroy();
        }

        bool await_ready() const noexcept { return !child; }

        template <typename P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            auto& cp = child.promise();
            Detail::FrameOwner owner = Detail::OwnerOf(parent);
            cp.routine = owner.routine;
            cp.root = owner.root;
            cp.continuation = parent;
            return child;
        }

        void await_resume() const {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };
    Awaiter operator co_await() && { return Awaiter(Release()); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    Handle handle_;
};

} // namespace Engine
