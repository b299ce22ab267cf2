/*
 * Compares the coloured log lines with their complete markup, then checks the colour helpers that
 * produce such tags. LogMessage only builds text and is tested through a table; the functions that
 * write to the log are tested through a capturing sink. Because whole strings are compared, even
 * the space at the end of a line is part of what is expected.
 */
#include "core/utils/DebugExtensions.h"

#include <gtest/gtest.h>

#include "core/utils/ColorExtensions.h"
#include "core/utils/ToColorExtensions.h"
#include "engine/log/Debug.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

using namespace HelvarExtensions;

namespace {
// A type of the test's own, passed only as a null pointer, to show that its name still reaches the
// line without an object.
struct Plain {};
} // namespace

TEST(DebugExtensionsTest, LogMessageLines) {
    const char* nullText = nullptr;
    const Plain* nullPlain = nullptr;
    struct Case {
        std::string actual, expected;
    };
    // A name left out is replaced by the type name, as in Int32 for an int, but an empty name
    // stays empty. A null string prints as nothing, while a null object prints as null. For the
    // colour, the tag takes only red, green and blue, and the text adds alpha: 0.5 * 255 = 127.5,
    // rounded to 128, is 80 in hex. Types without a decorator come out with no markup.
    const Case cases[] = {
        {DebugExtensions::LogMessage(5, "n"), "<color=#87d1f5>n</color> : <color=#aabe73>5</color> "},
        {DebugExtensions::LogMessage(5), "<color=#87d1f5>Int32</color> : <color=#aabe73>5</color> "},
        {DebugExtensions::LogMessage(nullPlain), "Plain : <color=#499cd5>null</color> "},
        {DebugExtensions::LogMessage(nullText), "<color=#87d1f5>String</color> : <color=#cd9069></color> "},
        {DebugExtensions::LogMessage(std::string("hi"), ""), "<color=#87d1f5></color> : <color=#cd9069>hi</color> "},
        {DebugExtensions::LogMessage(true, "b"), "<color=#87d1f5>b</color> : <color=#00FF00>True</color> "},
        {DebugExtensions::LogMessage(false, "b"), "<color=#87d1f5>b</color> : <color=#FF0000>False</color> "},
        {DebugExtensions::LogMessage(Engine::Color{1, 0, 0, 0.5f}, "c"),
         "<color=#87d1f5>c</color> : <color=#FF0000>FF000080</color> "},
        {DebugExtensions::LogMessage(Engine::Vector3{1, 2, 3}, "v"),
         "<color=#87d1f5>v</color> : <color=#00FF00>(1.00, 2.00, 3.00)</color> "},
        {DebugExtensions::LogMessage(7u, "u"), "u : 7 "}, // no decorator for this type
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(DebugExtensionsTest, LogWritesOneLineAndReturnsItsInput) {
    Engine::CapturingLogSink log;
    // A temporary comes back by value (kept safely), an lvalue as the very same object.
    const int& kept = DebugExtensions::Log(5);
    EXPECT_EQ(kept, 5);
    std::string text = "t";
    EXPECT_EQ(&DebugExtensions::Log(text, "name"), &text);
    // Log leaves the label empty when no name is given, whereas LogMessage falls back to the type
    // name.
    EXPECT_TRUE(log.Has(Engine::LogType::Info, "<color=#87d1f5></color> : <color=#aabe73>5</color> "));
    const std::vector<int> values{1, 2};
    EXPECT_EQ(DebugExtensions::Log(values), values);
    EXPECT_TRUE(log.Has("2"));
    // The elements share one message, separated by line breaks; LogEvery below writes a message
    // for each.
    EXPECT_TRUE(log.Has("1\n2"));
}

TEST(DebugExtensionsTest, LogEveryWritesHeaderAndOneLinePerElement) {
    Engine::CapturingLogSink log;
    const std::vector<int> values{7, 8, 9};
    EXPECT_EQ(DebugExtensions::LogEvery(values, "list"), values);
    const auto lines = log.Messages(Engine::LogType::Info);
    // One header and three elements make four messages, so element 1 is found at lines[2].
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0],
              "<color=#cd9069>list</color> <color=#87d1f5>Count</color> : "
              "<color=#cd9069><color=#87CEFA>3</color></color> ");
    EXPECT_EQ(lines[2], "<color=#87d1f5>[1]</color> : <color=#aabe73>8</color> ");

    log.Clear();
    // An empty list still logs its header, with count 0 and the element type followed by [] as its
    // label.
    EXPECT_TRUE(DebugExtensions::LogEvery(std::vector<int>{}).empty());
    ASSERT_EQ(log.Size(), 1u);
    EXPECT_EQ(log.Messages(Engine::LogType::Info)[0],
              "<color=#cd9069><color=#F4A460>Int32[]</color></color> <color=#87d1f5>Count</color> : "
              "<color=#cd9069><color=#87CEFA>0</color></color> ");

    log.Clear();
    const std::vector<int>* missing = nullptr;
    // With a null pointer there is no list to hand back, so the result is an empty optional. The
    // log still gets a line, with a blank label if no name was given.
    EXPECT_FALSE(DebugExtensions::LogEvery(missing).has_value());
    EXPECT_TRUE(log.Has(" : Null"));
    EXPECT_FALSE(DebugExtensions::LogEvery(missing, "cars").has_value());
    EXPECT_TRUE(log.Has("cars : Null"));
}

