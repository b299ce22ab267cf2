/*
 * Builds the shop grid and carries each tile's click to the monetization facade. Tab clicks, the
 * facade's open event and sale updates all end in ShowItems, which destroys the old tiles, copies
 * the category's items, adjusts the copies and spawns new tiles. A tile's callback starts the buy
 * or the advert coroutine; the confirmation popup comes separately, from the facade's reward
 * event. Tiles can be rebuilt while an advert runs, so the running advert ids are kept apart from
 * the tiles, in _pendingAds.
 */
#include "ui/ShopWindowView.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "core/ITimeService.h"
#include "engine/io/Clock.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/CorvuIAPService.h"
#include "meta/MonetizationSystem.h"
#include "meta/monetization/MonetizationABTesting.h"
#include "meta/monetization/RemoteConfigServiceController.h"
#include "meta/shop/ShopItemView.h"
#include "ui/BasePopUpCollectableItem.h"
#include "ui/PopupSystem.h"
#include "ui/SelectableGroup.h"
#include "ui/ShopButtonView.h"
#include "ui/TimerView.h"

namespace {

// Gives both the window title and the item name in the reward popup. The final return covers a
// value outside the enum.
const char* CategoryName(ShopCategory c) {
    switch (c) {
    case ShopCategory::Coins: return "Coins";
    case ShopCategory::Gems: return "Gems";
    case ShopCategory::Exclusive: return "Exclusive";
    case ShopCategory::RewardedAd: return "RewardedAd";
    case ShopCategory::SpecialOffer: return "SpecialOffer";
    }
    return "Unknown";
}

} // namespace

ShopWindowView::ShopWindowView() = default;

// A copy (a cloned template) reads the sales with a reader of its own, made when it is created.
ShopWindowView::ShopWindowView(const ShopWindowView& other)
    : BaseWindowView(other), _shopsSelectableGroup(other._shopsSelectableGroup), _shopButtonView(other._shopButtonView),
      _timerView(other._timerView), _coinsTabButton(other._coinsTabButton), _gemsTabButton(other._gemsTabButton),
      _exclusiveTabButton(other._exclusiveTabButton), _rewardTabButton(other._rewardTabButton),
      _itemsContainerRoot(other._itemsContainerRoot), _itemsContainerTemplate(other._itemsContainerTemplate),
      _coinItemTemplate(other._coinItemTemplate), _gemItemTemplate(other._gemItemTemplate),
      _exclusiveItemTemplate(other._exclusiveItemTemplate), _rewardItemTemplate(other._rewardItemTemplate),
      _titleText(other._titleText), _monetizationSystem(other._monetizationSystem) {}

ShopWindowView::~ShopWindowView() = default;

// May be left uncalled: OnEnable looks the facade up in the scene when none was handed over.
void ShopWindowView::Constructor(MonetizationSystem* monetizationSystem) { _monetizationSystem = monetizationSystem; }

MonetizationSystem* ShopWindowView::Monetization() const { return _monetizationSystem.Get(); }

void ShopWindowView::OnCreate() {
    // Without a remote configuration (a bare test world) the items keep their catalogue values.
    if (!RemoteConfigServiceController::HasDefaultServices()) return;
    // Stays null after the early return above, which OnEnable checks before it listens for car
    // events.
    _remoteConfigService = std::make_shared<RemoteConfigServiceController>();
    RemoteConfigServiceController::Start(_remoteConfigService);
}

