/*
 * Checks the edge cases of small static helpers for collections, sequences, strings, numbers and
 * chained calls by passing literal inputs and comparing the results. Larger sets of inputs sit in
 * local case tables that a loop walks, while single rules are asserted directly. The tests share
 * no objects. The one piece of state that outlives a test is the current culture, which the
 * culture test replaces and must put back before it ends.
 */
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "core/utils/BuilderSyntaxExtensions.h"
#include "core/utils/CollectionsExtensions.h"
#include "core/utils/FloatExtensions.h"
#include "core/utils/LinqExtensions.h"
#include "core/utils/ObjectExtensions.h"
#include "core/utils/SimpleExtensions.h"
#include "core/utils/StringExtensions.h"
#include "engine/format/CultureInfo.h"
#include "engine/log/Exceptions.h"

using namespace HelvarExtensions;

TEST(CollectionsExtensionsTest, NullEmptyAndPositions) {
    const std::vector<int>* missing = nullptr;
    const std::vector<int> empty;
    const std::vector<int> three{4, 5, 4};
    // A null pointer counts as empty, so callers can test a collection they may not have without a
    // separate null check.
    EXPECT_TRUE(CollectionsExtensions::IsNullOrEmpty(missing));
    EXPECT_TRUE(CollectionsExtensions::IsNullOrEmpty(empty));
    EXPECT_FALSE(CollectionsExtensions::IsNotNullOrEmpty(missing));
    EXPECT_FALSE(CollectionsExtensions::IsNotNullOrEmpty(empty));
    EXPECT_TRUE(CollectionsExtensions::IsNotNullOrEmpty(&three));
    // The value 4 sits at positions 0 and 2, and the first match is the one reported. A missing
    // value gives -1.
    EXPECT_EQ(CollectionsExtensions::IndexOf(three, 4), 0);
    EXPECT_EQ(CollectionsExtensions::IndexOf(three, 5), 1);
    EXPECT_EQ(CollectionsExtensions::IndexOf(three, 9), -1);
    EXPECT_TRUE(CollectionsExtensions::IsNotEmpty(std::list<int>{1}));
    EXPECT_TRUE(CollectionsExtensions::Exist(three, [](int v) { return v == 5; }));
    // The second argument is an index, not a value: with three elements the last index is 2.
    EXPECT_TRUE(CollectionsExtensions::IsLast(three, 2));
    EXPECT_FALSE(CollectionsExtensions::IsLast(three, 1));
    // IsFirst holds for index 0 even in an empty collection, so a true result does not prove that
    // an element exists.
    EXPECT_TRUE(CollectionsExtensions::IsFirst(empty, 0));
    // The null has to be a typed pointer for AsArray to see a missing item. It becomes an empty
    // vector, while a plain 7 becomes a vector of one.
    const char* nothing = nullptr;
    EXPECT_TRUE(CollectionsExtensions::AsArray(nothing).empty());
    EXPECT_EQ(CollectionsExtensions::AsArray(7), std::vector<int>{7});
}

