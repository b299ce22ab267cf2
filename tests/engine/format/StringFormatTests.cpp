/*
 * Checks composite format strings, where numbered items in braces are replaced by arguments of
 * mixed types. Each item may carry an alignment and a format, which is applied to its argument
 * under the given culture or, when none is given, the current one. The second test feeds malformed
 * strings and expects an exception instead of partial text.
 */
#include "engine/format/CultureInfo.h"
#include "engine/format/StringFormat.h"
#include "engine/log/Exceptions.h"

#include <gtest/gtest.h>

namespace {

using Engine::CultureInfo;
using Engine::StringFormat;

TEST(StringFormatTest, CompositeItems) {
    const CultureInfo en = *CultureInfo::Get("en-US");
    const CultureInfo& inv = CultureInfo::Invariant();
    EXPECT_EQ(StringFormat::Format(inv, "Distance: {0:F1}m", 12.25), "Distance: 12.3m");
    EXPECT_EQ(StringFormat::Format(en, "{0}{1:N0}{2}", "", 2500, " KZT"), "2,500 KZT");
    EXPECT_EQ(StringFormat::Format(en, "Progress {0}: {1:P0}", "bake", 0.5f), "Progress bake: 50%");
    // Only the first colon in an item splits index from format; colons between items are plain
    // text.
    EXPECT_EQ(StringFormat::Format(inv, "{0:00}:{1:00}.{2:000}", 1, 5, 7), "01:05.007");
    EXPECT_EQ(StringFormat::Format(inv, "{0}d {1:D2}:{2:D2}:{3:D2}", 1, 2, 3, 4), "1d 02:03:04");
    EXPECT_EQ(StringFormat::Format(inv, "{0:0.0} ms ({1:0.} fps)", 16.66, 60.02), "16.7 ms (60 fps)");
    EXPECT_EQ(StringFormat::Format(inv, "{0:##.##} MB", 1.5), "1.5 MB");
    // The backslashes make the colons literal in the time pattern; C++ needs each one doubled.
    EXPECT_EQ(StringFormat::Format(inv, "{0:hh\\:mm\\:ss}", Engine::TimeSpan(1, 2, 3)), "01:02:03");
    EXPECT_EQ(StringFormat::Format(inv, "at {0:yyyy-MM-dd HH:mm:ss}", Engine::DateTime(2024, 5, 1, 10, 20, 30)),
              "at 2024-05-01 10:20:30");
    // A bool prints as True, a decimal keeps its trailing zero, and a null pointer prints as
    // nothing.
    EXPECT_EQ(StringFormat::Format(inv, "{0} {1} {2}", true, Engine::Decimal::Parse("1.50"), nullptr), "True 1.50 ");
    EXPECT_EQ(StringFormat::Format(inv, "{00}h", 7), "7h");
    EXPECT_EQ(StringFormat::Format(inv, "{1}{0}{1}", "a", "b"), "bab");
    // A positive width pads on the left and a negative one on the right.
    EXPECT_EQ(StringFormat::Format(inv, "[{0,5}|{0,-5}]", 42), "[   42|42   ]");
    // Width counts characters, not bytes: the two Cyrillic letters take four bytes in UTF-8 but
    // still get two spaces.
    EXPECT_EQ(StringFormat::Format(inv, "[{0,4}]", "ок"), "[  ок]");
    // Doubled braces are literal, so the outer pairs become single braces around the item.
    EXPECT_EQ(StringFormat::Format(inv, "{{{0}}}", 1), "{1}");
    EXPECT_EQ(StringFormat::Format(inv, "⚠️ {0} Короткий круг! {1:F1}m", "Bot", 99.95), "⚠️ Bot Короткий круг! 100.0m");
    {
        Engine::CultureScope ru(*CultureInfo::Get("ru-RU"));
        EXPECT_EQ(StringFormat::Format("{0:F2} секунд", 1.5), "1,50 секунд");
    }
}

TEST(StringFormatTest, BadCompositeStringsThrow) {
    const CultureInfo& inv = CultureInfo::Invariant();
    // Covers unclosed and stray braces, a non-numeric or negative index, an empty alignment and a
    // brace inside an item.
    for (const char* bad : {"{0", "{", "}", "{a}", "{0,}", "{0:F2", "x}y", "{-1}", "{0{}"})
        EXPECT_THROW(StringFormat::Format(inv, bad, 1), Engine::FormatException) << bad;
    // The string is well formed, but index 1 asks for a second argument when there is one.
    EXPECT_THROW(StringFormat::Format(inv, "{1}", 1), Engine::FormatException);
    EXPECT_THROW(StringFormat::Format(inv, "{0:Q}", 1.0), Engine::FormatException);
}

} // namespace
