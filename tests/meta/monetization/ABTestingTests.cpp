// The shop's experiments: the answers before the start, stable variants from the device's
// identifier, the draws at the share boundaries, the price experiment showing only a discount the
// store charges, and an identifier that never reaches the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/catalog/PurchaseData.h"
#include "engine/io/DeviceInfo.h"
#include "meta/monetization/MonetizationABTesting.h"
#include "tests/support/ScopedClock.h"
#include "tests/support/TestWorld.h"

namespace {

using Client::Monetization::ABTesting::ABTestConfig;
using Client::Monetization::ABTesting::MonetizationABTesting;
using Engine::LogType;

// The device identifier is global state, so the fixture sets a known one before each test and
// resets it afterwards. The distinctive text lets a test search the whole log for it.
class Experiments : public ::testing::Test {
protected:
    Experiments() { Engine::DeviceInfo::SetDeviceUniqueIdentifier("device-4f1c-secret"); }
    ~Experiments() override { Engine::DeviceInfo::SetDeviceUniqueIdentifier({}); }

    // Gives the start 0.2 seconds of frames and returns true only if it finished and reported
    // success. The result is read only once the task is complete.
    bool Start(MonetizationABTesting& tests) {
        auto started = tests.InitializeAsync();
        world.StepSeconds(0.2);
        return started.IsCompleted() && started.Result();
    }

