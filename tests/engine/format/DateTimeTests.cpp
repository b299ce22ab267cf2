/*
 * Pins down dates and time spans: building them, calendar and tick arithmetic, formatting under
 * several cultures, and parsing back. Both types count ticks of 100 ns, so most expectations come
 * down to exact tick equality, and a date's kind has to be checked separately. Formatting tests
 * run tables of value, format and expected text. Tests that depend on the local UTC offset or the
 * current culture set it through a scope object, because that state lies outside the values.
 */
#include "engine/format/CultureInfo.h"
#include "engine/format/DateTime.h"
#include "engine/format/DateTimeFormat.h"
#include "engine/format/TimeSpan.h"
#include "engine/log/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::CultureInfo;
using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;

// Restores the local offset other tests expect.
class LocalOffsetScope {
public:
    // The offset is set through a static call and lasts beyond this object, so tests of local
    // times must hold a scope while they format or parse.
    explicit LocalOffsetScope(TimeSpan offset) { Engine::DateTimeFormat::SetLocalUtcOffset(offset); }
    // Goes back to zero, not to the offset found on entry, so scopes must not be nested. As a
    // destructor it also runs when an ASSERT leaves the test early.
    ~LocalOffsetScope() { Engine::DateTimeFormat::SetLocalUtcOffset(TimeSpan()); }
};

TEST(DateTimeTest, CalendarComponents) {
    // A leap day, with a different value in each field so that swapped components show up.
    const DateTime d(2024, 2, 29, 13, 5, 9, 250, DateTimeKind::Utc);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_EQ(d.Hour(), 13);
    EXPECT_EQ(d.Minute(), 5);
    EXPECT_EQ(d.Second(), 9);
    EXPECT_EQ(d.Millisecond(), 250);
    // 31 days of January plus 29 of February.
    EXPECT_EQ(d.DayOfYear(), 60);
    EXPECT_EQ(d.DayOfWeek(), Engine::DayOfWeek::Thursday);
    EXPECT_EQ(d.Kind(), DateTimeKind::Utc);
    // The right side has no kind given, yet the two are equal because kind is not compared.
    EXPECT_EQ(d.Date(), DateTime(2024, 2, 29));
    EXPECT_EQ(d.TimeOfDay(), TimeSpan(0, 13, 5, 9, 250));
    // Ticks count from midnight on 1 January of year 1, the smallest date.
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), Engine::DayOfWeek::Monday);
    // The last tick of the last day is the maximum itself; one tick more, as tested below, throws.
    EXPECT_EQ(DateTime(9999, 12, 31).AddTicks(TimeSpan::TicksPerDay - 1), DateTime::MaxValue());
    // Century years are leap years when divisible by 400: 2000 has a 29 February, 1900 does not.
    EXPECT_EQ(DateTime(2000, 3, 1).AddDays(-1).Day(), 29);
    EXPECT_EQ(DateTime(1900, 3, 1).AddDays(-1).Day(), 28);

    // Out-of-range parts throw instead of rolling over: 29 February 2023 does not become 1 March,
    // nor hour 24 the next midnight.
    EXPECT_THROW(DateTime(2023, 2, 29), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2023, 1, 1, 24, 0, 0), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(0, 1, 1), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), Engine::ArgumentOutOfRangeException);
}

TEST(DateTimeTest, ArithmeticAndUnixTime) {
    const DateTime start(2024, 1, 31, 10, 0, 0);
    // The day is cut to the length of the target month and the time of day is kept: 31 January
    // plus one month is 29 February in 2024.
    EXPECT_EQ(start.AddMonths(1), DateTime(2024, 2, 29, 10, 0, 0));
    // Counting back crosses the year: January 2024 less two months is November 2023, which has 30
    // days.
    EXPECT_EQ(start.AddMonths(-2), DateTime(2023, 11, 30, 10, 0, 0));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    // 90.5 seconds carry into 1 minute, 30 seconds and 500 milliseconds.
    EXPECT_EQ(start.AddSeconds(90.5), DateTime(2024, 1, 31, 10, 1, 30, 500));
    EXPECT_EQ(start.AddDays(0.5).Hour(), 22);
    EXPECT_EQ(start.AddMilliseconds(0.4), start); // rounded to whole milliseconds
    EXPECT_EQ(start.AddHours(-10).Hour(), 0);
    EXPECT_EQ((start.AddMinutes(75) - start), TimeSpan::FromMinutes(75));
    EXPECT_LT(start, start.AddTicks(1));
    EXPECT_EQ(DateTime::SpecifyKind(start, DateTimeKind::Utc), start); // kind takes no part in equality

    EXPECT_EQ(DateTime::FromUnixTimeSeconds(1700000000), DateTime(2023, 11, 14, 22, 13, 20));
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(0).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime(2023, 11, 14, 22, 13, 20).ToUnixTimeSeconds(), 1700000000);
    // Whole seconds round down, not towards zero: half a second before 1970 is -0.5 s and gives
    // -1. Truncation would give 0, the same as the epoch itself.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500).ToUnixTimeSeconds(), -1);
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500).ToUnixTimeMilliseconds(), -500);
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(1500).Millisecond(), 500);
    // Year 1 starts at -62135596800, so this is one second too early.
    EXPECT_THROW(DateTime::FromUnixTimeSeconds(-62135596801), Engine::ArgumentOutOfRangeException);

    const DateTime utc(2024, 5, 1, 22, 0, 0, DateTimeKind::Utc);
    // 22:00 plus 3 hours passes midnight, so the date moves to 2 May as well.
    const DateTime local = utc.ToLocalTime(TimeSpan::FromHours(3));
    EXPECT_EQ(local, DateTime(2024, 5, 2, 1, 0, 0));
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    // Takes the same offset off again; a different one would not lead back to the start.
    EXPECT_EQ(local.ToUniversalTime(TimeSpan::FromHours(3)), utc);
}