void ShopWindowView::OnEnable() {
    if (!_monetizationSystem) _monetizationSystem = Engine::Object::FindInScene<MonetizationSystem>(true);
    const std::pair<Engine::Button*, ShopCategory> tabs[] = {{_coinsTabButton.Get(), ShopCategory::Coins},
                                                             {_gemsTabButton.Get(), ShopCategory::Gems},
                                                             {_exclusiveTabButton.Get(), ShopCategory::Exclusive},
                                                             {_rewardTabButton.Get(), ShopCategory::RewardedAd}};
    for (int i = 0; i < 4; ++i) {
        const ShopCategory category = tabs[i].second;
        // Tabs are bound once and stay bound while the window is disabled, hence the check on a
        // later enable. The category is captured by value because the loop variable is gone by the
        // time of the click, and the template is looked up at the click.
        if (!_tabs[i].IsBound()) _tabs[i].BindClick(tabs[i].first, [this, category] { ShowItems(category, TemplateOf(category)); });
    }
    if (MonetizationSystem* shop = _monetizationSystem.Get()) {
        // Both events are heard only between OnEnable and OnDisable: a category opened on the
        // facade before this point does not reach the grid.
        _opened.Bind(shop, shop->OnShopOpened, [this](ShopCategory c) { OnShopOpened(c); });
        _applied.Bind(shop, shop->OnRewardApplied, [this](ShopItemData item) { OnRewardApplied(item); });
    }
    if (_remoteConfigService)
        _carEvents.Bind(nullptr, _remoteConfigService->CarEventsUpdated,
                        [this](std::vector<CarEvent> events) { OnExclusiveEventsUpdated(events); });
    // Opened without a category: the first one, so the window never shows an empty grid.
    if (!_hasShownCategory) ShowItems(ShopCategory::Coins, TemplateOf(ShopCategory::Coins));
}

// The tab clicks and the reward lock listeners are left in place, and so is the grid. Lock changes
// therefore still reach the tiles of a hidden window, and the next OnEnable does not rebuild a
// category already shown.
void ShopWindowView::OnDisable() {
    _opened.Unbind();
    _applied.Unbind();
    _carEvents.Unbind();
}

void ShopWindowView::OnDestroy() {
    for (ListenerBinding& tab : _tabs) tab.Unbind();
    _carEvents.Unbind();
    UnsubscribeFromRewardEvents();
    // This is the only owning pointer, so the weak copy held by a waiting advert coroutine expires
    // here and the coroutine stops before it touches the window.
    _alive.reset();
}

// Null when the template is not wired; ShowItems then spawns no tiles. Special offers borrow the
// coin tile.
ShopItemView* ShopWindowView::TemplateOf(ShopCategory category) const {
    switch (category) {
    case ShopCategory::Coins:
    case ShopCategory::SpecialOffer: return _coinItemTemplate.Get();
    case ShopCategory::Gems: return _gemItemTemplate.Get();
    case ShopCategory::Exclusive: return _exclusiveItemTemplate.Get();
    case ShopCategory::RewardedAd: return _rewardItemTemplate.Get();
    }
    return nullptr;
}

void ShopWindowView::OnShopOpened(ShopCategory shopCategory) {
    const int index = static_cast<int>(shopCategory);
    // The five categories are 0 to 4, and the same number picks the button in the selectable
    // group. A 5 is logged and changes nothing on screen.
    if (index < 0 || index > 4) {
        // Reported, not thrown: the facade's event would carry it into whoever opened the shop.
        Engine::Debug::LogError("[ShopWindowView] shopCategory out of range: " + std::to_string(index));
        return;
    }
    if (SelectableGroup* group = _shopsSelectableGroup.Get()) group->ActiveCurrentButton(index);
    ShowItems(shopCategory, TemplateOf(shopCategory));
}

// Returns a copy of the list, so ShowItems can filter and reprice it without changing the
// catalogue. Without a facade, and for special offers, the list is empty.
std::vector<ShopItemData> ShopWindowView::GetItemsByCategory(ShopCategory category) const {
    if (!_monetizationSystem) return {};
    const PurchaseData& data = _monetizationSystem->GetPurchaseData();
    switch (category) {
    case ShopCategory::Coins: return data.CoinsItem;
    case ShopCategory::Gems: return data.GemsItem;
    case ShopCategory::Exclusive: return data.ExclusiveItem;
    case ShopCategory::RewardedAd: return data.RewardItem;
    case ShopCategory::SpecialOffer: return {};
    }
    return {};
}

// Removes the tiles and then everything under the container root, rows included. A row template
// placed beneath that root would be destroyed with them.
void ShopWindowView::ClearItems() {
    for (const auto& tile : _spawnedItems)
        if (ShopItemView* view = tile.Get()) Engine::Object::Destroy(&view->GetSceneObject());
    _spawnedItems.clear();
    if (Engine::SceneObject* root = _itemsContainerRoot.Get())
        for (Engine::Transform* child : root->GetTransform().Children()) Engine::Object::Destroy(&child->GetSceneObject());
}

