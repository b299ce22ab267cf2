/*
 * Pins how colours and byte counts turn into text. A colour is written as three comma-separated
 * channels and read back opaque, with white as the result for input that does not give three
 * numbers. A capturing log sink shows which of those failures also warn. Byte counts are scaled by
 * powers of 1024 and printed with the current culture's decimal separator, so each formatting test
 * installs a CultureScope first.
 */
#include "core/data/ColorUtils.h"
#include "core/data/FormatBytesUtil.h"
#include "engine/format/CultureInfo.h"
#include "engine/log/Debug.h"

#include <gtest/gtest.h>

using Utils::ColorUtils::ColorUtils;
using Utils::FormatBytesUtils::FormatBytesUtil;

TEST(ColorUtils, WritesThreeInvariantChannelsWithoutAlpha) {
    EXPECT_EQ(ColorUtils::ColorToString({1.0f, 0.5f, 0.0f, 0.3f}), "1,0.5,0");
    // Channels keep at most seven significant digits, so 0.123456789 ends in 568, and a value as
    // small as 0.00001 switches to exponent form.
    EXPECT_EQ(ColorUtils::ColorToString({0.1f, 0.123456789f, 0.00001f, 1.0f}), "0.1,0.1234568,1E-05");
}

TEST(ColorUtils, ReadsThreePartsAsAnOpaqueColour) {
    const Engine::Color c = ColorUtils::StringToColor("1,0.5,0");
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    const Engine::Color spaced = ColorUtils::StringToColor(" +0.25 , 2.5E-1,-1e0 ");
    EXPECT_FLOAT_EQ(spaced.r, 0.25f);
    EXPECT_FLOAT_EQ(spaced.g, 0.25f);
    EXPECT_FLOAT_EQ(spaced.b, -1.0f);
}

TEST(ColorUtils, AnythingButThreeNumbersReadsAsWhite) {
    struct Case {
        const char* text;
        bool logged;
    };
    // A wrong number of parts gives white silently, while three parts with an unreadable one also
    // warn: "1,,0" has an empty middle part, but "1;0;0" is a single part.
    for (const Case& c : {Case{"1,0", false}, Case{"1,0,0,0", false}, Case{"", false}, Case{"1,,0", true},
                          Case{"red,0,0", true}, Case{"1;0;0", false}}) {
        Engine::CapturingLogSink log;
        const Engine::Color color = ColorUtils::StringToColor(c.text);
        EXPECT_EQ(color, Engine::Color::white) << c.text;
        EXPECT_FLOAT_EQ(color.a, 1.0f);
        EXPECT_EQ(log.Count(Engine::LogType::Warning), c.logged ? 1u : 0u) << c.text;
    }
    Engine::CapturingLogSink log;
    EXPECT_EQ(ColorUtils::StringToColor(std::nullopt), Engine::Color::white);
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1u);
    EXPECT_TRUE(ColorUtils::StringToColor("red,0,0") == Engine::Color::white);
}

TEST(FormatBytesUtil, PicksTheUnitAndRoundsToTwoDecimals) {
    Engine::CultureScope invariant(Engine::CultureInfo::Invariant());
    struct Case {
        std::int64_t bytes;
        const char* text;
    };
    // The unit is picked before rounding: 1048575 / 1024 is 1023.999, which prints as 1024 KB and
    // does not move up to 1 MB.
    for (const Case& c : {Case{0, "0 B"}, Case{1023, "1023 B"}, Case{1024, "1 KB"}, Case{1536, "1.5 KB"},
                          Case{1048575, "1024 KB"}, Case{1048576, "1 MB"}, Case{1073741824, "1 GB"}, Case{-5, "-5 B"},
                          Case{1234567, "1.18 MB"}}) {
        EXPECT_EQ(FormatBytesUtil::FormatBytes(c.bytes), c.text) << c.bytes;
    }
}

TEST(FormatBytesUtil, UsesTheCurrentCulturesSeparator) {
    auto russian = Engine::CultureInfo::Get("ru-RU");
    ASSERT_TRUE(russian.has_value());
    Engine::CultureScope scope(*russian);
    EXPECT_EQ(FormatBytesUtil::FormatBytes(1536), "1,5 KB");
}