TEST(CollectionsExtensionsTest, GetRandom) {
    const std::vector<std::string>* missing = nullptr;
    // A null collection yields the default value of its element type, here an empty string,
    // whereas an existing but empty collection throws.
    EXPECT_EQ(CollectionsExtensions::GetRandom(missing), "");
    EXPECT_EQ(CollectionsExtensions::GetRandom(std::vector<int>{42}), 42);
    EXPECT_THROW(CollectionsExtensions::GetRandom(std::vector<int>{}), std::out_of_range);
    // Two sources with the same seed must pick the same elements in step. Separate sources also
    // make the evaluation order of the two arguments below irrelevant.
    Engine::RandomSource a(5), b(5);
    const std::vector<int> values{1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(CollectionsExtensions::GetRandom(values, a), CollectionsExtensions::GetRandom(values, b));
}

TEST(LinqExtensionsTest, ExceptDropsItemAndDuplicates) {
    const std::vector<std::string> list{"a", "b", "a", "c"};
    // The result behaves like a set difference: the item goes, repeats collapse, and the first
    // occurrences keep their order.
    EXPECT_EQ(LinqExtensions::Except(list, std::string("a")), (std::vector<std::string>{"b", "c"}));
    // Duplicates collapse even when the item to drop is absent, so "a", "b", "a", "c" still
    // shrinks to three entries.
    EXPECT_EQ(LinqExtensions::Except(list, std::string("d")), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(LinqExtensions::IsEmpty(std::vector<int>{}));
    EXPECT_EQ(LinqExtensions::Yield(3), std::vector<int>{3});
}

TEST(StringExtensionsTest, CaseConversions) {
    struct Case {
        const char* in;
        const char* title;
        const char* split;
    };
    // For the title form, an underscore with a character after it disappears and that character is
    // upper-cased. In "__a" the second underscore is the character that follows, so "_a" remains,
    // and a trailing underscore stays. The split form raises the first character and puts a space
    // where a capital follows a lowercase letter, so the run "ABC" is not broken up and
    // underscores are kept.
    const Case cases[] = {
        {"snake_case_name", "snakeCaseName", "Snake_case_name"},
        {"a_", "a_", "A_"},
        {"_a", "A", "_a"},
        {"__a", "_a", "__a"},
        {"helloWorldABC", "helloWorldABC", "Hello World ABC"},
        {"aB", "aB", "A B"},
        {"", "", ""},
        {"привет_мир", "приветМир", "Привет_мир"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringExtensions::ToTitleCase(c.in), c.title) << c.in;
        EXPECT_EQ(StringExtensions::SplitPascalCase(c.in), c.split) << c.in;
    }
    EXPECT_EQ(StringExtensions::ToCapitalize("a"), "A");
    EXPECT_EQ(StringExtensions::ToCapitalize("abc"), "Abc");
    // An absent text stays absent instead of turning into an empty one.
    EXPECT_EQ(StringExtensions::ToCapitalize(std::nullopt), std::nullopt);
    // In UTF-8 this first letter takes two bytes, so changing the case of the first byte alone
    // would not be enough.
    EXPECT_EQ(StringExtensions::ToCapitalize("ёлка"), "Ёлка");
}

TEST(StringExtensionsTest, CharacterTestsAndSearches) {
    EXPECT_TRUE(StringExtensions::IsUpper("A"));
    // The argument is a text standing for one character: an empty one is simply not upper case,
    // but two characters are an error.
    EXPECT_FALSE(StringExtensions::IsUpper(""));
    EXPECT_THROW(StringExtensions::IsUpper("AB"), Engine::InvalidOperationException);
    EXPECT_TRUE(StringExtensions::IsLower("я"));
    EXPECT_TRUE(StringExtensions::IsNullOrWhitespace(std::nullopt));
    EXPECT_TRUE(StringExtensions::IsNullOrWhitespace(" \t\n"));
    EXPECT_FALSE(StringExtensions::IsNullOrWhitespace(" x "));
    EXPECT_TRUE(StringExtensions::IsNullOrEmpty(""));
    // An empty search text is found in "Hello", as with an ordinary substring search.
    EXPECT_TRUE(StringExtensions::Contains("Hello", "", StringComparison::Ordinal));
    EXPECT_FALSE(StringExtensions::Contains("Hello", "hell", StringComparison::Ordinal));
    EXPECT_TRUE(StringExtensions::Contains("Hello", "hELL", StringComparison::OrdinalIgnoreCase));
    // Only the matched part comes back, not the whole input, and no match gives an empty string.
    EXPECT_EQ(StringExtensions::Regex("car_42_x", "[0-9]+"), "42");
    EXPECT_EQ(StringExtensions::Regex("car", "[0-9]+"), "");
    // A run of digits is one match, so "22" turns into a single "#".
    EXPECT_EQ(StringExtensions::ReplaceByRegex("a1b22", "[0-9]+", "#"), "a#b#");
}

TEST(StringExtensionsTest, AsFormat) {
    EXPECT_EQ(StringExtensions::AsFormat("{0} of {1}: {2}", 3, std::string("five"), true), "3 of five: True");
    // A positive width pads on the left and a negative one on the right, both to four characters
    // here. Doubled braces come out as single literal ones.
    EXPECT_EQ(StringExtensions::AsFormat("[{0,4}|{0,-4}] {{x}}", 7), "[   7|7   ] {x}");
    EXPECT_EQ(StringExtensions::AsFormat("{0}", 1.5f), "1.5");
    // These three are malformed in different ways: an index beyond the single argument, a
    // placeholder that is never closed, and a closing brace without an opening one.
    EXPECT_THROW(StringExtensions::AsFormat("{1}", 1), Engine::FormatException);
    EXPECT_THROW(StringExtensions::AsFormat("{0", 1), Engine::FormatException);
    EXPECT_THROW(StringExtensions::AsFormat("x}", 1), Engine::FormatException);
}

TEST(StringExtensionsTest, AsFormatAppliesNumberFormatsUnderTheInvariantCulture) {
    // The device culture must not leak into composite texts: a Russian phone still gets ".".
    const Engine::CultureInfo saved = Engine::CultureInfo::Current();
    // This has to happen before the table below is built, because its initialisers already call
    // AsFormat.
    Engine::CultureInfo::SetCurrent(*Engine::CultureInfo::Get("ru-RU"));
    struct Case {
        std::string expected;
        std::string actual;
    };
    // Halves round away from zero here: 2.5 gives 3 and 12.25 gives 12.3. The double nearest to
    // 1.005 lies slightly below it, yet 1.01 is expected, so the rounding must work from the
    // decimal digits. The largest unsigned 64-bit value must keep all 20 digits, which a detour
    // through double would lose.
    const Case cases[] = {
        {"3.14", StringExtensions::AsFormat("{0:0.00}", 3.14159)},
        {"2.50", StringExtensions::AsFormat("{0:0.00}", 2.5f)},
        {"1.01", StringExtensions::AsFormat("{0:0.00}", 1.005)},
        {"1,234,567", StringExtensions::AsFormat("{0:N0}", 1234567)},
        {"3", StringExtensions::AsFormat("{0:N0}", 2.5)},
        {"1,234", StringExtensions::AsFormat("{0:#,0}", 1234L)},
        {"    12.3|", StringExtensions::AsFormat("{0,8:F1}|", 12.25)},
        {"007 FF", StringExtensions::AsFormat("{0:D3} {1:X}", 7u, static_cast<short>(255))},
        {"18446744073709551615", StringExtensions::AsFormat("{0:0}", ~0ull)},
        // Texts and booleans have no format of their own: the part is ignored.
        {"abc True", StringExtensions::AsFormat("{0:0.00} {1:N0}", std::string("abc"), true)},
        // Without a format part a number keeps its shortest text.
        {"0.1 -7", StringExtensions::AsFormat("{0} {1}", 0.1, -7)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
    EXPECT_THROW(StringExtensions::AsFormat("{0:Z}", 1.0), Engine::FormatException);
    // The current culture is static state, so leaving ru-RU in place would affect tests that run
    // later in the same process.
    Engine::CultureInfo::SetCurrent(saved);
}

TEST(NumberExtensionsTest, RangesAndRounding) {
    // The last argument decides whether the bounds themselves belong to the range.
    EXPECT_FALSE(FloatExtensions::InRange(5, 5, 10, false));
    EXPECT_TRUE(FloatExtensions::InRange(5, 5, 10, true));
    // Less includes equality unless told otherwise, so 1 against 1 is true by default.
    EXPECT_TRUE(FloatExtensions::Less(1, 1));
    EXPECT_FALSE(FloatExtensions::Less(1, 1, false));
    EXPECT_TRUE(FloatExtensions::More(2, 1, false));
    struct RoundCase {
        float in;
        int out;
    };
    // Halves go to the nearest even number: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Rounding
    // away from zero would fail on 2.5, -2.5 and 0.5.
    for (const RoundCase c : {RoundCase{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {0.5f, 0}, {1.5f, 2}, {-1.5f, -2}}) {
        EXPECT_EQ(SimpleExtensions::RoundToInt(c.in), c.out) << c.in;
        EXPECT_EQ(SimpleExtensions::Round(c.in), static_cast<float>(c.out)) << c.in;
    }
    // Zero counts as positive, so no 0 is returned for it.
    EXPECT_EQ(SimpleExtensions::Sign(0), 1);
    EXPECT_EQ(SimpleExtensions::Sign(0.0f), 1);
    EXPECT_EQ(SimpleExtensions::Sign(-0.1f), -1);
    // min above max: min below it, max for everything else, in both forms.
    EXPECT_EQ(SimpleExtensions::Clamp(3.0f, 10.0f, 5.0f), 10.0f);
    EXPECT_EQ(SimpleExtensions::Clamp(12.0f, 10.0f, 5.0f), 5.0f);
    EXPECT_EQ(SimpleExtensions::Clamp(3, 10, 5), 10);
    EXPECT_EQ(SimpleExtensions::Clamp(12, 10, 5), 5);
    EXPECT_EQ(SimpleExtensions::Clamp(7, 0, 10), 7);
    EXPECT_TRUE(SimpleExtensions::InRangeIndex(std::list<int>{1, 2, 3}, 2));
    EXPECT_FALSE(SimpleExtensions::InRangeIndex(std::list<int>{1, 2, 3}, 3));
    EXPECT_FLOAT_EQ(SimpleExtensions::ToDeg(SimpleExtensions::ToRad(90.0f)), 90.0f);
    // The factor 2 is capped at 1, so the result stops at the end value 10 instead of running on
    // to 20.
    EXPECT_EQ(SimpleExtensions::LerpTo(0, 10, 2), 10.0f);
    EXPECT_EQ(SimpleExtensions::LerpAsTime(0.5f, 0, 10), 5.0f);
    // The second literal is stored as the next float above 1, so plain equality would be false
    // here.
    EXPECT_TRUE(SimpleExtensions::Approximately(1.0f, 1.0000001f));
}

TEST(BuilderSyntaxExtensionsTest, ConditionsRunTheActionAndReturnTheValue) {
    int value = 1;
    int conditionCalls = 0;
    auto add = [](int& v) { ++v; };
    // The value goes 1 to 2 here, stays 2 for the false flag, becomes 3 through the callable
    // condition, and stays 3 because it is not above 100. When then sees 3 and multiplies by ten,
    // giving 30.
    BuilderSyntaxExtensions::With(value, add);
    BuilderSyntaxExtensions::With(value, add, false);
    BuilderSyntaxExtensions::With(value, add, [&] { ++conditionCalls; return true; });
    BuilderSyntaxExtensions::With(value, add, [](int& v) { return v > 100; });
    int& same = BuilderSyntaxExtensions::When(value, [](int& v) { return v == 3; }, [&] { value *= 10; });
    // The same object must come back, not a copy, so that chained calls keep editing the original.
    EXPECT_EQ(&same, &value);
    EXPECT_EQ(value, 30);
    EXPECT_EQ(conditionCalls, 1);
    int hits = 0;
    // Both helpers return the condition they were given, not whether the action ran. ElseAction
    // acts only on false, so the third call leaves hits at 2.
    EXPECT_TRUE(BuilderSyntaxExtensions::IfAction(true, [&] { ++hits; }));
    EXPECT_FALSE(BuilderSyntaxExtensions::ElseAction(false, [&] { ++hits; }));
    EXPECT_TRUE(BuilderSyntaxExtensions::ElseAction(true, [&] { ++hits; }));
    EXPECT_EQ(hits, 2);
    int a = 1, b = 2;
    // The type is spelled out because it cannot be deduced from nullptr.
    EXPECT_EQ(ObjectExtensions::IfNull<int>(nullptr, &b), &b);
    EXPECT_EQ(ObjectExtensions::IfNull(&a, &b), &a);
}
