/*
 * Pins down the arithmetic and timing behind shop prices and car sales, with no screen involved.
 * Store price text is split into whole units, a decimal scale and the text on either side, and the
 * price from before a discount is rebuilt from such text in the caller's culture. Sales start as
 * remote configuration text, reach a reader's listeners as CarEvent values, are written onto shop
 * items by exact title and then decide which items are visible at a given instant.
 */
#include <gtest/gtest.h>

#include "engine/format/CultureInfo.h"
#include "engine/format/DateTimeFormat.h"
#include "meta/monetization/LocalizedPriceUtil.h"
#include "meta/monetization/RemoteConfigServiceController.h"
#include "platform/LocalRemoteConfig.h"
#include "tests/support/TestWorld.h"

using Utils::Price::LocalizedPriceUtil;
using Utils::Price::PriceNumber;

TEST(LocalizedPrice, KeepsTheFractionWhicheverSeparatorsTheStoreUses) {
    struct Case {
        const char* text;
        long long units;
        int scale;
        const char* prefix;
        const char* suffix;
    };
    // The value is Units divided by ten to the power of Scale, so "1.990,5" is 19905 at scale 1,
    // or 1990.5. In these cases a last separator followed by one or two digits starts the
    // fraction, and one followed by three is grouping, so "1,990 KZT" is 1990 at scale 0. The
    // space before the currency stays in the suffix.
    const Case cases[] = {
        {"1,990.00 \u20b8", 199000, 2, "", " \u20b8"},
        {"1\u00a0990,00 \u20b8", 199000, 2, "", " \u20b8"},
        {"1.990,5 \u20ac", 19905, 1, "", " \u20ac"},
        {"$0.99", 99, 2, "$", ""},
        {"1,990 KZT", 1990, 0, "", " KZT"},
        {"2\u202f490 \u20bd", 2490, 0, "", " \u20bd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PriceNumber value;
        std::string prefix, suffix;
        ASSERT_TRUE(LocalizedPriceUtil::TryParseLocalizedPrice(c.text, value, prefix, suffix));
        EXPECT_EQ(value.Units, c.units);
        EXPECT_EQ(value.Scale, c.scale);
        EXPECT_EQ(prefix, c.prefix);
        EXPECT_EQ(suffix, c.suffix);
    }
    // Text without a number is refused. Only the false result is checked, so nothing here fixes
    // what the outputs hold after a failure.
    PriceNumber value;
    std::string prefix, suffix;
    EXPECT_FALSE(LocalizedPriceUtil::TryParseLocalizedPrice("", value, prefix, suffix));
    EXPECT_FALSE(LocalizedPriceUtil::TryParseLocalizedPrice("free", value, prefix, suffix));
}

TEST(LocalizedPrice, ThePriceBeforeTheDiscountInTwoCultures) {
    const Engine::CultureInfo& invariant = Engine::CultureInfo::Invariant();
    const Engine::CultureInfo russian = Engine::CultureInfo::Get("ru-RU").value();
    struct Case {
        const char* text;
        int percent;
        int fallback;
        std::string invariantText;
        std::string russianText;
    };
    // Taken from the culture itself, so the expected texts follow whichever space it groups with.
    const std::string nbsp = russian.NumberFormat.NumberGroupSeparator;
    // The store's price is what remains after the discount, so the earlier one is price / (1 -
    // percent / 100): 1990 / 0.8 = 2487.5, shown as 2,488. At 100 percent the result is 1990 /
    // 0.01, so the percentage is held at 99 and the divisor stays above zero. Empty text returns
    // the fallback undivided, 1500 as 1,500, while unreadable text divides it, 800 / 0.8 = 1,000.
    const Case cases[] = {
        {"1990 \u20b8", 20, 0, "2,488 \u20b8", "2" + nbsp + "488 \u20b8"},
        {"1,990.00 \u20b8", 20, 0, "2,488 \u20b8", "2" + nbsp + "488 \u20b8"},
        {"1990 \u20b8", 100, 0, "199,000 \u20b8", "199" + nbsp + "000 \u20b8"},
        {"1990 \u20b8", -5, 0, "1,990 \u20b8", "1" + nbsp + "990 \u20b8"},
        {"", 20, 0, "", ""},
        {"", 20, 1500, "1,500 KZT", "1" + nbsp + "500 KZT"},
        {"free", 20, 800, "1,000 KZT", "1" + nbsp + "000 KZT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LocalizedPriceUtil::BuildExclusiveOriginalLocalizedPrice(c.text, c.percent, c.fallback, invariant),
                  c.invariantText);
        EXPECT_EQ(LocalizedPriceUtil::BuildExclusiveOriginalLocalizedPrice(c.text, c.percent, c.fallback, russian),
                  c.russianText);
    }
}

TEST(LocalizedPrice, TheAmountBeforeAPacksBonus) {
    // A bonus is added on top, so the base is amount / (1 + percent / 100), unlike the division
    // used for prices: 1000 / 1.5 = 666.67, rounded to 667. A percentage over 100 counts as 100,
    // so 250 also gives 50, and an amount below zero gives 0.
    const int cases[][3] = {{1200, 20, 1000}, {1000, 50, 667}, {100, 100, 50}, {100, 250, 50},
                            {0, 20, 0},       {-5, 20, 0},     {500, 0, 500}};
    for (const auto& c : cases)
        EXPECT_EQ(LocalizedPriceUtil::ComputeBaseAmountBeforeDiscount(c[0], c[1]), c[2]) << c[0] << " " << c[1];
}

namespace {

// Discount and timer stay at their defaults, so the values the sale test reads later come from
// ApplyCarEvents.
ShopItemData Car(std::string title) {
    ShopItemData item;
    item.Title = std::move(title);
    item.Category = ShopCategory::Exclusive;
    item.IsExclusive = true;
    return item;
}

} // namespace

TEST(CarSales, ASaleGivesItsCarTheDiscountAndTheInstantItEnds) {
    // With a local offset other than zero, an end time wrongly read as local would miss the
    // expected UTC value by five hours.
    Engine::DateTimeFormat::SetLocalUtcOffset(Engine::TimeSpan::FromHours(5));
    std::vector<ShopItemData> items = {Car("Volna"), Car("Sokol")};
    const std::vector<CarEvent> events = {
        {"Volna", "2024-03-07T18:00:00Z", 30},
        {"Sokol", "2024-03-07T18:00:00+03:00", 15}, // 15:00 UTC
        {"volna", "2024-03-09T00:00:00Z", 90},       // case differs: no match
        {"Sokol", "not a time", 99},                 // skipped
    };
    // True although two of the four events change nothing: a bad or unmatched event doesn't stop
    // the others.
    EXPECT_TRUE(ApplyCarEvents(items, events));
    EXPECT_EQ(items[0].DiscountPercent, 30);
    EXPECT_TRUE(items[0].HasTimer);
    EXPECT_EQ(items[0].EndTime, Engine::DateTime(2024, 3, 7, 18, 0, 0, Engine::DateTimeKind::Utc));
    EXPECT_EQ(items[1].DiscountPercent, 15);
    EXPECT_EQ(items[1].EndTime, Engine::DateTime(2024, 3, 7, 15, 0, 0, Engine::DateTimeKind::Utc));

    // The end instant is exclusive. At 14:59 both cars show, at 15:00 exactly Sokol is gone, and
    // at 18:00 exactly so is Volna.
    const auto before = VisibleExclusiveItems(items, Engine::DateTime(2024, 3, 7, 14, 59, 0, Engine::DateTimeKind::Utc));
    const auto between = VisibleExclusiveItems(items, Engine::DateTime(2024, 3, 7, 15, 0, 0, Engine::DateTimeKind::Utc));
    const auto after = VisibleExclusiveItems(items, Engine::DateTime(2024, 3, 7, 18, 0, 0, Engine::DateTimeKind::Utc));
    EXPECT_EQ(before.size(), 2u);
    ASSERT_EQ(between.size(), 1u);
    EXPECT_EQ(between[0].Title, "Volna");
    EXPECT_TRUE(after.empty());
    Engine::DateTimeFormat::SetLocalUtcOffset(Engine::TimeSpan::Zero());
}

TEST(CarSales, AFetchRaisesTheSalesAndAReaderThatIsGoneHearsNothing) {
    Engine::Testing::TestWorld world;
    Platform::LocalRemoteConfig remote;
    struct Case {
        const char* name;
        std::function<void()> set;
        int raised;
        size_t count;
    };
    // An empty, missing or null list still raises the event, with no sales, so that listeners can
    // clear old ones. A value of the wrong type raises nothing. The cases run in order on one
    // shared remote: "missing" removes the list that the case before it loaded.
    const Case cases[] = {
        {"list", [&] { remote.LoadRemoteValuesFromText(R"({"ExclusiveCars":[{"CarName":"Volna","EventEndTime":"2024-03-07T18:00:00Z","DiscountPercent":30}]})"); }, 1, 1},
        {"empty list", [&] { remote.LoadRemoteValuesFromText(R"({"ExclusiveCars":[]})"); }, 1, 0},
        {"missing", [&] { remote.RemoveRemoteValue("ExclusiveCars"); }, 1, 0},
        {"null", [&] { remote.LoadRemoteValuesFromText(R"({"ExclusiveCars":null})"); }, 1, 0},
        {"not a list", [&] { remote.LoadRemoteValuesFromText(R"({"ExclusiveCars":{"CarName":"Volna"}})"); }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        RemoteConfigServiceController reader(&remote, nullptr);
        int raised = 0;
        size_t count = 0;
        // Added before InitializeAsync, so an event raised during the start is counted too.
        reader.CarEventsUpdated.AddListener([&](std::vector<CarEvent> events) {
            ++raised;
            count = events.size();
        });
        auto start = reader.InitializeAsync();
        world.StepFrames(3);
        EXPECT_EQ(raised, c.raised);
        EXPECT_EQ(count, c.count);
    }
    // The readers above are gone: a fetch started elsewhere reaches none of them.
    auto fetch = remote.FetchConfigsAsync();
    // The listeners captured locals of a loop body that has ended, so a reader still subscribed to
    // the remote would write through dangling references here.
    world.StepFrames(3);
    EXPECT_TRUE(fetch.IsCompleted());
}

TEST(CarSales, TheCountdownReadsDaysHoursMinutesAndSeconds) {
    using Engine::TimeSpan;
    // Fractions of a second are cut off, not rounded: 4.9 seconds read as 04. The day part appears
    // only from one day up, and a negative span reads as zero.
    EXPECT_EQ(CountdownText(TimeSpan::FromDays(1) + TimeSpan::FromHours(2) + TimeSpan::FromMinutes(3) +
                            TimeSpan::FromMilliseconds(4900)),
              "1d 02:03:04");
    EXPECT_EQ(CountdownText(TimeSpan::FromSeconds(59)), "00:00:59");
    EXPECT_EQ(CountdownText(TimeSpan::FromSeconds(-5)), "00:00:00");
}
