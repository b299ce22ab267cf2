/*
 * Exercises the embedded store through the listener it reports to: products are put in a
 * catalogue, the store is initialised with the ids the game wants, and purchases are started and
 * possibly scripted. Results reach the listener when the world steps a frame, where they are
 * written down as short lines of text. The tests compare those lines, so they check the order of
 * the calls as well as their content.
 */
#include <gtest/gtest.h>

#include "platform/EmbeddedStore.h"
#include "tests/support/TestWorld.h"

namespace Platform::Testing {
namespace {

// Records what the store tells, as the game's store service would.
class RecordingListener : public StoreListener {
public:
    void OnInitialized(Store&) override { log.push_back("ready"); }
    void OnInitializeFailed(InitializationFailureReason reason, const std::string&) override {
        log.push_back(std::string("init-failed:") + ToString(reason));
    }
    // The returned value decides what happens to the purchase: Complete finishes it at once,
    // Pending leaves it open until it is confirmed. Tests change the result field before the
    // purchase arrives.
    PurchaseProcessingResult ProcessPurchase(const StoreProduct& p) override {
        log.push_back("bought:" + p.Definition.Id);
        receipts.push_back(p.Receipt);
        return result;
    }
    void OnPurchaseFailed(const StoreProduct& p, PurchaseFailureReason reason) override {
        log.push_back("failed:" + p.Definition.Id + ":" + ToString(reason));
    }
    std::vector<std::string> log;
    std::vector<std::string> receipts;
    PurchaseProcessingResult result = PurchaseProcessingResult::Complete;
};

class StoreTest : public ::testing::Test {
protected:
    // Each product covers a case of its own: a price with ready text, a price without text, and
    // one that is listed but cannot be bought.
    void SetUp() override {
        store.AddCatalogueProduct("coins_100", Engine::Decimal::Parse("0.99"), "USD", "$0.99");
        store.AddCatalogueProduct("car_vip", Engine::Decimal(5), "USD");
        store.AddCatalogueProduct("gone", Engine::Decimal(1), "USD", "", false);
    }
    // Asks for one id more than the catalogue holds, then steps the frame in which the answer
    // comes. It is not part of SetUp(), so a test can script the outcome first.
    void Init() {
        store.Initialize(listener, {{"coins_100", ProductType::Consumable},
                                    {"car_vip", ProductType::NonConsumable},
                                    {"gone", ProductType::Consumable},
                                    {"unknown", ProductType::Consumable}});
        world.StepFrame();
    }
    Engine::Testing::TestWorld world;
    EmbeddedStore store;
    RecordingListener listener;
};

TEST_F(StoreTest, InitialisationListsTheKnownProductsWithPrices) {
    Init();
    EXPECT_EQ(listener.log, std::vector<std::string>{"ready"});
    ASSERT_EQ(store.Products().size(), 3u); // "unknown" is not offered by the store
    auto coins = store.FindProduct("coins_100");
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->Metadata.LocalizedPriceString, "$0.99");
    EXPECT_EQ(coins->Metadata.LocalizedPrice, Engine::Decimal::Parse("0.99"));
    // No price text was given for this product, so the store makes one from the amount and the
    // currency.
    EXPECT_EQ(store.FindProduct("car_vip")->Metadata.LocalizedPriceString, "5 USD");
    EXPECT_FALSE(store.FindProduct("gone")->AvailableToPurchase);
    EXPECT_FALSE(store.FindProduct("unknown"));
}

// A failure is reported with its reason and leaves the store uninitialised; a store that never
// answers gives no call at all, even after further frames.
TEST_F(StoreTest, InitialisationCanFailOrNeverAnswer) {
    store.SetInitOutcome(StoreInitOutcome::Fail);
    Init();
    EXPECT_EQ(listener.log, std::vector<std::string>{"init-failed:PurchasingUnavailable"});
    EXPECT_FALSE(store.IsInitialized());
    listener.log.clear();
    store.SetInitOutcome(StoreInitOutcome::NeverAnswer);
    Init();
    world.StepFrames(10);
    EXPECT_TRUE(listener.log.empty());
}

// Scripted outcomes are used up in the order they were added. Of the three purchases, the first is
// cancelled, the second fails, and the third finds no script left and succeeds.
TEST_F(StoreTest, PurchaseOutcomesReachTheListener) {
    Init();
    listener.log.clear();
    store.ScriptPurchase("coins_100", PurchaseOutcome::Cancelled);
    store.ScriptPurchase("coins_100", PurchaseOutcome::Failed);
    for (int i = 0; i < 3; ++i) {
        store.InitiatePurchase("coins_100");
        world.StepFrame();
    }
    // Unavailable and unknown products end in the same reason, and the listener hears of the
    // unknown one as well.
    store.InitiatePurchase("gone");
    store.InitiatePurchase("unknown");
    world.StepFrame();
    EXPECT_EQ(listener.log, (std::vector<std::string>{"failed:coins_100:UserCancelled", "failed:coins_100:PaymentDeclined",
                                                      "bought:coins_100", "failed:gone:ProductUnavailable",
                                                      "failed:unknown:ProductUnavailable"}));
    // Only the successful purchase may leave a receipt and a transaction; the four failures add
    // neither.
    ASSERT_EQ(listener.receipts.size(), 1u);
    ASSERT_EQ(store.Transactions().size(), 1u);
    const std::string& tx = store.Transactions()[0];
    // The id starts with a fixed prefix and ends in a counter, here 1 for the first transaction.
    // The receipt has to carry the very same id.
    EXPECT_EQ(tx.rfind("EMB-", 0), 0u);
    EXPECT_EQ(tx.substr(tx.size() - 2), "-1");
    EXPECT_NE(listener.receipts[0].find("\"TransactionID\":\"" + tx + "\""), std::string::npos);
    // Another store that has no record of this one's ids never issues the same one.
    EmbeddedStore other;
    other.AddCatalogueProduct("coins_100", Engine::Decimal(99), "EUR");
    RecordingListener otherListener;
    other.Initialize(otherListener, {{"coins_100", ProductType::Consumable}});
    world.StepFrame();
    other.InitiatePurchase("coins_100");
    world.StepFrames(2);
    ASSERT_EQ(other.Transactions().size(), 1u);
    // Both stores are at their first purchase, so the counter alone would make the ids equal; the
    // part between prefix and counter must differ.
    EXPECT_NE(other.Transactions()[0], tx);
}

// A deferred purchase stays silent until it is resolved and blocks a second one of the same
// product meanwhile. Once approved, it reaches the listener like any other purchase.
TEST_F(StoreTest, DeferredAndPendingPurchases) {
    Init();
    listener.log.clear();
    store.ScriptPurchase("coins_100", PurchaseOutcome::Deferred);
    store.InitiatePurchase("coins_100");
    world.StepFrame();
    EXPECT_TRUE(listener.log.empty());
    store.InitiatePurchase("coins_100"); // one purchase of a product at a time
    world.StepFrame();
    EXPECT_EQ(listener.log, std::vector<std::string>{"failed:coins_100:ExistingPurchasePending"});

    // Set before the purchase is resolved, because the store takes the answer from
    // ProcessPurchase. With Pending it keeps the purchase open until ConfirmPendingPurchase().
    listener.result = PurchaseProcessingResult::Pending;
    store.ResolveDeferred("coins_100", true);
    world.StepFrame();
    EXPECT_EQ(listener.log.back(), "bought:coins_100");
    EXPECT_TRUE(store.IsPendingConfirmation("coins_100"));
    store.ConfirmPendingPurchase("coins_100");
    EXPECT_FALSE(store.IsPendingConfirmation("coins_100"));
}

// A second purchase of an owned product is refused as a duplicate, while restoring hands the owned
// product to the listener again through the same call as a new purchase.
TEST_F(StoreTest, NonConsumablesAreOwnedOnceAndRestored) {
    Init();
    listener.log.clear();
    store.InitiatePurchase("car_vip");
    world.StepFrame();
    store.InitiatePurchase("car_vip");
    world.StepFrame();
    EXPECT_TRUE(store.Owns("car_vip"));
    bool restored = false;
    store.RestoreTransactions([&](bool ok) { restored = ok; });
    world.StepFrame();
    EXPECT_TRUE(restored);
    EXPECT_EQ(listener.log, (std::vector<std::string>{"bought:car_vip", "failed:car_vip:DuplicateTransaction",
                                                      "bought:car_vip"}));
    store.SetRestoreSupported(false);
    // The flag is still true from the first restore, so finding it false proves that the callback
    // ran and reported failure.
    store.RestoreTransactions([&](bool ok) { restored = ok; });
    world.StepFrame();
    EXPECT_FALSE(restored);
}

} // namespace
} // namespace Platform::Testing
