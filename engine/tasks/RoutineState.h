#pragma once
// The scheduler's record of one started routine. Main thread only.
#include <coroutine>
#include <cstdint>

#include "engine/tasks/WaitNode.h"

namespace Engine {
class Scheduler;
}

namespace Engine::Detail {

struct RoutineState {
    Scheduler* scheduler = nullptr;  // does not own; the scheduler that started the routine
    std::uint64_t id = 0;
    std::uint64_t ownerId = 0;
    std::coroutine_handle<> root;    // owned: the routine's outermost frame
    bool suspended = false;          // at a wait, so stopping may destroy the frame at once
    bool stopRequested = false;      // stopped while running: ends at its next wait
    bool finished = false;
    WaitList waiters;                // frames awaiting this routine's end
};

} // namespace Engine::Detail
