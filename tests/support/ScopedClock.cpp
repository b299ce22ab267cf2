/*
 * Installs the object's own manual clock as the global clock source, and resets it on destruction.
 */
#include "tests/support/ScopedClock.h"

namespace Engine::Testing {

ScopedClock::ScopedClock(DateTime utcStart, TimeSpan localOffset) : clock_(utcStart) {
    Clock::SetSource(&clock_);
    Clock::SetLocalOffset(localOffset);
}

ScopedClock::~ScopedClock() { Clock::Reset(); }

} // namespace Engine::Testing
