/*
 * Awaits the void tasks one after another, holding the first fault and first cancellation apart
 * until the loop ends, so an early failure skips no later task.
 */
#include "engine/tasks/WhenAll.h"

namespace Engine {

Task<void> WhenAll(std::vector<Task<void>> tasks) {
    std::exception_ptr fault;
    std::exception_ptr canceled;
    for (auto& task : tasks) {
        try {
            co_await task;
        } catch (const OperationCanceledException&) {
            if (!canceled) canceled = std::current_exception();
        } catch (...) {
            if (!fault) fault = std::current_exception();
        }
    }
    if (fault) std::rethrow_exception(fault);
    if (canceled) std::rethrow_exception(canceled);
}

} // namespace Engine
