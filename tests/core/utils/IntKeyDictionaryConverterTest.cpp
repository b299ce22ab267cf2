/*
 * Fixes the JSON form of maps with integer keys, both flat ones and ones whose values are maps
 * keyed by an enum. The converter knows nothing about the enum: PartName supplies the key text
 * when writing and ParsePart turns it back when reading. Reading accepts objects as well as arrays
 * and drops entries it cannot use instead of failing. The last test covers general JSON text
 * conversion, where malformed input does throw.
 */
#include "core/utils/IntKeyDictionaryConverter.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/utils/JsonExtensions.h"

using Utils::Converter::IntKeyDictionaryConverter;

namespace {
enum class Part { Hood = 4, Roof = 15 };

// A value without a name is written as its number, so 99 becomes the key "99".
std::string PartName(Part p) {
    switch (p) {
        case Part::Hood: return "Hood";
        case Part::Roof: return "Roof";
    }
    return std::to_string(static_cast<int>(p));
}

std::optional<Part> ParsePart(std::string_view text) {
    if (text == "Hood") return Part::Hood;
    if (text == "Roof") return Part::Roof;
    // Names are matched exactly, and anything else may still be a number. Only 4 and 15 are
    // accepted, so other numbers yield no part and their entries are dropped.
    if (const auto n = IntKeyDictionaryConverter::ParseIntKey(text)) {
        if (*n == 4 || *n == 15) return static_cast<Part>(*n);
    }
    return std::nullopt;
}

// Keeps insertion order like the save's maps, so the written order is visible.
struct InsertionMap : std::vector<std::pair<int, std::optional<std::string>>> {
    // A repeated key is overwritten where it stands, so its place in the written order does not
    // change.
    void Set(int key, std::optional<std::string> value) {
        for (auto& [k, v] : *this)
            if (k == key) {
                v = std::move(value);
                return;
            }
        emplace_back(key, std::move(value));
    }
};

using Simple = std::map<int, std::string>;
using Nested = std::map<int, std::map<Part, std::string>>;

// ordered_json keeps properties in document order. With sorted properties "01" would come before
// "1", and the wrong duplicate would win.
Simple ReadSimple(const char* json) {
    return IntKeyDictionaryConverter::ReadSimpleDictionary<Simple>(nlohmann::ordered_json::parse(json));
}
Nested ReadNested(const char* json) {
    return IntKeyDictionaryConverter::ReadNestedDictionary<Nested>(nlohmann::ordered_json::parse(json), ParsePart);
}
} // namespace

TEST(IntKeyDictionaryConverterTest, WritesDecimalKeysInMapOrder) {
    // The keys go in unsorted, so a writer that sorted them would put -2 first and fail.
    InsertionMap map;
    map.Set(3, "a");
    map.Set(0, "b");
    map.Set(-2, std::nullopt);
    EXPECT_EQ(IntKeyDictionaryConverter::WriteSimpleDictionary(map).dump(), R"({"3":"a","0":"b","-2":null})");

    std::map<int, std::optional<std::map<Part, std::string>>> nested;
    nested[1] = std::map<Part, std::string>{{Part::Hood, "Gloss"}, {static_cast<Part>(99), "x"}};
    // A missing inner map is written as an empty object, unlike a missing text, which is written
    // as null.
    nested[2] = std::nullopt;
    EXPECT_EQ(IntKeyDictionaryConverter::WriteNestedDictionary(nested, PartName).dump(),
              R"({"1":{"Hood":"Gloss","99":"x"},"2":{}})");
}

TEST(IntKeyDictionaryConverterTest, ReadsSimpleShapes) {
    struct Case {
        const char* json;
        Simple expected;
    };
    // Array positions become keys, and a null element keeps its place as an empty text so that
    // "blue" stays at 2. Object keys may carry spaces or a plus sign, but "99999999999" does not
    // fit an int and is skipped like "x" and "1.5". A root that is neither object nor array gives
    // an empty map.
    const Case cases[] = {
        {R"(["red", null, "blue"])", {{0, "red"}, {1, ""}, {2, "blue"}}},
        {R"({"1": "a", "x": "b"})", {{1, "a"}}},
        {R"({" 7 ": "a", "+8": "b", "-1": "c", "99999999999": "d", "1.5": "e"})", {{7, "a"}, {8, "b"}, {-1, "c"}}},
        {R"({"1": "a", "01": "b"})", {{1, "b"}}}, // the later property wins
        {R"([5, true])", {{0, "5"}, {1, "true"}}},
        {"null", {}},
        {"42", {}},
        {R"("text")", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadSimple(c.json), c.expected) << c.json;
}

TEST(IntKeyDictionaryConverterTest, ReadsNestedShapes) {
    struct Case {
        const char* json;
        Nested expected;
    };
    // A null element still produces an empty inner map, while a 5 or "bad" in its place produces
    // no entry. An unknown part name removes only that inner entry, so key 0 survives with nothing
    // in it.
    const Case cases[] = {
        {R"([null, {"Hood": "a", "Wings": "b"}, 5])", {{0, {}}, {1, {{Part::Hood, "a"}}}}},
        {R"({"3": {"15": "m"}, "y": {}, "4": "bad"})", {{3, {{Part::Roof, "m"}}}}},
        {R"({"0": {"hood": "case matters"}})", {{0, {}}}},
        {"null", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadNested(c.json), c.expected) << c.json;
}

TEST(IntKeyDictionaryConverterTest, RoundTripThroughText) {
    // The empty map under 5 checks that a key without parts is not lost on the way.
    const Nested original{{0, {{Part::Hood, "Matte"}}}, {5, {}}};
    const std::string text = IntKeyDictionaryConverter::WriteNestedDictionary(original, PartName).dump();
    EXPECT_EQ(IntKeyDictionaryConverter::ReadNestedDictionary<Nested>(nlohmann::ordered_json::parse(text), ParsePart),
              original);
}

TEST(JsonExtensionsTest, ToJsonPrettyAndBack) {
    using HelvarExtensions::JsonExtensions;
    const std::vector<int> values{1, 2};
    EXPECT_EQ(JsonExtensions::ToJson(values), "[1,2]");
    EXPECT_EQ(JsonExtensions::ToJson(values, true), "[\n  1,\n  2\n]");
    // Without a title the separator still appears, so the text starts with a space and a colon.
    EXPECT_EQ(JsonExtensions::ToPrettyJson(values), " : \n[\n  1,\n  2\n]");
    EXPECT_EQ(JsonExtensions::ToPrettyJson(values, "v"), "v : \n[\n  1,\n  2\n]");
    EXPECT_EQ(JsonExtensions::FromJson<std::vector<int>>("[3, 4]"), (std::vector<int>{3, 4}));
    // These components are exact in binary, so going through text cannot change them.
    const Engine::Color c = JsonExtensions::FromJson<Engine::Color>(JsonExtensions::ToJson(Engine::Color{0.5f, 0, 1, 0.25f}));
    EXPECT_TRUE(c == Engine::Color(0.5f, 0, 1, 0.25f));
    EXPECT_THROW(JsonExtensions::FromJson<std::vector<int>>("[3,"), nlohmann::json::parse_error);
}
