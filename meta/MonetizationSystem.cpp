/*
 * Joins the store service, the advert service and the loaded save behind one component.
 * Initialization starts the store first and adverts second, and either one is enough for the
 * facade to count as ready. Purchases come back through the GrantHandler installed in OnEnable,
 * adverts through OnAdCompleted, and both end in ApplyPurchaseReward, which changes the session;
 * the results then go out as analytics and as OnMonetizationEvent. The daily chain lives apart
 * from the save, in the preference store, as a lock flag per item id, an active position and reset
 * days. The services must be set through Constructor before OnEnable runs, since it subscribes
 * only to those it finds.
 */
#include "meta/MonetizationSystem.h"

#include <exception>

#include "core/AnalyticsService.h"
#include "core/GameSession.h"
#include "core/GameSystem.h"
#include "core/catalog/CarShopData.h"
#include "core/data/SavedCarContainer.h"
#include "engine/content/InjectionContainer.h"
#include "engine/format/CultureInfo.h"
#include "engine/io/Clock.h"
#include "engine/io/Preferences.h"
#include "engine/log/Debug.h"
#include "meta/AdwellService.h"
#include "meta/CorvuIAPService.h"
#include "meta/monetization/MonetizationABTesting.h"

namespace {

const char* Bool(bool b) { return b ? "True" : "False"; }

const char* CategoryName(ShopCategory c) {
    switch (c) {
    case ShopCategory::Coins: return "Coins";
    case ShopCategory::Gems: return "Gems";
    case ShopCategory::Exclusive: return "Exclusive";
    case ShopCategory::RewardedAd: return "RewardedAd";
    case ShopCategory::SpecialOffer: return "SpecialOffer";
    }
    // Reached only by a value outside the enumeration, since each named category returns above.
    return "Unknown";
}

std::string LockKey(int id) { return "rewarditem_" + std::to_string(id) + "_lock"; }
std::string DateKey(int id) { return "rewarditem_" + std::to_string(id) + "_date"; }

// Days are written and read in one fixed form, whatever the device's culture.
std::string DayText(Engine::DateTime day) { return day.ToString("yyyy-MM-dd", Engine::CultureInfo::Invariant()); }

// Returns false for a day that was never stored and for text in another form; callers then treat
// the reset as due.
bool ParseDay(const std::string& text, Engine::DateTime& day) {
    return !text.empty() && Engine::DateTime::TryParseExact(text, "yyyy-MM-dd", Engine::CultureInfo::Invariant(), day);
}

} // namespace

void MonetizationSystem::Constructor(CorvuIAPService* purchaseService, AdwellService* adService, GameSession* gameSession,
                                     GameSystem* gameSystem) {
    _purchaseService = purchaseService;
    _adService = adService;
    _gameSession = gameSession;
    _gameSystem = gameSystem;
}

void MonetizationSystem::InjectDependencies(Engine::InjectionContainer& container) {
    container.CallWithResolved(*this, &MonetizationSystem::Constructor);
}

CorvuIAPService* MonetizationSystem::PurchaseService() const { return _purchaseService.Get(); }
AdwellService* MonetizationSystem::AdService() const { return _adService.Get(); }

void MonetizationSystem::OnCreate() {
    using Client::Monetization::ABTesting::MonetizationABTesting;
    _experiments = std::make_shared<MonetizationABTesting>();
    // The experiments object can outlive this component, so the callback holds a reference that
    // turns null instead of a raw this. Once the facade is gone, each product is reported as
    // unavailable.
    _experiments->ProductAvailable = [self = Engine::Ref<MonetizationSystem>(this)](const std::string& productId) {
        MonetizationSystem* facade = self.Get();
        return facade != nullptr && facade->IsProductAvailable(productId);
    };
    // The shared pointer is passed as a parameter, not captured: a coroutine copies its parameters
    // into its own frame, while captures would die with the temporary lambda at the end of this
    // statement. That copy keeps the experiments alive until their start-up finishes.
    [](std::shared_ptr<MonetizationABTesting> kept) -> Engine::Task<void> {
        Engine::Task<bool> start = kept->InitializeAsync();
        co_await start;
    }(_experiments)
        .Forget();
    if (!_purchaseService && !_adService) return; // nothing to start (a screen's test stand-in)
    InitializeAsync().Forget();
}