TEST(DateTimeTest, Formats) {
    const DateTime d(2024, 5, 1, 10, 20, 30, 45, DateTimeKind::Utc);
    const CultureInfo en = *CultureInfo::Get("en-US");
    const CultureInfo ru = *CultureInfo::Get("ru-RU");
    // A reference to the shared culture, while the other two are local copies. The cases hold
    // plain pointers to all three, so these must live until the loop is done.
    const CultureInfo& inv = CultureInfo::Invariant();
    struct Case {
        DateTime value;
        const char* format;
        const CultureInfo* culture;
        const char* expected;
    };
    const DateTime pm(2024, 12, 25, 13, 5, 0);
    // A format of one letter picks a standard pattern, so "d" gives a whole date, and "%d" is
    // needed for the bare day. The slash stands for the culture's date separator: "MM/dd/yyyy"
    // gives 05.01.2024 in Russian. "FFF" drops trailing zeros and, when nothing is left, the point
    // before it too, hence "30". Russian month names change case beside a day number: "1 мая" but
    // "май 2024".
    const Case cases[] = {
        {d, "yyyy-MM-dd HH:mm:ss", &inv, "2024-05-01 10:20:30"},
        {d, "yyyy-MM-dd", &inv, "2024-05-01"},
        {d, "yyyy-MM-ddTHH:mm:ss", &inv, "2024-05-01T10:20:30"},
        {d, "dd.MM.yyyy", &inv, "01.05.2024"},
        {d, "MM/dd/yyyy", &inv, "05/01/2024"},
        {d, "MM/dd/yyyy", &ru, "05.01.2024"},
        {d, "HH:mm", &inv, "10:20"},
        {d, "HH:mm:ss.fff", &inv, "10:20:30.045"},
        {d, "HH:mm:ss.FFF", &inv, "10:20:30.045"},
        {DateTime(2024, 5, 1, 10, 20, 30), "ss.FFF", &inv, "30"},
        {d, "'Day' d 'of' MMMM", &inv, "Day 1 of May"},
        {d, "dddd, MMM d", &en, "Wednesday, May 1"},
        {d, "d MMMM yyyy", &ru, "1 мая 2024"},
        {d, "MMMM yyyy", &ru, "май 2024"},
        {pm, "hh:mm tt", &en, "01:05 PM"},
        {pm, "h:mm t", &inv, "1:05 P"},
        {pm, "yy M d H m s", &inv, "24 12 25 13 5 0"},
        {d, "O", &inv, "2024-05-01T10:20:30.0450000Z"},
        {DateTime(2024, 5, 1, 10, 20, 30), "o", &inv, "2024-05-01T10:20:30.0000000"},
        {d, "s", &ru, "2024-05-01T10:20:30"},
        {d, "u", &inv, "2024-05-01 10:20:30Z"},
        {d, "R", &ru, "Wed, 01 May 2024 10:20:30 GMT"},
        {d, "G", &en, "5/1/2024 10:20:30 AM"},
        {d, "G", &ru, "01.05.2024 10:20:30"},
        {d, "G", &inv, "05/01/2024 10:20:30"},
        {d, "d", &en, "5/1/2024"},
        {pm, "t", &en, "1:05 PM"},
        {d, "D", &en, "Wednesday, May 1, 2024"},
        {d, "%d", &inv, "1"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.ToString(c.format, *c.culture), c.expected) << c.format;

    {
        LocalOffsetScope offset(TimeSpan::FromHours(3));
        // The Local kind is what makes "O" write an offset; Utc gives "Z" and Unspecified nothing,
        // as in the table above.
        const DateTime local(2024, 5, 1, 10, 20, 30, DateTimeKind::Local);
        EXPECT_EQ(local.ToString("O", inv), "2024-05-01T10:20:30.0000000+03:00");
        EXPECT_EQ(local.ToString("zzz", inv), "+03:00");
    }
    {
        // -330 minutes is 5 hours 30 minutes behind UTC; hours and minutes must share one sign,
        // giving -05:30 and not -06:30.
        LocalOffsetScope offset(TimeSpan::FromMinutes(-330));
        EXPECT_EQ(DateTime(2024, 5, 1, 0, 0, 0, DateTimeKind::Local).ToString("%K", inv), "-05:30");
    }
    {
        // ToString without arguments takes the current culture and the general format, so the
        // result matches "G" under en-US.
        Engine::CultureScope scope(en);
        EXPECT_EQ(d.ToString(), "5/1/2024 10:20:30 AM");
    }
    // An unknown single letter and an unclosed quote both throw instead of being copied as text.
    EXPECT_THROW(d.ToString("Q", inv), Engine::FormatException);
    EXPECT_THROW(d.ToString("'open", inv), Engine::FormatException);
}

TEST(DateTimeTest, RoundTripParsing) {
    DateTime value;
    ASSERT_TRUE(DateTime::TryParseRoundTrip("2026-12-25T19:40:05.1234567Z", value));
    // The seven fraction digits are ticks: .1234567 s is 1,234,567 ticks. Milliseconds alone would
    // lose the last four digits.
    EXPECT_EQ(value, DateTime(2026, 12, 25, 19, 40, 5).AddTicks(1234567));
    EXPECT_EQ(value.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(value.ToString("O", CultureInfo::Invariant()), "2026-12-25T19:40:05.1234567Z");

    ASSERT_TRUE(DateTime::TryParseRoundTrip("2024-05-01T10:20:30", value));
    // With neither "Z" nor an offset the text doesn't say which clock it means, so no kind is
    // assumed.
    EXPECT_EQ(value.Kind(), DateTimeKind::Unspecified);
    ASSERT_TRUE(DateTime::TryParseRoundTrip("2024-05-01T10:20:30.5Z", value));
    // A short fraction is scaled by its place: ".5" is 500 ms, not 5.
    EXPECT_EQ(value.Millisecond(), 500);

    {
        LocalOffsetScope offset(TimeSpan::FromHours(1));
        TimeSpan written;
        ASSERT_TRUE(DateTime::TryParseRoundTrip("2024-05-01T10:20:30.0000000+03:00", value, &written));
        // The optional output keeps the offset as written in the text, which the value loses once
        // it is moved to the local offset.
        EXPECT_EQ(written, TimeSpan::FromHours(3));
        EXPECT_EQ(value, DateTime(2024, 5, 1, 8, 20, 30)); // 07:20 UTC seen at UTC+1
        EXPECT_EQ(value.Kind(), DateTimeKind::Local);
    }

    // The form is strict: the time part and the "T" are required, a fraction has one to seven
    // digits, an offset needs its full form and nothing may follow. Calendar limits hold too, so
    // month 13, hour 24 and year 0 fail.
    for (const char* bad : {"", "2024-05-01", "2024-05-01 10:20:30", "2024-13-01T00:00:00Z", "2023-02-29T00:00:00Z",
                            "2024-05-01T24:00:00Z", "2024-05-01T10:20:30.Z", "2024-05-01T10:20:30.12345678Z",
                            "2024-05-01T10:20:30Zjunk", "2024-05-01T10:20:30+3", "0000-01-01T00:00:00Z"}) {
        EXPECT_FALSE(DateTime::TryParseRoundTrip(bad, value)) << bad;
    }
    // Just after the minimum, an offset would move before year one.
    EXPECT_FALSE(DateTime::TryParseRoundTrip("0001-01-01T00:00:00+05:00", value));
}

TEST(DateTimeTest, ExactAndGeneralParsing) {
    DateTime value;
    ASSERT_TRUE(DateTime::TryParseExact("2024-05-01 10:20:30", "yyyy-MM-dd HH:mm:ss", value));
    EXPECT_EQ(value, DateTime(2024, 5, 1, 10, 20, 30));
    EXPECT_EQ(value.Kind(), DateTimeKind::Unspecified);
    ASSERT_TRUE(DateTime::TryParseExact("01.05.2024", "dd.MM.yyyy", value));
    EXPECT_EQ(value, DateTime(2024, 5, 1));
    // A standard letter works for exact parsing too, and the "Z" in the text sets the kind.
    ASSERT_TRUE(DateTime::TryParseExact("2024-05-01T10:20:30.1234567Z", "O", value));
    EXPECT_EQ(value.Kind(), DateTimeKind::Utc);
    ASSERT_TRUE(DateTime::TryParseExact("1:05 PM", "h:mm tt", value));
    // Only the hour is checked, as this format carries no date.
    EXPECT_EQ(value.Hour(), 13);
    ASSERT_TRUE(DateTime::TryParseExact("12:30 AM", "hh:mm tt", value));
    // Twelve in the morning is hour 0, so adding 12 for PM alone isn't enough.
    EXPECT_EQ(value.Hour(), 0);
    // Field widths and length must match the format: missing seconds, a trailing blank and a
    // one-digit month fail, as does 30 February.
    for (const char* bad : {"2024-05-01 10:20", "2024-05-01 10:20:30 ", "2024-5-01 10:20:30", "2024-02-30 00:00:00",
                            "abcd-05-01 10:20:30"})
        EXPECT_FALSE(DateTime::TryParseExact(bad, "yyyy-MM-dd HH:mm:ss", value)) << bad;

    const CultureInfo en = *CultureInfo::Get("en-US");
    const CultureInfo ru = *CultureInfo::Get("ru-RU");
    // The culture settles the order of fields: en-US reads month first, ru-RU day first, and both
    // texts here mean 1 May.
    ASSERT_TRUE(DateTime::TryParse("5/1/2024 10:20:30 AM", en, value));
    EXPECT_EQ(value, DateTime(2024, 5, 1, 10, 20, 30));
    ASSERT_TRUE(DateTime::TryParse("01.05.2024 10:20:30", ru, value));
    EXPECT_EQ(value, DateTime(2024, 5, 1, 10, 20, 30));
    // The year-first form is read even though it isn't the Russian order.
    ASSERT_TRUE(DateTime::TryParse("2024-05-01", ru, value));
    EXPECT_EQ(value, DateTime(2024, 5, 1));
    ASSERT_TRUE(DateTime::TryParse("2024-05-01T10:20:30Z", en, value));
    EXPECT_EQ(value.Kind(), DateTimeKind::Utc);
    EXPECT_FALSE(DateTime::TryParse("", en, value));
    EXPECT_FALSE(DateTime::TryParse("not a date", en, value));
    // The general form written under one culture is the general form read back under it.
    const DateTime now(2025, 11, 3, 17, 45, 12);
    // The sample has whole seconds because "G" writes nothing finer. Its day 3 and month 11 are
    // both possible months, so swapped fields would parse as 11 March and fail the comparison.
    for (const CultureInfo* c : {&en, &ru, &CultureInfo::Invariant()}) {
        ASSERT_TRUE(DateTime::TryParse(now.ToString("G", *c), *c, value)) << c->Name;
        EXPECT_EQ(value, now) << c->Name;
    }
}

TEST(TimeSpanTest, ConstructionAndComponents) {
    // Five arguments run from days to milliseconds; the three-argument form starts at hours.
    const TimeSpan t(1, 2, 3, 4, 567);
    EXPECT_EQ(t.Days(), 1);
    EXPECT_EQ(t.Hours(), 2);
    EXPECT_EQ(t.Minutes(), 3);
    EXPECT_EQ(t.Seconds(), 4);
    EXPECT_EQ(t.Milliseconds(), 567);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(90).TotalHours(), 1.5);
    // Parts may exceed their usual range and carry over: 90 minutes become 1 hour 30.
    EXPECT_EQ(TimeSpan(0, 90, 0), TimeSpan::FromHours(1.5));
    // One second is 10,000,000 ticks, so fractions of a second survive in the tick count.
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15'000'000);
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.5).Ticks(), 5'000);
    // The hours are what is left after whole days, so exactly minus one day leaves 0.
    EXPECT_EQ(TimeSpan::FromDays(-1).Hours(), 0);
    const TimeSpan negative = -t;
    // Each component carries the sign: the negated span reads -1 day, -2 hours, not -2 days plus a
    // remainder.
    EXPECT_EQ(negative.Days(), -1);
    EXPECT_EQ(negative.Hours(), -2);
    EXPECT_EQ(negative.Duration(), t);
    EXPECT_EQ(t - t, TimeSpan::Zero());
    EXPECT_GT(t, negative);
    // NaN is reported as a bad argument, while a finite number too large for the tick count is out
    // of range.
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), Engine::ArgumentException);
    EXPECT_THROW(TimeSpan::FromDays(1e300), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), Engine::ArgumentOutOfRangeException);
    // The negative range reaches one tick further than the positive, so the minimum has no
    // opposite.
    EXPECT_THROW(TimeSpan::MinValue().Negate(), Engine::ArgumentOutOfRangeException);
}

