/*
 * Pins down the text that numbers become under standard formats, custom patterns and different
 * cultures, and how such text is parsed back. Most tests are tables that run through one
 * formatting call, with the culture looked up by name through a small helper. Doubles, floats,
 * integers and decimals have separate expectations because their precision and rounding differ.
 * One test replaces the current culture for a scope and checks that the earlier one returns
 * afterwards.
 */
#include "engine/format/CultureInfo.h"
#include "engine/format/Decimal.h"
#include "engine/format/NumberFormat.h"
#include "engine/log/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Engine::CultureInfo;
using Engine::NumberFormat;

// Returns a reference, so the two named cultures are function statics, each looked up once and
// alive until the program ends. Names other than these two, including "", give the invariant
// culture.
const CultureInfo& Culture(const char* name) {
    static const CultureInfo enUs = *CultureInfo::Get("en-US");
    static const CultureInfo ruRu = *CultureInfo::Get("ru-RU");
    // Wrapping the name in a string_view compares the characters; comparing the two pointers would
    // not.
    if (std::string_view(name) == "en-US") return enUs;
    if (std::string_view(name) == "ru-RU") return ruRu;
    return CultureInfo::Invariant();
}

// One row of the format tables. An empty format asks for the default text and an empty culture
// means invariant.
struct DoubleCase {
    double value;
    const char* format;
    const char* culture;
    const char* expected;
};