void MonetizationSystem::OnEnable() {
    // Dropping earlier listeners first keeps a repeated enable from registering twice. With two
    // AdCompleted listeners, one watched advert would be granted twice.
    Unsubscribe();
    if (_purchaseService) {
        // Unsubscribe removes listeners by position, so the order of these calls must match it:
        // completed then failed here, and completed, failed, started for adverts. A listener added
        // here also needs the size checked there to change.
        _storeListeners.push_back(_purchaseService->PurchaseCompleted.AddListener([this](PurchaseResult r) { OnPurchaseCompleted(r); }));
        _storeListeners.push_back(_purchaseService->PurchaseFailed.AddListener([this](PurchaseResult r) { OnPurchaseFailed(r); }));
        // The store service calls this during delivery and confirms the purchase to the store only
        // on true. Returning false therefore keeps the purchase pending, to be reported again
        // later.
        _purchaseService->GrantHandler = [this](const ShopItemData& item) { return ApplyPurchaseReward(item); };
        _purchaseService->PurchaseCheck = [this](const ShopItemData& item) {
            return IsOwned(item) ? std::string("already owned") : std::string();
        };
    }
    if (_adService) {
        _adListeners.push_back(_adService->AdCompleted.AddListener([this](AdResult r) { OnAdCompleted(r); }));
        _adListeners.push_back(_adService->AdFailed.AddListener([this](AdResult r) { OnAdFailed(r); }));
        _adListeners.push_back(_adService->AdStarted.AddListener([this](AdResult r) { OnAdStarted(r); }));
    }
}

void MonetizationSystem::Unsubscribe() {
    // The size test means the handlers are cleared only if this facade installed them; a call
    // before OnEnable finds an empty list and leaves the service alone. A service that has already
    // ended gives null and is skipped, and the lists are still emptied below.
    if (CorvuIAPService* store = _purchaseService.Get(); store && _storeListeners.size() == 2) {
        store->PurchaseCompleted.RemoveListener(_storeListeners[0]);
        store->PurchaseFailed.RemoveListener(_storeListeners[1]);
        store->GrantHandler = nullptr;
        store->PurchaseCheck = nullptr;
    }
    if (AdwellService* ads = _adService.Get(); ads && _adListeners.size() == 3) {
        ads->AdCompleted.RemoveListener(_adListeners[0]);
        ads->AdFailed.RemoveListener(_adListeners[1]);
        ads->AdStarted.RemoveListener(_adListeners[2]);
    }
    _storeListeners.clear();
    _adListeners.clear();
}

void MonetizationSystem::OnDisable() { Unsubscribe(); }
void MonetizationSystem::OnDestroy() {
    Unsubscribe();
    // InitializeAsync holds only a weak pointer to this token, so releasing it tells a start-up
    // that is still waiting to stop before it touches the destroyed component.
    _alive.reset();
}

// Resolves to true when at least one service started. A missing service counts as a failed one,
// and an exception from either ends in a failed Initialized event and false. When the facade is
// destroyed during a wait, the result is false and no event is sent.
Engine::Task<bool> MonetizationSystem::InitializeAsync() {
    try {
        Engine::Debug::Log("[MonetizationSystem] Starting initialization...");
        Engine::Debug::Log("[MonetizationSystem] Initializing purchase service...");
        std::weak_ptr<int> alive = _alive;
        bool purchase = false;
        if (_purchaseService) {
            Engine::Task<bool> start = _purchaseService->InitializeAsync();
            purchase = co_await start;
            // After each wait the component may be gone, so the token is tested before any member
            // is read again. Removing this test would let the lines below use a destroyed object.
            if (!alive.lock()) co_return false;
        }
        if (purchase) Engine::Debug::Log("[MonetizationSystem] Purchase service initialized successfully");
        else Engine::Debug::LogError("[MonetizationSystem] Purchase service initialization failed");
        Engine::Debug::Log("[MonetizationSystem] Initializing ad service...");
        bool ads = false;
        if (_adService) {
            Engine::Task<bool> start = _adService->InitializeAsync();
            ads = co_await start;
            if (!alive.lock()) co_return false;
        }
        if (ads) Engine::Debug::Log("[MonetizationSystem] Ad service initialized successfully");
        else Engine::Debug::LogError("[MonetizationSystem] Ad service initialization failed");
        // One working service is enough. With the store failed and adverts started, false || true
        // gives true: adverts can be shown, while PurchaseProductAsync still refuses because it
        // also asks the store service itself.
        _isInitialized = purchase || ads;
        if (!_isInitialized) {
            Engine::Debug::LogError("[MonetizationSystem] All services failed to initialize");
            OnMonetizationEvent.Invoke({MonetizationEventType::Initialized, false, std::nullopt, "All services failed to initialize"});
            co_return false;
        }
        OnMonetizationEvent.Invoke({MonetizationEventType::Initialized, true, std::nullopt, {}});
        Engine::Debug::Log(std::string("[MonetizationSystem] Initialized successfully (Purchase: ") + Bool(purchase) +
                           ", Ads: " + Bool(ads) + ")");
        co_return true;
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[MonetizationSystem] Initialization failed: ") + e.what());
        Engine::Debug::LogError("[MonetizationSystem] Stack trace: (not available)");
        OnMonetizationEvent.Invoke({MonetizationEventType::Initialized, false, std::nullopt, e.what()});
    }
    co_return false;
}

