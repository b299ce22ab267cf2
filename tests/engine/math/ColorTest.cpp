/*
 * Pins down how colours move between float Color, byte Color8, HTML text and HSV. Tables of cases
 * drive the parser and the HSV conversion, and the float results are compared either as bytes or
 * within a small tolerance. Much of the detail is about rounding, clamping and what a failed parse
 * leaves behind.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Color8.h"
#include "engine/math/ColorText.h"

using Engine::Color;
using Engine::Color8;
using Engine::ColorText;

TEST(ColorTest, ParseHtmlStrings) {
    struct Case {
        const char* text;
        bool ok;
        Color8 expected;
    };
    // Short forms double each digit: #F80 becomes FF 88 00, or 255, 136, 0. Four digits are read
    // as RGBA, so #FF80 is FF FF 88 00 with alpha 0, not a cut-off six-digit colour.
    const Case cases[] = {
        {"#FF8000", true, {255, 128, 0, 255}},
        {"#ff8000", true, {255, 128, 0, 255}},
        {"#FF800080", true, {255, 128, 0, 128}},
        {"#F80", true, {255, 136, 0, 255}},
        {"#F808", true, {255, 136, 0, 136}},
        {"red", true, {255, 0, 0, 255}},
        {"Orange", true, {255, 165, 0, 255}},
        {"yellow", true, {255, 255, 0, 255}},
        {"FF8000", false, {0, 0, 0, 0}},   // hex needs '#'
        {"#FF80", true, {255, 255, 136, 0}},
        {"#FF800", false, {0, 0, 0, 0}},
        {"#GG0000", false, {0, 0, 0, 0}},
        {"#", false, {0, 0, 0, 0}},
        {"", false, {0, 0, 0, 0}},
        {"notacolour", false, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Starting from white shows that a failed parse overwrites its output: the failing rows
        // expect all four channels to be 0.
        Color parsed = Color::white;
        EXPECT_EQ(ColorText::TryParseHtml(c.text, parsed), c.ok) << c.text;
        EXPECT_EQ(Color8(parsed), c.expected) << c.text;
    }
}

TEST(ColorTest, FormatHtmlStrings) {
    EXPECT_EQ(ColorText::ToHtmlStringRGB({1.0f, 0.5f, 0.0f, 1.0f}), "FF8000");
    // 0.5 * 255 = 127.5 rounds to the even 128 (80), and 0.25 * 255 = 63.75 rounds to 64 (40).
    EXPECT_EQ(ColorText::ToHtmlStringRGBA({1.0f, 0.5f, 0.0f, 0.25f}), "FF800040");
    EXPECT_EQ(ColorText::ToHtmlStringRGB({2.0f, -1.0f, 0.2f, 1.0f}), "FF0033"); // clamped
    Color round;
    // 0.3 * 255 is 76.5, which rounds to the even 76 (4C).
    ASSERT_TRUE(ColorText::TryParseHtml("#" + ColorText::ToHtmlStringRGBA({0.1f, 0.2f, 0.3f, 0.4f}), round));
    EXPECT_EQ(ColorText::ToHtmlStringRGBA(round), "1A334C66");
}

TEST(ColorTest, HsvRoundTrip) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // In the last row the maximum is 0.4 and the minimum 0.2, so s = 0.2 / 0.4 = 0.5, and h = (2 +
    // (0.3 - 0.2) / 0.2) / 6 = 0.41667. Greys and black have no hue and report 0.
    const Case cases[] = {
        {Color::red, 0.0f, 1.0f, 1.0f},
        {Color::green, 1.0f / 3.0f, 1.0f, 1.0f},
        {Color::blue, 2.0f / 3.0f, 1.0f, 1.0f},
        {{1.0f, 0.0f, 1.0f}, 5.0f / 6.0f, 1.0f, 1.0f},
        {{0.5f, 0.5f, 0.5f}, 0.0f, 0.0f, 0.5f},
        {Color::black, 0.0f, 0.0f, 0.0f},
        {{0.2f, 0.4f, 0.3f}, 0.41666667f, 0.5f, 0.4f},
    };
    for (const Case& c : cases) {
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f) << c.rgb.ToString();
        EXPECT_NEAR(s, c.s, 1e-5f) << c.rgb.ToString();
        EXPECT_NEAR(v, c.v, 1e-5f) << c.rgb.ToString();
        const Color back = Color::HSVToRGB(h, s, v);
        EXPECT_NEAR(back.r, c.rgb.r, 1e-5f);
        EXPECT_NEAR(back.g, c.rgb.g, 1e-5f);
        EXPECT_NEAR(back.b, c.rgb.b, 1e-5f);
        EXPECT_EQ(back.a, 1.0f);
    }
    // Hue 1 wraps round to red. The last argument decides whether a value above 1 is cut to 1 or
    // kept.
    EXPECT_EQ(Color::HSVToRGB(1.0f, 1.0f, 2.0f, false).r, 1.0f);
    EXPECT_EQ(Color::HSVToRGB(1.0f, 1.0f, 2.0f, true).r, 2.0f);
}

TEST(ColorTest, Color8ConversionAndLerp) {
    EXPECT_EQ(Color8(Color{0.5f, 1.5f, -0.5f, 1.0f}), (Color8{128, 255, 0, 255}));
    EXPECT_EQ(Color8(Color{std::nanf(""), 0, 0, 0}).r, 0);
    EXPECT_TRUE(Color(Color8{255, 0, 0, 255}) == Color::red);
    EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 0.5f) == Color(0.5f, 0.5f, 0.5f, 1.0f));
    // Byte Lerp truncates, so alpha 127.5 becomes 127, while the conversion from float above
    // rounds 0.5 to 128.
    EXPECT_EQ(Color8::Lerp({0, 0, 0, 0}, {200, 100, 50, 255}, 0.5f), (Color8{100, 50, 25, 127}));
}
