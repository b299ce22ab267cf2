#pragma once
// The handle of one asynchronous content operation (a load, an instantiation, a download, a query):
// whether it is done, how far it got, how it ended, its result and an awaitable task.
//
//   auto handle = content.LoadAssetAsync<Engine::SceneObject>("Car_01");
//   co_await handle.Task();
//   if (handle.Status() == Engine::OperationStatus::Succeeded) use(*handle.Result());
//   content.Release(handle);
//
// The task completes normally when the operation fails too (with the default result): callers read
// Status() afterwards, as the game's loading code does. Copies of a handle share one operation; the
// content system keeps the operation going while it runs. An operation whose content system (or
// scene manager) goes away first reads as failed, and the frames awaiting it are destroyed, never
// resumed. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/tasks/TaskCompletionSource.h"

namespace Engine {

enum class OperationStatus { None = 0, Succeeded = 1, Failed = 2 };

// The status name as log lines show it ("Succeeded").
const char* ToString(OperationStatus status);

namespace Detail {

struct OperationStateBase : std::enable_shared_from_this<OperationStateBase> {
    OperationStateBase() = default;
    OperationStateBase(const OperationStateBase&) = delete;
    OperationStateBase& operator=(const OperationStateBase&) = delete;
    virtual ~OperationStateBase() = default;

    std::uint64_t Id = 0;
    std::string Key;
    bool Done = false;
    bool Released = false;
    float Percent = 0.0f; // 0..1
    OperationStatus Status = OperationStatus::None;
    std::string Error;
    // Scene loads wait at 0.9 until this is set.
    bool AllowActivation = true;
    // Run once by Release: gives back what the operation holds (reference counts, instances).
    std::function<void()> OnRelease;

    // Ends the operation as failed with the default result, whatever its result type.
    virtual void FailWith(std::string error) = 0;
    // Nothing will finish the operation any more (its driver or its system went away): it reads as
    // failed, and the frames awaiting it are destroyed, never resumed, as for a dropped completion
    // source. Resuming them instead would run game code against a system that is going away.
    virtual void Abandon(std::string error) = 0;
};

// Held by the coroutine that drives an operation: if that frame ends or is destroyed while the
// operation still runs, nothing else can finish it, and it is abandoned rather than left holding
// the frames that wait for it (they usually hold its handle, so neither would ever be freed).
class AbandonUnlessDone {
public:
    explicit AbandonUnlessDone(std::shared_ptr<OperationStateBase> op) : op_(std::move(op)) {}
    AbandonUnlessDone(const AbandonUnlessDone&) = delete;
    AbandonUnlessDone& operator=(const AbandonUnlessDone&) = delete;
    ~AbandonUnlessDone() {
        if (op_ && !op_->Done) op_->Abandon("'" + op_->Key + "' was abandoned before it finished");
    }

private:
    std::shared_ptr<OperationStateBase> op_;
};

template <typename T>
struct OperationState : OperationStateBase {
    using ValueType = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    ValueType Value{};
    // Empty once the operation was abandoned.
    std::optional<TaskCompletionSource<T>> Source{std::in_place};

    // Completes when the operation ends; at once for an abandoned one.
    Engine::Task<T> Task() const {
        if (Source) return Source->Task();
        if constexpr (std::is_void_v<T>) return Engine::Task<T>::CompletedTask();
        else return Engine::Task<T>::FromResult(ValueType{});
    }

    template <typename U = ValueType>
    void Succeed(U&& value) {
        Value = std::forward<U>(value);
        Finish(OperationStatus::Succeeded);
    }
    void Succeed()
        requires std::is_void_v<T>
    {
        Finish(OperationStatus::Succeeded);
    }
    void FailWith(std::string error) override { Fail(std::move(error)); }
    void Abandon(std::string error) override {
        if (Done) return;
        Done = true;
        Status = OperationStatus::Failed;
        Error = std::move(error);
        Value = ValueType{};
        // The destroyed frames may hold the last handles to this operation.
        std::shared_ptr<OperationStateBase> keep = weak_from_this().lock();
        std::optional<TaskCompletionSource<T>> dropped = std::move(Source);
        Source.reset();
        const Detail::AbandonScope destroyNotResume;
        dropped.reset();
    }
    void Fail(std::string error) {
        Error = std::move(error);
        Value = ValueType{};
        Finish(OperationStatus::Failed);
    }

private:
    void Finish(OperationStatus status) {
        if (Done) return;
        Done = true;
        Percent = 1.0f;
        Status = status;
        if (!Source) return;
        if constexpr (std::is_void_v<T>) Source->TrySetResult();
        else Source->TrySetResult(ValueType(Value));
    }
};

} // namespace Detail

template <typename T>
class ContentHandle {
public:
    using ValueType = typename Detail::OperationState<T>::ValueType;

    ContentHandle() = default;
    explicit ContentHandle(std::shared_ptr<Detail::OperationState<T>> state) : state_(std::move(state)) {}

    // False for a default handle and once the operation was released.
    bool IsValid() const { return state_ && !state_->Released; }
    bool IsDone() const { return state_ && state_->Done; }
    float PercentComplete() const { return state_ ? state_->Percent : 0.0f; }
    OperationStatus Status() const { return state_ ? state_->Status : OperationStatus::None; }
    // Why it failed, empty otherwise.
    const std::string& OperationException() const {
        static const std::string none;
        return state_ ? state_->Error : none;
    }
    const std::string& Key() const {
        static const std::string none;
        return state_ ? state_->Key : none;
    }
    std::uint64_t Id() const { return state_ ? state_->Id : 0; }

    // The default value until the operation succeeded.
    const ValueType& Result() const {
        static const ValueType none{};
        return state_ ? state_->Value : none;
    }

    // Completes when the operation ends, successfully or not. An invalid handle gives a completed task.
    Engine::Task<T> Task() const {
        if (state_) return state_->Task();
        if constexpr (std::is_void_v<T>) return Engine::Task<T>::CompletedTask();
        else return Engine::Task<T>::FromResult(ValueType{});
    }

    // For the content system and the scene manager.
    Detail::OperationState<T>* State() const { return state_.get(); }
    const std::shared_ptr<Detail::OperationState<T>>& SharedState() const { return state_; }

    friend bool operator==(const ContentHandle& a, const ContentHandle& b) { return a.state_ == b.state_; }

private:
    // Shared with the content system's driver while the operation runs and with every copy.
    std::shared_ptr<Detail::OperationState<T>> state_;
};

} // namespace Engine