Engine::Task<bool> MonetizationSystem::ReinitializeAsync() {
    Engine::Debug::Log("[MonetizationSystem] Starting reinitialization...");
    // Cleared before the services start again, so purchases and adverts are refused until the run
    // ends, and stay refused if it fails. The event subscriptions are not touched, as they belong
    // to OnEnable and OnDisable.
    _isInitialized = false;
    co_return co_await InitializeAsync();
}

std::string MonetizationSystem::GetInitializationStatus() const {
    return std::string("MonetizationSystem: ") + Bool(_isInitialized) +
           ", PurchaseService: " + Bool(_purchaseService && _purchaseService->IsInitialized()) +
           ", AdService: " + Bool(_adService && _adService->IsInitialized());
}

Engine::Task<bool> MonetizationSystem::PurchaseProductAsync(ShopItemData item) {
    if (!_isInitialized) {
        Engine::Debug::LogWarning("[MonetizationSystem] Not initialized - cannot process purchase");
        co_return false;
    }
    if (!_purchaseService) {
        Engine::Debug::LogError("[MonetizationSystem] Purchase service is null");
        co_return false;
    }
    // Needed besides the facade's own flag, which is also true when only the advert service
    // started.
    if (!_purchaseService->IsInitialized()) {
        Engine::Debug::LogWarning("[MonetizationSystem] Purchase service not initialized");
        co_return false;
    }
    Engine::Debug::Log("[MonetizationSystem] Processing purchase for item: " + item.Title + " (ID: " + item.ProductId + ")");
    co_return co_await _purchaseService->PurchaseProductAsync(item);
}

std::string MonetizationSystem::GetLocalizedPrice(const std::string& productId) const {
    return _purchaseService ? _purchaseService->GetLocalizedPrice(productId) : std::string();
}

bool MonetizationSystem::IsProductAvailable(const std::string& productId) const {
    return _purchaseService && _purchaseService->IsProductAvailable(productId);
}

bool MonetizationSystem::IsAdReady(AdType adType) const { return _adService && _adService->IsAdReady(adType); }

const PurchaseData& MonetizationSystem::GetPurchaseData() const {
    // The method returns a reference, so the fallback has to outlive the call; a static object
    // does, a local one would not.
    static const PurchaseData empty;
    return _purchaseService ? _purchaseService->PurchaseData() : empty;
}

// Only exclusives can be owned; coins, gems and the other categories give false and can be bought
// repeatedly. It also gives false while no save is loaded, so false alone does not prove that the
// player lacks the item.
bool MonetizationSystem::IsOwned(const ShopItemData& item) const {
    if (item.Category != ShopCategory::Exclusive || !_gameSession) return false;
    const SavedCarContainer* cars = _gameSession->SavedCarContainer();
    if (!cars) return false;
    switch (item.ExclusiveCategory) {
    case ExclusiveCategory::Car: return cars->ContainsCar(item.ExclusiveID);
    case ExclusiveCategory::Rims: return cars->IsRimsContains(item.ExclusiveID);
    case ExclusiveCategory::Vinyls: return cars->IsVinylsContains(item.ExclusiveID);
    }
    return false;
}

