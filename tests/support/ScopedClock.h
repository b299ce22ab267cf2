#pragma once
// Puts the device clock on a manual clock with a fixed time zone for one test, and back on the
// system clock and time zone when it goes.
#include "engine/io/Clock.h"

namespace Engine::Testing {

class ScopedClock {
public:
    explicit ScopedClock(DateTime utcStart = DateTime(2024, 1, 1, 12, 0, 0, DateTimeKind::Utc),
                         TimeSpan localOffset = TimeSpan::Zero());
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

    ManualClock& Manual() { return clock_; }
    void Advance(TimeSpan span) { clock_.Advance(span); }
    void Set(DateTime utc) { clock_.Set(utc); }
    void SetLocalOffset(TimeSpan offset) { Clock::SetLocalOffset(offset); }

private:
    ManualClock clock_;
};

} // namespace Engine::Testing
