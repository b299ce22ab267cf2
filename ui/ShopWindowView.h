#pragma once
// The overlay's shop: one category at a time as a grid of tiles, four to a row. Prices, purchases
// and adverts go through the monetization facade; the exclusive tab takes the sales of the remote
// configuration, the rewarded tab shows the day's advert chain with its locks and the midnight
// countdown, and every grant is confirmed with the "IAPReward" popup.
//
// The run has one shop window, on the overlay: a screen that wants it shows the overlay, opens the
// window there and then asks the facade to open a category. Opened without one, the window shows
// the coins.
#include <memory>
#include <string>
#include <vector>

#include "core/catalog/PurchaseData.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "ui/BaseSidePanelView.h"
#include "ui/BaseWindowView.h"
#include "ui/ListenerBinding.h"

namespace Engine {
class Button;
class SceneObject;
class Text;
class Transform;
} // namespace Engine
class BasePopUpCollectableItem;
class BasePopUpItem;
class MonetizationSystem;
class RemoteConfigServiceController;
class SelectableGroup;
class ShopButtonView;
class ShopItemView;
class TimerView;
struct CarEvent;

// The tab panels of the shop's side stack; the grid does the work.
class ShopCoinsView : public BaseSidePanelView {};
class ShopGemsView : public BaseSidePanelView {};
class ShopExclusiveView : public BaseSidePanelView {};

class ShopWindowView : public BaseWindowView {
public:
    ShopWindowView();
    ShopWindowView(const ShopWindowView& other);
    ~ShopWindowView() override;

    Engine::Ref<SelectableGroup> _shopsSelectableGroup;
    Engine::Ref<ShopButtonView> _shopButtonView; // the garage's basket; its rows are not the popup's
    Engine::Ref<TimerView> _timerView;
    Engine::Ref<Engine::Button> _coinsTabButton, _gemsTabButton, _exclusiveTabButton, _rewardTabButton;
    Engine::Ref<Engine::SceneObject> _itemsContainerRoot;
    Engine::Ref<Engine::SceneObject> _itemsContainerTemplate;
    Engine::Ref<ShopItemView> _coinItemTemplate, _gemItemTemplate, _exclusiveItemTemplate, _rewardItemTemplate;
    Engine::Ref<Engine::Text> _titleText;

    void Constructor(MonetizationSystem* monetizationSystem);

    void OnShopOpened(ShopCategory shopCategory);
    void ShowItems(ShopCategory category, ShopItemView* itemTemplate);
    std::vector<ShopItemData> GetItemsByCategory(ShopCategory category) const;
    void ClearItems();
    void CustomizeItemView(ShopItemView& view, const ShopItemData& item, ShopCategory category);
    void OnExclusiveEventsUpdated(const std::vector<CarEvent>& carEvents);
    void SubscribeToRewardEvents();
    void UnsubscribeFromRewardEvents();
    void OnRewardItemLockStateChanged(int id, bool isLocked);
    void OnRewardItemsReset();
    Engine::Task<void> OnBuyClicked(ShopItemData item);
    Engine::Task<void> OnAdClicked(ShopItemData item);
    void OnRewardApplied(const ShopItemData& item);

    // What the grid shows now.
    const std::vector<Engine::Ref<ShopItemView>>& SpawnedItems() const { return _spawnedItems; }
    bool HasShownCategory() const { return _hasShownCategory; }
    ShopCategory ShownCategory() const { return _shownCategory; }
    MonetizationSystem* Monetization() const;
    RemoteConfigServiceController* RemoteConfig() const { return _remoteConfigService.get(); }
    // The rows of the last reward popup: its own list, one row per grant.
    const std::vector<Engine::Ref<BasePopUpCollectableItem>>& PopupRows() const { return _popupRows; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    ShopItemView* TemplateOf(ShopCategory category) const;
    ShopItemView* TileOf(int adsId) const;

    Engine::Ref<MonetizationSystem> _monetizationSystem; // the project's; may end before the overlay
    std::shared_ptr<RemoteConfigServiceController> _remoteConfigService; // kept by its start-up too
    bool _rewardCheckedToday = false;
    bool _isExclusiveTabActive = false;
    bool _hasShownCategory = false;
    ShopCategory _shownCategory = ShopCategory::Coins;
    std::vector<Engine::Ref<ShopItemView>> _spawnedItems;
    Engine::Ref<BasePopUpCollectableItem> _currentPopUpItem;
    std::vector<Engine::Ref<BasePopUpCollectableItem>> _popupRows;
    std::vector<int> _pendingAds; // advert ids whose request is running: their tiles stay disabled
    bool _rewardSubscribed = false;
    Engine::ListenerId _lockListener = 0, _resetListener = 0;
    ListenerBinding _tabs[4];
    ListenerBinding _opened, _applied, _carEvents;
    std::shared_ptr<int> _alive = std::make_shared<int>(0); // the buy and advert flows end with the window
};