void MonetizationSystem::OnPurchaseCompleted(const PurchaseResult& result) {
    // The grant already ran, through the store service, before the store was told it is done.
    if (result.Success) {
        const std::string id = result.Item ? result.Item->ProductId : std::string();
        AnalyticsService::LogDesign("iap:success:" + id);
        // The amount is a fixed count of 1 per purchase, not the price paid.
        AnalyticsService::LogResourceSpent("real_money", 1, id);
    }
    OnMonetizationEvent.Invoke({MonetizationEventType::PurchaseCompleted, result.Success, result.Item, result.ErrorMessage});
}

void MonetizationSystem::OnPurchaseFailed(const PurchaseResult& result) {
    AnalyticsService::LogDesign("iap:fail:" + (result.Item ? result.Item->ProductId : std::string("unknown")));
    OnMonetizationEvent.Invoke({MonetizationEventType::PurchaseFailed, false, result.Item, result.ErrorMessage});
}

// Shared by store deliveries, through GrantHandler, and by watched adverts, through OnAdCompleted.
// It adds to the current balance and keeps no record of earlier grants, so each call with the same
// coin item adds again: 100 coins and an Amount of 50 give 150, then 200. Guarding against a
// repeated delivery is left to the caller.
bool MonetizationSystem::ApplyPurchaseReward(const ShopItemData& item) {
    // Falls back to the global session when the injected reference is empty or its session has
    // ended.
    GameSession* session = _gameSession ? _gameSession.Get() : GameSession::Instance();
    if (!session || !session->GameSessionData() || !session->SavedCarContainer()) {
        Engine::Debug::LogError("[MonetizationSystem] No save is loaded: " + item.Title + " cannot be granted");
        // Nothing has been changed at this point, so a store purchase refused here can be
        // delivered again once a save is loaded.
        return false;
    }
    {
        // One save for everything the grant changes.
        GameSession::SaveHold hold(*session);
        switch (item.Category) {
        case ShopCategory::Coins: session->SetCoins(session->Coins() + item.Amount); break;
        case ShopCategory::Gems: session->SetGems(session->Gems() + item.Amount); break;
        case ShopCategory::Exclusive: {
            SavedCarContainer& cars = *session->SavedCarContainer();
            switch (item.ExclusiveCategory) {
            case ExclusiveCategory::Car: {
                // Must be read before AddCar, after which the car would be found in any case and
                // its reputation would never be added.
                const bool isNew = !cars.ContainsCar(item.ExclusiveID);
                cars.AddCar(item.ExclusiveID);
                // The car's reputation comes with the car, once.
                const CarShopData* data = _gameSystem ? _gameSystem->CarData : nullptr;
                // ExclusiveID doubles as the index into CarItems, so it is checked against both
                // ends. With 10 entries, ids 0 to 9 bring reputation; id 10 would still add the
                // car, but no reputation.
                if (isNew && data && item.ExclusiveID >= 0 && item.ExclusiveID < static_cast<int>(data->CarItems.size()))
                    session->SetReputations(session->Reputations() + data->CarItems[item.ExclusiveID].Reputations);
                Engine::Debug::Log("[MonetizationSystem] Success added car with index " + std::to_string(item.ExclusiveID) +
                                   " to GameSession]");
                break;
            }
            case ExclusiveCategory::Rims:
                cars.AddRimsForCurrentCar(item.ExclusiveID);
                Engine::Debug::Log("[MonetizationSystem] Success added rims with index " + std::to_string(item.ExclusiveID) +
                                   " to GameSession]");
                break;
            case ExclusiveCategory::Vinyls: cars.AddVinyls(item.ExclusiveID); break;
            default:
                Engine::Debug::LogError("[MonetizationSystem] Unknown exclusive category of " + item.Title);
                return false;
            }
            break;
        }
        case ShopCategory::RewardedAd:
        case ShopCategory::SpecialOffer: break;
        default: Engine::Debug::LogError("[MonetizationSystem] Unknown category of " + item.Title); return false;
        }
    }
    // Sent after the block above has closed, so the save hold is already released when listeners
    // run and they see the new balances. The early returns inside the block skip this event.
    OnRewardApplied.Invoke(item);
    Engine::Debug::Log("[MonetizationSystem] Applied reward: " + std::to_string(item.Amount) + " " + CategoryName(item.Category));
    return true;
}

