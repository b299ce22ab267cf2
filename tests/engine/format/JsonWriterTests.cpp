/*
 * Checks JSON text character by character, together with the parsing that reads it back. Sample
 * records go through ToJson and the object builder into an ordered document, which the writer
 * turns into text under settings for indent, nulls and defaults. Numbers, strings and dates are
 * also checked through their own helpers, without a document. Member order matters throughout,
 * which is why ordered_json is used for the documents that get written. The date test changes the
 * shared local UTC offset and puts it back at its end.
 */
#include "engine/format/JsonObjectBuilder.h"
#include "engine/format/JsonWriter.h"
#include "engine/format/DateTime.h"
#include "engine/format/DateTimeFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace {

using Engine::JsonObjectBuilder;
using Engine::JsonWriter;
using Engine::JsonWriterSettings;
using nlohmann::ordered_json;

// The gap in the values shows that the number is written, not a position or a name: Gloss appears
// as 2.
enum class Paint { Matte = 0, Gloss = 2 };

struct Wheel {
    std::string Name;
    float Grip = 0;
};

// Gives the object form of a wheel, which also appears inside the car's Wheels array and Spare
// member.
ordered_json ToJson(const Wheel& w) { return JsonObjectBuilder().Add("Name", w.Name).Add("Grip", w.Grip).Build(); }

// The defaults cover one kind of value each where they can: an empty optional, a fraction, a whole
// float, an integer, an enum, a bool, an empty list, a list of objects and a nested object. The
// expected texts below depend on these values, so changing one means changing them too.
struct Car {
    std::string Title = "Sprint";
    std::optional<std::string> Owner;
    float Weight = 0.1f;
    float Scale = 1.0f;
    int Level = 3;
    Paint Finish = Paint::Gloss;
    bool Locked = false;
    std::vector<int> Upgrades;
    std::vector<Wheel> Wheels{{"Front", 1.5f}, {"Rear", 2.0f}};
    Wheel Spare{"Spare", 0.3f};
};

// The order of the Add calls is the order of the members in the text, so it must match the
// expected strings.
ordered_json ToJson(const Car& c) {
    return JsonObjectBuilder()
        .Add("Title", c.Title)
        .Add("Owner", c.Owner)
        .Add("Weight", c.Weight)
        .Add("Scale", c.Scale)
        .Add("Level", c.Level)
        .Add("Finish", c.Finish)
        .Add("Locked", c.Locked)
        .Add("Upgrades", c.Upgrades)
        .Add("Wheels", c.Wheels)
        .Add("Spare", c.Spare)
        .Build();
}

TEST(JsonWriterTest, IndentedRecordMatchesSerializerByteForByte) {
    // Empty arrays stay on one line as [], while filled ones put each element on its own line.
    // Whole floats keep ".0", and 0.1f appears as 0.1, not as the longer digits of its widened
    // double.
    const std::string expected = "{\n"
                                 "  \"Title\": \"Sprint\",\n"
                                 "  \"Owner\": null,\n"
                                 "  \"Weight\": 0.1,\n"
                                 "  \"Scale\": 1.0,\n"
                                 "  \"Level\": 3,\n"
                                 "  \"Finish\": 2,\n"
                                 "  \"Locked\": false,\n"
                                 "  \"Upgrades\": [],\n"
                                 "  \"Wheels\": [\n"
                                 "    {\n"
                                 "      \"Name\": \"Front\",\n"
                                 "      \"Grip\": 1.5\n"
                                 "    },\n"
                                 "    {\n"
                                 "      \"Name\": \"Rear\",\n"
                                 "      \"Grip\": 2.0\n"
                                 "    }\n"
                                 "  ],\n"
                                 "  \"Spare\": {\n"
                                 "    \"Name\": \"Spare\",\n"
                                 "    \"Grip\": 0.3\n"
                                 "  }\n"
                                 "}";
    EXPECT_EQ(JsonWriter::Write(ToJson(Car{})), expected);
}

