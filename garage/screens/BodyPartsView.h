#pragma once
// The body-kit screen: whole styles or single variants of the twelve part types, previewed on the
// car's part stands at once. An owned variant is fitted when tapped; unowned ones go into the cart
// button's cart and are bought in one checkout through the popup "BuyBodyParts".
//
// A checkout charges each wallet its own total (after checking both balances), re-checks them when
// the player says yes, and delivers exactly the cart it showed, even when the answer comes after
// the screen closed. A second yes, or a checkout while one is open, does nothing. The delayed steps
// (the tiles' subscription, the camera move) are routines of the screen and stop when it closes.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ObjectPoolSystem.h"
#include "core/catalog/CarBodyPartsData.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Routine.h"
#include "garage/cameras/IPresetCameraView.h"
#include "garage/screens/BodyPartStyleItemView.h"
#include "garage/ButtonLabel.h"
#include "ui/BasePopUpItem.h"
#include "ui/BaseWindowView.h"
#include "ui/ListenerBinding.h"

class BasePopUpItem;
class BodyPartDetailView;
class BodyPartItemView;
class BodyPartStyleView;
class CarStand;
class CategoryPanelView;
class CustomScrollRect;
class GameSession;
class ManualVircamControl;
class PlayerBehaviour;
class ShopButtonView;
namespace Engine {
class SceneObject;
class Text;
class Transform;
class VirtualCamera;
} // namespace Engine

class BodyPartsView : public BaseWindowView, public IPresetCameraView {
public:
    // One thing a checkout buys: a whole style (Type unused) or one variant of a part type.
    struct Purchase {
        bool IsStyle = false;
        Client::BodyPartsType Type = Client::BodyPartsType::Exhaust;
        int Index = 0; // the style number or the variant index
        int Cost = 0;
        ::WalletType Wallet = ::WalletType::Coin;
    };

    Engine::Ref<CarStand> _carStand;
    Engine::Ref<ManualVircamControl> _manualVircamControl;
    Engine::Ref<Engine::VirtualCamera> _garageCamera, _mainBodypartsCamera, _virtualCamera;
    Engine::Ref<Engine::VirtualCamera> _frBumperCamera, _reBumperCamera, _frLightCamera, _reLightCamera, _spoilerCamera,
        _trunkCamera, _hoodCamera, _mirrorCamera, _exhaustCamera, _frFenderCamera, _reFenderCamera, _sideSkirtCamera;
    Engine::Ref<BodyPartItemView> _bodyPartItemViewPrefab;
    Engine::Ref<BodyPartStyleItemView> _bodyPartStyleViewPrefab;
    Engine::Ref<CategoryPanelView> _categoryPanelView;
    ButtonLabel _buyButton;
    Engine::Ref<Engine::Transform> _itemContent, _styleContent;
    Engine::Ref<Engine::SceneObject> _itemPanel, _stylePanel;
    Engine::Ref<ShopButtonView> _shopButtonView;
    Engine::Ref<CustomScrollRect> _scrollRect;
    Engine::Ref<CustomScrollRect> _detailScroll;
    int _initialPoolSize = 0;
    std::string _popUpCancelLabel = "Cancel";

    BodyPartsView() = default;
    BodyPartsView(const BodyPartsView& other);
    ~BodyPartsView() override;

    Engine::VirtualCamera* VirtualCamera() const override;
    Client::BodyPartsType CurrentType() const;
    const std::vector<Engine::Ref<BodyPartItemView>>& BodyPartViewItems() const { return _bodyPartViewItems; }
    const std::vector<Engine::Ref<BodyPartStyleItemView>>& StyleViewItems() const { return _styleViewItems; }
    BodyPartStyleItemView* CurrentStyleView() const { return _currentStyleView.Get(); }
    bool IsPopUpOpen() const { return _isPopUpOpen; }
    bool IsStyleSelect() const { return _isStyleSelect; }
    // The cart as purchases (what a checkout now would buy).
    std::vector<Purchase> CartPurchases() const;

