#pragma once
// Names one started routine. Once the routine has ended the handle looks up to nothing.
// A plain value: copy it anywhere; look it up (Scheduler, co_await) on the main thread.
#include <cstdint>

namespace Engine {

struct RoutineHandle {
    std::uint64_t id = 0; // 0: no routine

    bool IsValid() const { return id != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

} // namespace Engine
