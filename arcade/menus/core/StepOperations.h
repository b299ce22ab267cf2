#pragma once
// The two shapes most list operations share. Both return "finished" and are polled once a frame.
//
// Two flags: the first call starts the routine (which runs at once up to its first wait) and
// answers whether it already ended; later calls answer false until it has, then clear the
// in-progress flag and answer true. A routine that ends without waiting makes the first call answer
// true and leaves the in-progress flag set, so the next call of the same operation reports the old
// run's end at once: scene and race steps count on that.
//
// Three phases: phase 0 idle, 1 running, 2 finished. A call in phase 0 starts the routine and
// answers false, so the operation takes two calls at least.
#include <utility>

#include "engine/core/Component.h"
#include "engine/tasks/Routine.h"

namespace Arcade {

namespace Detail {
Engine::Routine RunThenSet(Engine::Routine work, bool& done);
Engine::Routine RunThenFinish(Engine::Routine work, int& phase);
} // namespace Detail

template <typename MakeRoutine>
bool TwoFlagStep(Engine::Component& host, bool& b_InitInProgress, bool& b_InitDone, MakeRoutine&& makeRoutine) {
    if (b_InitInProgress) {
        if (!b_InitDone) return false;
        b_InitInProgress = false;
        return true;
    }
    b_InitDone = false;
    b_InitInProgress = true;
    host.StartRoutine(Detail::RunThenSet(std::forward<MakeRoutine>(makeRoutine)(), b_InitDone));
    return b_InitDone;
}

template <typename MakeRoutine>
bool ThreePhaseStep(Engine::Component& host, int& loadInProgress, MakeRoutine&& makeRoutine) {
    if (loadInProgress == 0) {
        loadInProgress = 1;
        host.StartRoutine(Detail::RunThenFinish(std::forward<MakeRoutine>(makeRoutine)(), loadInProgress));
        return false;
    }
    if (loadInProgress == 1) return false;
    loadInProgress = 0;
    return true;
}

} // namespace Arcade