    void InitializeCameraHandlers();
    void SpawnBodyPartsItemView();
    void DeSpawnBodyPartsItemView();
    void OnItemSelect(const CarBodyPartsItem& entry);
    void OpenItemPanel();
    void OpenStylePanel();
    void OnDetailClicked(Client::BodyPartsType type, BodyPartDetailView* tile);
    void SpawnStyles();
    void ClearPreviousStyles();
    void GetInstallStyle(int index, Client::BodyPartsType type, bool isOwned);
    void OnStyleClicked(int id, BodyPartStyleView* tile);
    void OnStyleSelect(const CarBodyPartItem& item, const std::string& text, int index);
    void ResetAllStyleViews();
    void RemoveCollectableItemsForType(Client::BodyPartsType type);
    BasePopUpCollectableItem* CreateCollectableItemFromStyle(const BodyPartStyleItemView& tile);
    void UpdateCollectableItems(const BodyPartStyleItemView& tile);
    void InstallItem(Client::BodyPartsType type);
    void UpdateGameSessionSelectedIndex(const BodyPartStyleItemView& tile);
    void UpdateButton(int cost, ::WalletType walletType);
    void OnBuyButtonClick();
    void OnShopButtonClick();
    void OnBackButtonClick();
    void CheckBackButton();

    void OnCreate() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Checkout;

    PlayerBehaviour* Car() const;
    const CarBodyPartsData* Parts() const;
    Engine::VirtualCamera* CameraOf(Client::BodyPartsType type) const;
    Engine::Routine SubscribeTilesAfterDelay();
    Engine::Routine HandleCamera(Engine::Ref<Engine::VirtualCamera> camera, float direction);
    void StartCheckout(std::vector<Purchase> purchases, CollectableItems rows, bool oneItem);
    void OnAccepted(const std::shared_ptr<Checkout>& checkout, BasePopUpItem* popup);
    void OnDeclined(const std::shared_ptr<Checkout>& checkout, BasePopUpItem* popup);
    static void Deliver(GameSession& session, PlayerBehaviour* car, const CarBodyPartsData* parts,
                        const std::vector<Purchase>& purchases);
    void EndCheckout();
    // Drops the checkout's one-part entry unless the cart holds it.
    void DropOneItemEntry(const Checkout& checkout);
    void ClearCart();
    void DropEntry(BasePopUpCollectableItem* entry);
    void RefreshCounter();
    void UnsubscribeCategoryTiles();
    void ResetStands();

    GameSession* _gameSession = nullptr; // not owned; the car stand's session lives for the run
    std::vector<Engine::Ref<BodyPartItemView>> _bodyPartViewItems;
    Engine::Ref<BodyPartItemView> _currentItemView;
    std::vector<Engine::Ref<BodyPartStyleItemView>> _styleViewItems;
    Engine::Ref<BodyPartStyleItemView> _currentStyleView;
    Engine::Ref<BodyPartDetailView> _activeDetailView;
    Engine::Ref<BodyPartStyleView> _activeStyleView;
    Engine::Ref<BodyPartStyleItemView> _activeStyleItem;
    bool _isPopUpOpen = false;
    bool _isBackButtonClick = false;
    bool _isStyleSelect = false;
    std::map<Client::BodyPartsType, std::function<void()>> _cameraHandlers;
    std::unique_ptr<Client::ObjectPoolSystem<BodyPartStyleItemView>> _bodyPartItemPool;
    // Part entries made by this screen (plain records on hidden objects); destroyed when dropped.
    std::vector<Engine::Ref<Engine::SceneObject>> _entryObjects;
    // Deques: a binding must never be copied (a copy starts unbound and the original could not be removed).
    std::deque<ListenerBinding> _categoryBindings, _styleBindings, _detailBindings, _partBindings;
    ListenerBinding _backBinding, _styleTabBinding, _buyBinding, _cartBinding;
    std::shared_ptr<Checkout> _openCheckout; // the checkout whose popup is waiting for its answer
};
