/*
 * Takes a request through the fault settings and then runs its body, at once or after a delay. The
 * outcomes have a fixed order: no answer, then offline, then a configured failure, then the body.
 * The body's result or exception travels in the returned task.
 */
#pragma once
// The body of CloudBackend::Call, kept out of CloudBackend.h so that only the request
// implementations pay for the coroutine machinery.
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tasks/Waits.h"
#include "platform/backend/CloudBackend.h"

namespace Platform {

namespace Detail {

template <typename T>
Engine::Task<T> DelayedCall(int milliseconds, std::exception_ptr error, std::weak_ptr<int> alive,
                            std::function<T()> body) {
    co_await Engine::Delay(milliseconds, {}, true);
    // Bodies such as those of Auth point into the client, so they must not run once it is gone;
    // the weak pointer tells without keeping it alive.
    if (!alive.lock()) throw Engine::OperationCanceledException("The backend client was closed.");
    if (error) std::rethrow_exception(error);
    if constexpr (std::is_void_v<T>) {
        body();
    } else {
        co_return body();
    }
}

} // namespace Detail

template <typename T>
Engine::Task<T> CloudBackend::Call(FaultService service, std::string path, AuthOperation operation,
                                   std::function<T()> body) {
    FaultDecision decision = faults_.Decide(service, path, operation);
    if (decision.Never) {
        Engine::TaskCompletionSource<T> source;
        // Keeping the source leaves the task pending, neither completed nor faulted.
        neverAnswered_.emplace_back(source);
        return source.Task();
    }
    std::exception_ptr error;
    if (offline_) {
        error = OfflineError(service);
    } else if (decision.Fail) {
        error = FaultError(service, decision.Code, decision.Message);
    }
    // An error waits out the delay too: offline with DelayMs 200 faults after 200 ms, even if the
    // connection state changes meanwhile.
    if (decision.DelayMs > 0) return Detail::DelayedCall<T>(decision.DelayMs, error, alive_, std::move(body));
    if (error) return Engine::Task<T>::FromException(error);
    try {
        if constexpr (std::is_void_v<T>) {
            body();
            return Engine::Task<T>::CompletedTask();
        } else {
            return Engine::Task<T>::FromResult(body());
        }
    } catch (...) {
        return Engine::Task<T>::FromException(std::current_exception());
    }
}

} // namespace Platform
