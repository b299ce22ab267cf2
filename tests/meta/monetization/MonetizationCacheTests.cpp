/*
 * Exercises the monetization cache against real files in a temporary folder: pending purchases,
 * the catalogue copy and the last sync time. Each test starts cache tasks and passes them to
 * Await, which steps the world until the file work is done, then looks at the results, the log and
 * the files themselves. Staleness depends on the scoped clock, which the tests move by hand.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/io/Files.h"
#include "meta/monetization/MonetizationCache.h"
#include "tests/support/ScopedClock.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

using namespace Client::Monetization::Cache;

namespace {

class CacheWorld : public ::testing::Test {
protected:
    // Steps a frame, then sleeps a real millisecond to give the worker time, for up to 5000
    // rounds, so a stuck task fails the test instead of hanging it. As a default argument,
    // __builtin_LINE() gives the caller's line, which the failure message then names.
    template <typename T>
    T Await(Engine::Task<T>& task, int line = __builtin_LINE()) {
        // The file work runs on a worker thread in real time (writes are synced to storage).
        for (int i = 0; i < 5000 && !task.IsCompleted(); ++i) {
            world.StepFrame();
            if (!task.IsCompleted()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(task.IsCompleted()) << "awaited at line " << line;
        // Tasks without a value, such as a clear or a sync update, have nothing to return.
        if constexpr (!std::is_void_v<T>) return task.Result();
    }
    ShopItemData Item(std::string id) {
        ShopItemData item;
        item.ProductId = std::move(id);
        item.Title = "T " + item.ProductId;
        return item;
    }

    Engine::Testing::ScopedClock clock{Engine::DateTime(2024, 3, 6, 10, 0, 0, Engine::DateTimeKind::Utc),
                                       Engine::TimeSpan::FromHours(5)};
    Engine::Testing::TempFolder folder;
    Engine::Testing::TestWorld world;
    MonetizationCache cache;
};

} // namespace

TEST_F(CacheWorld, OverlappingPendingSavesKeepEveryItemInOrder) {
    auto none = cache.LoadPendingPurchasesAsync();
    EXPECT_TRUE(Await(none).empty());
    // A missing file is the normal first-run case: it gives an empty list and no log line.
    EXPECT_FALSE(world.Log().Contains("pending purchases"));
    // Three saves started in one frame, none awaited before the next starts.
    auto a = cache.SavePendingPurchaseAsync(Item("a"));
    auto b = cache.SavePendingPurchaseAsync(Item("b"));
    auto c = cache.SavePendingPurchaseAsync(Item("c"));
    EXPECT_TRUE(Await(a));
    EXPECT_TRUE(Await(b));
    EXPECT_TRUE(Await(c));
    auto all = cache.LoadPendingPurchasesAsync();
    const auto items = Await(all);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].ProductId, "a");
    EXPECT_EQ(items[2].ProductId, "c");
    EXPECT_TRUE(world.Log().Has("[MonetizationCache] Loaded 3 pending purchases"));
    // The second pass clears when the file is already gone, which must also complete.
    for (int i = 0; i < 2; ++i) {
        auto clear = cache.ClearPendingPurchasesAsync();
        Await(clear);
    }
    EXPECT_FALSE(Engine::Files::Exists(cache.PathOf(MonetizationCache::PendingPurchasesFileName)));
}

TEST_F(CacheWorld, ADamagedFileIsKeptAsideNotOverwritten) {
    const std::string path = cache.PathOf(MonetizationCache::PendingPurchasesFileName);
    // JSON cut off in the middle, as an interrupted write could leave it.
    ASSERT_TRUE(Engine::Files::WriteAllText(path, "{\"Items\": [ {\"Title\": "));
    auto save = cache.SavePendingPurchaseAsync(Item("new"));
    EXPECT_TRUE(Await(save));
    EXPECT_TRUE(world.Log().Contains("[MonetizationCache] Failed to load pending purchases: "));
    // The damaged text must survive unchanged under the ".bad" name, while the new save starts a
    // fresh list with one item.
    EXPECT_EQ(Engine::Files::ReadAllText(path + ".bad").ValueOr(""), "{\"Items\": [ {\"Title\": ");
    auto load = cache.LoadPendingPurchasesAsync();
    const auto items = Await(load);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].ProductId, "new");
}

TEST_F(CacheWorld, TheCatalogueCopyKeepsItsKeysAndTheSyncTimeDecidesStaleness) {
    PurchaseData data;
    ShopItemData car = Item("car");
    car.Category = ShopCategory::Exclusive;
    car.ExclusiveCategory = ExclusiveCategory::Rims;
    car.DiscountPercent = 30;
    car.HasTimer = true;
    car.EndTime = Engine::DateTime(2024, 3, 7, 0, 0, 0, Engine::DateTimeKind::Utc);
    car.AdsItem.Id = 4;
    data.ExclusiveItem.push_back(car);
    auto save = cache.SavePurchaseDataAsync(data);
    EXPECT_TRUE(Await(save));
    auto load = cache.LoadPurchaseDataAsync();
    const auto loaded = Await(load);
    ASSERT_TRUE(loaded.has_value());
    ASSERT_EQ(loaded->ExclusiveItem.size(), 1u);
    const ShopItemData& back = loaded->ExclusiveItem[0];
    EXPECT_EQ(back.ExclusiveCategory, ExclusiveCategory::Rims);
    EXPECT_EQ(back.DiscountPercent, 30);
    EXPECT_TRUE(back.HasTimer);
    EXPECT_EQ(back.AdsItem.Id, 4);
    EXPECT_EQ(back.EndTime, Engine::DateTime()); // not written

    // No sync time has been written yet, and that counts as stale.
    auto staleWithout = cache.IsDataStaleAsync(Engine::TimeSpan::FromMinutes(1));
    EXPECT_TRUE(Await(staleWithout));
    auto sync = cache.UpdateLastSyncTimeAsync();
    Await(sync);
    // The time is stored in UTC: 10:00, not the 15:00 of the clock's local zone.
    EXPECT_EQ(Engine::Files::ReadAllText(cache.PathOf(MonetizationCache::LastSyncFileName)).ValueOr(""),
              "2024-03-06T10:00:00.0000000Z");
    auto fresh = cache.IsDataStaleAsync(Engine::TimeSpan::FromMinutes(1));
    EXPECT_FALSE(Await(fresh));
    // One second past the one-minute limit, so the answer turns from fresh to stale.
    clock.Advance(Engine::TimeSpan::FromSeconds(61));
    auto stale = cache.IsDataStaleAsync(Engine::TimeSpan::FromMinutes(1));
    EXPECT_TRUE(Await(stale));
    // Text that is not a time counts as stale even with a limit of a whole day, though the last
    // real sync was only 61 seconds ago.
    ASSERT_TRUE(Engine::Files::WriteAllText(cache.PathOf(MonetizationCache::LastSyncFileName), "yesterday"));
    auto unreadable = cache.IsDataStaleAsync(Engine::TimeSpan::FromDays(1));
    EXPECT_TRUE(Await(unreadable));
}
