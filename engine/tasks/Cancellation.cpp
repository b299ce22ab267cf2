/*
 * Implements cancellation around one shared state, which holds the flag, the callbacks and a timer
 * number. Sources, tokens and registrations each hold a shared_ptr to it, so it outlives the
 * source while a token or registration remains. Cancel sets the flag first and then empties the
 * callback list; Register tests that flag under the list's mutex, so a callback is either queued
 * for Cancel or run at once. User callbacks run with the mutex released.
 */
#include "engine/tasks/Cancellation.h"

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/log/Exceptions.h"
#include "engine/tasks/Scheduler.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskState.h"
#include "engine/tasks/Waits.h"

namespace Engine::Detail {

class CancellationState {
public:
    bool IsCanceled() const { return canceled_.load(std::memory_order_acquire); }

    void Cancel() {
        // The exchange lets one caller through to run the callbacks. A second caller returns at
        // once, possibly while they are still running.
        if (canceled_.exchange(true, std::memory_order_acq_rel)) return;
        // One at a time, so a callback that disposes another registration keeps it from running.
        for (;;) {
            // Moved out under the lock but called after its release, so the callback can register
            // or dispose on this same state without deadlock.
            std::function<void()> callback;
            {
                std::lock_guard lock(mutex_);
                if (callbacks_.empty()) break;
                callback = std::move(callbacks_.back().second);
                callbacks_.pop_back();
            }
            try {
                callback();
            } catch (...) {
                Debug::LogError(DescribeException(std::current_exception()));
            }
        }
    }

    // 0 when the callback ran at once because cancellation was already requested.
    std::uint64_t Register(std::function<void()> callback) {
        {
            std::lock_guard lock(mutex_);
            // If the flag reads false here, Cancel has yet to take the lock for its last look at
            // the list, so it will find the new entry. Testing before locking could queue a
            // callback that nobody runs.
            if (!IsCanceled()) {
                std::uint64_t id = ++nextId_;
                callbacks_.emplace_back(id, std::move(callback));
                return id;
            }
        }
        try {
            callback();
        } catch (...) {
            Debug::LogError(DescribeException(std::current_exception()));
        }
        return 0;
    }

    // An id that Cancel has already popped is simply not found. The removed callback may itself
    // own a registration on this state, and destroying it under the lock would lock the mutex
    // twice.
    void Unregister(std::uint64_t id) {
        std::function<void()> removed; // destroyed outside the lock
        std::lock_guard lock(mutex_);
        for (auto it = callbacks_.begin(); it != callbacks_.end(); ++it) {
            if (it->first == id) {
                removed = std::move(it->second);
                callbacks_.erase(it);
                break;
            }
        }
    }

    // fetch_add returns the old value, so adding 1 gives the caller its own number, starting at 1;
    // taking a number makes all earlier ones stale.
    std::uint64_t NextTimer() { return timerGeneration_.fetch_add(1, std::memory_order_acq_rel) + 1; }
    bool IsCurrentTimer(std::uint64_t generation) const {
        return timerGeneration_.load(std::memory_order_acquire) == generation;
    }

    // Owned here so the links last as long as this state; when it is destroyed, they unregister
    // from the followed tokens.
    std::vector<CancellationTokenRegistration> links; // registrations on the tokens a linked source follows

private:
    std::atomic<bool> canceled_{false};
    std::atomic<std::uint64_t> timerGeneration_{0};
    std::mutex mutex_;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks_;
    std::uint64_t nextId_ = 0;
};

} // namespace Engine::Detail

namespace Engine {

// The moved-from object is left with id 0, so its destructor does not unregister the callback that
// now belongs to this one.
CancellationTokenRegistration::CancellationTokenRegistration(CancellationTokenRegistration&& other) noexcept
    : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}

CancellationTokenRegistration& CancellationTokenRegistration::operator=(CancellationTokenRegistration&& other) noexcept {
    if (this != &other) {
        Dispose();
        state_ = std::move(other.state_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void CancellationTokenRegistration::Dispose() noexcept {
    if (state_ && id_ != 0) state_->Unregister(id_);
    state_.reset();
    id_ = 0;
}

bool CancellationToken::IsCancellationRequested() const { return state_ && state_->IsCanceled(); }

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException();
}

CancellationTokenRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!callback) throw ArgumentNullException("callback");
    if (!state_) return {};
    std::uint64_t id = state_->Register(std::move(callback));
    // The callback has already run, so there is nothing to unregister and an empty registration is
    // returned.
    if (id == 0) return {};
    return CancellationTokenRegistration(state_, id);
}

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<Detail::CancellationState>()) {}

CancellationTokenSource::~CancellationTokenSource() = default;

CancellationToken CancellationTokenSource::Token() const { return CancellationToken(state_); }

bool CancellationTokenSource::IsCancellationRequested() const { return state_ && state_->IsCanceled(); }

void CancellationTokenSource::Cancel() {
    if (state_) state_->Cancel();
}

namespace {
Task<void> CancelLater(std::weak_ptr<Detail::CancellationState> target, std::uint64_t generation, int milliseconds) {
    co_await Delay(milliseconds, {}, true);
    // A pending timer does not keep the state alive; if it is gone by now, the timer ends without
    // effect.
    if (auto state = target.lock()) {
        if (state->IsCurrentTimer(generation)) state->Cancel();
    }
}
} // namespace

void CancellationTokenSource::CancelAfter(int milliseconds) {
    if (!state_ || state_->IsCanceled()) return;
    // Taken before the checks below, so -1 removes a pending timer just by making its number
    // stale. After CancelAfter(1000) and CancelAfter(5000), the first wakes with 1 against a
    // current 2 and does nothing; the second cancels.
    std::uint64_t generation = state_->NextTimer();
    // Must come before the next test, which would take -1 as a request to cancel now.
    if (milliseconds == -1) return;
    if (milliseconds <= 0) {
        Cancel();
        return;
    }
    if (!Scheduler::Current()) {
        Debug::LogError("CancelAfter needs a running scheduler; the source was not scheduled to cancel");
        return;
    }
    CancelLater(state_, generation, milliseconds).Forget();
}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(const CancellationToken& first,
                                                                         const CancellationToken& second) {
    CancellationTokenSource linked;
    // Weak to avoid a cycle: the followed state owns the callback, and the linked state owns a
    // registration that holds the followed state. A strong capture would keep both alive until the
    // token is cancelled.
    std::weak_ptr<Detail::CancellationState> weak = linked.state_;
    auto follow = [&](const CancellationToken& token) {
        if (!token.CanBeCanceled()) return;
        // For a token already cancelled, Register runs the callback right here, so the linked
        // source is returned cancelled and the stored registration is empty.
        linked.state_->links.push_back(token.Register([weak] {
            if (auto state = weak.lock()) state->Cancel();
        }));
    };
    follow(first);
    follow(second);
    return linked;
}

} // namespace Engine