TEST(JsonWriterTest, CompactFormAndIgnoredNullsAndDefaults) {
    // With the default handling, a zero level, an absent owner and empty lists are all still
    // written.
    Car car;
    car.Level = 0;
    car.Wheels.clear();
    EXPECT_EQ(JsonWriter::Write(ToJson(car), JsonWriterSettings::Compact()),
              R"({"Title":"Sprint","Owner":null,"Weight":0.1,"Scale":1.0,"Level":0,"Finish":2,"Locked":false,)"
              R"("Upgrades":[],"Wheels":[],"Spare":{"Name":"Spare","Grip":0.3}})");

    // Ignoring nulls removes only "a"; zero and false are values and stay.
    JsonWriterSettings noNulls = JsonWriterSettings::Compact();
    noNulls.NullValues = Engine::NullValueHandling::Ignore;
    EXPECT_EQ(JsonWriter::Write(ordered_json{{"a", nullptr}, {"b", 0}, {"c", false}}, noNulls), R"({"b":0,"c":false})");

    // Ignoring defaults drops null, 0, false and 0.0 even though null handling is left alone. An
    // empty string and an empty array do not count as defaults, so "e" and "g" remain.
    JsonWriterSettings noDefaults = JsonWriterSettings::Compact();
    noDefaults.DefaultValues = Engine::DefaultValueHandling::Ignore;
    const ordered_json doc = {{"a", nullptr}, {"b", 0}, {"c", false}, {"d", 0.0}, {"e", ""}, {"f", 1},
                              {"g", ordered_json::array()}};
    EXPECT_EQ(JsonWriter::Write(doc, noDefaults), R"({"e":"","f":1,"g":[]})");
    // Nulls inside arrays are elements, not members: always written.
    EXPECT_EQ(JsonWriter::Write(ordered_json::array({nullptr, 1}), noNulls), "[null,1]");
}

TEST(JsonWriterTest, TopLevelAndNestedContainers) {
    EXPECT_EQ(JsonWriter::Write(ordered_json::object()), "{}");
    EXPECT_EQ(JsonWriter::Write(ordered_json::array()), "[]");
    // The inner array indents one level deeper than its parent, and the empty object stays as {}
    // on its line.
    EXPECT_EQ(JsonWriter::Write(ordered_json::array({ordered_json::array({1}), ordered_json::object()})),
              "[\n  [\n    1\n  ],\n  {}\n]");
    JsonWriterSettings four;
    four.IndentSize = 4;
    EXPECT_EQ(JsonWriter::Write(ordered_json{{"a", 1}}, four), "{\n    \"a\": 1\n}");
}

TEST(JsonWriterTest, NumbersAsTheSerializerWritesThem) {
    struct Case {
        double value;
        const char* text;
    };
    // Marks where plain notation gives way to an exponent: 1e14 is written out with ".0", 1e15
    // becomes 1E+15; 0.0001 stays plain, 1e-5 becomes 1E-05. Exponents have a sign and at least
    // two digits, and that form gets no ".0". The smallest and largest doubles and the sign of
    // negative zero are covered as well.
    const Case cases[] = {
        {0.1, "0.1"},        {1.0, "1.0"},       {-0.0, "-0.0"},       {1e20, "1E+20"},
        {1e15, "1E+15"},     {1e14, "100000000000000.0"},              {123.456, "123.456"},
        {0.0001, "0.0001"},  {1e-5, "1E-05"},    {-2.5e-7, "-2.5E-07"}, {5e-324, "5E-324"},
        {1.7976931348623157e308, "1.7976931348623157E+308"},           {0.30000000000000004, "0.30000000000000004"},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonWriter::FormatDouble(c.value), c.text) << c.text;
    // JSON has no literal for NaN or infinity, so the result already includes quotes and is a JSON
    // string.
    EXPECT_EQ(JsonWriter::FormatDouble(std::numeric_limits<double>::quiet_NaN()), "\"NaN\"");
    EXPECT_EQ(JsonWriter::FormatDouble(-std::numeric_limits<double>::infinity()), "\"-Infinity\"");

    // Floats keep their own shortest text rather than the widened double's.
    EXPECT_EQ(JsonWriter::FormatDouble(JsonWriter::Single(0.1f)), "0.1");
    // The plain widened double would need about 16 digits. Single picks the double whose own
    // shortest text is the float's, here 0.33333334.
    EXPECT_EQ(JsonWriter::FormatDouble(JsonWriter::Single(1.0f / 3.0f)), "0.33333334");
    EXPECT_EQ(JsonWriter::FormatDouble(JsonWriter::Single(16777216.0f)), "16777216.0");
    // Changing the double must not lose the value: casting back gives the same float.
    EXPECT_EQ(static_cast<float>(JsonWriter::Single(0.1f)), 0.1f);
    // The largest uint64_t fits neither int64_t nor a double exactly, so it must be written as an
    // unsigned integer.
    EXPECT_EQ(JsonWriter::Write(ordered_json{{"big", uint64_t{18446744073709551615ULL}}, {"neg", -42}},
                                JsonWriterSettings::Compact()),
              R"({"big":18446744073709551615,"neg":-42})");
}

