#include <gtest/gtest.h>

#include "meta/monetization/MonetizationNotifications.h"
#include "tests/support/TestWorld.h"

using namespace Client::Monetization::Notifications;

namespace {

// The game seconds at which each notification line was written, stepping `seconds` in frames.
std::vector<std::pair<double, std::string>> Timeline(Engine::Testing::TestWorld& world, double seconds) {
    std::vector<std::pair<double, std::string>> lines;
    size_t seen = 0;
    for (double t = 0; t < seconds; t += Engine::Testing::TestWorld::kFrame) {
        const auto entries = world.Log().Entries();
        for (; seen < entries.size(); ++seen)
            if (entries[seen].message.rfind("[MonetizationNotifications]", 0) == 0) lines.emplace_back(t, entries[seen].message);
        world.StepFrame();
    }
    return lines;
}

} // namespace

TEST(MonetizationNotifications, OneAtATimeInOrderWithAPauseBetween) {
    Engine::Testing::TestWorld world;
    MonetizationNotifications notifications;
    ShopItemData gems;
    gems.Title = "Gems S";
    gems.Amount = 100;
    gems.Category = ShopCategory::Gems;
    notifications.ShowAdReward(gems);                       // 3 s
    notifications.ShowPurchaseFailure("Product not found"); // 4 s
    notifications.ShowRestorePurchasesResult(false, 2);
    const auto lines = Timeline(world, 10.0);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].second, "[MonetizationNotifications] Success: Reward Earned! - You've earned 100 Gems");
    EXPECT_EQ(lines[1].second, "[MonetizationNotifications] Error: Purchase Failed - Unable to complete purchase: Product not found");
    EXPECT_EQ(lines[2].second, "[MonetizationNotifications] Warning: Restore Failed - Unable to restore purchases. Please try again.");
    EXPECT_NEAR(lines[1].first - lines[0].first, 3.5, 0.05);
    EXPECT_NEAR(lines[2].first - lines[1].first, 4.5, 0.05);
}

TEST(MonetizationNotifications, AfterAClearTheOldPassNeverPresentsBesideTheNewOne) {
    Engine::Testing::TestWorld world;
    MonetizationNotifications notifications;
    notifications.ShowNetworkError(); // 4 s
    notifications.ShowAdNotAvailable();
    world.StepSeconds(1.5); // the old pass would come back from its wait and pause at 3 s from here
    notifications.ClearQueue();
    notifications.ShowInsufficientFunds(); // starts a new pass at once
    notifications.ShowRestorePurchasesResult(true, 2);
    const auto lines = Timeline(world, 10.0);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].second, "[MonetizationNotifications] Error: Network Error - Please check your internet connection and try again.");
    EXPECT_EQ(lines[1].second, "[MonetizationNotifications] Warning: Insufficient Funds - You don't have enough currency for this purchase.");
    EXPECT_EQ(lines[2].second, "[MonetizationNotifications] Success: Purchases Restored - Successfully restored 2 purchase(s)");
    // The last follows the new pass's 3 s and pause; the old pass took nothing at 3 s.
    EXPECT_NEAR(lines[2].first, 3.5, 0.05);
    EXPECT_FALSE(world.Log().Contains("Ad Not Available"));
}