TEST(NumberFormatTest, DoublesWithStandardFormats) {
    // Ties round away from zero: 2.5 gives 3 and -2.5 gives -3. Rounding works on the exact binary
    // value, so 1.005 falls to 1.00. F2 keeps the sign of a negative that rounds to zero, giving
    // -0.00. G switches to an exponent when the number has more integer digits than its precision:
    // 1234.5 under G3 is 1.23E+03. E writes at least three exponent digits where G writes two.
    // Russian grouping uses a no-break space, not an ordinary one.
    const DoubleCase cases[] = {
        {1234.5678, "N0", "", "1,235"},
        {1234.5678, "N2", "", "1,234.57"},
        {1234.5678, "N", "en-US", "1,234.57"},
        {-1234567.891, "N1", "en-US", "-1,234,567.9"},
        {1234.5678, "F2", "", "1234.57"},
        {1234.5678, "F0", "", "1235"},
        {1234.5, "F", "", "1234.50"},
        {0.5, "F0", "", "1"},
        {2.5, "F0", "", "3"},
        {-2.5, "F0", "", "-3"},
        {0.125, "F2", "", "0.13"},
        {1.005, "F2", "", "1.00"}, // really 1.00499999999999989...
        {-0.001, "F2", "", "-0.00"},
        {0.0, "F1", "", "0.0"},
        {123.456, "F1", "", "123.5"},
        {1e21, "F0", "", "1000000000000000000000"},
        {0.1, "", "", "0.1"},
        {0.1, "R", "", "0.1"},
        {1e20, "R", "", "1E+20"},
        {1e15, "G", "", "1E+15"},
        {123456789012345.0, "G", "", "123456789012345"},
        {0.0001, "G", "", "0.0001"},
        {0.00001, "G", "", "1E-05"},
        {-0.0, "G", "", "-0"},
        {1.0 / 3.0, "G7", "", "0.3333333"},
        {123456789.0, "G7", "", "1.234568E+08"},
        {1234.5, "G3", "", "1.23E+03"},
        {0.000123456, "G3", "", "0.000123"},
        {1.5, "g", "", "1.5"},
        {1234.5, "E2", "", "1.23E+003"},
        {-0.000123, "e3", "", "-1.230e-004"},
        {0.0, "E", "", "0.000000E+000"},
        {0.256, "P0", "", "26 %"},
        {0.256, "P0", "en-US", "26%"},
        {0.5, "P", "", "50.00 %"},
        {-0.125, "P1", "en-US", "-12.5%"},
        {1234.5, "C", "en-US", "$1,234.50"},
        {-1234.5, "C0", "en-US", "-$1,235"},
        {1234.5, "N2", "ru-RU", "1\u00a0234,50"},
        {1234.5, "F1", "ru-RU", "1234,5"},
        {0.1, "", "ru-RU", "0,1"},
        {2500.0, "N0", "ru-RU", "2\u00a0500"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormat::Format(c.value, c.format, Culture(c.culture)), c.expected)
            << c.value << " \"" << c.format << "\" " << c.culture;
}

TEST(NumberFormatTest, DoublesWithCustomPatterns) {
    // A 0 always prints a digit, while # prints one only when it is significant, so 0.456 under
    // ##.## is .46 and 0.0 is empty. A comma after the last digit divides by 1000: 1234567 becomes
    // 1234.567 and then 1,235. Sections stand for positive, negative and zero, and a value that
    // rounds to zero takes the zero section, as -0.001 does. Unlike F2, a pattern drops the minus
    // from such a value: -0.04 gives 0.0.
    const DoubleCase cases[] = {
        {3.14159, "0.00", "", "3.14"},
        {1.005, "0.00", "", "1.01"}, // 15 significant digits first, then rounded
        {2.25, "0.0", "", "2.3"},
        {-0.04, "0.0", "", "0.0"},
        {12.6, "0.", "", "13"},
        {5.0, "00", "", "05"},
        {7.0, "000", "", "007"},
        {123.0, "0", "", "123"},
        {1234567.0, "#,0", "", "1,234,567"},
        {-1234567.0, "#,0", "en-US", "-1,234,567"},
        {1234567.0, "#,0,", "", "1,235"},
        {1.5, "##.##", "", "1.5"},
        {1.5, "##.##", "ru-RU", "1,5"},
        {1023.0, "##.##", "", "1023"},
        {0.456, "##.##", "", ".46"},
        {0.0, "##.##", "", ""},
        {0.05, "#.#", "", ".1"},
        {1.0, "#.#", "", "1"},
        {0.5, "0%", "", "50%"},
        {0.256, "0.0%", "ru-RU", "25,6%"},
        {42.0, "'Lap' 0", "", "Lap 42"},
        {42.0, "\\#0", "", "#42"},
        {-5.0, "0;(0)", "", "(5)"},
        {0.0, "0;(0);'zero'", "", "zero"},
        {-0.001, "0.0;(0.0);'zero'", "", "zero"},
        {1536.0 / 1024.0, "##.##", "", "1.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormat::Format(c.value, c.format, Culture(c.culture)), c.expected)
            << c.value << " \"" << c.format << "\" " << c.culture;
}

TEST(NumberFormatTest, FloatsUseTheirOwnPrecision) {
    const auto& inv = CultureInfo::Invariant();
    EXPECT_EQ(NumberFormat::Format(0.1f, "", inv), "0.1");
    // The default text is the shortest that identifies the float, not the longer digits of its
    // double.
    EXPECT_EQ(NumberFormat::Format(1.0f / 3.0f, "", inv), "0.33333334");
    EXPECT_EQ(NumberFormat::Format(16777216.0f, "", inv), "16777216");
    // Floats switch to an exponent at 1e8, far earlier than doubles; 16777216 above has eight
    // digits and stays plain.
    EXPECT_EQ(NumberFormat::Format(1e8f, "", inv), "1E+08");
    // F10 works from the exact stored value, about 0.10000000149, and so shows digits beyond float
    // precision.
    EXPECT_EQ(NumberFormat::Format(0.1f, "F10", inv), "0.1000000015");
    // A custom pattern first cuts a float to seven significant digits, 0.3333333, then pads with
    // zeros to the nine places asked for.
    EXPECT_EQ(NumberFormat::Format(1.0f / 3.0f, "0.000000000", inv), "0.333333300");
    EXPECT_EQ(NumberFormat::Format(0.7f, "G7", inv), "0.7");
    EXPECT_EQ(NumberFormat::Format(12.25f, "F1", inv), "12.3");
}

TEST(NumberFormatTest, IntegersAndDecimals) {
    const auto& inv = CultureInfo::Invariant();
    const auto& en = Culture("en-US");
    EXPECT_EQ(NumberFormat::Format(1234, "D6", inv), "001234");
    // The D width counts digits and leaves out the sign, so -5 becomes -05, three characters.
    EXPECT_EQ(NumberFormat::Format(-5, "D2", inv), "-05");
    EXPECT_EQ(NumberFormat::Format(255, "X", inv), "FF");
    EXPECT_EQ(NumberFormat::Format(255, "x4", inv), "00ff");
    // Hex shows the 32-bit two's complement pattern of an int, so -1 is eight F digits and has no
    // minus sign.
    EXPECT_EQ(NumberFormat::Format(-1, "X", inv), "FFFFFFFF");
    EXPECT_EQ(NumberFormat::Format(1000, "N0", en), "1,000");
    EXPECT_EQ(NumberFormat::Format(5, "0.00", inv), "5.00");
    EXPECT_EQ(NumberFormat::Format(5, "F2", inv), "5.00");
    EXPECT_EQ(NumberFormat::Format(-7, "", inv), "-7");
    EXPECT_EQ(NumberFormat::Format(12345, "G3", inv), "1.23E+04");
    // The magnitude of this value does not fit in a signed 64-bit integer, so simply negating it
    // before printing would overflow.
    EXPECT_EQ(NumberFormat::Format(std::numeric_limits<long long>::min(), "N0", en), "-9,223,372,036,854,775,808");
    EXPECT_EQ(NumberFormat::Format(18446744073709551615ULL, "", inv), "18446744073709551615");
    EXPECT_EQ(NumberFormat::Format(0, "#,0", inv), "0");
    // A negative section replaces the sign: the text comes from the pattern and no minus is added
    // in front.
    EXPECT_EQ(NumberFormat::Format(-4, "0;minus 0", inv), "minus 4");

    // Works on a copy, so the shared invariant culture keeps its own separator for other tests.
    CultureInfo blank = inv;
    blank.NumberFormat.NumberGroupSeparator = " ";
    EXPECT_EQ(NumberFormat::Format(12500, "#,0", blank), "12 500");
    EXPECT_EQ(NumberFormat::Format(1234567, "#,0", blank), "1 234 567");
    EXPECT_EQ(NumberFormat::Format(-5, "#,0", blank), "-5");

    // A decimal remembers its scale, so the trailing zero of 1.50 survives.
    EXPECT_EQ(NumberFormat::Format(Engine::Decimal::Parse("1.50"), "", inv), "1.50");
    // Decimals hold 2.345 exactly, so this is a true tie and rounds up to 2.35.
    EXPECT_EQ(NumberFormat::Format(Engine::Decimal::Parse("2.345"), "F2", inv), "2.35");
    // Here the sign is lost when the value rounds to zero, unlike the double -0.001 with F2, which
    // gives -0.00.
    EXPECT_EQ(NumberFormat::Format(Engine::Decimal::Parse("-0.004"), "F2", inv), "0.00");
    EXPECT_EQ(NumberFormat::Format(Engine::Decimal::Parse("2500"), "N0", en), "2,500");
    EXPECT_EQ(NumberFormat::Format(Engine::Decimal::Parse("1234.5"), "N2", Culture("ru-RU")), "1\u00a0234,50");
}

TEST(NumberFormatTest, SpecialValuesAndBadFormats) {
    const auto& inv = CultureInfo::Invariant();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // NaN and infinity bypass the format; neither decimals nor the custom pattern below have an
    // effect.
    EXPECT_EQ(NumberFormat::Format(nan, "F2", inv), "NaN");
    EXPECT_EQ(NumberFormat::Format(inf, "", inv), "Infinity");
    EXPECT_EQ(NumberFormat::Format(-inf, "0.00", inv), "-Infinity");
    // The text for infinity comes from the culture: a word in the invariant one, a symbol in
    // en-US.
    EXPECT_EQ(NumberFormat::Format(inf, "", Culture("en-US")), "\u221e");
    // D accepts integers only, and X is likewise refused for decimals; an unknown letter throws as
    // well.
    EXPECT_THROW(NumberFormat::Format(1.5, "D2", inv), Engine::FormatException);
    EXPECT_THROW(NumberFormat::Format(1.5, "Q", inv), Engine::FormatException);
    EXPECT_THROW(NumberFormat::Format(Engine::Decimal(1), "X", inv), Engine::FormatException);
}

TEST(NumberFormatTest, CurrentCultureIsPerThreadAndScoped) {
    EXPECT_EQ(NumberFormat::Format(1.5), "1.5");
    {
        // Becomes the current culture for calls that name none. The closing brace ends it, and the
        // check after the block sees the point again.
        Engine::CultureScope scope(Culture("ru-RU"));
        EXPECT_EQ(CultureInfo::Current().Name, "ru-RU");
        EXPECT_EQ(NumberFormat::Format(1.5), "1,5");
        EXPECT_EQ(NumberFormat::Format(1234, "N0"), "1\u00a0234");
    }
    EXPECT_EQ(NumberFormat::Format(1.5), "1.5");
    // An unknown name gives an empty optional and does not fall back to the invariant culture.
    EXPECT_FALSE(CultureInfo::Get("xx-YY").has_value());
}

TEST(NumberFormatTest, ParsingNumbers) {
    struct Case {
        const char* text;
        const char* culture;
        bool ok;
        double value;
    };
    // Separators follow the culture: 1,5 is one and a half in Russian, where 1.5 is refused. Outer
    // spaces, a leading plus and a missing integer part are accepted, but an exponent needs
    // digits. 1e400 is too large for a double, yet it succeeds and gives infinity.
    const Case cases[] = {
        {"1.5", "", true, 1.5},       {"  -2.25 ", "", true, -2.25}, {"1e3", "", true, 1000},
        {"+.5", "", true, 0.5},       {"1,234.5", "", true, 1234.5}, {"1,5", "ru-RU", true, 1.5},
        {"1\u00a0234,5", "ru-RU", true, 1234.5},                    {"1.5", "ru-RU", false, 0},
        {"", "", false, 0},           {"abc", "", false, 0},         {"1.2.3", "", false, 0},
        {"1e", "", false, 0},         {"-", "", false, 0},           {"1e400", "", true, INFINITY},
    };
    for (const auto& c : cases) {
        // A marker that no case produces: finding it afterwards shows that a failed parse leaves
        // the output untouched.
        double value = -99;
        EXPECT_EQ(NumberFormat::TryParseDouble(c.text, Culture(c.culture), value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : -99) << c.text;
    }
    double nan = 0;
    EXPECT_TRUE(NumberFormat::TryParseDouble("NaN", nan));
    EXPECT_TRUE(std::isnan(nan));
    float f = 0;
    EXPECT_TRUE(NumberFormat::TryParseFloat("0.1", f));
    EXPECT_EQ(f, 0.1f);

    int i = 0;
    // Surrounding spaces are allowed, and the lowest int is accepted even though its magnitude is
    // above the int maximum.
    EXPECT_TRUE(NumberFormat::TryParseInt(" -2147483648 ", i));
    EXPECT_EQ(i, std::numeric_limits<int>::min());
    // One past the maximum fails instead of wrapping round to a negative number.
    EXPECT_FALSE(NumberFormat::TryParseInt("2147483648", i));
    EXPECT_FALSE(NumberFormat::TryParseInt("1.0", i));
    EXPECT_FALSE(NumberFormat::TryParseInt("", i));
    int64_t l = 0;
    EXPECT_TRUE(NumberFormat::TryParseInt64("9223372036854775807", l));
    EXPECT_EQ(l, std::numeric_limits<int64_t>::max());
    EXPECT_FALSE(NumberFormat::TryParseInt64("99999999999999999999", l));
}

TEST(NumberFormatTest, ShortestTextReadsBackExactly) {
    // Mixes repeating fractions with the extremes, including the smallest subnormal and the
    // largest finite double, where a single lost digit could give a different value.
    for (double v : {0.1, 1.0 / 3.0, 2.0 / 3.0, 1e-300, 123456.789, 5e-324, 1.7976931348623157e308}) {
        double back = 0;
        ASSERT_TRUE(NumberFormat::TryParseDouble(NumberFormat::RoundTrip(v), back)) << v;
        // Exact equality is intended: the text must identify the same double, not a near one.
        EXPECT_EQ(back, v);
    }
}

} // namespace