Engine::Task<bool> MonetizationSystem::ShowRewardedAdAsync(ShopItemData rewardItem) {
    if (!_isInitialized) {
        Engine::Debug::LogWarning("[MonetizationSystem] Not initialized");
        co_return false;
    }
    if (!_adService) co_return false;
    // A locked step of the chain is not for watching today.
    if (rewardItem.IsAds && GetRewardItemLockState(rewardItem.AdsItem.Id)) {
        Engine::Debug::LogWarning("[MonetizationSystem] Reward item " + std::to_string(rewardItem.AdsItem.Id) + " is locked");
        co_return false;
    }
    co_return co_await _adService->ShowRewardedAdAsync(rewardItem);
}

Engine::Task<bool> MonetizationSystem::ShowInterstitialAdAsync() {
    if (!_isInitialized || !_adService) {
        Engine::Debug::LogWarning("[MonetizationSystem] Not initialized");
        co_return false;
    }
    co_return co_await _adService->ShowInterstitialAdAsync();
}

void MonetizationSystem::OnAdStarted(const AdResult& result) {
    AnalyticsService::LogDesign(std::string("ads:started:") + AdTypeName(result.AdType));
    OnMonetizationEvent.Invoke({MonetizationEventType::AdStarted, result.Success, result.RewardItem, result.ErrorMessage});
}

void MonetizationSystem::OnAdCompleted(const AdResult& result) {
    if (result.Success && result.AdType == AdType::Rewarded) {
        // The reward is applied before the chain moves and before the event goes out, so listeners
        // of OnMonetizationEvent find both already updated.
        if (result.RewardItem) ApplyPurchaseReward(*result.RewardItem);
        AnalyticsService::LogDesign("ads:rewarded:success:" + (result.RewardItem ? result.RewardItem->Title : std::string()));
        AnalyticsService::LogResourceEarned("reward", result.RewardItem ? result.RewardItem->Amount : 0, "ads");
        // Only an item of the chain moves the chain.
        if (result.RewardItem && result.RewardItem->IsAds)
            UnlockNextRewardItem(GetPurchaseData().RewardItem, result.RewardItem->AdsItem.Id);
    } else {
        AnalyticsService::LogDesign(std::string("ads:") + AdTypeName(result.AdType) + ":skipped");
    }
    OnMonetizationEvent.Invoke({MonetizationEventType::AdCompleted, result.Success, result.RewardItem, result.ErrorMessage});
}

void MonetizationSystem::OnAdFailed(const AdResult& result) {
    AnalyticsService::LogDesign(std::string("ads:failed:") + AdTypeName(result.AdType));
    OnMonetizationEvent.Invoke({MonetizationEventType::AdFailed, false, result.RewardItem, result.ErrorMessage});
}

// --- the daily chain ---

int MonetizationSystem::ActiveRewardItemIndex() const { return Engine::Preferences::GetInt(ActiveRewardItemKey, 0); }

// The value is a position in the reward list, not an item id; UnlockNextRewardItem stores -1 once
// the last item has been watched.
void MonetizationSystem::SetActiveRewardItemIndex(int index) {
    Engine::Preferences::SetInt(ActiveRewardItemKey, index);
    Engine::Preferences::Save();
}

void MonetizationSystem::SetRewardItemLockState(int id, bool isLocked) {
    Engine::Preferences::SetInt(LockKey(id), isLocked ? 1 : 0);
    Engine::Preferences::Save();
    // Raised after the flag is stored, so a listener that calls GetRewardItemLockState gets the
    // new value.
    OnRewardItemLockStateChanged.Invoke(id, isLocked);
}

bool MonetizationSystem::GetRewardItemLockState(int id) const {
    // An item with no stored flag counts as locked, except id 0, which opens the chain. For
    // example, id 3 on a new install reads the default 1 and is locked, while id 0 reads 0 and is
    // open.
    return Engine::Preferences::GetInt(LockKey(id), id == 0 ? 0 : 1) == 1;
}

void MonetizationSystem::SetRewardItemLastResetDate(int id, Engine::DateTime date) {
    // Only the day is kept; the time of day is dropped, so a date read back is at midnight.
    Engine::Preferences::SetString(DateKey(id), DayText(date));
    Engine::Preferences::Save();
}

