#pragma once
// The rims screen: the car's rims filtered by style and size class, previewed on the car's rims
// stand, an owned rim installed by selecting it, an unowned one bought after the popup "BuyRims".
//
// The installed rim is looked up by its rim index and falls back to the first rim, so a stale save
// never breaks the screen. A purchase re-checks the balance on yes, pays once, and is recorded on
// the car on the stand. The delayed tab connection is a routine of the screen.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ObjectPoolSystem.h"
#include "core/catalog/CarRimsData.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Routine.h"
#include "garage/ButtonLabel.h"
#include "garage/screens/RimsViewItem.h"
#include "ui/BasePopUpItem.h"
#include "ui/BaseWindowView.h"
#include "ui/ListenerBinding.h"

class CarStand;
class GameSession;
class PlayerBehaviour;
class RimsCategoryPanel;
class ShopButtonView;
namespace Client {
class RimsStand;
}
namespace Engine {
class Transform;
class VirtualCamera;
} // namespace Engine

class RimsView : public BaseWindowView {
public:
    // The item name of a rim in the cart.
    static constexpr const char* CartItemName = "Диски";

    Engine::Ref<CarStand> _carStand;
    Engine::Ref<RimsCategoryPanel> _rimsCategoryPanel;
    Engine::Ref<RimsViewItem> _rimsViewItemPrefab;
    ButtonLabel _buyButton;
    Engine::Ref<Engine::Transform> _rimsItemContent;
    Engine::Ref<ShopButtonView> _shopButtonView;
    Engine::Ref<Engine::VirtualCamera> _virtualCamera;
    int _initialPoolSize = 0;
    std::string _popUpCancelLabel = "Cancel";

    RimsView() = default;
    RimsView(const RimsView& other);
    ~RimsView() override;

    RimsViewItem* CurrentItem() const { return _currentItem.Get(); }
    const std::vector<Engine::Ref<RimsViewItem>>& SpawnedRimsViewItems() const { return _spawnedRimsViewItems; }
    ::RimsType CurrentType() const { return _currentType; }
    const std::string& CurrentStyle() const { return _currentStyle; }
    bool IsPopUpOpen() const { return isPopUpOpen; }
    // The current car's entry of the installed rim, else its first rim; null without rims.
    const CarRimsItem* InstalledEntry() const;

    void SpawnRimsView();
    void ReturnRimsToPool();
    void ActivateRimsByType(::RimsType type, const std::string& styleName);
    void ActivateRimsByStyle(const std::string& styleName, ::RimsType type);
    void ActivateTire(::RimsType type);
    void ReturnCurrentTire(::RimsType type);
    void TypeViewClicked(::RimsType type);
    void StyleViewClicked(const std::string& styleName);
    void OnItemSelected(RimsViewItem* tile, const std::string& text, int index);
    void UpdateButton(int cost, ::WalletType walletType);
    void OnBuyButtonClick();
    void OnShopButtonClick();
    void GiveExclusiveRims(RimsViewItem& tile);
    void OnBackButtonClick();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Checkout;

    PlayerBehaviour* Car() const;
    const std::vector<CarRimsItem>* Rims() const;
    int ExclusiveRimsId() const;
    bool OwnedByAnyCar(int index) const;
    // The payment service's check of the tile's price against its own wallet.
    bool CanPay(const RimsViewItem& tile) const;
    RimsViewItem* RequestTile(const CarRimsItem& entry);
    void Register(RimsViewItem* tile);
    void ClearCart();
    bool CartEmpty() const;
    Engine::Routine ConnectTabsAfterDelay();
    void DisconnectTabs();
    void OnAccepted(const std::shared_ptr<Checkout>& checkout, BasePopUpItem* popup);
    void OnDeclined(const std::shared_ptr<Checkout>& checkout, BasePopUpItem* popup);
    void EndCheckout(bool goBack);

    GameSession* _gameSession = nullptr; // not owned; the car stand's session lives for the run
    Engine::Ref<Client::RimsStand> _rimsStand;
    std::vector<Engine::Ref<RimsViewItem>> _spawnedRimsViewItems;
    std::unique_ptr<Client::ObjectPoolSystem<RimsViewItem>> _objectPool;
    Engine::Ref<RimsViewItem> _currentItem;
    Engine::Ref<RimsViewItem> _selectedItem;
    int _selectedRimIndex = -1;
    bool _isBackButtonClick = false;
    bool isPopUpOpen = false;
    ::RimsType _currentType = ::RimsType::Small;
    std::string _currentStyle;
    bool _clickBack = false;
    std::map<const RimsViewItem*, ListenerBinding> _tileBindings; // map nodes never move
    std::deque<ListenerBinding> _tabBindings;
    ListenerBinding _backBinding, _buyBinding, _cartBinding;
};
