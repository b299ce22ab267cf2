/*
 * Defines how Maybe behaves when filled, when empty and when handed null. Filled and empty
 * instances go through the same calls, so the tests show which branch runs and which value or
 * fallback comes back. ThrownParam reduces a failed null check to the name of the rejected
 * parameter, which lets one table cover the checks.
 */
#include "core/utils/Maybe.h"

#include <gtest/gtest.h>

#include <string>

using Functors::Maybe;
using Functors::ToMaybe;

namespace {
// Catches only ArgumentNullException, so any other exception escapes to the test runner. The
// marker text equals no parameter name and makes a missing throw readable in the failure output.
template <class F>
std::string ThrownParam(F&& f) {
    try {
        f();
    } catch (const Engine::ArgumentNullException& e) {
        return e.ParamName();
    }
    return "<nothing thrown>";
}
} // namespace

TEST(MaybeTest, NoneAndSomeOfText) {
    EXPECT_TRUE(Maybe<std::string>::None().IsNone());
    EXPECT_EQ(Maybe<std::string>::None().Return("x"), "x");
    EXPECT_EQ(Maybe<std::string>::Some("a").Return("x"), "a");
    EXPECT_EQ(ToMaybe(std::string("a")).Value(), "a");
}

TEST(MaybeTest, NoneOfValueTypeIsEmpty) {
    // A type without a null is still empty when nothing was stored.
    EXPECT_TRUE(Maybe<int>::None().IsNone());
    EXPECT_EQ(Maybe<int>::None().Return(5), 5);
    // An empty Maybe<int> reads as 0, just like Some(0), so only IsNone and IsSome can tell the
    // two apart.
    EXPECT_EQ(Maybe<int>::None().Value(), 0);
    EXPECT_TRUE(Maybe<int>::Some(0).IsSome());
    // Return without an argument falls back to the type's default. That is fine for int, but for a
    // pointer the default is null and is rejected, as the table in the next test shows.
    EXPECT_EQ(Maybe<int>::Some(3).Return(), 3);
}

TEST(MaybeTest, NullArgumentsNameTheParameter) {
    const char* nullText = nullptr;
    int target = 1;
    const auto some = Maybe<int*>::Some(&target);
    const auto none = Maybe<int*>::None();
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string param;
    };
    // Arguments are checked before the state is looked at: a null fallback fails even on a filled
    // instance that would not need it. Resolve checks "select" before "none", so two nulls report
    // "select". A selector that returns null is reported under the same name as Some(null).
    const Case cases[] = {
        {"Some(null)", [&] { Maybe<const char*>::Some(nullText); }, "value"},
        {"ToMaybe(null)", [&] { ToMaybe(nullText); }, "value"},
        {"Return(null) on some", [&] { some.Return(nullptr); }, "fallbackValue"},
        {"Return() on some", [&] { some.Return(); }, "fallbackValue"},
        {"Select(null)", [&] { some.Select(std::function<int(int* const&)>()); }, "selector"},
        {"Select to null", [&] { some.Select([](int*) -> int* { return nullptr; }); }, "value"},
        {"IfSome(null)", [&] { some.IfSome(nullptr); }, "select"},
        {"IfNone(null)", [&] { none.IfNone(nullptr); }, "select"},
        {"Resolve(null, null)", [&] { some.Resolve(nullptr, nullptr); }, "select"},
        {"Resolve(f, null) on some", [&] { some.Resolve([](int* const&) {}, nullptr); }, "none"},
        {"Resolve(f, null) on none", [&] { none.Resolve([](int* const&) {}, nullptr); }, "none"},
    };
    for (const Case& c : cases) EXPECT_EQ(ThrownParam(c.call), c.param) << c.what;
}

TEST(MaybeTest, SelectAndBranchesChain) {
    int selectorCalls = 0;
    // The selector must not run on an empty instance, yet the result still takes the selector's
    // return type.
    const auto mapped = Maybe<std::string>::None().Select([&](const std::string& s) {
        ++selectorCalls;
        return s.size();
    });
    EXPECT_EQ(selectorCalls, 0);
    EXPECT_TRUE(mapped.IsNone());
    EXPECT_TRUE(mapped == Maybe<std::size_t>::None());
    EXPECT_EQ(Maybe<std::string>::Some("abc").Select([](const std::string& s) { return s.size(); }).Value(), 3u);

    std::string trace;
    // IfSome and IfNone return something that can be chained further, and only the branch that
    // fits the state adds to the trace. This chain leaves "some4,resolved", and the empty instance
    // adds ",missing".
    Maybe<int>::Some(4)
        .IfSome([&](const int& v) { trace += "some" + std::to_string(v); })
        .IfNone([&] { trace += "none"; })
        .Resolve([&](const int&) { trace += ",resolved"; }, [&] { trace += ",missing"; });
    Maybe<int>::None().Resolve([&](const int&) { trace += ",wrong"; }, [&] { trace += ",missing"; });
    EXPECT_EQ(trace, "some4,resolved,missing");
}

TEST(MaybeTest, EqualityAndHash) {
    EXPECT_TRUE(Maybe<std::string>::Some("a").Equals(Maybe<std::string>::Some("a")));
    EXPECT_FALSE(Maybe<std::string>::Some("a").Equals(Maybe<std::string>::Some("b")));
    // Equality needs the same Maybe type on both sides: neither the bare text nor a Maybe<long>
    // holding 1 matches.
    EXPECT_FALSE(Maybe<std::string>::Some("a").Equals(std::string("a")));
    EXPECT_FALSE(Maybe<int>::Some(1).Equals(Maybe<long>::Some(1)));
    EXPECT_TRUE(Maybe<int>::None().Equals(Maybe<int>::None()));
    // Both sides would read as 0 through Value, so the comparison has to include whether a value
    // is present.
    EXPECT_FALSE(Maybe<int>::None().Equals(Maybe<int>::Some(0)));
    EXPECT_EQ(Maybe<std::string>::None().GetHashCode(), 0u);
    EXPECT_EQ(Maybe<std::string>::Some("a").GetHashCode(), std::hash<std::string>{}("a"));
}