    Engine::Testing::ScopedClock clock{Engine::DateTime(2024, 3, 6, 10, 0, 0, Engine::DateTimeKind::Utc)};
    Engine::Testing::TestWorld world;
};

TEST_F(Experiments, BeforeTheStartEveryAnswerIsTheControlsAndNothingIsTracked) {
    MonetizationABTesting tests;
    EXPECT_EQ(tests.GetVariant("price_test"), "control");
    EXPECT_FALSE(tests.IsInExperiment("price_test"));
    EXPECT_TRUE(tests.GetActiveExperiments().empty());
    tests.TrackExperimentView("price_test", "control");
    tests.TrackExperimentConversion("price_test", "control", "purchase");
    // Both tracking calls above ran without a start, so a single info line here would mean that
    // one of them was logged.
    EXPECT_EQ(world.Log().Count(LogType::Info), 0u);
}

TEST_F(Experiments, ADeviceKeepsItsVariantsAcrossStartsAndTheLogNeverNamesIt) {
    // Two separate objects share one identifier, so equal variants must come from the identifier
    // and not from state kept in an object.
    MonetizationABTesting first, second;
    ASSERT_TRUE(Start(first));
    ASSERT_TRUE(Start(second));
    EXPECT_TRUE(world.Log().Has(LogType::Info, "[MonetizationABTesting] Initialized successfully"));
    for (const char* name : {"price_test", "ad_frequency"}) {
        EXPECT_TRUE(first.IsInExperiment(name));
        EXPECT_EQ(first.GetVariant(name), second.GetVariant(name)) << name;
    }
    ASSERT_EQ(first.GetActiveExperiments().size(), 2u);
    EXPECT_EQ(first.GetActiveExperiments()[0].Name, "price_test");
    EXPECT_EQ(first.GetActiveExperiments()[1].Description, "Testing ad frequency optimization");
    ASSERT_TRUE(Start(first)) << "a second start assigns the same again";
    EXPECT_EQ(first.GetVariant("price_test"), second.GetVariant("price_test"));

    // Both tracking calls come before the log scan below, so their lines are searched for the
    // identifier as well.
    first.TrackExperimentView("price_test", first.GetVariant("price_test"));
    first.TrackExperimentConversion("price_test", "control", "purchase");
    EXPECT_TRUE(world.Log().Has(LogType::Info, "[MonetizationABTesting] experiment_conversion: [experiment_name, price_test], "
                                               "[variant, control], [conversion_type, purchase], "
                                               "[timestamp, 2024-03-06T10:00:00Z]"));
    for (const auto& entry : world.Log().Entries())
        EXPECT_EQ(entry.message.find("device-4f1c-secret"), std::string::npos) << entry.message;

    // Devices spread over the variants: a handful of identifiers land on more than one.
    std::vector<std::string> seen;
    // The identifiers are fixed, from device-0 to device-23, so the spread is the same on every
    // run.
    for (int i = 0; i < 24; ++i) {
        Engine::DeviceInfo::SetDeviceUniqueIdentifier("device-" + std::to_string(i));
        MonetizationABTesting tests;
        ASSERT_TRUE(Start(tests));
        seen.push_back(tests.GetVariant("price_test"));
    }
    // std::unique removes only neighbouring duplicates, so the list has to be sorted first.
    std::sort(seen.begin(), seen.end());
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    // Stricter than "more than one": the 24 identifiers together must reach exactly three price
    // variants.
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(Experiments, ADrawLandsOnTheFirstVariantWhoseRunningShareReachesIt) {
    // The running shares are 0.5, 0.75 and 1.0, and each upper bound belongs to its own variant:
    // 0.5 is still "control", 0.5000001 is "reduced", 0.75 is still "reduced" and 0.7500001 is
    // "increased". Halves and quarters are exact in a float, so draws this close to a boundary can
    // be tested.
    const ABTestConfig ads{"ad_frequency", "", {"control", "reduced", "increased"},
                           {{"control", 0.5f}, {"reduced", 0.25f}, {"increased", 0.25f}}, {}, {}, false};
    // With no shares at all the draw falls back to "control", even though this config does not
    // list that variant.
    const ABTestConfig bare{"bare", "", {"a", "b"}, {}, {}, {}, false};
    // Only "b" has a share. A draw of 0.3 passes over "a" and lands on "b", while 0.5 lies beyond
    // the total of 0.4 and falls back to "control".
    const ABTestConfig partial{"partial", "", {"a", "b"}, {{"b", 0.4f}}, {}, {}, false};
    struct Case {
        const ABTestConfig* config;
        double r;
        std::string variant;
    };
    for (const Case& c : {Case{&ads, 0.0, "control"}, Case{&ads, 0.5, "control"}, Case{&ads, 0.5000001, "reduced"},
                          Case{&ads, 0.75, "reduced"}, Case{&ads, 0.7500001, "increased"}, Case{&ads, 0.9999, "increased"},
                          Case{&bare, 0.1, "control"}, Case{&partial, 0.3, "b"}, Case{&partial, 0.5, "control"}})
        EXPECT_EQ(MonetizationABTesting::PickVariant(*c.config, c.r), c.variant) << c.config->Name << " " << c.r;
}

// A discount badge the store does not charge would promise a price nobody pays: the discount
// comes only with the variant's own product, and the control keeps the item's own discount.
TEST_F(Experiments, ThePriceExperimentShowsOnlyADiscountTheStoreCharges) {
    MonetizationABTesting tests;
    // Only this one discounted product is on sale, so a single case below may change its item.
    std::vector<std::string> sold = {"coins.s_20_percent_off"};
    tests.ProductAvailable = [&](const std::string& id) { return std::find(sold.begin(), sold.end(), id) != sold.end(); };
    struct Case {
        std::string variant, productId;
        int before;
        std::string productAfter;
        int after;
    };
    // With "20_percent_off", "coins.s" becomes "coins.s_20_percent_off" at 20 percent because that
    // id is sold. The same variant on "gems.s" finds no such product and leaves the item's 5
    // percent alone. "10_percent_off" has no product either, and the unknown variant "other"
    // changes nothing.
    for (const Case& c : {Case{"control", "coins.s", 15, "coins.s", 15}, Case{"10_percent_off", "coins.s", 0, "coins.s", 0},
                          Case{"20_percent_off", "coins.s", 0, "coins.s_20_percent_off", 20},
                          Case{"20_percent_off", "gems.s", 5, "gems.s", 5}, Case{"other", "coins.s", 0, "coins.s", 0}}) {
        ShopItemData item;
        item.ProductId = c.productId;
        item.DiscountPercent = c.before;
        tests.ApplyPriceTestVariant(item, c.variant);
        EXPECT_EQ(item.ProductId, c.productAfter) << c.variant << " " << c.productId;
        EXPECT_EQ(item.DiscountPercent, c.after) << c.variant << " " << c.productId;
    }
}

} // namespace