TEST(DebugExtensionsTest, LogMethodConstructorAndJson) {
    Engine::CapturingLogSink log;
    DebugExtensions::LogMethod(std::string("x"), "Run");
    EXPECT_TRUE(log.Contains("<color=#45CEA2>String</color>.<color=#F4A460>Run</color>("));
    DebugExtensions::LogConstructor(3);
    EXPECT_TRUE(log.Contains("<color=#45CEA2>Int32</color>(3)"));
    // Whole numbers keep their ".0" in the JSON text.
    DebugExtensions::LogAsJson(Engine::Vector3{1, 2, 3});
    EXPECT_TRUE(log.Has("Vector3 : \n{\n  \"x\": 1.0,\n  \"y\": 2.0,\n  \"z\": 3.0\n}"));
}

TEST(ToColorExtensionsTest, TagsAndNamedColours) {
    // The leading # is optional, and the tag comes out the same either way.
    EXPECT_EQ(ToColorExtensions::ToHexColor("x", "#FF0000"), ToColorExtensions::ToHexColor("x", "FF0000"));
    // Missing text still produces a complete, closed tag.
    EXPECT_EQ(ToColorExtensions::ToHexColor(std::nullopt, "FF0000"), "<color=#FF0000></color>");
    EXPECT_EQ(ToColorExtensions::Orange("x"), ToColorExtensions::Yellow("x"));
    EXPECT_EQ(ToColorExtensions::Yellow("x"), "<color=#FFEB04>x</color>");
    EXPECT_EQ(ToColorExtensions::Gray("x"), "<color=#808080>x</color>");
    EXPECT_EQ(ToColorExtensions::Grey("x"), ToColorExtensions::Gray("x"));
    // The six-digit tag has no room for alpha, so transparent black comes out as plain black.
    EXPECT_EQ(ToColorExtensions::Clear("x"), "<color=#000000>x</color>");
    EXPECT_EQ(ToColorExtensions::ToColor(true), "<color=#00FF00>True</color>");
}

TEST(ColorExtensionsTest, ChannelsAndHtml) {
    // Each channel times 255 gives a whole byte: 51, 102, 153 and 204, or 33, 66, 99 and CC in
    // hex.
    const Engine::Color c{0.2f, 0.4f, 0.6f, 0.8f};
    EXPECT_EQ(ColorExtensions::WithAlpha(c, 1).a, 1.0f);
    EXPECT_EQ(ColorExtensions::WithG(c, 0).g, 0.0f);
    EXPECT_EQ(ColorExtensions::ToArray(c)[2], 0.6f);
    EXPECT_EQ(ColorExtensions::ToHtmlStringRGB(c), "#336699");
    EXPECT_EQ(ColorExtensions::ToHtmlStringRGBA(c), "#336699CC");
    // Given a string_view, the same name converts the other way, from text to colour. Text that
    // cannot be parsed gives white instead of an error.
    EXPECT_TRUE(ColorExtensions::ToHtmlStringRGB(std::string_view("#00FF00")) == Engine::Color::green);
    EXPECT_TRUE(ColorExtensions::ToHtmlStringRGB(std::string_view("not a colour")) == Engine::Color::white);
}
