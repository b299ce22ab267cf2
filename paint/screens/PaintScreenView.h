#pragma once
// The garage window in which the player paints the car on the stand, whole or part by part: palette
// colours priced by the current material go into a coin cart, a colour from the picker is bought on
// its own for gems, and a material is bought together with a colour. Previews change only the car on
// screen; a purchase writes the paint into the painting service inside the payment, so one save
// covers the money and the paint. Leaving without buying shows the stored paint again.
//
// Cart items are made and owned by this window and carry their own colour, so they outlive the
// palette row, which is rebuilt on every opening.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/catalog/CurrencyPrice.h"
#include "core/catalog/PaintMaterialsData.h"
#include "core/data/BodyPartsType.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "garage/ButtonLabel.h"
#include "ui/BaseWindowView.h"
#include "ui/ListenerBinding.h"

class BasePopUpCollectableItem;
class BasePopUpItem;
class BodyPartDetailView;
class CarStand;
struct DetailData;
class PaintingSystem;
class PlayerBehaviour;
class ShopButtonView;
namespace Engine {
class Transform;
class VirtualCamera;
} // namespace Engine

namespace Client {

class HSLPaintingCarsPanel;
class PaintCategoryPanel;
class PaintColorView;
class PaintToolController;
class PaintIconView;
class PaintMaterialView;

class PaintScreenView : public BaseWindowView {
public:
    static constexpr int FlexibleColorPrice = 2; // gems

    // --- settings ---
    Engine::Ref<Engine::Button> _selectColorButton;
    ButtonLabel _buyButton;
    Engine::Ref<CarStand> _carStand;
    const PaintIconViewData* _paintIconViewData = nullptr; // not owned; content
    const PaintMaterialsData* _paintMaterialsData = nullptr; // not owned; content
    const DetailData* _detailData = nullptr;                  // not owned; the part list
    Engine::Ref<HSLPaintingCarsPanel> _paintingCarsPanel;
    Engine::Ref<PaintCategoryPanel> _paintCategoryPanel; // the tabs and the colour list
    Engine::Ref<ShopButtonView> _shopButtonView;
    Engine::Ref<PaintIconView> _paintIconViewPrefab;
    Engine::Ref<PaintMaterialView> _materialViewPrefab;
    Engine::Ref<BodyPartDetailView> _detailViewPrefab;
    Engine::Ref<Engine::Transform> _content;          // the palette row
    Engine::Ref<Engine::Transform> _materialContent;  // the material tiles
    Engine::Ref<Engine::Transform> _detailContent;    // the part tiles
    Engine::Ref<Engine::SceneObject> _itemListPanel;
    Engine::Ref<PaintToolController> _paintToolController; // the reset and whole-car tools, on this object
    Engine::Ref<Engine::VirtualCamera> _mainMoveCamera;
    std::map<Client::BodyPartsType, Engine::Ref<Engine::VirtualCamera>> _cameras;
    // Opens the shop on the wallet that was short (the garage sets it).
    std::function<void(::WalletType)> OpenShop;

    // --- read by the companions ---
    Client::BodyPartsType CurrentType() const { return _currentType; }
    const MaterialSettings* CurrentMaterialSettings() const { return _hasMaterial ? &_currentMaterialSettings : nullptr; }
    Engine::Color SelectedColor = Engine::Color::white;
    bool IsDetailPainting = false;
    bool IsIconColorClicked = true;
    bool PaintFullCar = false;
    bool CanClickBuyButton = true;
    Engine::VirtualCamera* VirtualCamera() const { return _virtualCamera.Get(); }
    PlayerBehaviour* Car() const;
    int CarIndex() const;
    PaintingSystem* PaintingStore() const;

    const std::vector<Engine::Ref<PaintIconView>>& SpawnedPaintIcons() const { return _spawnedPaintIcons; }
    const std::vector<Engine::Ref<PaintMaterialView>>& MaterialViews() const { return _materialViews; }
    const std::vector<Engine::Ref<BodyPartDetailView>>& DetailViews() const { return _detailViews; }
    const std::vector<BasePopUpCollectableItem*> CartItems() const;

    // --- handlers ---
    void OnIconClicked(Engine::Color color, int price, PaintIconView* clickedIcon);
    void OnMaterialChanged(MaterialSettings* settings, int price);
    void OnDetailClicked(Client::BodyPartsType type, BodyPartDetailView* detail);
    void OnHSLColorChanged(Engine::Color color);
    void BuyFlexibleColor(Engine::Color newColor, int colorPrice);
    void ResetColor();
    void ShowHSV(bool flag);
    void OnSelectColorButtonClick();
    void OnColorChanged(Engine::Color color, PaintColorView* colorView);
    void OnDeleteColorButtonClick();
    void OnBuyButtonClick();
    void OnShopButtonClick();
    void OnBackButtonClick();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Checkout;
    void SpawnPaintIcons();
    void SpawnDetailViews();
    void CheckNewColor();
    void CheckOwnedColor();
    void CheckOwnedMaterial();
    void ApplyColorToCar(Engine::Color color);
    void PreviewColor(Engine::Color color);
    void ShowBuyButton(bool shown, int price = 0);
    BodyPartDetailView* DetailTile(Client::BodyPartsType type) const;
    BasePopUpCollectableItem& MakeCartItem(Engine::Color color, int cost, ::WalletType wallet);
    void RemoveCartItems(Client::BodyPartsType type, bool firstOnly = false);
    void ClearCart();
    void RefreshCart();
    void ShowStoredPaint();
    void AnswerCart(const std::shared_ptr<Checkout>& checkout, bool yes, BasePopUpItem* popup);
    void AnswerFlexible(const std::shared_ptr<Checkout>& checkout, bool yes, BasePopUpItem* popup);
    void WritePaint(Client::BodyPartsType part, Engine::Color color, bool wholeCar);
    void CheckBackButton();

    std::vector<Engine::Ref<PaintIconView>> _spawnedPaintIcons;
    std::vector<Engine::Ref<PaintMaterialView>> _materialViews;
    std::vector<Engine::Ref<BodyPartDetailView>> _detailViews;
    std::vector<Engine::Ref<BasePopUpCollectableItem>> _shopItems; // the cart before a one-item purchase
    Engine::Ref<PaintIconView> _currentPaintIcon;
    Engine::Ref<Engine::SceneObject> _cartItemRoot; // inactive holder of the cart items
    Engine::Ref<Engine::VirtualCamera> _virtualCamera;
    MaterialSettings _currentMaterialSettings;
    MaterialSettings _appliedMaterialBeforeChange;
    bool _hasMaterial = false;
    Client::BodyPartsType _currentType = Client::BodyPartsType::Body;
    int _selectedColorPrice = 0;
    bool _isBackButtonClick = false;
    bool _isInstantiated = false;
    bool _isBuyOneItem = false;
    bool _popupOpen = false;
    ListenerBinding _buy, _select, _cart, _back, _picker;
    std::vector<ListenerBinding> _tileBindings;
};

} // namespace Client
