/*
 * Does calendar arithmetic on a single tick count, converting to year, month and day only when a
 * caller asks for them. DaysFromCivil and ToCivil are the two directions of that conversion, and
 * both count years from March so that the leap day falls at the end of a year. Constructors and
 * additions check the range before a value gets out, so ticks stay within MinTicks..MaxTicks, and
 * the divisions and remainders elsewhere rely on them not being negative. Text conversion is
 * handed on to DateTimeFormat, with the culture chosen here.
 */
#include "engine/format/DateTime.h"

#include "engine/format/CultureInfo.h"
#include "engine/format/DateTimeFormat.h"
#include "engine/log/Exceptions.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's civil-date algorithm).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // January and February count as the end of the previous year. Traced for 2024-03-01: era 5,
    // yoe 24, doy 0, doe 8766, and 5 * 146097 + 8766 - 719468 = 19783 days after 1970-01-01.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // (153 * k + 2) / 5 is the number of days before month k counted from March: 0 for March, 31
    // for April, 61 for May.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days; 719468 moves day zero from 0000-03-01 to 1970-01-01.
    return era * 146097 + doe - 719468;
}

// Days from 0001-01-01 to 1970-01-01; multiplied by the ticks in a day it equals UnixEpochTicks.
constexpr int64_t kDaysFromYearOneToUnix = 719162;

// Takes 128 bits so that a sum of two 64-bit counts is compared before it can wrap. Callers may
// narrow the value once this returns.
void CheckTicks(__int128 ticks) {
    if (ticks < DateTime::MinTicks || ticks > DateTime::MaxTicks)
        throw ArgumentOutOfRangeException("value",
                                          "The added or subtracted value results in an un-representable DateTime.");
}

} // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < MinTicks || ticks > MaxTicks)
        throw ArgumentOutOfRangeException("ticks", "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second)), kind_(kind) {
    // The date and time were already checked in the initializer list, so a bad day is reported
    // before a bad millisecond.
    if (millisecond < 0 || millisecond >= 1000)
        throw ArgumentOutOfRangeException("millisecond", "Valid values are between 0 and 999, inclusive.");
    ticks_ += millisecond * TimeSpan::TicksPerMillisecond;
}

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999) throw ArgumentOutOfRangeException("year", "Year must be between 1 and 9999.");
    // Century years are leap only when 400 divides them: 1900 is not, 2000 is.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) throw ArgumentOutOfRangeException("month", "Month must be between one and twelve.");
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int64_t DateTime::DateToTicks(int year, int month, int day) {
    // The month is tested before DaysInMonth is called, so a bad month raises this exception and
    // not the one from that method.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        throw ArgumentOutOfRangeException("", "Year, Month, and Day parameters describe an un-representable DateTime.");
    return (DaysFromCivil(year, month, day) + kDaysFromYearOneToUnix) * TimeSpan::TicksPerDay;
}

int64_t DateTime::TimeToTicks(int hour, int minute, int second) {
    if (hour < 0 || hour >= 24 || minute < 0 || minute >= 60 || second < 0 || second >= 60)
        throw ArgumentOutOfRangeException("", "Hour, Minute, and Second parameters describe an un-representable DateTime.");
    // The LL suffixes keep the arithmetic in 64 bits; 10:20:30 is 37230 seconds before scaling to
    // ticks.
    return (hour * 3600LL + minute * 60LL + second) * TimeSpan::TicksPerSecond;
}

DateTime::Civil DateTime::ToCivil() const {
    // Inverse of DaysFromCivil.
    int64_t z = ticks_ / TimeSpan::TicksPerDay - kDaysFromYearOneToUnix + 719468;
    // z counts days from 0000-03-01. For 2024-03-01 it is 739251, which gives era 5, doe 8766, yoe
    // 24, doy 0, mp 0, and so day 1 of month 3.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out of doe before dividing by 365; otherwise days late in an era would
    // land in the following year.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Undoes the March-based year: January and February belong to the next calendar year.
    const int y = static_cast<int>(yoe + era * 400 + (m <= 2));
    return {y, m, d};
}

// Each of these accessors repeats the whole conversion, so DayOfYear and AddMonths fetch one Civil
// and read its parts.
int DateTime::Year() const { return ToCivil().year; }
int DateTime::Month() const { return ToCivil().month; }
int DateTime::Day() const { return ToCivil().day; }

int DateTime::DayOfYear() const {
    const Civil c = ToCivil();
    return static_cast<int>((ticks_ - DateToTicks(c.year, 1, 1)) / TimeSpan::TicksPerDay) + 1;
}

Engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<Engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }

DateTime DateTime::AddTicks(int64_t value) const {
    const __int128 ticks = static_cast<__int128>(ticks_) + value;
    CheckTicks(ticks);
    return DateTime(static_cast<int64_t>(ticks), kind_);
}

DateTime DateTime::Add(TimeSpan value) const { return AddTicks(value.Ticks()); }
// Subtracts directly instead of adding the negated span, because negating the smallest 64-bit
// count would overflow.
DateTime DateTime::Subtract(TimeSpan value) const {
    const __int128 ticks = static_cast<__int128>(ticks_) - value.Ticks();
    CheckTicks(ticks);
    return DateTime(static_cast<int64_t>(ticks), kind_);
}

