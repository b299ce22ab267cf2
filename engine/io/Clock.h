#pragma once
// The device clock: universal time, local time and the local time zone's offset. Logic never
// reads the system clock directly; it asks here, so a test or the `vantor` command can install a
// manual clock and a fixed time zone and get the same results every run.
//
// By default the clock is the system clock and the offset that of the system's time zone at the
// instant asked about. Safe to call from any thread.
#include "engine/format/DateTime.h"
#include "engine/format/TimeSpan.h"

#include <atomic>
#include <memory>

namespace Engine {

class IClockSource {
public:
    virtual ~IClockSource() = default;
    virtual DateTime UtcNow() const = 0;
};

class SystemClock final : public IClockSource {
public:
    DateTime UtcNow() const override;
};

// A clock that stands still until told otherwise; tests advance it explicitly.
class ManualClock final : public IClockSource {
public:
    explicit ManualClock(DateTime utcStart = DateTime(2024, 1, 1, 12, 0, 0, DateTimeKind::Utc));
    DateTime UtcNow() const override;
    void Set(DateTime utc);
    void Advance(TimeSpan span);

private:
    std::atomic<int64_t> ticks_;
};

class Clock {
public:
    // Kind Utc.
    static DateTime UtcNow();
    // UtcNow() shifted by the local offset, kind Local.
    static DateTime Now();
    // The local time zone's offset from UTC now, and at a given UTC instant (daylight saving
    // makes them differ under the system time zone).
    static TimeSpan LocalOffset();
    static TimeSpan LocalOffsetAt(DateTime utc);
    static DateTime ToLocalTime(DateTime utc);

    // Not owned: the source must outlive its use here, or be replaced before it goes.
    // nullptr returns to the system clock.
    static void SetSource(const IClockSource* source);
    // Owned from now on.
    static void Install(std::unique_ptr<IClockSource> source);
    // A fixed offset instead of the system time zone.
    static void SetLocalOffset(TimeSpan offset);
    static void UseSystemTimeZone();
    // System clock and system time zone again.
    static void Reset();
};

} // namespace Engine
