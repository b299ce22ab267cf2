/*
 * Supplies UTC and local time from a replaceable source, falling back to the system clock when
 * none is set. Local time adds an offset, either the fixed one or the system zone's for that
 * instant. The source pointers and the fixed offset share one mutex.
 */
#include "engine/io/Clock.h"
#include "engine/format/DateTimeFormat.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <optional>

namespace Engine {
namespace {

std::mutex mutex;
// The source in use: after Install it points to the object in owned, after SetSource to one the
// caller must keep alive.
const IClockSource* active = nullptr;
std::unique_ptr<IClockSource> owned;
std::optional<TimeSpan> fixedOffset;

TimeSpan SystemOffsetAt(DateTime utc) {
    std::time_t seconds = static_cast<std::time_t>(utc.ToUnixTimeSeconds());
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return TimeSpan::Zero();
    // tm_gmtoff is in seconds east of UTC, so UTC+1 gives 3600.
    return TimeSpan::FromTicks(static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
}

} // namespace

DateTime SystemClock::UtcNow() const {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    // A tick is 100 nanoseconds, so one second is 10,000,000 ticks.
    auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
    return DateTime(DateTime::UnixEpochTicks + ticks, DateTimeKind::Utc);
}

ManualClock::ManualClock(DateTime utcStart) : ticks_(utcStart.Ticks()) {}

DateTime ManualClock::UtcNow() const { return DateTime(ticks_.load(), DateTimeKind::Utc); }

void ManualClock::Set(DateTime utc) { ticks_.store(utc.Ticks()); }

void ManualClock::Advance(TimeSpan span) {
    // Through DateTime so that running off the calendar throws rather than wraps.
    ticks_.store(UtcNow().Add(span).Ticks());
}

DateTime Clock::UtcNow() {
    std::lock_guard lock(mutex);
    // The source runs under the lock, so it cannot be replaced during the call, but it must not
    // ask Clock for the time itself.
    if (active) return DateTime::SpecifyKind(active->UtcNow(), DateTimeKind::Utc);
    return SystemClock().UtcNow();
}

DateTime Clock::Now() { return ToLocalTime(UtcNow()); }

TimeSpan Clock::LocalOffset() { return LocalOffsetAt(UtcNow()); }

TimeSpan Clock::LocalOffsetAt(DateTime utc) {
    {
        std::lock_guard lock(mutex);
        if (fixedOffset) return *fixedOffset;
    }
    return SystemOffsetAt(utc);
}

DateTime Clock::ToLocalTime(DateTime utc) {
    const TimeSpan offset = LocalOffsetAt(utc);
    // Local times formatted with their offset ("K", "zzz") must name the zone they were taken in.
    DateTimeFormat::SetLocalUtcOffset(offset);
    return DateTime::SpecifyKind(utc.ToLocalTime(offset), DateTimeKind::Local);
}

void Clock::SetSource(const IClockSource* source) {
    std::lock_guard lock(mutex);
    // Null restores the system clock. A source installed earlier is destroyed.
    active = source;
    owned.reset();
}

void Clock::Install(std::unique_ptr<IClockSource> source) {
    std::lock_guard lock(mutex);
    owned = std::move(source);
    // Set under the same lock that freed the previous source, so no reader sees the old pointer.
    active = owned.get();
}

void Clock::SetLocalOffset(TimeSpan offset) {
    std::lock_guard lock(mutex);
    fixedOffset = offset;
    DateTimeFormat::SetLocalUtcOffset(offset);
}

void Clock::UseSystemTimeZone() {
    std::lock_guard lock(mutex);
    // Later conversions ask the system zone again for each instant.
    fixedOffset.reset();
}

void Clock::Reset() {
    std::lock_guard lock(mutex);
    active = nullptr;
    owned.reset();
    fixedOffset.reset();
}

} // namespace Engine