TEST(JsonWriterTest, StringEscapes) {
    // Quotes and backslashes are escaped; a forward slash is left as it is.
    EXPECT_EQ(JsonWriter::Quote("a\"b\\c/d"), R"("a\"b\\c/d")");
    EXPECT_EQ(JsonWriter::Quote("\b\f\n\r\t"), R"("\b\f\n\r\t")");
    EXPECT_EQ(JsonWriter::Quote(std::string("\x01\x1f\x7f", 3)), "\"\\u0001\\u001f\x7f\"");
    // The length of 5 is needed because a plain C string would end at the embedded zero byte and
    // lose the x.
    EXPECT_EQ(JsonWriter::Quote(std::string("nul\0x", 5)), R"("nul\u0000x")");
    // Non-ASCII stays as UTF-8, except the characters JavaScript treats as line ends.
    EXPECT_EQ(JsonWriter::Quote("Привет 🚗"), "\"Привет 🚗\"");
    EXPECT_EQ(JsonWriter::Quote("a\u2028b\u2029c\u0085d"), R"("a\u2028b\u2029c\u0085d")");
    EXPECT_EQ(JsonWriter::Quote("it's"), "\"it's\"");
}

TEST(JsonWriterTest, TryParseReportsErrorsInsteadOfThrowing) {
    ordered_json doc;
    std::string error;
    // The text after the closing brace is a comment, which the parser accepts; other trailing text
    // is rejected further down.
    ASSERT_TRUE(JsonWriter::TryParse(R"({"b": 1, "a": [1.5, "x"]} // trailing comment)", doc, &error)) << error;
    EXPECT_EQ(doc.begin().key(), "b"); // insertion order kept
    EXPECT_EQ(JsonWriter::Write(doc, JsonWriterSettings::Compact()), R"({"b":1,"a":[1.5,"x"]})");

    // Covers empty text, an unclosed object, a missing value, a trailing comma, a cut-off literal
    // and extra text after a complete document.
    for (const char* bad : {"", "{", R"({"a": })", "[1,]", "nul", "{\"a\":1} x"}) {
        // Cleared on each pass so that a message from the previous case cannot satisfy the check.
        error.clear();
        EXPECT_FALSE(JsonWriter::TryParse(bad, doc, &error)) << bad;
        EXPECT_NE(error.find("JSON parse error"), std::string::npos) << bad;
    }
    nlohmann::json plain;
    // The same call works with the unordered json type and without an error string.
    EXPECT_FALSE(JsonWriter::TryParse("[1", plain));
}

