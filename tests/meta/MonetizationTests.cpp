/*
 * Drives start-up, purchases and recovery through the shop facade against an embedded store. A
 * purchase goes from the facade through the purchase service to the store, and its effect is read
 * back from the session's balances, the events, the applied titles and the store's unconfirmed
 * payments. Store behaviour is scripted before the purchase it should affect. The restart tests
 * carry state between runs through the store's folder and the delivery journal, so a second run
 * finds what the first left behind. The last test works the debug overlay on top of the same
 * facade.
 */
#include <gtest/gtest.h>

#include "engine/io/Application.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/MonetizationDebugger.h"
#include "meta/monetization/DeliveryJournal.h"
#include "tests/meta/ShopFixture.h"

using namespace ShopTesting;
using Engine::LogType;

namespace {

class Monetization : public ShopWorld {};

int Count(const std::vector<MonetizationEvent>& events, MonetizationEventType type) {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (auto& e : events) n += e.Type == type;
    return n;
}

} // namespace

// Every case builds its own store, ad network and world, because a start-up can be watched only
// from the beginning. The temporary folder and the platform services are shared by the cases.
TEST(MonetizationStartup, StartsTheStoreThenTheAdsAndIsReadyWhenEitherStarted) {
    Engine::Testing::TempFolder folder;
    Platform::EmbeddedServicesStartup services;
    const PurchaseData catalogue = Catalogue();
    struct Case {
        const char* name;
        Platform::StoreInitOutcome store;
        bool adsAnswer;
        bool initialized;
        const char* status;
    };
    // One started service is enough: the shop is ready with the store failed or with the ads
    // silent, and not ready only in the last row, where both are missing.
    const Case cases[] = {
        {"both", Platform::StoreInitOutcome::Succeed, true, true,
         "MonetizationSystem: True, PurchaseService: True, AdService: True"},
        {"store fails", Platform::StoreInitOutcome::Fail, true, true,
         "MonetizationSystem: True, PurchaseService: False, AdService: True"},
        {"ads silent", Platform::StoreInitOutcome::Succeed, false, true,
         "MonetizationSystem: True, PurchaseService: True, AdService: False"},
        {"neither", Platform::StoreInitOutcome::NeverAnswer, false, false,
         "MonetizationSystem: False, PurchaseService: False, AdService: False"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::EmbeddedStore localStore;
        for (const ShopItemData& item : catalogue.CoinsItem) localStore.AddCatalogueProduct(item.ProductId, 1990, "KZT");
        localStore.SetInitOutcome(c.store);
        Platform::EmbeddedAdNetwork localAds;
        localAds.SetInitializeAnswers(c.adsAnswer);
        Engine::Testing::TestWorld w;
        auto& iapService = w.CreateObject("IAPCore").AddComponent<CorvuIAPService>();
        iapService.Constructor(&localStore, &services);
        iapService._purchaseData = catalogue;
        auto& adService = w.CreateObject("AdwellSystem").AddComponent<AdwellService>();
        adService.Constructor(&localAds);
        auto& object = w.CreateObject("MonetizationSystem");
        // The object stays inactive while the component is added, wired and given its listener.
        // Activating it last lets start-up find its services and the listener catch the event.
        object.SetActive(false);
        auto& shop = object.AddComponent<MonetizationSystem>();
        shop.Constructor(&iapService, &adService, nullptr, nullptr);
        std::vector<MonetizationEvent> seen;
        shop.OnMonetizationEvent.AddListener([&](MonetizationEvent e) { seen.push_back(e); });
        object.SetActive(true);
        // Long enough for the worst row: the store uses up its 30 s timeout first, which leaves 15
        // s for the ads that are asked after it.
        w.StepSeconds(45.0);
        EXPECT_EQ(shop.IsInitialized(), c.initialized);
        EXPECT_EQ(shop.GetInitializationStatus(), c.status);
        // Start-up reports exactly once, whether it succeeds or fails; the assert also guards the
        // seen[0] reads below.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].Type, MonetizationEventType::Initialized);
        EXPECT_EQ(seen[0].Success, c.initialized);
        if (!c.initialized) {
            EXPECT_EQ(seen[0].ErrorMessage, "All services failed to initialize");
            EXPECT_TRUE(w.Log().Has(LogType::Error, "[CorvuIAPService] Initialization timeout after 30 seconds"));
        }
        if (c.store == Platform::StoreInitOutcome::Fail) {
            // The failure ends the wait: no timeout line, and the ads are asked at once.
            EXPECT_FALSE(w.Log().Has("[CorvuIAPService] Initialization timeout after 30 seconds"));
            EXPECT_FALSE(w.Log().Has("Still waiting for initialization"));
            EXPECT_TRUE(w.Log().Has("[MonetizationSystem] Initialized successfully (Purchase: False, Ads: True)"));
        }
    }
}

TEST_F(Monetization, EachCategoryIsGrantedIntoTheSaveOnceAndConfirmedToTheStore) {
    Start();
    ASSERT_TRUE(facade->IsInitialized());
    // Read before any purchase, so the car's bonus can be checked as a difference of 40.
    const int reputation = session->Reputations();
    struct Case {
        ShopItemData item;
        std::function<bool()> granted;
    };
    // The checks run after each purchase, on live session state. Coins go from 100 to 5100, a
    // grant of 5000; the car row needs both the car and its reputation.
    const Case cases[] = {
        {catalogue.CoinsItem[0], [&] { return session->Coins() == 5100; }},
        {catalogue.GemsItem[0], [&] { return session->Gems() == 60; }},
        {catalogue.ExclusiveItem[0], [&] {
             return session->SavedCarContainer()->ContainsCar(1) && session->Reputations() == reputation + 40;
         }},
        {catalogue.ExclusiveItem[1], [&] { return session->SavedCarContainer()->IsRimsContains(7); }},
        {catalogue.ExclusiveItem[2], [&] { return session->SavedCarContainer()->IsVinylsContains(3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.Title);
        // Cleared per case, so equality with a single title shows that the item was applied once
        // and nothing else with it.
        applied.clear();
        Buy(c.item);
        EXPECT_TRUE(c.granted());
        EXPECT_EQ(applied, std::vector<std::string>{c.item.Title});
        EXPECT_TRUE(HasDesign("iap:success:" + c.item.ProductId));
        // No longer pending means that the service told the store the delivery was done.
        EXPECT_FALSE(store.IsPendingConfirmation(c.item.ProductId));
    }
    // The events are not cleared in the loop, so this counts one completion for each of the five
    // rows.
    EXPECT_EQ(Count(events, MonetizationEventType::PurchaseCompleted), 5);
}

TEST_F(Monetization, AnOwnedExclusiveIsRefusedAndItsReputationComesOnce) {
    Start();
    Buy(catalogue.ExclusiveItem[0]);
    // Taken after the first purchase, so it already holds the bonus; a second grant would raise it
    // by another 40.
    const int reputation = session->Reputations();
    EXPECT_TRUE(facade->IsOwned(catalogue.ExclusiveItem[0]));
    auto again = facade->PurchaseProductAsync(catalogue.ExclusiveItem[0]);
    world.StepFrames(3);
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_FALSE(again.Result());
    EXPECT_EQ(session->Reputations(), reputation);
    // The bought car and one other; granting it again as a new entry would make three.
    EXPECT_EQ(session->SavedCarContainer()->Cars().size(), 2u);
    EXPECT_TRUE(world.Log().Has("[CorvuIAPService] Purchase refused for car.volna: already owned"));
}

TEST_F(Monetization, ACancelledDeclinedOrForgedPurchaseGrantsNothingAndSaysWhy) {
    struct Case {
        const char* name;
        std::function<void()> script;
        const char* message;
    };
    // The first two rows make the store refuse. In the last two the payment goes through but the
    // receipt check fails: once because the receipt is altered, once because the service holds the
    // public key of another store.
    const Case cases[] = {
        {"cancelled", [&] { store.ScriptPurchase("coins.s", Platform::PurchaseOutcome::Cancelled); }, "UserCancelled"},
        {"declined", [&] { store.ScriptPurchase("coins.s", Platform::PurchaseOutcome::Failed); }, "PaymentDeclined"},
        {"forged receipt", [&] { store.SetTamperReceipts(true); }, "Receipt not verified"},
        {"foreign key", [&] { iap->_receiptPublicKey = Platform::EmbeddedStore().PublicKeyPem(); }, "Receipt not verified"},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        c.script();
        Buy(catalogue.CoinsItem[0]);
        EXPECT_EQ(session->Coins(), 100);
        ASSERT_EQ(Count(events, MonetizationEventType::PurchaseFailed), 1);
        EXPECT_EQ(events.back().ErrorMessage, c.message);
        EXPECT_TRUE(HasDesign("iap:fail:coins.s"));
        EXPECT_TRUE(applied.empty());
        // Undoes the case's changes. Left in place, tampering would also fail the foreign-key row,
        // which would then pass for the wrong reason.
        store.SetTamperReceipts(false);
        iap->_receiptPublicKey = store.PublicKeyPem();
        store.ConfirmPendingPurchase("coins.s"); // the store would refund it; here it is cleared
    }
}

TEST_F(Monetization, WhatTheStoreCannotSellIsRefusedBeforeItIsAsked) {
    Start();
    ShopItemData advert = catalogue.RewardItem[0];
    // The product ID is one the store does sell, so the refusal has to come from the category and
    // not from an unknown product.
    advert.ProductId = "coins.s";
    advert.Category = ShopCategory::RewardedAd;
    auto t = facade->PurchaseProductAsync(advert);
    world.StepFrames(3);
    EXPECT_FALSE(t.Result());
    EXPECT_EQ(session->Coins(), 100);
    // An empty list shows that the refusal came before any payment was begun.
    EXPECT_TRUE(store.Transactions().empty());
}

TEST_F(Monetization, APurchaseStoppedBetweenPaymentAndDeliveryIsDeliveredOnceAtTheNextStart) {
    // The store takes the payment but stops before delivering it: the coins stay at 100 and one
    // transaction is left unconfirmed.
    store.SetStopBeforeDelivery(true);
    Start();
    Buy(catalogue.CoinsItem[0]);
    EXPECT_EQ(session->Coins(), 100);
    EXPECT_EQ(store.UnconfirmedCount(), 1);

    // The next run: a new store over the same folder reports the payment again; and once more.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Platform::EmbeddedStore next;
        next.AddCatalogueProduct("coins.s", 1990, "KZT");
        next.UseFolder(folder.File("store"));
        Restart(next);
        // The first run delivers 100 + 5000 = 5100. The second must find the same 5100, not 10100,
        // because the payment was confirmed in the first.
        EXPECT_EQ(session->Coins(), 5100);
        EXPECT_EQ(next.UnconfirmedCount(), 0);
        // Ends the services while `next` still exists; the store is local to this pass of the
        // loop.
        EndServices();
    }
}

TEST_F(Monetization, AGrantedTransactionReportedAgainIsConfirmedNotGrantedAgain) {
    store.SetStopBeforeDelivery(true);
    Start();
    Buy(catalogue.CoinsItem[0]);
    // Guards the index on the next line.
    ASSERT_EQ(store.Transactions().size(), 1u);
    const std::string tx = store.Transactions()[0];
    // The grant was saved, but the run stopped before the store heard it was done.
    {
        // Written to the folder where the service keeps its own journal. The block ends the
        // journal's life before Restart, when the service has to find the mark by itself.
        DeliveryJournal journal(Engine::Files::Combine(Engine::Application::PersistentDataPath(), "MonetizationCache"));
        ASSERT_TRUE(journal.MarkGranted(tx));
    }
    Platform::EmbeddedStore next;
    next.AddCatalogueProduct("coins.s", 1990, "KZT");
    next.UseFolder(folder.File("store"));
    Restart(next);
    // No coins were really granted here, only the mark was set. A balance still at 100 therefore
    // shows that the journal entry alone stops a second grant, while the payment is still
    // confirmed.
    EXPECT_EQ(session->Coins(), 100);
    EXPECT_EQ(next.UnconfirmedCount(), 0);
    EXPECT_TRUE(world.Log().Has("[CorvuIAPService] Transaction " + tx + " was already delivered: confirmed again"));
    EndServices();
}

TEST_F(Monetization, AnUnknownProductOrAMissingGrantLeavesThePurchaseWithTheStore) {
    Start();
    store.AddCatalogueProduct("coins.s", 1990, "KZT");
    // Only the service's own list is emptied; the test's catalogue still holds the item for the
    // request below.
    iap->_purchaseData.CoinsItem.clear(); // a catalogue that no longer sells it
    store.ScriptPurchase("coins.s", Platform::PurchaseOutcome::Success);
    auto t = iap->PurchaseProductAsync(catalogue.CoinsItem[0]);
    world.StepFrames(3);
    t.Forget();
    EXPECT_TRUE(world.Log().Has(LogType::Error, "[CorvuIAPService] Unknown product ID: coins.s"));
    // Confirming would close a payment for which nothing was delivered. Left pending, it can be
    // reported again at a later start, as in the restart tests above.
    EXPECT_TRUE(store.IsPendingConfirmation("coins.s"));
    EXPECT_EQ(session->Coins(), 100);
}

TEST_F(Monetization, TheDebugOverlayShowsTheStatusAndStartsTheServicesAgain) {
    Start(true, true);
    auto& overlay = world.CreateObject("MonetizationDebugger");
    auto& panel = world.CreateObject("Panel");
    auto& status = world.CreateObject("Status").AddComponent<Engine::Text>();
    auto& again = world.CreateObject("Again").AddComponent<Engine::Button>();
    auto& debugger = overlay.AddComponent<MonetizationDebugger>();
    debugger._debugPanel = &panel;
    debugger._statusText = &status;
    debugger._reinitializeButton = &again;
    // The fields are wired before the first frame steps, in which the debugger hides the panel and
    // fills in the status text.
    debugger._monetizationSystem = facade;
    world.StepFrames(2);
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(status.GetText(), "Monetization Status:\nMonetizationSystem: True, PurchaseService: True, AdService: True");
    // Drops the start-up events, so the single event counted below belongs to the restart.
    events.clear();
    again.OnClick().Invoke();
    world.StepFrames(2);
    EXPECT_TRUE(world.Log().Has("[MonetizationSystem] Starting reinitialization..."));
    // A store that is already running is not started a second time; it reports so, and the restart
    // as a whole still counts as a success.
    EXPECT_TRUE(world.Log().Has("[CorvuIAPService] Already initialized"));
    EXPECT_TRUE(world.Log().Has("[MonetizationDebugger] Reinitialization successful"));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].Success);
    debugger.ToggleDebugPanel();
    EXPECT_TRUE(panel.ActiveSelf());
}
