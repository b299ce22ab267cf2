/*
 * Builds shop items and a fixed catalogue, and gives tests a fixture that wires the purchase,
 * advert and facade services over embedded back ends. The constructor registers the catalogue's
 * products with the store; Create then makes sure a save and a game system exist, builds the
 * services and switches the facade on last. Start and Restart also run one second of frames, and
 * Buy needs a facade from one of these calls. EndServices drops the services but leaves the
 * session and game system, so a restart goes on with the same save.
 */
#pragma once
// The shop's services on a test world: a manual clock in a chosen zone, a temporary data folder,
// the embedded store and ad network, a loaded save and a two-car catalogue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AnalyticsService.h"
#include "core/GameSession.h"
#include "core/GameSystem.h"
#include "core/IPlayerDataController.h"
#include "core/catalog/CarShopData.h"
#include "core/data/SaveUserData.h"
#include "core/data/SavedCarContainer.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Files.h"
#include "meta/AdwellService.h"
#include "meta/CorvuIAPService.h"
#include "meta/MonetizationSystem.h"
#include "platform/EmbeddedAdNetwork.h"
#include "platform/EmbeddedServicesStartup.h"
#include "platform/EmbeddedStore.h"
#include "platform/RecordingAnalytics.h"
#include "tests/support/ScopedClock.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace ShopTesting {

inline ShopItemData Item(std::string title, ShopCategory category, int amount, std::string productId,
                         ProductType type = ProductType::Consumable) {
    ShopItemData item;
    item.Title = std::move(title);
    item.Category = category;
    item.Amount = amount;
    item.ProductId = std::move(productId);
    item.ProductType = type;
    return item;
}

inline ShopItemData Exclusive(std::string title, ExclusiveCategory kind, int id, std::string productId) {
    ShopItemData item = Item(std::move(title), ShopCategory::Exclusive, 0, std::move(productId), ProductType::NonConsumable);
    item.IsExclusive = true;
    item.ExclusiveCategory = kind;
    item.ExclusiveID = id;
    return item;
}

// Adverts carry an empty product id and are told apart by adsId, which Catalogue() numbers 0, 1
// and 2.
inline ShopItemData Advert(std::string title, ShopCategory category, int amount, int adsId) {
    ShopItemData item = Item(std::move(title), category, amount, {});
    item.IsAds = true;
    item.AdsItem.Id = adsId;
    return item;
}

inline PurchaseData Catalogue() {
    PurchaseData data;
    data.CoinsItem = {Item("Coins S", ShopCategory::Coins, 5000, "coins.s")};
    data.GemsItem = {Item("Gems S", ShopCategory::Gems, 50, "gems.s")};
    data.ExclusiveItem = {Exclusive("Volna", ExclusiveCategory::Car, 1, "car.volna"),
                          Exclusive("Star rims", ExclusiveCategory::Rims, 7, "rims.star"),
                          Exclusive("Flame", ExclusiveCategory::Vinyls, 3, "vinyl.flame")};
    data.RewardItem = {Advert("Ad coins", ShopCategory::Coins, 500, 0), Advert("Ad gems", ShopCategory::Gems, 5, 1),
                       Advert("Ad coins 2", ShopCategory::Coins, 900, 2)};
    return data;
}

// Stands in for the player data controller: a local save only raises the counter, and a server
// sync does nothing.
class NullController final : public IPlayerDataController {
public:
    int saves = 0;
    void SaveLocally() override { ++saves; }
    void TrySyncWithServer(bool) override {}
};

// 2024-03-06 10:00 UTC, local zone +05:00.
class ShopWorld : public ::testing::Test {
protected:
    ShopWorld() : clock(Engine::DateTime(2024, 3, 6, 10, 0, 0, Engine::DateTimeKind::Utc), Engine::TimeSpan::FromHours(5)) {
        AnalyticsService::SetBackend(&analytics);
        // Reward items are left out because they have no product id. The other three lists give
        // five products, each at 1990 KZT. This runs once, so an item a test adds to the catalogue
        // later is not in the store unless the test registers it too.
        for (const auto* list : {&catalogue.CoinsItem, &catalogue.GemsItem, &catalogue.ExclusiveItem})
            for (const ShopItemData& item : *list) store.AddCatalogueProduct(item.ProductId, Engine::Decimal(1990), "KZT", "1 990 \u20b8");
        store.UseFolder(folder.File("store"));
        cars.CarItems.resize(3);
        // Index 1 is the same number as the ExclusiveID of "Volna" in Catalogue().
        cars.CarItems[1].Reputations = 40;
    }
    // The backend is held statically while the recorder is a member, so it is detached before the
    // members are destroyed. The world ends after this body, so services ending with it no longer
    // report to the recorder.
    ~ShopWorld() override { AnalyticsService::SetBackend(nullptr); }

