#pragma once
// Cooperative cancellation: a source cancels, its tokens are handed to the work that should stop.
// Every member may be called from any thread. Registered callbacks run once, on the thread that
// cancels (at once, on the registering thread, when the token is already cancelled), the most
// recently registered first; a callback that throws is logged and the others still run.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace Engine {

namespace Detail {
class CancellationState;
}

class CancellationToken;

class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
    explicit OperationCanceledException(const std::string& message) : std::runtime_error(message) {}
};

// Keeps a callback registered while it lives; disposing it (or destroying it) unregisters. After
// Dispose returns, the callback is not started any more (one already running on another thread
// may still be finishing).
class CancellationTokenRegistration {
public:
    CancellationTokenRegistration() = default;
    CancellationTokenRegistration(CancellationTokenRegistration&& other) noexcept;
    CancellationTokenRegistration& operator=(CancellationTokenRegistration&& other) noexcept;
    CancellationTokenRegistration(const CancellationTokenRegistration&) = delete;
    CancellationTokenRegistration& operator=(const CancellationTokenRegistration&) = delete;
    ~CancellationTokenRegistration() { Dispose(); }

    void Dispose() noexcept;

private:
    friend class CancellationToken;
    CancellationTokenRegistration(std::shared_ptr<Detail::CancellationState> state, std::uint64_t id)
        : state_(std::move(state)), id_(id) {}

    std::shared_ptr<Detail::CancellationState> state_;
    std::uint64_t id_ = 0;
};

class CancellationToken {
public:
    // The token that is never cancelled.
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const;
    bool CanBeCanceled() const { return static_cast<bool>(state_); }
    // Throws OperationCanceledException when cancellation was requested.
    void ThrowIfCancellationRequested() const;

    // Throws ArgumentNullException for an empty callback.
    [[nodiscard]] CancellationTokenRegistration Register(std::function<void()> callback) const;

    friend bool operator==(const CancellationToken& a, const CancellationToken& b) { return a.state_ == b.state_; }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<Detail::CancellationState> state) : state_(std::move(state)) {}

    std::shared_ptr<Detail::CancellationState> state_;
};

class CancellationTokenSource {
public:
    CancellationTokenSource();
    CancellationTokenSource(CancellationTokenSource&&) noexcept = default;
    CancellationTokenSource& operator=(CancellationTokenSource&&) noexcept = default;
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;
    ~CancellationTokenSource(); // does not cancel: tokens already handed out simply never cancel

    CancellationToken Token() const;
    bool IsCancellationRequested() const;
    // Cancels once; later calls do nothing.
    void Cancel();
    // Cancels after `milliseconds` of unscaled time, counted by the current scheduler (main
    // thread). A later call replaces the earlier timer; -1 removes it; 0 or less cancels now.
    void CancelAfter(int milliseconds);

    // A source that is also cancelled when either token is.
    static CancellationTokenSource CreateLinkedTokenSource(const CancellationToken& first,
                                                           const CancellationToken& second);

private:
    std::shared_ptr<Detail::CancellationState> state_;
};

} // namespace Engine