TEST(JsonWriterTest, WriteThenParseRoundTripsValues) {
    // 0.1 + 0.2 is 0.30000000000000004 as a double, so it survives only if all 17 digits are
    // written. The string needs escapes for its newline and quotes.
    const ordered_json doc = {{"f", JsonWriter::Single(0.7f)}, {"d", 0.1 + 0.2}, {"s", "line\nbreak \"q\""}};
    ordered_json back;
    ASSERT_TRUE(JsonWriter::TryParse(JsonWriter::Write(doc), back));
    // The text holds 0.7, which parses to a double different from the widened 0.7f, so the
    // comparison is made after narrowing to float.
    EXPECT_EQ(static_cast<float>(back["f"].get<double>()), 0.7f);
    EXPECT_EQ(back["d"].get<double>(), 0.1 + 0.2);
    EXPECT_EQ(back["s"].get<std::string>(), "line\nbreak \"q\"");
}

TEST(JsonWriterTest, ObjectsWrittenByAConverterKeepTheirDefaultMembers) {
    JsonWriterSettings settings;
    settings.DefaultValues = Engine::DefaultValueHandling::Ignore;
    settings.NullValues = Engine::NullValueHandling::Ignore;
    // Called with an object to decide whether its members are exempt from the ignore settings.
    // Here an object of four members that include r and a qualifies, which picks out "tint" alone.
    settings.WrittenByConverter = [](const ordered_json& o) { return o.size() == 4 && o.contains("r") && o.contains("a"); };
    // "count" and "name" vanish from the outer object, "tint" keeps its zero r and g, and "inner"
    // loses "zero" but keeps "one". The exemption therefore belongs to the matching object and
    // does not spread to its neighbours.
    const ordered_json doc = {{"count", 0},
                              {"name", nullptr},
                              {"tint", {{"r", 0.0}, {"g", 0.0}, {"b", JsonWriter::Single(0.4f)}, {"a", 1.0}}},
                              {"inner", {{"zero", 0}, {"one", 1}}}};
    EXPECT_EQ(JsonWriter::Write(doc, settings),
              "{\n  \"tint\": {\n    \"r\": 0.0,\n    \"g\": 0.0,\n    \"b\": 0.4,\n    \"a\": 1.0\n  },\n"
              "  \"inner\": {\n    \"one\": 1\n  }\n}");
}

TEST(JsonWriterTest, IsoDateTimesCarryTheLocalOffsetAndDropTrailingZeros) {
    // The offset is shared state, so the old value is kept for the last line. Fixing it at five
    // hours makes the expected text independent of the machine's time zone.
    const Engine::TimeSpan before = Engine::DateTimeFormat::LocalUtcOffset();
    Engine::DateTimeFormat::SetLocalUtcOffset(Engine::TimeSpan::FromHours(5));
    struct Case { Engine::DateTime value; const char* text; };
    const Engine::DateTime local(2024, 3, 1, 9, 30, 0, Engine::DateTimeKind::Local);
    // A tick is 100 ns, so 2,500,000 ticks are a quarter of a second, written as .25 with no
    // padding zeros. The kind picks the suffix: the offset for local, Z for UTC and nothing when
    // no kind is given.
    const Case cases[] = {
        {local, "2024-03-01T09:30:00+05:00"},
        {Engine::DateTime(local.Ticks() + 2'500'000, Engine::DateTimeKind::Local), "2024-03-01T09:30:00.25+05:00"},
        {Engine::DateTime(2024, 3, 1, 9, 30, 0, Engine::DateTimeKind::Utc), "2024-03-01T09:30:00Z"},
        {Engine::DateTime(2024, 3, 1, 9, 30, 0), "2024-03-01T09:30:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonWriter::IsoDateTime(c.value), c.text);
        Engine::DateTime back;
        ASSERT_TRUE(JsonWriter::TryReadIsoDateTime(c.text, back)) << c.text;
        // Compares clock ticks only, not the kind. The local cases match because the offset in the
        // text equals the one set above.
        EXPECT_EQ(back.Ticks(), c.value.Ticks()) << c.text;
    }
    Engine::DateTime ignored;
    EXPECT_FALSE(JsonWriter::TryReadIsoDateTime("not a date", ignored));
    Engine::DateTimeFormat::SetLocalUtcOffset(before);
}

} // namespace
