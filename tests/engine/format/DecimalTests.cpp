/*
 * Tests a decimal number that keeps its scale, the count of digits after the point, through
 * parsing, arithmetic, rounding and conversion. Equality ignores scale, so most checks compare
 * text, where "1.50" and "1.5" differ. Values enter as strings through one helper, which spares
 * them any binary rounding. The edges of the range are tried from both sides, and overflow must
 * throw instead of wrapping.
 */
#include "engine/format/CultureInfo.h"
#include "engine/format/Decimal.h"
#include "engine/log/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Engine::Decimal;
using Engine::MidpointRounding;

// Parse throws on malformed text, so a mistyped constant fails the test instead of turning into
// zero.
Decimal D(const char* text) { return Decimal::Parse(text); }

TEST(DecimalTest, ParseAndTextKeepTheScale) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Trailing zeros count as scale and stay, while a plus sign, outer blanks, leading zeros and
    // group commas go. Zero loses its minus sign.
    const Case cases[] = {
        {"12.50", "12.50"},  {"-0.5", "-0.5"},   {"  +7 ", "7"},       {"0.000", "0.000"},
        {"-0", "0"},         {"1,234.5", "1234.5"}, {".25", "0.25"},   {"007", "7"},
        {"79228162514264337593543950335", "79228162514264337593543950335"},
        {"0.1234567890123456789012345678", "0.1234567890123456789012345678"},
        // Digits beyond 28 places are rounded away, half to even.
        {"0.12345678901234567890123456785", "0.1234567890123456789012345678"},
        {"1.00000000000000000000000000005", "1.0000000000000000000000000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(D(c.text).ToString(), c.expected) << c.text;

    Decimal value;
    // The long number is 2^96, one above the largest value. Exponents are not accepted.
    for (const char* bad : {"", "abc", "1.2.3", "1e3", "--1", "79228162514264337593543950336", ",5", "."})
        EXPECT_FALSE(Decimal::TryParse(bad, value)) << bad;
    EXPECT_THROW(Decimal::Parse("x"), Engine::FormatException);

    const Engine::CultureInfo ru = *Engine::CultureInfo::Get("ru-RU");
    // Russian text groups digits with a no-break space and uses a decimal comma, so the dot below
    // is refused.
    ASSERT_TRUE(Decimal::TryParse("1\u00a0234,5", ru, value));
    EXPECT_EQ(value, D("1234.5"));
    EXPECT_FALSE(Decimal::TryParse("1.5", ru, value));
}

TEST(DecimalTest, Arithmetic) {
    EXPECT_EQ(D("0.1") + D("0.2"), D("0.3"));
    EXPECT_EQ((D("0.1") + D("0.2")).ToString(), "0.3");
    // A product's scale is the sum of both scales: one place plus none gives "3.0", and 1.1 times
    // 1.1 has two places.
    EXPECT_EQ((D("1.5") * Decimal(2)).ToString(), "3.0");
    EXPECT_EQ((D("1.1") * D("1.1")).ToString(), "1.21");
    EXPECT_EQ((D("5") - D("7.25")).ToString(), "-2.25");
    // A difference keeps the larger of the two scales, even when it is zero.
    EXPECT_EQ((D("2.50") - D("2.5")).ToString(), "0.00");
    EXPECT_EQ((Decimal(1) / Decimal(3)).ToString(), "0.3333333333333333333333333333");
    // An endless quotient stops at 28 places with the last digit rounded, here up to 7.
    EXPECT_EQ((Decimal(2) / Decimal(3)).ToString(), "0.6666666666666666666666666667");
    EXPECT_EQ((Decimal(10) / Decimal(4)).ToString(), "2.5");
    EXPECT_EQ((Decimal(1000) / D("1.25")).ToString(), "800");
    // Scale from the dividend is kept; compare 10 / 4 above, which gets just the one place it
    // needs.
    EXPECT_EQ((D("1.00") / Decimal(1)).ToString(), "1.00");
    EXPECT_EQ((Decimal(-7) / Decimal(2)).ToString(), "-3.5");
    EXPECT_EQ((D("100") / D("0.001")).ToString(), "100000");
    EXPECT_EQ((Decimal(0) / Decimal(5)).ToString(), "0");
    EXPECT_EQ((-D("3.5")).ToString(), "-3.5");
}

TEST(DecimalTest, OverflowAndDivisionByZeroThrow) {
    EXPECT_THROW(Decimal::MaxValue() + Decimal(1), Engine::OverflowException);
    EXPECT_THROW(Decimal::MinValue() - Decimal(1), Engine::OverflowException);
    EXPECT_THROW(Decimal::MaxValue() * Decimal(2), Engine::OverflowException);
    EXPECT_THROW(Decimal(1) / Decimal(0), Engine::DivideByZeroException);
    // Dividing by 0.1 multiplies by ten, so a division can overflow too.
    EXPECT_THROW(Decimal::MaxValue() / D("0.1"), Engine::OverflowException);
    // Just inside the range: the sum rounds instead of overflowing.
    EXPECT_EQ((Decimal::MaxValue() - D("0.4") + D("0.4")), Decimal::MaxValue());
}

TEST(DecimalTest, Rounding) {
    struct Case {
        const char* value;
        int decimals;
        MidpointRounding mode;
        const char* expected;
    };
    // Ties depend on the mode: 2.5 goes to 2 under ToEven and to 3 under AwayFromZero. Rounding
    // never adds places, so "1.2" to two places stays "1.2", and -0.4 becomes "0" without a sign.
    const Case cases[] = {
        {"2.5", 0, MidpointRounding::ToEven, "2"},
        {"3.5", 0, MidpointRounding::ToEven, "4"},
        {"2.5", 0, MidpointRounding::AwayFromZero, "3"},
        {"-2.5", 0, MidpointRounding::AwayFromZero, "-3"},
        {"-2.5", 0, MidpointRounding::ToEven, "-2"},
        {"1.005", 2, MidpointRounding::AwayFromZero, "1.01"},
        {"1.004", 2, MidpointRounding::AwayFromZero, "1.00"},
        {"1.2", 2, MidpointRounding::AwayFromZero, "1.2"},
        {"-0.4", 0, MidpointRounding::AwayFromZero, "0"},
        {"2.7", 0, MidpointRounding::ToZero, "2"},
        {"-2.1", 0, MidpointRounding::ToNegativeInfinity, "-3"},
        {"2.1", 0, MidpointRounding::ToPositiveInfinity, "3"},
        {"800.0000000000000000000000001", 0, MidpointRounding::AwayFromZero, "800"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decimal::Round(D(c.value), c.decimals, c.mode).ToString(), c.expected) << c.value;
    // Floor goes down, not towards zero: -0.5 gives -1, while Truncate below just drops the
    // fraction.
    EXPECT_EQ(Decimal::Floor(D("-0.5")).ToString(), "-1");
    EXPECT_EQ(Decimal::Ceiling(D("0.1")).ToString(), "1");
    EXPECT_EQ(Decimal::Truncate(D("-9.99")).ToString(), "-9");
    // 28 places is the most a value can hold.
    EXPECT_THROW(Decimal::Round(D("1"), 29), Engine::ArgumentOutOfRangeException);
}

TEST(DecimalTest, ConversionsAndComparison) {
    EXPECT_EQ(Decimal::FromDouble(0.1).ToString(), "0.1");
    // A double is cut to 15 significant digits, which hides its binary error: 123456789.123456789
    // keeps nine digits before the point and six after. A float keeps seven.
    EXPECT_EQ(Decimal::FromDouble(1.0 / 3.0).ToString(), "0.333333333333333");
    EXPECT_EQ(Decimal::FromDouble(2500.0).ToString(), "2500");
    EXPECT_EQ(Decimal::FromDouble(-1.25).ToString(), "-1.25");
    EXPECT_EQ(Decimal::FromDouble(1e20).ToString(), "100000000000000000000");
    EXPECT_EQ(Decimal::FromDouble(123456789.123456789).ToString(), "123456789.123457");
    // Too small for 28 places, so it becomes zero without an error.
    EXPECT_EQ(Decimal::FromDouble(1e-30).ToString(), "0");
    EXPECT_EQ(Decimal::FromFloat(0.1f).ToString(), "0.1");
    EXPECT_EQ(Decimal::FromFloat(1.0f / 3.0f).ToString(), "0.3333333");
    EXPECT_THROW(Decimal::FromDouble(std::numeric_limits<double>::quiet_NaN()), Engine::OverflowException);
    // The largest value is about 7.9e28.
    EXPECT_THROW(Decimal::FromDouble(1e29), Engine::OverflowException);

    EXPECT_EQ(D("1.25").ToDouble(), 1.25);
    // The fraction is dropped towards zero; rounding would give -10.
    EXPECT_EQ(D("-9.99").ToInt64(), -9);
    EXPECT_THROW(Decimal::MaxValue().ToInt64(), Engine::OverflowException);

    EXPECT_EQ(D("1.50"), D("1.5"));
    EXPECT_LT(D("-2"), D("-1.5"));
    EXPECT_GT(D("0.0001"), D("0"));
    EXPECT_EQ(D("-0.00"), Decimal(0));
    EXPECT_LT(Decimal::MinValue(), Decimal::MaxValue());
    EXPECT_EQ(Decimal(-5).ToString(), "-5");
    // This number has no positive counterpart in its own type, so its magnitude can't be taken by
    // plain negation.
    EXPECT_EQ(Decimal(std::numeric_limits<long long>::min()).ToString(), "-9223372036854775808");
}

} // namespace