Engine::DateTime MonetizationSystem::GetRewardItemLastResetDate(int id) const {
    Engine::DateTime day;
    // MinValue stands for never reset, and ShouldResetAdsItem tests for exactly that value.
    return ParseDay(Engine::Preferences::GetString(DateKey(id)), day) ? day : Engine::DateTime::MinValue();
}

// Locks the watched item and opens the one after it in list order. With ids 0, 1, 2 and currentId
// 1, item 1 is locked, item 2 opened and the active position becomes 2; with currentId 2, item 2
// is locked and the position becomes -1. An id that is not in the list changes nothing, and if an
// id occurs twice only its first place counts.
void MonetizationSystem::UnlockNextRewardItem(const std::vector<ShopItemData>& rewardItems, int currentId) {
    for (size_t i = 0; i < rewardItems.size(); ++i) {
        if (rewardItems[i].AdsItem.Id != currentId) continue;
        SetRewardItemLockState(currentId, true);
        if (i + 1 < rewardItems.size()) {
            SetRewardItemLockState(rewardItems[i + 1].AdsItem.Id, false);
            SetActiveRewardItemIndex(static_cast<int>(i + 1));
        } else {
            SetActiveRewardItemIndex(-1);
        }
        return;
    }
}

bool MonetizationSystem::IsRewardResetNeeded() const {
    Engine::DateTime day;
    if (!ParseDay(Engine::Preferences::GetString(RewardResetDateKey), day)) return true;
    // Compares calendar days, not elapsed hours: a reset at 23:50 is due again at 00:00, ten
    // minutes later. A stored day in the future, as after the device clock is set back, is not
    // due.
    return day.Date() < Engine::Clock::Now().Date();
}

void MonetizationSystem::TryAutoResetRewardItems(const std::vector<ShopItemData>& rewardItems) {
    if (IsRewardResetNeeded()) ResetAllRewardItems(rewardItems);
}

void MonetizationSystem::ResetAllRewardItems(const std::vector<ShopItemData>& rewardItems) {
    // The first item by position is opened and the rest are locked, whatever their ids. Each call
    // raises its own lock event while the active position still holds its old value, so a listener
    // that needs both should wait for OnRewardItemsReset.
    for (size_t i = 0; i < rewardItems.size(); ++i) SetRewardItemLockState(rewardItems[i].AdsItem.Id, i != 0);
    SetActiveRewardItemIndex(0);
    // The day is written after the locks and the position. If the game stops partway, the old day
    // remains and the next check runs the whole reset again.
    Engine::Preferences::SetString(RewardResetDateKey, DayText(Engine::Clock::Now()));
    Engine::Preferences::Save();
    OnRewardItemsReset.Invoke();
}

bool MonetizationSystem::ShouldResetAdsItem(const ShopItemData& item) const {
    const Engine::DateTime last = GetRewardItemLastResetDate(item.AdsItem.Id);
    if (last == Engine::DateTime::MinValue()) return true;
    // Due from midnight after the stored day, whatever the hour of the last reset.
    return Engine::Clock::Now() >= last.Date().AddDays(1);
}

// Works from the per-item days, while TryAutoResetRewardItems uses the single RewardResetDateKey;
// neither path updates the other's record. An empty list is never due, so it returns without an
// event.
void MonetizationSystem::ResetAllRewardItemsIfNeeded(const std::vector<ShopItemData>& rewardItems) {
    bool due = false;
    // One due item resets the whole chain, because the items open in sequence and cannot restart
    // separately. An item added to the catalogue later has no stored day, so it triggers a full
    // reset too.
    for (const ShopItemData& item : rewardItems) due = due || ShouldResetAdsItem(item);
    if (!due) return;
    // Read once, so the items all get the same day even if midnight passes during the loop.
    const Engine::DateTime now = Engine::Clock::Now();
    for (size_t i = 0; i < rewardItems.size(); ++i) {
        SetRewardItemLockState(rewardItems[i].AdsItem.Id, i != 0);
        SetRewardItemLastResetDate(rewardItems[i].AdsItem.Id, now);
    }
    SetActiveRewardItemIndex(0);
    OnRewardItemsReset.Invoke();
}
