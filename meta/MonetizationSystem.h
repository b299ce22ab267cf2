#pragma once
// The one service through which the game sells and rewards: it starts the store service and then
// the ad service, grants what was bought or earned into the session and its car container, sends
// the analytics events and tells the shop window through its own events. It also keeps the daily
// chain of rewarded-advert items in the preference store. A component of the template
// "MonetizationSystem".
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/catalog/PurchaseData.h"
#include "engine/content/IInjectable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/format/DateTime.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UiEvent.h"
#include "meta/monetization/MonetizationRecords.h"

namespace Client::Monetization::ABTesting {
class MonetizationABTesting;
}
class AdwellService;
class CorvuIAPService;
class GameSession;
class GameSystem;

class MonetizationSystem : public Engine::Component, public Engine::IInjectable {
public:
    static constexpr const char* ActiveRewardItemKey = "rewarditem_active";
    static constexpr const char* RewardResetDateKey = "rewarditem_reset_date";

    void Constructor(CorvuIAPService* purchaseService, AdwellService* adService, GameSession* gameSession,
                     GameSystem* gameSystem);
    void InjectDependencies(Engine::InjectionContainer& container) override;

    Engine::UiEvent<MonetizationEvent> OnMonetizationEvent;
    Engine::UiEvent<ShopCategory> OnShopOpened;
    Engine::UiEvent<int, bool> OnRewardItemLockStateChanged;
    Engine::UiEvent<> OnRewardItemsReset;
    Engine::UiEvent<ShopItemData> OnRewardApplied;

    bool IsInitialized() const { return _isInitialized; }
    Engine::Task<bool> InitializeAsync();
    Engine::Task<bool> ReinitializeAsync();
    std::string GetInitializationStatus() const;

    Engine::Task<bool> PurchaseProductAsync(ShopItemData item);
    std::string GetLocalizedPrice(const std::string& productId) const;
    Engine::Task<bool> ShowRewardedAdAsync(ShopItemData rewardItem);
    Engine::Task<bool> ShowInterstitialAdAsync();
    void OpenShop(ShopCategory category) { OnShopOpened.Invoke(category); }
    bool IsProductAvailable(const std::string& productId) const;
    bool IsAdReady(AdType adType) const;
    // The store service's catalogue; empty without one.
    const PurchaseData& GetPurchaseData() const;
    // An exclusive car, rims or vinyl the loaded save already has.
    bool IsOwned(const ShopItemData& item) const;

    // --- the daily rewarded-advert chain ---
    int ActiveRewardItemIndex() const;
    void SetActiveRewardItemIndex(int index);
    void SetRewardItemLockState(int id, bool isLocked);
    bool GetRewardItemLockState(int id) const;
    void SetRewardItemLastResetDate(int id, Engine::DateTime date);
    Engine::DateTime GetRewardItemLastResetDate(int id) const;
    void UnlockNextRewardItem(const std::vector<ShopItemData>& rewardItems, int currentId);
    bool IsRewardResetNeeded() const;
    void TryAutoResetRewardItems(const std::vector<ShopItemData>& rewardItems);
    void ResetAllRewardItems(const std::vector<ShopItemData>& rewardItems);
    bool ShouldResetAdsItem(const ShopItemData& item) const;
    void ResetAllRewardItemsIfNeeded(const std::vector<ShopItemData>& rewardItems);

    // The shop's experiments, started with the facade; null before it is created.
    Client::Monetization::ABTesting::MonetizationABTesting* Experiments() const { return _experiments.get(); }

    CorvuIAPService* PurchaseService() const;
    AdwellService* AdService() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnPurchaseCompleted(const PurchaseResult& result);
    void OnPurchaseFailed(const PurchaseResult& result);
    void OnAdStarted(const AdResult& result);
    void OnAdCompleted(const AdResult& result);
    void OnAdFailed(const AdResult& result);
    // True when the grant reached the save.
    bool ApplyPurchaseReward(const ShopItemData& item);
    void Unsubscribe();

    // Either service may end before the facade at shutdown: held by reference that knows.
    Engine::Ref<CorvuIAPService> _purchaseService;
    Engine::Ref<AdwellService> _adService;
    Engine::Ref<GameSession> _gameSession;
    GameSystem* _gameSystem = nullptr;           // not owned
    bool _isInitialized = false;
    std::vector<Engine::ListenerId> _storeListeners, _adListeners;
    std::shared_ptr<int> _alive = std::make_shared<int>(0); // the start-up ends with the facade
    // Kept by its own start-up too, which may outlive the facade by its short wait.
    std::shared_ptr<Client::Monetization::ABTesting::MonetizationABTesting> _experiments;
};
