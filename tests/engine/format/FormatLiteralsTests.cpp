/*
 * Tests how literal text inside format strings, quoted or escaped with a backslash, is recognised
 * and copied. The low-level reader reports the text and where it ends; the appender builds on the
 * same rules, moving the caller's index or throwing. The last test runs the date formatter, the
 * span formatter and the exact parser over such literals to show that they agree.
 */
#include "engine/format/FormatLiterals.h"

#include "engine/format/CultureInfo.h"
#include "engine/format/DateTime.h"
#include "engine/format/DateTimeFormat.h"
#include "engine/format/TimeSpan.h"
#include "engine/format/TimeSpanFormat.h"
#include "engine/log/Exceptions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::CultureInfo;
using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;
using Engine::FormatDetail::AppendLiteral;
using Engine::FormatDetail::LiteralAt;

TEST(FormatLiteralsTest, LiteralAtReadsQuotesAndEscapes) {
    struct Case {
        const char* format;
        size_t at;
        bool found, closed;
        const char* text;
        size_t next;
    };
    // The last number is the index just past the literal: 'ab' with its quotes fills 0 to 3, so
    // next is 4. An unclosed literal is still found but not closed, and next is then the format's
    // length, 6 for d'open.
    const Case cases[] = {
        {"'ab'c", 0, true, true, "ab", 4},
        {"x\"a'b\"y", 1, true, true, "a'b", 6}, // the other quote is plain text inside
        {"''", 0, true, true, "", 2},
        {"\\:mm", 0, true, true, ":", 2},
        {"\\", 0, true, false, "", 1},
        {"d'open", 1, true, false, "", 6},
        {"dd", 0, false, false, "", 0},
        {"%d", 0, false, false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const auto literal = LiteralAt(c.format, c.at);
        EXPECT_EQ(literal.Found, c.found);
        EXPECT_EQ(literal.Closed, c.closed);
        EXPECT_EQ(literal.Text, c.text);
        // Without a literal there is no end position worth checking.
        if (c.found) {
            EXPECT_EQ(literal.Next, c.next);
        }
    }
}

TEST(FormatLiteralsTest, AppendLiteralCopiesSkipsOrRefuses) {
    // Starts with text in it so that appending can be told from overwriting.
    std::string out = "x";
    size_t i = 0;
    // False means no literal begins here; text and index stay put, so the caller can try a format
    // letter.
    EXPECT_FALSE(AppendLiteral(out, "mm", i));
    EXPECT_EQ(out, "x");
    EXPECT_EQ(i, 0u);

    EXPECT_TRUE(AppendLiteral(out, "'T'HH", i));
    EXPECT_EQ(out, "xT");
    // Past the closing quote, ready for "HH".
    EXPECT_EQ(i, 3u);

    i = 2;
    EXPECT_THROW(AppendLiteral(out, "HH\\", i), Engine::FormatException);
    EXPECT_THROW(AppendLiteral(out, "HH\"open", i), Engine::FormatException);
    // A refused literal leaves nothing half-written: "open" was not appended before the throw.
    EXPECT_EQ(out, "xT");
}

// Both formatters and the exact parser treat literals alike.
TEST(FormatLiteralsTest, DateAndTimeSpanFormatsShareLiteralRules) {
    const CultureInfo& inv = CultureInfo::Invariant();
    const DateTime d(2024, 5, 1, 7, 8, 9, DateTimeKind::Unspecified);
    // The escaped slash is plain text here, not the culture's date separator.
    EXPECT_EQ(Engine::DateTimeFormat::Format(d, "\"on\" d\\/M 'at' HH\\h", inv), "on 1/5 at 07h");
    EXPECT_THROW(Engine::DateTimeFormat::Format(d, "HH\\", inv), Engine::FormatException);

    const TimeSpan t(0, 1, 2, 3);
    EXPECT_EQ(Engine::TimeSpanFormat::Format(t, "hh'h 'mm\"m\"\\!", inv), "01h 02m!");
    EXPECT_THROW(Engine::TimeSpanFormat::Format(t, "mm'", inv), Engine::FormatException);
    EXPECT_THROW(Engine::TimeSpanFormat::Format(t, "mm\\", inv), Engine::FormatException);

    DateTime parsed;
    // When parsing, literals must match the input character by character and add nothing to the
    // date.
    ASSERT_TRUE(Engine::DateTimeFormat::TryParseExact("on 01-05 at 07h", "'on' dd\\-MM \"at\" HH\\h", inv, parsed));
    EXPECT_EQ(parsed.Day(), 1);
    EXPECT_EQ(parsed.Month(), 5);
    EXPECT_EQ(parsed.Hour(), 7);
    // A broken format makes the parser return false, where the formatters above throw.
    EXPECT_FALSE(Engine::DateTimeFormat::TryParseExact("on 01", "'on' dd\\", inv, parsed));
    EXPECT_FALSE(Engine::DateTimeFormat::TryParseExact("in 01", "'on' dd", inv, parsed));
}

} // namespace