void ShopWindowView::ShowItems(ShopCategory category, ShopItemView* itemTemplate) {
    ClearItems();
    _hasShownCategory = true;
    _shownCategory = category;
    std::vector<ShopItemData> items = GetItemsByCategory(category);
    // Filtered on the local copy and against UTC, so an item left out now is still in the
    // catalogue for the next showing.
    if (category == ShopCategory::Exclusive) items = VisibleExclusiveItems(items, Engine::Clock::UtcNow());
    if (Engine::Text* title = _titleText.Get()) title->SetText(CategoryName(category));
    _isExclusiveTabActive = category == ShopCategory::Exclusive;
    const bool rewarded = category == ShopCategory::RewardedAd;

    // The day's resets come before the tiles read their locks, so a new day opens on item 0.
    if (rewarded && _monetizationSystem != nullptr) {
        _monetizationSystem->TryAutoResetRewardItems(items);
        // The call above runs at each showing of the rewarded tab, this one once in the life of
        // the window object.
        if (!_rewardCheckedToday) {
            _monetizationSystem->ResetAllRewardItemsIfNeeded(_monetizationSystem->GetPurchaseData().RewardItem);
            _rewardCheckedToday = true;
        }
    }

    // The price experiment applies to the currency packs; the player's variant is recorded as seen.
    auto* experiments = _monetizationSystem ? _monetizationSystem->Experiments() : nullptr;
    const bool packs = category == ShopCategory::Coins || category == ShopCategory::Gems;
    if (packs && experiments != nullptr && experiments->IsInExperiment("price_test")) {
        // Works on fresh copies each time, so showing the tab again starts from the catalogue
        // values and the changes do not add up.
        for (ShopItemData& item : items) experiments->ApplyExperimentToPurchaseItem(item, "price_test");
        experiments->TrackExperimentView("price_test", experiments->GetVariant("price_test"));
    }

    Engine::SceneObject* row = nullptr;
    for (size_t i = 0; i < items.size(); ++i) {
        const ShopItemData& item = items[i];
        // Every fourth item opens a new row. With six items, rows are made at i = 0 and i = 4,
        // holding four tiles and two. If the row template or the root is missing, row stays null
        // and each item is skipped below.
        if (i % 4 == 0 && _itemsContainerTemplate && _itemsContainerRoot) {
            row = &Engine::Object::Instantiate(*_itemsContainerTemplate, &_itemsContainerRoot->GetTransform());
            row->SetActive(true);
        }
        if (itemTemplate == nullptr || row == nullptr) continue;
        const std::string price = _monetizationSystem ? _monetizationSystem->GetLocalizedPrice(item.ProductId) : std::string();
        ShopItemView& tile = Engine::Object::Instantiate(*itemTemplate, &row->GetTransform());
        tile.GetSceneObject().SetActive(true);
        // A running advert also counts as locked. If the player starts one, looks at the coins and
        // comes back, the rebuilt tile is still disabled although the facade may not report a
        // lock.
        const bool locked = rewarded && _monetizationSystem != nullptr &&
                            (_monetizationSystem->GetRewardItemLockState(item.AdsItem.Id) ||
                             std::find(_pendingAds.begin(), _pendingAds.end(), item.AdsItem.Id) != _pendingAds.end());
        // The callbacks take the item by value and drop the task: nobody waits for the purchase or
        // the advert.
        tile.Setup(
            item, price, [this](ShopItemData bought) { OnBuyClicked(std::move(bought)).Forget(); },
            [this](ShopItemData advert) { OnAdClicked(std::move(advert)).Forget(); });
        tile.SetLocked(locked);
        CustomizeItemView(tile, item, category);
        _spawnedItems.emplace_back(&tile);
    }

    // Lock and reset events matter only to rewarded tiles, so the listeners are attached after
    // those tiles exist and removed when another category is shown.
    if (rewarded) {
        if (TimerView* timer = _timerView.Get()) timer->Show();
        SubscribeToRewardEvents();
    } else {
        if (TimerView* timer = _timerView.Get()) timer->Hide();
        UnsubscribeFromRewardEvents();
    }
}

