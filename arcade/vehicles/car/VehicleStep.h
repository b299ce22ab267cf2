#pragma once
// The vehicles' step operations: the first call starts the routine and answers false, even when
// the routine ends at once; later calls answer false until it has ended, then clear the in-progress
// flag and answer true. So a method list always spends at least one more frame on the step.
#include <utility>

#include "engine/core/Component.h"
#include "engine/tasks/Routine.h"

namespace Arcade {

namespace Detail {
Engine::Routine RunVehicleStep(Engine::Routine work, bool& done);
} // namespace Detail

template <typename MakeRoutine>
bool VehicleStep(Engine::Component& host, bool& b_InitInProgress, bool& b_InitDone, MakeRoutine&& makeRoutine) {
    if (b_InitInProgress) {
        if (!b_InitDone) return false;
        b_InitInProgress = false;
        return true;
    }
    b_InitDone = false;
    b_InitInProgress = true;
    host.StartRoutine(Detail::RunVehicleStep(std::forward<MakeRoutine>(makeRoutine)(), b_InitDone));
    return false;
}

} // namespace Arcade