    // Call this before Create or Start to choose the balances; otherwise Create loads the defaults
    // of 100 coins and 10 gems.
    void LoadSave(int coins = 100, int gems = 10) {
        session = &world.CreateObject("GameSession").AddComponent<GameSession>();
        // The empty writer keeps container saves from being written anywhere.
        session->SetContainerSaveWriter([](const Server::SaveUserData&) {});
        record.Currency.Coins = coins;
        record.Currency.Gems = gems;
        record.Garage.Cars.resize(1);
        session->Init(record, controller);
    }

    // The three services wired as the composition root wires them; the facade starts them.
    MonetizationSystem& Create(bool withStore = true, bool withAds = true, Platform::EmbeddedStore* over = nullptr) {
        if (!session) LoadSave();
        // Made once and kept across EndServices, so later facades share the same game system and
        // car data.
        if (!gameSystem) {
            auto& systemObject = world.CreateObject("GameSystem");
            gameSystem = &systemObject.AddComponent<GameSystem>();
            gameSystem->CarData = &cars;
        }
        Platform::EmbeddedStore& useStore = over ? *over : store;
        if (withStore) {
            iap = &world.CreateObject("IAPCore").AddComponent<CorvuIAPService>();
            iap->Constructor(&useStore, &services);
            iap->_purchaseData = catalogue;
            // The key comes from the store in use, not always from the member store, so that it
            // matches when Restart passes another one.
            iap->_receiptPublicKey = useStore.PublicKeyPem();
        }
        if (withAds) {
            adwell = &world.CreateObject("AdwellSystem").AddComponent<AdwellService>();
            adwell->Constructor(&ads);
        }
        auto& object = world.CreateObject("MonetizationSystem");
        // The object stays inactive until the facade has its services and both listeners, so that
        // events raised during start-up are recorded too.
        object.SetActive(false);
        facade = &object.AddComponent<MonetizationSystem>();
        // A service left out is passed as null, provided none remains from an earlier Create.
        facade->Constructor(iap, adwell, session, gameSystem);
        facade->OnMonetizationEvent.AddListener([this](MonetizationEvent e) { events.push_back(e); });
        facade->OnRewardApplied.AddListener([this](ShopItemData item) { applied.push_back(item.Title); });
        object.SetActive(true);
        return *facade;
    }
    // Ends the services, as the end of a run does, and starts new ones over `next`.
    MonetizationSystem& Restart(Platform::EmbeddedStore& next) {
        EndServices();
        Create(true, false, &next);
        world.StepSeconds(1.0);
        return *facade;
    }
    void EndServices() {
        // The facade goes first, before the services it was given. The casts give the list one
        // element type.
        for (Engine::Component* c : {static_cast<Engine::Component*>(facade), static_cast<Engine::Component*>(iap),
                                     static_cast<Engine::Component*>(adwell)})
            if (c) Engine::Object::DestroyImmediate(&c->GetSceneObject());
        // Cleared so that a second call skips them and a later Create without adverts passes null
        // rather than a dead pointer.
        facade = nullptr;
        iap = nullptr;
        adwell = nullptr;
    }
    // Creates and runs frames until the start-up is over.
    MonetizationSystem& Start(bool withStore = true, bool withAds = true) {
        Create(withStore, withAds);
        world.StepSeconds(1.0);
        return *facade;
    }
    // Runs the purchase for three frames and lets the task go without checking that it finished,
    // so tests judge the outcome by its effects, such as events, applied titles or the save.
    void Buy(const ShopItemData& item) {
        auto t = facade->PurchaseProductAsync(item);
        world.StepFrames(3);
        t.Forget();
    }
    bool HasDesign(const std::string& id) const {
        for (const std::string& d : analytics.DesignIds())
            if (d == id) return true;
        return false;
    }

    Engine::Testing::ScopedClock clock;
    Engine::Testing::TempFolder folder;
    Platform::RecordingAnalytics analytics;
    Platform::EmbeddedStore store;
    Platform::EmbeddedAdNetwork ads;
    Platform::EmbeddedServicesStartup services;
    // After the store and the network: the services end with the world, before them.
    Engine::Testing::TestWorld world;
    // Initialised before the constructor body, which reads it to stock the store.
    PurchaseData catalogue = Catalogue();
    CarShopData cars;
    NullController controller;
    Server::SaveUserData record;
    GameSession* session = nullptr;
    GameSystem* gameSystem = nullptr;
    CorvuIAPService* iap = nullptr;
    AdwellService* adwell = nullptr;
    MonetizationSystem* facade = nullptr;
    // Neither this list nor the next is cleared by EndServices, so after a Restart they still hold
    // entries from the earlier run.
    std::vector<MonetizationEvent> events;
    std::vector<std::string> applied;
};

} // namespace ShopTesting