void ShopWindowView::CustomizeItemView(ShopItemView& view, const ShopItemData& item, ShopCategory category) {
    if (category == ShopCategory::RewardedAd) {
        view.ShowAdBanner();
    } else if (category == ShopCategory::Exclusive) {
        view.ShowExclusiveBadge();
        if (item.HasTimer) view.SetTimer(item.EndTime);
    }
}

void ShopWindowView::OnExclusiveEventsUpdated(const std::vector<CarEvent>& carEvents) {
    if (_monetizationSystem == nullptr || _monetizationSystem->PurchaseService() == nullptr) return;
    // The catalogue's own records: every reader of the catalogue sees the sale.
    ApplyCarEvents(_monetizationSystem->PurchaseService()->_purchaseData.ExclusiveItem, carEvents);
    // With another tab in front nothing is redrawn; the exclusive tab reads the changed catalogue
    // when it is next shown.
    if (_isExclusiveTabActive) ShowItems(ShopCategory::Exclusive, TemplateOf(ShopCategory::Exclusive));
}

void ShopWindowView::SubscribeToRewardEvents() {
    // The rewarded tab can be shown twice in a row. Adding listeners again without this would
    // overwrite the stored ids, and the first pair could no longer be removed.
    UnsubscribeFromRewardEvents();
    if (_monetizationSystem == nullptr) return;
    _lockListener = _monetizationSystem->OnRewardItemLockStateChanged.AddListener(
        [this](int id, bool isLocked) { OnRewardItemLockStateChanged(id, isLocked); });
    _resetListener = _monetizationSystem->OnRewardItemsReset.AddListener([this] { OnRewardItemsReset(); });
    _rewardSubscribed = true;
}

void ShopWindowView::UnsubscribeFromRewardEvents() {
    // Makes the call harmless when nothing is attached, as ShowItems makes it for each category
    // that is not rewarded.
    if (!_rewardSubscribed) return;
    _rewardSubscribed = false;
    // The facade lives for the run; at its end it may be gone first.
    if (MonetizationSystem* shop = _monetizationSystem.Get()) {
        shop->OnRewardItemLockStateChanged.RemoveListener(_lockListener);
        shop->OnRewardItemsReset.RemoveListener(_resetListener);
    }
}

// Searched anew at each use, because ShowItems replaces the tiles and a pointer kept from earlier
// could refer to a destroyed one. Null when no current tile has the id.
ShopItemView* ShopWindowView::TileOf(int adsId) const {
    for (const auto& tile : _spawnedItems)
        if (ShopItemView* view = tile.Get(); view && view->ItemData().AdsItem.Id == adsId) return view;
    return nullptr;
}

void ShopWindowView::OnRewardItemLockStateChanged(int id, bool isLocked) {
    if (ShopItemView* view = TileOf(id)) view->SetLocked(isLocked);
}

void ShopWindowView::OnRewardItemsReset() {
    if (_monetizationSystem == nullptr) return;
    const int active = _monetizationSystem->ActiveRewardItemIndex();
    // The position in _spawnedItems stands for the position in the reward list, which holds
    // because ShowItems adds tiles in item order. With five tiles and active index 0, tile 0 is
    // unlocked and tiles 1 to 4 are locked; an index that matches no tile locks them all.
    for (size_t i = 0; i < _spawnedItems.size(); ++i)
        if (ShopItemView* view = _spawnedItems[i].Get()) view->SetLocked(static_cast<int>(i) != active);
}

// The item is a parameter by value, so it outlives the clicked tile while the purchase is awaited.
// After the wait only the item and the log are used, never the window, so no check of _alive is
// needed.
Engine::Task<void> ShopWindowView::OnBuyClicked(ShopItemData item) {
    MonetizationSystem* shop = _monetizationSystem.Get();
    if (shop == nullptr || !shop->IsInitialized()) {
        Engine::Debug::LogWarning("[ShopWindowView] Monetization system not initialized. Status: " +
                                  (shop ? shop->GetInitializationStatus() : std::string("no monetization system")));
        co_return;
    }
    Engine::Debug::Log("[ShopWindowView] Processing purchase for: " + item.Title);
    Engine::Task<bool> purchase = shop->PurchaseProductAsync(item);
    const bool started = co_await purchase;
    // The result decides only this warning. A grant is shown through OnRewardApplied.
    if (!started) Engine::Debug::LogWarning("[ShopWindowView] Purchase failed for: " + item.Title);
}

