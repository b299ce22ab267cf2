#pragma once
// The garage window in which the player lays vinyl decals on the car on the stand: the car's vinyl
// catalogue as tiles by category, a tapped tile previewed on the car and handed to the placement
// handles, the layers listed and edited in the side panel, recolouring and material textures for
// the selected layer, and a cart of placed vinyls not owned yet, paid one at a time or together.
// When the window closes, unpaid layers are removed and the rest are saved.
//
// Money moves only through the payment service, one order per purchase, each wallet summed on its
// own; the vinyls bought are recorded inside the payment, so one save covers the money and the
// ownership. Cart rows are this window's own objects: each carries the layer it stands for (by
// unique id), its catalogue index, price and wallet, so reusing a tile for another vinyl never
// changes what the cart sells.
#include <functional>
#include <memory>
#include <vector>

#include "core/ObjectPoolSystem.h"
#include "core/catalog/CurrencyPrice.h"
#include "core/catalog/PaintMaterialsData.h"
#include "core/catalog/VinylsData.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/tasks/Task.h"
#include "garage/ButtonLabel.h"
#include "ui/BaseWindowView.h"
#include "ui/ListenerBinding.h"

class BasePopUpCollectableItem;
class BasePopUpItem;
class CarStand;
class GameSession;
class ShopButtonView;
namespace Engine {
class Transform;
class VirtualCamera;
} // namespace Engine
namespace Game::Core::Vinyls {
class VinylLayer;
}
namespace Game::MainMenu::Garage {
class DecalFollower;
class ScaleRotateDecalManipulator;
class VinylManipulatorComponent;
} // namespace Game::MainMenu::Garage

namespace Client {

class HSLPaintingDecalPanel;
class PaintColorView;
class VinylCategoryPanel;
class VinylLayersView;
class VinylStand;
class VinylViewItem;

class VinylScreenView : public BaseWindowView {
public:
    using VinylLayer = Game::Core::Vinyls::VinylLayer;
    static constexpr const char* OpeningCategory = "Category A";

    // --- settings ---
    Engine::Ref<CarStand> _carStand;
    Engine::Ref<VinylViewItem> _vinylItemPrefab;
    ButtonLabel _buyButton;
    Engine::Ref<Engine::Transform> _vinylItemContent;
    Engine::Ref<Game::MainMenu::Garage::ScaleRotateDecalManipulator> _rotateDecalManipulator;
    Engine::Ref<Game::MainMenu::Garage::VinylManipulatorComponent> _manipulatorComponent;
    Engine::Ref<HSLPaintingDecalPanel> paintingDecalPanel;
    Engine::Ref<ShopButtonView> _shopButtonView;
    Engine::Ref<Engine::Button> _backPaintButton;
    Engine::Ref<Engine::SceneObject> _itemListPanel;
    int _initialPoolSize = 4;
    Engine::Ref<Engine::VirtualCamera> VirtualCamera;
    // Opens the shop on the wallet that was short (the garage sets it).
    std::function<void(::WalletType)> OpenShop;

    // --- read by the companions ---
    Client::VinylStand* VinylStand() const;
    VinylViewItem* CurrentItem() const;
    CarStand* GetCarStand() const;
    Game::MainMenu::Garage::VinylManipulatorComponent* ManipulatorComponent() const;
    ShopButtonView* GetShopButtonView() const;
    VinylLayer* CurrentVinyl() const;
    VinylCategoryPanel* GetVinylCategoryPanel() const;
    Engine::Ref<Game::MainMenu::Garage::DecalFollower> CurrentDecal;
    bool IsIconColorClicked = false;
    const std::vector<Engine::Ref<VinylViewItem>>& VinylViewItems() const { return _vinylViewItems; }
    std::vector<BasePopUpCollectableItem*> CartItems() const;
    // The catalogue of the car on the stand.
    const std::vector<::VinylItem>& Catalogue() const;
    bool IsOwned(int index) const;

    // --- handlers ---
    void OnItemSelected(const ::VinylItem& entry, const std::string& priceText, VinylViewItem* tile);
    void VinylStandChanged(int index);
    void CategoryViewClicked(const std::string& categoryName);
    void LayerViewClicked(VinylLayersView* row);
    void OnDeleteButtonClick(VinylLayersView* row);
    void OnColorChanged(Engine::Color color, PaintColorView* tile);
    void OnDeleteColorButtonClick();
    void OnMaterialChanged(MaterialSettings* settings, MaterialType type, int price);
    void OnBuyButtonClick();
    void OnShopButtonClick();
    void OnBackButtonClick();
    void OnBackPaintButtonClick();

    void ShowSVL(bool colorMode);
    void SaveCurrentDecal();
    void UpdateButton(int cost, ::WalletType wallet);
    // Puts a placed, unowned layer into the cart as a row of its own; the handle's apply uses it too.
    BasePopUpCollectableItem& AddToCart(VinylLayer& layer, int index, int cost, ::WalletType wallet);
    void ShowRowCount();
    // Hooks the panel's widgets to this window (each opening, after its short wait; again after the
    // panel made new ones).
    void HookPanel();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Checkout;
    void BuildTiles(const std::string& category, bool opening);
    void ReleaseTiles();
    void RemoveCartRow(const VinylLayer* layer);
    void ClearCart();
    void BuyOneItem(const std::shared_ptr<Checkout>& checkout, BasePopUpItem* popup);
    void MultiplyBought(const std::shared_ptr<Checkout>& checkout, BasePopUpItem* popup);
    void CancelBought(const std::shared_ptr<Checkout>& checkout, BasePopUpItem* popup);
    void GoBackIfAsked();
    void HideHandles();
    void PointHandlesAt(VinylLayer* layer);
    static Engine::Task<void> HookPanelLater(Engine::Ref<VinylScreenView> self, int opening);

    std::vector<Engine::Ref<VinylViewItem>> _vinylViewItems;
    std::unique_ptr<ObjectPoolSystem<VinylViewItem>> _vinylItemPool;
    Engine::Ref<VinylViewItem> _currentItem;
    Engine::Ref<GameSession> _gameSession;
    Engine::Ref<Client::VinylStand> _vinylStand;
    Engine::Ref<VinylCategoryPanel> _vinylCategoryPanel;
    Engine::Ref<VinylLayer> _currentVinyl;
    Engine::Ref<Engine::SceneObject> _cartRoot; // inactive holder of the cart rows
    bool _isPopUpOpen = false;
    bool _isBackButtonClick = false;
    bool _panelHooked = false;
    int _opening = 0; // counts openings, so a late hook of an earlier opening does nothing
    ListenerBinding _standChanged, _cart, _back, _backPaint, _buy;
    std::vector<ListenerBinding> _tileBindings, _panelBindings;
};

} // namespace Client
