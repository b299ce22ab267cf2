#include "engine/format/TimeSpan.h"

#include "engine/format/CultureInfo.h"
#include "engine/format/TimeSpanFormat.h"
#include "engine/log/Exceptions.h"

#include <cmath>

namespace Engine {

namespace {

TimeSpan FromUnits(double value, int64_t ticksPerUnit, const char* name) {
    if (std::isnan(value)) throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.", name);
    double ticks = value * static_cast<double>(ticksPerUnit);
    // 2^63 itself is out of range; anything at or beyond it would be undefined to convert.
    if (!(ticks < 9223372036854775808.0) || !(ticks >= -9223372036854775808.0))
        throw ArgumentOutOfRangeException(name, "TimeSpan overflowed because the duration is too long.");
    return TimeSpan(static_cast<int64_t>(ticks));
}

int64_t CheckedTicks(__int128 ticks) {
    if (ticks > INT64_MAX || ticks < INT64_MIN)
        throw ArgumentOutOfRangeException("value", "TimeSpan overflowed because the duration is too long.");
    return static_cast<int64_t>(ticks);
}

} // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    __int128 ms = (static_cast<__int128>(days) * 3600 * 24 + static_cast<__int128>(hours) * 3600 +
                   static_cast<__int128>(minutes) * 60 + seconds) * 1000 + milliseconds;
    ticks_ = CheckedTicks(ms * TicksPerMillisecond);
}

TimeSpan TimeSpan::FromDays(double value) { return FromUnits(value, TicksPerDay, "value"); }
TimeSpan TimeSpan::FromHours(double value) { return FromUnits(value, TicksPerHour, "value"); }
TimeSpan TimeSpan::FromMinutes(double value) { return FromUnits(value, TicksPerMinute, "value"); }
TimeSpan TimeSpan::FromSeconds(double value) { return FromUnits(value, TicksPerSecond, "value"); }
TimeSpan TimeSpan::FromMilliseconds(double value) { return FromUnits(value, TicksPerMillisecond, "value"); }

TimeSpan TimeSpan::Add(TimeSpan other) const {
    return TimeSpan(CheckedTicks(static_cast<__int128>(ticks_) + other.ticks_));
}

TimeSpan TimeSpan::Subtract(TimeSpan other) const {
    return TimeSpan(CheckedTicks(static_cast<__int128>(ticks_) - other.ticks_));
}

TimeSpan TimeSpan::Negate() const {
    if (ticks_ == INT64_MIN)
        throw ArgumentOutOfRangeException("value", "Negating the minimum value of a twos complement number is invalid.");
    return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::Duration() const { return ticks_ < 0 ? Negate() : *this; }

std::string TimeSpan::ToString() const { return TimeSpanFormat::Format(*this, "c", CultureInfo::Invariant()); }

std::string TimeSpan::ToString(std::string_view format) const {
    return TimeSpanFormat::Format(*this, format, CultureInfo::Current());
}

std::string TimeSpan::ToString(std::string_view format, const CultureInfo& culture) const {
    return TimeSpanFormat::Format(*this, format, culture);
}

bool TimeSpan::TryParse(std::string_view text, TimeSpan& result) { return TimeSpanFormat::TryParse(text, result); }

} // namespace Engine
