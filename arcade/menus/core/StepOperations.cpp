/*
 * Awaits a routine, then writes the caller's flag or phase, which must outlive the wait.
 */
#include "arcade/menus/core/StepOperations.h"

namespace Arcade::Detail {

Engine::Routine RunThenSet(Engine::Routine work, bool& done) {
    co_await std::move(work);
    done = true;
}

Engine::Routine RunThenFinish(Engine::Routine work, int& phase) {
    co_await std::move(work);
    phase = 2;
}

} // namespace Arcade::Detail