TEST(TimeSpanTest, Formats) {
    const CultureInfo& inv = CultureInfo::Invariant();
    const CultureInfo ru = *CultureInfo::Get("ru-RU");
    struct Case {
        TimeSpan value;
        const char* format;
        const char* expected;
    };
    // Custom formats print components, not totals, and drop the sign: 25 hours under "hh" is 01,
    // and minus 65 seconds is 01:05. "c" keeps both, with days before a dot and the sign in front.
    // "FF" trims zeros, so 83.4 s ends in ".4", while "fff" has fixed width. "G" writes days and
    // seven fraction digits even when they are zero.
    const Case cases[] = {
        {TimeSpan(0, 0, 5), "c", "00:00:05"},
        {TimeSpan(1, 2, 3, 4, 500), "c", "1.02:03:04.5000000"},
        {-TimeSpan(0, 1, 0), "c", "-00:01:00"},
        {TimeSpan(25, 0, 0), "hh\\:mm\\:ss", "01:00:00"},
        {TimeSpan::FromSeconds(83.456), "mm\\:ss\\.fff", "01:23.456"},
        {TimeSpan::FromSeconds(83.4), "mm':'ss'.'FF", "01:23.4"},
        {TimeSpan(0, 0, 65), "mm\\:ss", "01:05"},
        {-TimeSpan(0, 0, 65), "mm\\:ss", "01:05"},
        {TimeSpan(3, 4, 0, 0), "d\\.hh", "3.04"},
        {TimeSpan(3, 4, 0, 0), "%d", "3"},
        {TimeSpan(1, 2, 3), "g", "1:02:03"},
        {TimeSpan(0, 1, 2, 3, 500), "g", "1:02:03.5"},
        {TimeSpan(2, 1, 2, 3, 0), "G", "2:01:02:03.0000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.ToString(c.format, inv), c.expected) << c.format;
    // "g" takes the decimal separator from the culture, a comma in Russian.
    EXPECT_EQ(TimeSpan(0, 1, 2, 3, 500).ToString("g", ru), "1:02:03,5");
    EXPECT_EQ(TimeSpan(0, 0, 5).ToString(), "00:00:05");
    // Formatting must not negate the value first, since the result would not fit in the tick
    // count.
    EXPECT_EQ(TimeSpan::MinValue().ToString(), "-10675199.02:48:05.4775808");
    // A bare colon is no literal in a span format, unlike in a date format; it has to be escaped
    // or quoted.
    EXPECT_THROW(TimeSpan(0, 0, 5).ToString("hh:mm", inv), Engine::FormatException);
    EXPECT_THROW(TimeSpan(0, 0, 5).ToString("x", inv), Engine::FormatException);
    // Hours take at most two letters.
    EXPECT_THROW(TimeSpan(0, 0, 5).ToString("hhh", inv), Engine::FormatException);
}

TEST(TimeSpanTest, Parsing) {
    struct Case {
        const char* text;
        bool ok;
        TimeSpan value;
    };
    // The number of parts decides the meaning: "3" is days, "12:30" hours and minutes. Outer
    // blanks are ignored. Hours stop at 23 and minutes at 59, so 24 hours must be written as a
    // day; a day joined by a colon, as in "1:2:3:4", is refused.
    const Case cases[] = {
        {"00:00:05", true, TimeSpan(0, 0, 5)},
        {"1.02:03:04.5", true, TimeSpan(1, 2, 3, 4, 500)},
        {"-00:01:00", true, -TimeSpan(0, 1, 0)},
        {"12:30", true, TimeSpan(12, 30, 0)},
        {"3", true, TimeSpan(3, 0, 0, 0)},
        {" 01:02:03 ", true, TimeSpan(1, 2, 3)},
        {"24:00:00", false, {}},
        {"00:60:00", false, {}},
        {"1:2:3:4", false, {}},
        {"", false, {}},
        {"ab", false, {}},
        {"00:00:00.12345678", false, {}},
    };
    for (const auto& c : cases) {
        // Starts at minus one tick, which no case expects, so a success that leaves the output
        // unwritten is caught.
        TimeSpan value(-1);
        EXPECT_EQ(TimeSpan::TryParse(c.text, value), c.ok) << c.text;
        // The output is left unchecked after a failed parse.
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

} // namespace
