#pragma once
// A calendar instant in 100-nanosecond ticks since 0001-01-01 00:00:00 (proleptic Gregorian),
// tagged as UTC, local or unspecified. The device clock hands these out; saves and timers keep
// them as ticks, Unix seconds or round-trip text.
#include "engine/format/TimeSpan.h"

#include <cstdint>
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class CultureInfo;

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000; // 1970-01-01 00:00:00

    constexpr DateTime() = default;
    // Throws ArgumentOutOfRangeException outside MinTicks..MaxTicks.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Throws ArgumentOutOfRangeException for a date or time that does not exist (2023-02-29, hour 24).
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind); }

    static bool IsLeapYear(int year);
    // Throws ArgumentOutOfRangeException for a month outside 1..12 or a year outside 1..9999.
    static int DaysInMonth(int year, int month);

    // Unix time as UTC; whole seconds round towards the past (-0.5 s is -1), as DateTimeOffset does.
    static DateTime FromUnixTimeSeconds(int64_t seconds);
    static DateTime FromUnixTimeMilliseconds(int64_t milliseconds);
    int64_t ToUnixTimeSeconds() const;
    int64_t ToUnixTimeMilliseconds() const;

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    Engine::DayOfWeek DayOfWeek() const;
    int Hour() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMillisecond) % 1000); }
    // The midnight that starts this day, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    // Every Add keeps the kind and throws ArgumentOutOfRangeException past MinValue/MaxValue.
    // Fractional Add* round to the nearest millisecond (half away from zero).
    DateTime Add(TimeSpan value) const;
    DateTime AddTicks(int64_t value) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // The day is clipped to the last of the target month (Jan 31 + 1 month = Feb 28/29).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;
    TimeSpan Subtract(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    DateTime Subtract(TimeSpan value) const;

    // Shifts by a fixed offset from UTC (local = UTC + offset); the device clock supplies the offset.
    DateTime ToLocalTime(TimeSpan utcOffset) const;
    DateTime ToUniversalTime(TimeSpan utcOffset) const;

    TimeSpan operator-(DateTime other) const { return Subtract(other); }
    DateTime operator-(TimeSpan value) const { return Subtract(value); }
    DateTime operator+(TimeSpan value) const { return Add(value); }
    DateTime& operator+=(TimeSpan value) { return *this = Add(value); }
    DateTime& operator-=(TimeSpan value) { return *this = Subtract(value); }

    // Comparison looks at the ticks only; the kind does not take part.
    bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

    // The current culture's general form ("G"), e.g. "5/1/2024 10:20:30 AM" under en-US.
    std::string ToString() const;
    // Standard ("O", "o", "s", "u", "d", "D", "t", "T", "g", "G", ...) and custom formats
    // ("yyyy-MM-dd HH:mm:ss", "dd.MM.yyyy", quoted literals, ...). Current culture when none is given.
    std::string ToString(std::string_view format) const;
    std::string ToString(std::string_view format, const CultureInfo& culture) const;

    // The round-trip form ("2024-05-01T10:20:30.0000000Z", "...+03:00" for local, no suffix for
    // unspecified; 0..7 fraction digits accepted). "Z" gives Utc; an offset gives that instant
    // in local time (DateTimeFormat::LocalUtcOffset()), marked Local, and the offset written is
    // reported through `utcOffset` when asked.
    static bool TryParseRoundTrip(std::string_view text, DateTime& result, TimeSpan* utcOffset = nullptr);
    // The general parser: the round-trip and sortable forms, "yyyy-MM-dd[ HH:mm[:ss]]", then the
    // culture's short and long date with or without its times. Current culture when none is given.
    static bool TryParse(std::string_view text, DateTime& result);
    static bool TryParse(std::string_view text, const CultureInfo& culture, DateTime& result);
    // Exactly the given custom format, invariant culture; the result's kind is Unspecified
    // unless the format carries "K"/"Z".
    static bool TryParseExact(std::string_view text, std::string_view format, DateTime& result);
    static bool TryParseExact(std::string_view text, std::string_view format, const CultureInfo& culture,
                              DateTime& result);

private:
    struct Civil {
        int year, month, day;
    };
    Civil ToCivil() const;
    static int64_t DateToTicks(int year, int month, int day);
    static int64_t TimeToTicks(int hour, int minute, int second);
    DateTime AddRoundedMilliseconds(double value, int64_t scale) const;

    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

} // namespace Engine