// Scales to milliseconds and adds half a unit away from zero before the cast truncates: 2.5 ms
// becomes 3, -2.5 ms becomes -3.
DateTime DateTime::AddRoundedMilliseconds(double value, int64_t scale) const {
    // NaN needs its own test, since it compares false with both limits below and would reach the
    // cast.
    if (std::isnan(value)) throw ArgumentOutOfRangeException("value", "Value must be a number.");
    const double millis = value * static_cast<double>(scale) + (value >= 0 ? 0.5 : -0.5);
    constexpr double kMaxMillis = static_cast<double>(MaxTicks / TimeSpan::TicksPerMillisecond) + 1;
    // Also stops infinities. Within these limits the cast is defined and the multiplication by
    // TicksPerMillisecond cannot overflow.
    if (millis <= -kMaxMillis || millis >= kMaxMillis)
        throw ArgumentOutOfRangeException("value", "Value to add was out of range.");
    return AddTicks(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddMilliseconds(double value) const { return AddRoundedMilliseconds(value, 1); }
DateTime DateTime::AddSeconds(double value) const { return AddRoundedMilliseconds(value, 1000); }
DateTime DateTime::AddMinutes(double value) const { return AddRoundedMilliseconds(value, 60'000); }
DateTime DateTime::AddHours(double value) const { return AddRoundedMilliseconds(value, 3'600'000); }
DateTime DateTime::AddDays(double value) const { return AddRoundedMilliseconds(value, 86'400'000); }

DateTime DateTime::AddMonths(int months) const {
    if (months < -120000 || months > 120000) throw ArgumentOutOfRangeException("months");
    const Civil c = ToCivil();
    // Counts months from year 0. For 2024-01-31 plus one month the index is 24289, giving year
    // 2024 and remainder 1, February, where the day is clipped to 29.
    const int64_t index = static_cast<int64_t>(c.year) * 12 + (c.month - 1) + months;
    const int64_t year = index / 12;
    const int month = static_cast<int>(index % 12) + 1;
    // A negative index yields a year of 0 or less and is refused here, before its month is used.
    if (year < 1 || year > 9999)
        throw ArgumentOutOfRangeException("months", "The added or subtracted value results in an un-representable DateTime.");
    const int y = static_cast<int>(year);
    const int day = std::min(c.day, DaysInMonth(y, month));
    return DateTime(DateToTicks(y, month, day) + ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const {
    // The bound keeps years * 12 from overflowing and within what AddMonths accepts. February 29
    // plus one year becomes February 28.
    if (years < -10000 || years > 10000) throw ArgumentOutOfRangeException("years");
    return AddMonths(years * 12);
}

DateTime DateTime::ToLocalTime(TimeSpan utcOffset) const {
    // A local value comes back unchanged whatever the offset; an unspecified one is treated as
    // UTC.
    if (kind_ == DateTimeKind::Local) return *this;
    return DateTime(AddTicks(utcOffset.Ticks()).ticks_, DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime(TimeSpan utcOffset) const {
    // The mirror case: an unspecified value is treated as local time here.
    if (kind_ == DateTimeKind::Utc) return *this;
    return DateTime(Subtract(utcOffset).ticks_, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixTimeSeconds(int64_t seconds) {
    constexpr int64_t kMin = -UnixEpochTicks / TimeSpan::TicksPerSecond;
    constexpr int64_t kMax = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    // Checking first keeps the multiplication below from overflowing.
    if (seconds < kMin || seconds > kMax) throw ArgumentOutOfRangeException("seconds");
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixTimeMilliseconds(int64_t milliseconds) {
    constexpr int64_t kMin = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    constexpr int64_t kMax = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    if (milliseconds < kMin || milliseconds > kMax) throw ArgumentOutOfRangeException("milliseconds");
    return DateTime(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

// Ticks are never negative, so plain division floors relative to year one.
int64_t DateTime::ToUnixTimeSeconds() const {
    // Dividing each side before subtracting matters: half a second before 1970 gives -1, whereas
    // dividing the negative difference would truncate to 0.
    return ticks_ / TimeSpan::TicksPerSecond - UnixEpochTicks / TimeSpan::TicksPerSecond;
}

int64_t DateTime::ToUnixTimeMilliseconds() const {
    return ticks_ / TimeSpan::TicksPerMillisecond - UnixEpochTicks / TimeSpan::TicksPerMillisecond;
}

std::string DateTime::ToString() const { return DateTimeFormat::Format(*this, "G", CultureInfo::Current()); }

std::string DateTime::ToString(std::string_view format) const {
    return DateTimeFormat::Format(*this, format, CultureInfo::Current());
}

std::string DateTime::ToString(std::string_view format, const CultureInfo& culture) const {
    return DateTimeFormat::Format(*this, format, culture);
}

bool DateTime::TryParseRoundTrip(std::string_view text, DateTime& result, TimeSpan* utcOffset) {
    return DateTimeFormat::TryParseRoundTrip(text, result, utcOffset);
}

bool DateTime::TryParse(std::string_view text, DateTime& result) {
    return DateTimeFormat::TryParse(text, CultureInfo::Current(), result);
}

bool DateTime::TryParse(std::string_view text, const CultureInfo& culture, DateTime& result) {
    return DateTimeFormat::TryParse(text, culture, result);
}

bool DateTime::TryParseExact(std::string_view text, std::string_view format, DateTime& result) {
    // Without a culture this overload reads with the invariant one, unlike TryParse, which takes
    // the thread's current culture.
    return DateTimeFormat::TryParseExact(text, format, CultureInfo::Invariant(), result);
}

bool DateTime::TryParseExact(std::string_view text, std::string_view format, const CultureInfo& culture,
                             DateTime& result) {
    return DateTimeFormat::TryParseExact(text, format, culture, result);
}

} // namespace Engine
