#pragma once
// Completes when every task has completed. When some faulted, the first fault (in the order
// given) comes out once all have ended; otherwise, when some were cancelled, it ends cancelled.
// Every input's outcome counts as observed. Main thread only.
#include <exception>
#include <vector>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"

namespace Engine {

template <typename T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<T> results;
    results.reserve(tasks.size());
    std::exception_ptr fault;
    std::exception_ptr canceled;
    for (auto& task : tasks) {
        try {
            results.push_back(co_await task);
        } catch (const OperationCanceledException&) {
            if (!canceled) canceled = std::current_exception();
        } catch (...) {
            if (!fault) fault = std::current_exception();
        }
    }
    if (fault) std::rethrow_exception(fault);
    if (canceled) std::rethrow_exception(canceled);
    co_return results;
}

Task<void> WhenAll(std::vector<Task<void>> tasks);

namespace Detail {
template <typename T>
Task<void> IgnoreResult(Task<T> task) {
    co_await task;
}
} // namespace Detail

// For tasks of different result types; the results are dropped.
template <typename First, typename... Rest>
    requires(sizeof...(Rest) > 0)
Task<void> WhenAll(Task<First> first, Task<Rest>... rest) {
    std::vector<Task<void>> all;
    all.reserve(1 + sizeof...(Rest));
    all.push_back(Detail::IgnoreResult(std::move(first)));
    (all.push_back(Detail::IgnoreResult(std::move(rest))), ...);
    return WhenAll(std::move(all));
}

} // namespace Engine
