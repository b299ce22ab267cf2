#pragma once
// The tuning screen: a row per tuning kind of the car on the stand; a row click previews the next
// level on the performance panel and puts it in the cart; the popup "BuyTuning" confirms it.
//
// A yes re-checks the coins and the stored level and pays once; the raised level is applied to the
// car through the performance model. Ratings shown are derived from the catalogue and the stored
// levels, so nothing here changes the loaded catalogue.
#include <memory>
#include <string>
#include <vector>

#include "core/catalog/CarPerformanceData.h"
#include "engine/core/Ref.h"
#include "garage/ButtonLabel.h"
#include "ui/BaseWindowView.h"
#include "ui/ListenerBinding.h"

class BasePopUpCollectableItem;
class BasePopUpItem;
class CarPerformancePanel;
class CarStand;
class GameSession;
class PerformanceViewItem;
class PlayerBehaviour;
class ShopButtonView;
namespace Engine {
class Transform;
}

class PerformanceView : public BaseWindowView {
public:
    Engine::Ref<CarStand> _carStand;
    Engine::Ref<CarPerformancePanel> _carPerformancePanel;
    Engine::Ref<PerformanceViewItem> _performanceViewItemPrefab;
    Engine::Ref<ShopButtonView> _shopButtonView;
    ButtonLabel _buyButton;
    Engine::Ref<Engine::Transform> _itemContent;
    std::string _popUpCancelLabel = "Cancel";

    PerformanceView() = default;
    PerformanceView(const PerformanceView& other);
    ~PerformanceView() override;

    const std::vector<Engine::Ref<PerformanceViewItem>>& PerformanceViewItems() const { return _performanceViewItems; }
    PerformanceViewItem* CurrentItem() const { return _currentItem.Get(); }
    BasePopUpCollectableItem* CurrentPopUpItem() const { return _currentPopUpItem.Get(); }
    bool IsPopUpOpen() const { return _isPopUpOpen; }

    void SpawnPerformanceItems();
    void DeSpawnPerformanceItems();
    void CheckShop();
    void OnItemSelected(const CarPerformanceItem& item, const std::string& costText);
    void RefreshAllPerformanceViewItems();
    void OnBuyButtonClick();
    void OnShopButtonClick();
    // ArgumentOutOfRangeException for a kind outside the six.
    void IncrementGameSessionLevel(PerformanceName kind);
    int GetLevelForPerformance(PerformanceName kind) const;
    void ApplyZarvekUpgrade(PerformanceName kind);
    void ResetPerformancePanelFlags();
    void OnBackButtonClick();
    void CheckBackButton();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Checkout;

    PlayerBehaviour* Car() const;
    const CarPerformanceData* Catalogue() const;
    void OnAccepted(const std::shared_ptr<Checkout>& checkout, BasePopUpItem* popup);
    void OnDeclined(const std::shared_ptr<Checkout>& checkout, BasePopUpItem* popup);
    // What follows a paid upgrade: the row, the buy button, the cart, the panel and the car.
    void ProcessUpgradeConfirmation(const Checkout& checkout);

    GameSession* _gameSession = nullptr; // not owned; the car stand's session lives for the run
    std::vector<Engine::Ref<PerformanceViewItem>> _performanceViewItems;
    std::vector<ListenerBinding> _rowBindings; // sized before binding; never copied
    Engine::Ref<PerformanceViewItem> _currentItem;
    Engine::Ref<BasePopUpCollectableItem> _currentPopUpItem; // a plain record on a hidden child
    bool _isBackButtonClick = false;
    bool _isPopUpOpen = false;
    ListenerBinding _backBinding, _buyBinding, _cartBinding;
};