Engine::Task<void> ShopWindowView::OnAdClicked(ShopItemData item) {
    MonetizationSystem* shop = _monetizationSystem.Get();
    if (shop == nullptr || !shop->IsInitialized()) {
        Engine::Debug::LogWarning("[ShopWindowView] Monetization system not initialized. Status: " +
                                  (shop ? shop->GetInitializationStatus() : std::string("no monetization system")));
        co_return;
    }
    const int id = item.AdsItem.Id;
    // A second click on the same advert ends here, before another request is made.
    if (std::find(_pendingAds.begin(), _pendingAds.end(), id) != _pendingAds.end()) co_return;
    Engine::Debug::Log("[ShopWindowView] Processing ad for: " + item.Title);
    // One request per tile: the tile stays disabled until the advert has ended.
    _pendingAds.push_back(id);
    if (ShopItemView* tile = TileOf(id)) tile->SetLocked(true);
    // Taken before the wait, since members cannot be read afterwards until the window is known to
    // exist.
    std::weak_ptr<int> alive = _alive;
    Engine::Task<bool> advert = shop->ShowRewardedAdAsync(item);
    const bool rewarded = co_await advert;
    if (!alive.lock()) co_return;
    // Fetched again because the facade may have ended during the advert.
    shop = _monetizationSystem.Get();
    _pendingAds.erase(std::remove(_pendingAds.begin(), _pendingAds.end(), id), _pendingAds.end());
    // The tile may be a rebuilt one or none at all. Its lock now follows the facade alone, as the
    // pending id is already removed; without a facade it stays locked.
    if (ShopItemView* tile = TileOf(id)) tile->SetLocked(shop == nullptr || shop->GetRewardItemLockState(id));
    if (!rewarded) Engine::Debug::LogWarning("[ShopWindowView] Ad failed for: " + item.Title);
}

void ShopWindowView::OnRewardApplied(const ShopItemData& item) {
    if (!_shopButtonView) return;
    // The popup gets a list of its own: the garage basket's rows are neither shown nor emptied.
    Engine::SceneObject& rowObject = GetSceneObject().GetWorld().CreateSceneObject("IAPRewardRow");
    rowObject.GetTransform().SetParent(&GetSceneObject().GetTransform(), false);
    auto& row = rowObject.AddComponent<BasePopUpCollectableItem>();
    row.ShopItem = item;
    row.ItemName = CategoryName(item.Category);
    // The popup row's cost field carries the amount granted, not a price.
    row.ItemCost = item.Amount;
    _currentPopUpItem = &row;
    // The list holds the latest grant only. An earlier row object is not destroyed here but by the
    // callback of its own popup.
    _popupRows.clear();
    _popupRows.emplace_back(&row);
    PopupSystem* popups = PopupSystem::Instance();
    if (popups == nullptr) return;
    // The callback may run after the row or the window has gone, so it captures Refs that it can
    // test instead of raw pointers.
    Engine::Ref<BasePopUpCollectableItem> made(&row);
    Engine::Ref<ShopWindowView> self(this);
    popups->Show("IAPReward", {}, {},
                 [self, made](BasePopUpItem* popup) {
                     // Removes only its own row. If a second grant came before the first popup
                     // closed, the list holds the second row: the first callback finds no match
                     // there, leaves it alone and destroys the first row's object.
                     if (BasePopUpCollectableItem* r = made.Get()) {
                         if (ShopWindowView* window = self.Get())
                             std::erase_if(window->_popupRows, [r](const auto& ref) { return ref.Get() == r; });
                         Engine::Object::Destroy(&r->GetSceneObject());
                     }
                     if (popup != nullptr) Engine::Object::Destroy(&popup->GetSceneObject());
                 },
                 {}, {}, {}, {}, _popupRows);
}
