/*
 * Checks how analytics events reach registered providers and the log. Each test registers
 * callbacks, or none, calls the Track methods and then compares what the callbacks received with
 * the captured log lines. A fixed clock makes the timestamps exact.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/format/CultureInfo.h"
#include "engine/log/Debug.h"
#include "meta/monetization/MonetizationAnalytics.h"
#include "tests/support/ScopedClock.h"

using namespace Client::Monetization::Analytics;

TEST(MonetizationAnalytics, WithoutProvidersNothingIsWritten) {
    Engine::CapturingLogSink log;
    MonetizationAnalytics analytics;
    analytics.TrackShopOpen();
    analytics.TrackPurchaseAttempt("coins.s", "KZT", Engine::Decimal::Parse("1990.5"));
    EXPECT_EQ(log.Size(), 0u);
}

TEST(MonetizationAnalytics, EveryProviderGetsTheEventInOrderWithAnIsoTimestampWhateverTheCulture) {
    Engine::Testing::ScopedClock clock(Engine::DateTime(2024, 3, 6, 10, 0, 0, Engine::DateTimeKind::Utc));
    const Engine::CultureInfo before = Engine::CultureInfo::Current();
    // Russian formatting writes a decimal comma, so the expected "0.25" below shows that the
    // current culture does not leak into the amounts.
    Engine::CultureInfo::SetCurrent(Engine::CultureInfo::Get("ru-RU").value());
    Engine::CapturingLogSink log;
    MonetizationAnalytics analytics;
    std::vector<std::string> got;
    analytics.RegisterProvider("A", [&](const std::string& e, const Parameters&) { got.push_back("A " + e); });
    // Registered between A and B, so B receiving both events proves that a throwing provider does
    // not stop those after it.
    analytics.RegisterProvider("Broken", [](const std::string&, const Parameters&) { throw std::runtime_error("offline"); });
    analytics.RegisterProvider("B", [&](const std::string& e, const Parameters&) { got.push_back("B " + e); });
    analytics.TrackShopOpen();
    analytics.TrackAdRevenue("unit-1", AdType::Rewarded, Engine::Decimal::Parse("0.25"), "USD");
    // The culture is shared state, so it is put back before the checks.
    Engine::CultureInfo::SetCurrent(before);

    EXPECT_EQ(got, (std::vector<std::string>{"A shop_open", "B shop_open", "A ad_revenue", "B ad_revenue"}));
    EXPECT_TRUE(log.Has("[MonetizationAnalytics] A: shop_open - [timestamp, 2024-03-06T10:00:00.0000000Z]"));
    EXPECT_TRUE(log.Has("[MonetizationAnalytics] Failed to send to Broken: offline"));
    EXPECT_TRUE(log.Has("[MonetizationAnalytics] B: ad_revenue - [ad_unit_id, unit-1], [ad_type, Rewarded], "
                        "[revenue, 0.25], [currency, USD], [timestamp, 2024-03-06T10:00:00.0000000Z]"));
}
