/*
 * Lets the player try paint on the car in the garage, pay for it and keep it. A clicked colour or
 * material goes onto the car model as a preview; only ApplyColorToCar and WritePaint put it in the
 * painting store, and ShowStoredPaint brings the model back to what the store holds. Handlers
 * share the selected part, the whole-car or single-part mode, and the current material, so these
 * must be set before the ownership checks run. Palette colours wait in the cart and go through
 * OnShopButtonClick and AnswerCart, while picked colours go through BuyFlexibleColor and
 * AnswerFlexible. Tiles for parts and colours live from OnEnable to OnDisable.
 */
#include "paint/screens/PaintScreenView.h"
#include "paint/screens/PaintToolController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/BaseIconStates.h"
#include "core/GameSession.h"
#include "core/PaymentService.h"
#include "core/catalog/DetailData.h"
#include "core/data/OptimizedPaintData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "garage/CarStand.h"
#include "garage/PlayerBehaviour.h"
#include "garage/BodyPartDetailView.h"
#include "meta/tasks/TaskSystem.h"
#include "paint/PaintingSystem.h"
#include "paint/screens/HSLPaintingCarsPanel.h"
#include "paint/screens/PaintCategoryPanel.h"
#include "paint/screens/PaintColorView.h"
#include "paint/screens/PaintIconView.h"
#include "paint/screens/PaintMaterialView.h"
#include "ui/BasePopUpCollectableItem.h"
#include "ui/PopupSystem.h"
#include "ui/ShopButtonView.h"
#include "ui/WindowsManager.h"

namespace Client {

namespace {

// Both overloads accept null, so a caller can hand over the result of a reference's Get() without
// a check of its own.
void Show(Engine::Component* widget, bool shown) {
    if (widget != nullptr) widget->GetSceneObject().SetActive(shown);
}
void Show(Engine::SceneObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// The colour comparison of the paint data: each of r, g and b within a relative hair.
bool SameColor(Engine::Color a, Engine::Color b) {
    // The tolerance is the larger of a relative millionth and a fixed 1e-5. For channels between 0
    // and 1 the fixed part decides: 0.5 and 0.500005 count as equal, 0.5 and 0.50002 do not. The
    // relative part takes over only for values above 10.
    auto near = [](float x, float y) {
        return std::fabs(x - y) < std::max(0.000001f * std::max(std::fabs(x), std::fabs(y)), 1e-5f);
    };
    // Alpha is left out, so two colours that differ only in opacity are the same paint.
    return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b);
}

std::string MaterialName(const MaterialSettings* m) { return m != nullptr ? MaterialTypeName(m->Type) : std::string(); }

} // namespace

// What one popup offers: the items it lists and the order that pays for them, read when answered.
struct PaintScreenView::Checkout {
    // References, not raw pointers: an item can be destroyed while the popup is still open, and
    // readers skip the ones that are gone.
    std::vector<Engine::Ref<BasePopUpCollectableItem>> Items;
    PaymentService::Order Order;
    // Set when the cart popup opens. The flexible purchase leaves it alone and works out the mode
    // when the player answers.
    bool WholeCar = false;
    Client::BodyPartsType Part = Client::BodyPartsType::Body;
    // Used by the flexible purchase, which destroys its item before paying and so can't read the
    // colour from there.
    Engine::Color Color = Engine::Color::white;
    // The yes and no callbacks share one checkout; the first answer sets this and a later one
    // returns at once, so an order can't be paid twice.
    bool Answered = false;
};

PlayerBehaviour* PaintScreenView::Car() const { return _carStand ? _carStand->CurrentCar() : nullptr; }

// Falls back to index 0 when there is no stand or no session, so store lookups still get an index.
int PaintScreenView::CarIndex() const {
    if (_carStand && _carStand->GameSession()) return _carStand->GameSession()->SelectedCarIndex();
    return 0;
}

// Hands out a snapshot in cart order with dead references left out. It holds plain pointers, so
// use it at once and don't keep it past a call that removes cart items.
const std::vector<BasePopUpCollectableItem*> PaintScreenView::CartItems() const {
    std::vector<BasePopUpCollectableItem*> items;
    if (ShopButtonView* cart = _shopButtonView.Get())
        for (const auto& ref : cart->CollectableItems)
            if (BasePopUpCollectableItem* item = ref.Get()) items.push_back(item);
    return items;
}

// The cart root is inactive, so item objects placed under it stay out of sight. It also marks
// ownership: ClearCart destroys only the items whose parent is this root.
void PaintScreenView::OnCreate() {
    Engine::SceneObject& root = GetSceneObject().GetWorld().CreateSceneObject("CartItems", &GetSceneObject().GetScene());
    root.GetTransform().SetParent(&GetSceneObject().GetTransform(), false);
    root.SetActive(false);
    _cartItemRoot = &root;
    // Material tiles are made once; each keeps its own copy of the catalogue material.
    if (_paintMaterialsData != nullptr && _materialViewPrefab)
        for (const MaterialSettings& settings : _paintMaterialsData->Materials) {
            PaintMaterialView& tile = Engine::Object::Instantiate(*_materialViewPrefab, _materialContent.Get());
            tile.UpdateValues(settings);
            _materialViews.emplace_back(&tile);
        }
}

// Starts each visit from the same state: Body selected, whole-car mode, empty cart, stored paint
// on the car. The current material is read before the palette is spawned because the tiles are
// built with it, and the ownership checks come last because they walk the spawned tiles and decide
// on the buy button.
void PaintScreenView::OnEnable() {
    _buy.BindClick(_buyButton.Button.Get(), [this] { OnBuyButtonClick(); });
    _select.BindClick(_selectColorButton.Get(), [this] { OnSelectColorButtonClick(); });
    if (ShopButtonView* cart = _shopButtonView.Get()) _cart.BindClick(cart->Button.Get(), [this] { OnShopButtonClick(); });
    _back.BindClick(BackButton(), [this] { OnBackButtonClick(); });
    IsDetailPainting = false;
    PaintFullCar = false;
    _currentType = Client::BodyPartsType::Body;
    ShowBuyButton(false);
    if (Engine::VirtualCamera* camera = _mainMoveCamera.Get()) camera->GetSceneObject().SetActive(true);
    if (HSLPaintingCarsPanel* picker = _paintingCarsPanel.Get())
        _picker.Bind(picker, picker->ColorChanged, [this](Engine::Color c) { OnHSLColorChanged(c); });
    PaintingSystem* paint = _carStand ? _carStand->PaintingSystem() : nullptr;
    _hasMaterial = paint != nullptr;
    // Both copies start out equal. OnMaterialChanged replaces only the current one; the other
    // keeps the material from the moment of opening, as the fallback OnDisable uses when the part
    // has none stored.
    if (paint != nullptr) _currentMaterialSettings = _appliedMaterialBeforeChange = paint->GetCurrentMaterialSettings();
    ClearCart();
    ShowStoredPaint();
    _tileBindings.clear();
    // Room for the material tiles plus 32 bindings for parts and colours: with 10 materials, 42.
    // This is only a size hint; longer lists still make the vector grow.
    _tileBindings.reserve(_materialViews.size() + 32);
    for (const auto& ref : _materialViews)
        if (PaintMaterialView* tile = ref.Get()) {
            // Material tiles outlive a closing of the screen, so they are bound again on each
            // opening, whereas part and colour tiles get their binding when they are spawned.
            _tileBindings.emplace_back();
            _tileBindings.back().Bind(tile, tile->MaterialChanged,
                                      [this](MaterialSettings* s, MaterialType, int price) { OnMaterialChanged(s, price); });
        }
    SpawnDetailViews();
    SpawnPaintIcons();
    ShowHSV(false);
    CheckOwnedColor();
    CheckOwnedMaterial();
}

// Listeners are unbound before their tiles are destroyed, so no handler is called for a widget on
// its way out. The selected part keeps its value until the end, because the stored material is
// looked up for it.
void PaintScreenView::OnDisable() {
    for (ListenerBinding* b : {&_buy, &_select, &_cart, &_back, &_picker}) b->Unbind();
    for (ListenerBinding& b : _tileBindings) b.Unbind();
    _tileBindings.clear();
    for (const auto& ref : _spawnedPaintIcons)
        if (PaintIconView* tile = ref.Get()) Engine::Object::Destroy(&tile->GetSceneObject());
    _spawnedPaintIcons.clear();
    // The extra tile went with the row; a flag that outlived it would recolour a palette tile.
    _isInstantiated = false;
    for (const auto& ref : _detailViews)
        if (BodyPartDetailView* tile = ref.Get()) Engine::Object::Destroy(&tile->GetSceneObject());
    _detailViews.clear();
    IsIconColorClicked = false;
    ShowHSV(false);
    if (Engine::VirtualCamera* camera = _virtualCamera.Get()) camera->GetSceneObject().SetActive(false);
    if (Engine::VirtualCamera* camera = _mainMoveCamera.Get()) camera->GetSceneObject().SetActive(false);
    // Whatever was previewed and not bought goes; the car shows what is stored.
    ShowStoredPaint();
    PaintingSystem* paint = _carStand ? _carStand->PaintingSystem() : nullptr;
    const MaterialSettings* stored = paint ? paint->GetDefaultPartMaterial(CarIndex(), _currentType) : nullptr;
    Engine::Debug::Log("[PaintScreenView] При выходе: сохраненный материал = " + MaterialName(stored) +
                       ", текущий материал = " + MaterialName(CurrentMaterialSettings()));
    if (stored != nullptr)
        Engine::Debug::Log("[PaintScreenView] Применяем сохраненный материал " + MaterialName(stored));
    else
        Engine::Debug::Log("[PaintScreenView] Применяем дефолтный материал " + MaterialName(&_appliedMaterialBeforeChange));
    if (PlayerBehaviour* car = Car()) {
        // The stored material, or the one from the moment of opening, goes on first, and
        // ApplySavedMaterials runs after it, so whatever that sets lies on top of the fallback.
        car->ChangeDetailMaterial(_currentType, stored != nullptr ? *stored : _appliedMaterialBeforeChange);
        car->ApplySavedMaterials();
    }
    ClearCart();
    // A back press whose popup was never answered must not close the screen on a later visit.
    _isBackButtonClick = false;
}

// Puts the stored colours and then the stored materials back on the car model and writes nothing
// itself. It serves to drop a preview on opening and closing, and to show the new paint after a
// payment.
void PaintScreenView::ShowStoredPaint() {
    if (PlayerBehaviour* car = Car()) {
        car->ApplyDefaultPartColors();
        car->ApplySavedMaterials();
    }
}

// Makes a tile for each listed part that the current car has. The whole-car loops walk these
// tiles, so a part without a tile is neither previewed nor written by them.
void PaintScreenView::SpawnDetailViews() {
    PlayerBehaviour* car = Car();
    PaintingSystem* paint = _carStand ? _carStand->PaintingSystem() : nullptr;
    if (_detailData == nullptr || !_detailViewPrefab || car == nullptr) return;
    for (const DetailItem& item : _detailData->Items) {
        if (!car->HasBodyPart(item.Type)) continue;
        BodyPartDetailView& tile = Engine::Object::Instantiate(*_detailViewPrefab, _detailContent.Get());
        tile.BodyPartsType = item.Type;
        if (Engine::Text* name = tile.Name.Get()) name->SetText(item.Name);
        if (paint != nullptr) {
            tile.Color = paint->GetDefaultPartColor(CarIndex(), item.Type);
            // A part counts as coloured when its stored colour differs from the car's. On a red
            // car with a blue hood the hood is marked, and a later whole-car coat passes it by
            // unless PaintFullCar is set.
            tile.IsColored = !SameColor(tile.Color, paint->GetDefaultColor(CarIndex()));
        }
        _tileBindings.emplace_back();
        _tileBindings.back().Bind(&tile, tile.DetailClicked,
                                  [this](Client::BodyPartsType type, BodyPartDetailView* d) { OnDetailClicked(type, d); });
        _detailViews.emplace_back(&tile);
    }
    // Only the highlight is set here; no click is raised. It agrees with the selected part, which
    // OnEnable has set to Body, when the first spawned tile is the Body one.
    if (!_detailViews.empty())
        if (BodyPartDetailView* first = _detailViews.front().Get()) first->SetSelected(true);
}

// Builds the colour row from the palette and then lets CheckNewColor add a tile if the selected
// part's stored colour is missing from it. Without palette data, a prefab or a painting store the
// row stays empty.
void PaintScreenView::SpawnPaintIcons() {
    PaintingSystem* paint = _carStand ? _carStand->PaintingSystem() : nullptr;
    if (_paintIconViewData == nullptr || !_paintIconViewPrefab || paint == nullptr) return;
    const Engine::Color carColor = paint->GetDefaultColor(CarIndex());
    int index = 0;
    for (const IconView& entry : _paintIconViewData->IconViews) {
        PaintIconView& tile = Engine::Object::Instantiate(*_paintIconViewPrefab, _content.Get());
        _currentPaintIcon = &tile;
        tile.UpdateValues(entry, _currentMaterialSettings);
        // Counts palette entries from 0, including the one hidden below, so the number matches the
        // place in the palette data and not the visible place in the row. OnIconClicked copies it
        // to the cart item.
        tile.PaintIndex = index++;
        tile.BodyPartsType = _currentType;
        _tileBindings.emplace_back();
        _tileBindings.back().Bind(&tile, tile.IconClicked,
                                  [this](Engine::Color c, int price, PaintIconView* t) { OnIconClicked(c, price, t); });
        if (SameColor(tile.Color(), carColor)) {
            tile.IsInstalled = tile.IsOwned = true;
            tile.SetInstallState();
            // The car's own colour needs no tile of its own in the row.
            tile.GetSceneObject().SetActive(false);
        }
        // The hidden tile is listed too. CheckNewColor therefore finds the car's own colour here
        // and makes no second tile for it.
        _spawnedPaintIcons.emplace_back(&tile);
    }
    SelectedColor = carColor;
    CheckNewColor();
}

// Makes sure the selected part's stored colour has a tile. With a palette of red and blue and a
// hood stored as green, an extra green tile appears; selecting a door stored as yellow then turns
// that same tile yellow.
void PaintScreenView::CheckNewColor() {
    PaintingSystem* paint = _carStand ? _carStand->PaintingSystem() : nullptr;
    if (paint == nullptr) return;
    const Engine::Color stored = paint->GetDefaultPartColor(CarIndex(), _currentType);
    for (const auto& ref : _spawnedPaintIcons)
        if (PaintIconView* tile = ref.Get(); tile != nullptr && SameColor(tile->Color(), stored)) return;
    OnHSLColorChanged(stored);
}

// Keeps at most one extra tile beside the palette. The first call creates it, and later calls,
// from the picker or from CheckNewColor, only recolour it.
void PaintScreenView::OnHSLColorChanged(Engine::Color color) {
    if (_isInstantiated && !_spawnedPaintIcons.empty()) {
        // The extra tile is appended after the palette, so it is the last element. Appending
        // anything behind it would make this branch recolour the wrong tile.
        if (PaintIconView* last = _spawnedPaintIcons.back().Get()) {
            _currentPaintIcon = last;
            last->UpdateValues(IconView{color}, _currentMaterialSettings);
        }
        return;
    }
    if (!_paintIconViewPrefab) return;
    PaintIconView& tile = Engine::Object::Instantiate(*_paintIconViewPrefab, _content.Get());
    _currentPaintIcon = &tile;
    _isInstantiated = true;
    tile.UpdateValues(IconView{color}, _currentMaterialSettings);
    _tileBindings.emplace_back();
    _tileBindings.back().Bind(&tile, tile.IconClicked,
                              [this](Engine::Color c, int price, PaintIconView* t) { OnIconClicked(c, price, t); });
    tile.IsInstalled = tile.IsOwned = true;
    tile.SetInstallState();
    _spawnedPaintIcons.emplace_back(&tile);
    // In the row it stands second, although it is last in the vector; the two orders are
    // independent, and the recolouring relies on the vector's.
    tile.GetTransform().SetSiblingIndex(1);
}

// Owned means the colour now stored for the selected part, not any colour ever bought. If the hood
// was red and is repainted blue, blue shows as installed and red shows its cost again.
void PaintScreenView::CheckOwnedColor() {
    PaintingSystem* paint = _carStand ? _carStand->PaintingSystem() : nullptr;
    if (paint == nullptr) return;
    const Engine::Color stored = paint->GetDefaultPartColor(CarIndex(), _currentType);
    for (const auto& ref : _spawnedPaintIcons)
        if (PaintIconView* tile = ref.Get()) {
            const bool owned = SameColor(tile->Color(), stored);
            tile->IsOwned = tile->IsInstalled = owned;
            if (tile->_iconStates) {
                if (owned) tile->_iconStates->InstalledState();
                else tile->_iconStates->CostState();
            }
        }
}

// Hides the buy button when the selected part already has the chosen material, and otherwise shows
// it with that material's price. With no current material the price shown is 0. Callers that want
// the button hidden regardless must hide it after this call.
void PaintScreenView::CheckOwnedMaterial() {
    // The stored material is compared with the one now chosen, not with itself.
    PaintingSystem* paint = _carStand ? _carStand->PaintingSystem() : nullptr;
    const MaterialSettings* current = CurrentMaterialSettings();
    if (paint != nullptr && current != nullptr && paint->IsMaterialOwned(CarIndex(), _currentType, *current)) {
        ShowBuyButton(false);
        return;
    }
    ShowBuyButton(true, current != nullptr ? current->CurrentPrice.Cost : 0);
}

// Hiding leaves the label as it was; the price is written only when the button is shown.
void PaintScreenView::ShowBuyButton(bool shown, int price) {
    Show(_buyButton.Button.Get(), shown);
    if (shown)
        if (Engine::Text* label = _buyButton.Label.Get()) label->SetText(std::to_string(price));
}

// Gives null for a part the car doesn't have, since such parts get no tile.
BodyPartDetailView* PaintScreenView::DetailTile(Client::BodyPartsType type) const {
    for (const auto& ref : _detailViews)
        if (BodyPartDetailView* tile = ref.Get(); tile != nullptr && tile->BodyPartsType == type) return tile;
    return nullptr;
}

// Changes the car model only, not the store. In single-part mode the selected part is painted; in
// whole-car mode each part without a colour of its own, or each part with a tile when PaintFullCar
// is set.
void PaintScreenView::PreviewColor(Engine::Color color) {
    PlayerBehaviour* car = Car();
    if (car == nullptr) return;
    if (!IsDetailPainting) {
        for (const auto& ref : _detailViews) {
            BodyPartDetailView* tile = ref.Get();
            if (tile == nullptr || (tile->IsColored && !PaintFullCar)) continue;
            car->ChangeDetailColor(tile->BodyPartsType, color);
        }
        // A full coat covers the parts chosen one by one before, so their waiting purchases are
        // dropped.
        if (PaintFullCar) ClearCart();
        return;
    }
    // From the preview on, the part counts as having its own colour, so a whole-car preview after
    // it goes round this part. Body is left out because choosing it means the whole car.
    if (_currentType != Client::BodyPartsType::Body)
        if (BodyPartDetailView* tile = DetailTile(_currentType)) tile->IsColored = true;
    car->ChangeDetailColor(_currentType, color);
}

// Writes the car's colour and then the colour of each part that follows it. The parts must be
// written too: one left at the old colour would differ from the new default and be taken for
// separately painted. On a red car with a yellow hood, painting blue turns the doors blue and
// leaves the hood yellow, unless PaintFullCar is set.
void PaintScreenView::ApplyColorToCar(Engine::Color color) {
    PaintingSystem* paint = _carStand ? _carStand->PaintingSystem() : nullptr;
    if (paint == nullptr) return;
    paint->SetDefaultColor(CarIndex(), color, _currentMaterialSettings);
    for (const auto& ref : _detailViews) {
        BodyPartDetailView* tile = ref.Get();
        if (tile == nullptr || (tile->IsColored && !PaintFullCar)) continue;
        paint->SetDefaultPartColor(CarIndex(), tile->BodyPartsType, color, CurrentMaterialSettings());
    }
}

// Previews the colour, then either stores it at once, if the tile is owned, or puts it in the cart
// with its price. The buy button is shown first and hidden at the end when there is nothing to pay
// for.
void PaintScreenView::OnIconClicked(Engine::Color color, int price, PaintIconView* clickedIcon) {
    _currentPaintIcon = clickedIcon;
    ShowBuyButton(true, price);
    if (_currentType == Client::BodyPartsType::Body) IsDetailPainting = false;
    PreviewColor(color);
    PaintingSystem* paint = _carStand ? _carStand->PaintingSystem() : nullptr;
    // Compared before the branch below, because ApplyColorToCar changes the car's default colour
    // and the answer would then be true for whatever was clicked.
    const bool carColor = paint != nullptr && SameColor(color, paint->GetDefaultColor(CarIndex()));
    // A part has one waiting colour at a time: clicking red and then blue for the hood leaves only
    // blue to pay for.
    RemoveCartItems(_currentType);
    if (clickedIcon != nullptr && clickedIcon->IsOwned) {
        // An owned colour is written at once, without payment.
        if (IsDetailPainting) WritePaint(_currentType, color, false);
        else ApplyColorToCar(color);
    } else {
        BasePopUpCollectableItem& item = MakeCartItem(color, price, ::WalletType::Coin);
        item.Index = clickedIcon != nullptr ? clickedIcon->PaintIndex : 0;
    }
    RefreshCart();
    SelectedColor = color;
    _selectedColorPrice = price;
    if (carColor || (clickedIcon != nullptr && clickedIcon->IsOwned)) ShowBuyButton(false);
}

// Makes the material current, previews it on the same parts that PreviewColor would paint, and
// passes its price on to the palette tiles and the cart. Highlights are cleared before the null
// check, so a null setting still leaves no tile selected.
void PaintScreenView::OnMaterialChanged(MaterialSettings* settings, int price) {
    for (const auto& ref : _materialViews)
        if (PaintMaterialView* tile = ref.Get()) tile->SetSelected(false);
    if (settings == nullptr) {
        Engine::Debug::Log("Settings null");
        return;
    }
    if (_currentType == Client::BodyPartsType::Body) IsDetailPainting = false;
    // Written before the copy is taken, so that the current material carries this price when
    // CheckOwnedMaterial shows it later.
    settings->CurrentPrice.Cost = price;
    _currentMaterialSettings = *settings;
    _hasMaterial = true;
    PaintingSystem* paint = _carStand ? _carStand->PaintingSystem() : nullptr;
    const bool owned = paint != nullptr && paint->IsMaterialOwned(CarIndex(), _currentType, *settings);
    if (PlayerBehaviour* car = Car()) {
        if (IsDetailPainting) car->ChangeDetailMaterial(_currentType, *settings);
        else
            for (const auto& ref : _detailViews)
                if (BodyPartDetailView* tile = ref.Get(); tile != nullptr && (!tile->IsColored || PaintFullCar))
                    car->ChangeDetailMaterial(tile->BodyPartsType, *settings);
    }
    // Prices follow the material: with two palette colours in the cart at 300 each, choosing a
    // material for 450 makes both 450, and the next checkout counts 900.
    for (const auto& ref : _spawnedPaintIcons)
        if (PaintIconView* tile = ref.Get()) tile->UpdateCost(price);
    // A palette colour costs the price of the current material, also when already in the cart.
    for (BasePopUpCollectableItem* item : CartItems())
        if (item->WalletType == ::WalletType::Coin) item->ItemCost = price;
    ShowBuyButton(!owned, price);
}

// Moves the screen to another part. The selected part and the mode are set before the three checks
// at the end, which read them to look up the stored colour and material.
void PaintScreenView::OnDetailClicked(Client::BodyPartsType type, BodyPartDetailView* detail) {
    (void)detail;
    for (const auto& ref : _spawnedPaintIcons)
        if (PaintIconView* tile = ref.Get()) tile->BodyPartsType = type;
    for (const auto& ref : _detailViews)
        if (BodyPartDetailView* tile = ref.Get()) tile->SetSelected(false);
    for (BasePopUpCollectableItem* item : CartItems()) item->IsChanged = true;
    _currentType = type;
    // A part without a camera leaves the view where it was. The chosen camera is remembered so
    // that the next switch, or OnDisable, can turn it off.
    if (auto it = _cameras.find(type); it != _cameras.end() && it->second) {
        if (Engine::VirtualCamera* old = _virtualCamera.Get()) old->GetSceneObject().SetActive(false);
        _virtualCamera = it->second;
        _virtualCamera->GetSceneObject().SetActive(true);
    }
    // Body stands for the whole car; any other part switches to single-part painting, where the
    // icon for painting the car is hidden.
    IsDetailPainting = type != Client::BodyPartsType::Body;
    if (PaintToolController* tools = _paintToolController.Get()) {
        if (IsDetailPainting) tools->HideCarPaintingIcon();
        else tools->ShowCarPaintingIcon();
    }
    for (const auto& ref : _spawnedPaintIcons)
        if (PaintIconView* tile = ref.Get()) tile->IsInstalled = false;
    // This may add or recolour the extra tile, so it runs before CheckOwnedColor, which then marks
    // that tile along with the rest.
    CheckNewColor();
    CheckOwnedColor();
    CheckOwnedMaterial();
    Engine::Debug::Log(Client::BodyPartsTypeName(type) + " is ready to painting");
}

// The picker and the ordinary widgets take turns on the screen. While the picker is open,
// OnBuyButtonClick is blocked through CanClickBuyButton; the buy button's own visibility isn't
// touched here and is left to the caller.
void PaintScreenView::ShowHSV(bool flag) {
    CanClickBuyButton = !flag;
    if (ShopButtonView* cart = _shopButtonView.Get()) Show(cart, !flag);
    Show(_itemListPanel.Get(), !flag);
    Show(BackButton(), !flag);
    Show(_paintingCarsPanel.Get(), flag);
}

void PaintScreenView::OnSelectColorButtonClick() {
    ShowHSV(true);
    IsIconColorClicked = true;
    ShowBuyButton(false);
    if (PaintCategoryPanel* panel = _paintCategoryPanel.Get()) panel->OpenColorPanel();
}

// Handles a colour from the saved ones in the category panel. Selection marks and delete buttons
// are cleared on the old tiles before the clicked one becomes current, and the colour is only
// previewed on the car.
void PaintScreenView::OnColorChanged(Engine::Color color, PaintColorView* colorView) {
    IsIconColorClicked = true;
    PaintCategoryPanel* panel = _paintCategoryPanel.Get();
    if (panel != nullptr) {
        for (const auto& ref : panel->SpawnedColorViews())
            if (PaintColorView* tile = ref.Get()) {
                tile->SetSelected(false);
                tile->ShowDeleteButton(false);
            }
        panel->SetCurrentColor(colorView);
    }
    // Shown for its looks only: the buy button does nothing while the picker is open.
    ShowBuyButton(true, 500);
    PreviewColor(color);
}

void PaintScreenView::OnDeleteColorButtonClick() {
    if (PaintCategoryPanel* panel = _paintCategoryPanel.Get()) panel->DeleteColor();
}

// Creates the item under the hidden root with the selected part and the given price. A coin item
// joins the cart, which then keeps track of it; for a gem item the caller must destroy it, as
// BuyFlexibleColor and AnswerFlexible do.
BasePopUpCollectableItem& PaintScreenView::MakeCartItem(Engine::Color color, int cost, ::WalletType wallet) {
    Engine::SceneObject& go = GetSceneObject().GetWorld().CreateSceneObject("PaintItem", &GetSceneObject().GetScene());
    if (Engine::SceneObject* root = _cartItemRoot.Get()) go.GetTransform().SetParent(&root->GetTransform(), false);
    auto& item = go.AddComponent<BasePopUpCollectableItem>();
    item.BodyPartsType = _currentType;
    item.ItemCost = cost;
    item.ItemColor = color;
    item.ItemName = Client::BodyPartsTypeName(_currentType);
    item.WalletType = wallet;
    // Just a name taken now. The material that is written after payment is read by WritePaint at
    // that time, not from this label.
    item.MaterialSettingLabel = MaterialName(CurrentMaterialSettings());
    // Picked colours are bought on their own, for gems; only palette colours wait in the cart.
    if (wallet == ::WalletType::Coin)
        if (ShopButtonView* cart = _shopButtonView.Get()) cart->CollectableItems.emplace_back(&item);
    return item;
}

// Destroys the waiting items of one part and sweeps out dead references it meets on the way. A
// dead one doesn't count as the first: from dead, hood, hood, a firstOnly call for the hood takes
// the dead entry and one hood and leaves the other.
void PaintScreenView::RemoveCartItems(Client::BodyPartsType type, bool firstOnly) {
    ShopButtonView* cart = _shopButtonView.Get();
    if (cart == nullptr) return;
    auto& items = cart->CollectableItems;
    for (auto it = items.begin(); it != items.end();) {
        BasePopUpCollectableItem* item = it->Get();
        if (item == nullptr || item->BodyPartsType == type) {
            if (item != nullptr) Engine::Object::Destroy(&item->GetSceneObject());
            it = items.erase(it);
            if (item != nullptr && firstOnly) break;
        } else {
            ++it;
        }
    }
}

void PaintScreenView::ClearCart() {
    if (ShopButtonView* cart = _shopButtonView.Get()) {
        // Items with another parent are dropped from the list but not destroyed. If the root is
        // gone, the comparison is with no parent, which fits MakeCartItem leaving its objects
        // unparented in that case.
        for (const auto& ref : cart->CollectableItems)
            if (BasePopUpCollectableItem* item = ref.Get(); item != nullptr && item->GetSceneObject().GetTransform().Parent() ==
                                                                                   (_cartItemRoot ? &_cartItemRoot->GetTransform() : nullptr))
                Engine::Object::Destroy(&item->GetSceneObject());
        cart->CollectableItems.clear();
        cart->TotalCost = 0;
        cart->RefreshCounter();
    }
    _shopItems.clear();
}

void PaintScreenView::RefreshCart() {
    if (ShopButtonView* cart = _shopButtonView.Get()) cart->RefreshCounter();
}

// Stores paint for one part or for the whole car, without any payment check, so callers must have
// settled that first. For the whole car the colour goes through ApplyColorToCar and its rule for
// parts with their own colour, while the material is written to each part that has a tile.
void PaintScreenView::WritePaint(Client::BodyPartsType part, Engine::Color color, bool wholeCar) {
    PaintingSystem* paint = _carStand ? _carStand->PaintingSystem() : nullptr;
    if (paint == nullptr) return;
    const MaterialSettings* material = CurrentMaterialSettings();
    if (wholeCar) {
        ApplyColorToCar(color);
        if (material != nullptr)
            for (const auto& ref : _detailViews)
                if (BodyPartDetailView* tile = ref.Get()) paint->SetPartMaterial(CarIndex(), tile->BodyPartsType, *material);
        return;
    }
    paint->SetDefaultPartColor(CarIndex(), part, color, material);
    Engine::Debug::Log("[PaintScreenView] Сохранен цвет " + color.ToString() + " с материалом " + MaterialName(material) +
                       " для " + Client::BodyPartsTypeName(part));
}

// Buys only the newest item, which is the last one because MakeCartItem appends. With hood, door
// and roof waiting, the full list is kept aside and the cart is cut down to the roof for the
// checkout; AnswerCart later puts back hood and door if paid, or all three if not.
void PaintScreenView::OnBuyButtonClick() {
    if (!CanClickBuyButton) return;
    ShopButtonView* cart = _shopButtonView.Get();
    if (cart == nullptr) return;
    _shopItems = cart->CollectableItems;
    _isBuyOneItem = true;
    // The check for an empty cart is needed because end() - 1 isn't valid on an empty vector.
    if (!cart->CollectableItems.empty()) cart->CollectableItems.erase(cart->CollectableItems.begin(), cart->CollectableItems.end() - 1);
    OnShopButtonClick();
}

// Turns the cart into an order and asks the player about it; nothing is charged until AnswerCart.
// Items of 300 and 450 give a popup with 750, and the order keeps each amount under its wallet
// type. While one cart popup is open, further clicks are ignored.
void PaintScreenView::OnShopButtonClick() {
    ShopButtonView* cart = _shopButtonView.Get();
    if (cart == nullptr || _popupOpen) return;
    // The total is the cart's, counted afresh on every opening.
    auto checkout = std::make_shared<Checkout>();
    cart->TotalCost = 0;
    for (BasePopUpCollectableItem* item : CartItems()) {
        cart->TotalCost += item->ItemCost;
        checkout->Order.Add(item->WalletType, item->ItemCost);
        checkout->Items.emplace_back(item);
    }
    // A one-item purchase that finds nothing to sell puts the saved list back and ends its mode,
    // so the next cart opening is an ordinary one.
    if (checkout->Items.empty()) {
        if (_isBuyOneItem) {
            cart->CollectableItems = _shopItems;
            _isBuyOneItem = false;
        }
        return;
    }
    // The mode is fixed at this moment; selecting another part while the popup is open doesn't
    // change what this order paints.
    checkout->WholeCar = !IsDetailPainting;
    PopupSystem* popups = PopupSystem::Instance();
    if (popups == nullptr) {
        Engine::Debug::LogError("[PaintScreenView] No popup system; the paint cannot be bought");
        return;
    }
    _popupOpen = true;
    // The popup can outlive the screen. The callbacks hold a reference they check, and if the
    // screen is gone they only remove the popup.
    Engine::Ref<PaintScreenView> self(this);
    auto answer = [self, checkout](bool yes) {
        return [self, checkout, yes](BasePopUpItem* popup) {
            if (PaintScreenView* view = self.Get()) view->AnswerCart(checkout, yes, popup);
            else if (popup != nullptr) Engine::Object::Destroy(&popup->GetSceneObject());
        };
    };
    popups->Show("BuyCarPaint", std::to_string(cart->TotalCost), "Cancel", answer(true), answer(false), {}, {}, {},
                 cart->CollectableItems);
}

// Settles a cart popup: pays on yes, rebuilds the cart from the outcome, then refreshes the car
// and the tiles. The cart is rebuilt for a no or a failed payment as well, since a one-item
// purchase has cut it down.
void PaintScreenView::AnswerCart(const std::shared_ptr<Checkout>& checkout, bool yes, BasePopUpItem* popup) {
    if (checkout->Answered) return;
    checkout->Answered = true;
    if (popup != nullptr) Engine::Object::Destroy(&popup->GetSceneObject());
    _popupOpen = false;
    bool paid = false;
    if (yes) {
        PaymentService* payments = PaymentService::Instance();
        // Stays in force when there is no payment service, so that case is handled like an unpaid
        // order and the items are kept.
        PaymentService::Result result = PaymentService::Result::Refused;
        if (payments != nullptr)
            // The paint is written inside the payment: the charge and the paint reach the file in one save.
            result = payments->Pay(checkout->Order, [this, checkout] {
                for (const auto& ref : checkout->Items)
                    if (BasePopUpCollectableItem* item = ref.Get()) {
                        // ApplyColorToCar may pass over the item's own part because it has a
                        // colour of its own; the WritePaint below makes sure the part that was
                        // paid for gets it.
                        if (checkout->WholeCar) ApplyColorToCar(item->ItemColor);
                        WritePaint(item->BodyPartsType, item->ItemColor, false);
                    }
            });
        paid = result == PaymentService::Result::Paid;
        // Only a lack of funds leads to the message and the shop; a refusal for another reason
        // just leaves the cart as it was.
        if (result == PaymentService::Result::Short) {
            Engine::Debug::LogWarning("[PaintScreenView] Not enough coins for the paint");
            if (PopupSystem* popups = PopupSystem::Instance()) popups->Show("NoMoney");
            if (OpenShop) OpenShop(::WalletType::Coin);
        }
    }
    ShopButtonView* cart = _shopButtonView.Get();
    if (cart != nullptr) {
        cart->TotalCost = 0;
        // After a one-item purchase the rest of the cart comes back; after a cancel, all of it.
        std::vector<Engine::Ref<BasePopUpCollectableItem>> back;
        if (_isBuyOneItem) {
            back = _shopItems;
            // The bought item was the last of the saved list, so removing the last entry leaves
            // exactly the others.
            if (paid && !back.empty()) back.pop_back();
        } else if (!paid) {
            back = cart->CollectableItems;
        }
        // The items are destroyed only now because the payment callback above still reads their
        // part and colour.
        if (paid)
            for (const auto& ref : checkout->Items)
                if (BasePopUpCollectableItem* item = ref.Get()) Engine::Object::Destroy(&item->GetSceneObject());
        cart->CollectableItems = back;
        cart->RefreshCounter();
    }
    _shopItems.clear();
    _isBuyOneItem = false;
    if (paid) {
        ShowBuyButton(false);
        ShowStoredPaint();
        CheckOwnedColor();
        CheckOwnedMaterial();
        // CheckOwnedMaterial may have shown the button again with the material's price; this keeps
        // it hidden right after a purchase.
        ShowBuyButton(false);
        if (TaskSystem* tasks = TaskSystem::Instance()) tasks->UpdateTaskProgress(TaskActionType::CustomAction, 1, "Shop Drop");
    }
    // Reached after either answer: a back press that opened the popup leaves the screen even if
    // the player declined or couldn't pay.
    CheckBackButton();
}

// Sells a colour from the picker for gems, apart from the cart. Funds are checked before the popup
// appears, so a player who is short gets the message and the shop instead of a question. Since the
// item isn't in the cart, each early exit has to destroy it here.
void PaintScreenView::BuyFlexibleColor(Engine::Color newColor, int colorPrice) {
    auto checkout = std::make_shared<Checkout>();
    BasePopUpCollectableItem& item = MakeCartItem(newColor, colorPrice, ::WalletType::Gem);
    checkout->Items.emplace_back(&item);
    checkout->Order.Add(::WalletType::Gem, colorPrice);
    checkout->Color = newColor;
    PaymentService* payments = PaymentService::Instance();
    if (payments == nullptr || !payments->CanPay(checkout->Order)) {
        Engine::Object::Destroy(&item.GetSceneObject());
        if (PopupSystem* popups = PopupSystem::Instance()) popups->Show("NoMoney");
        if (OpenShop) OpenShop(::WalletType::Gem);
        return;
    }
    PopupSystem* popups = PopupSystem::Instance();
    if (popups == nullptr) {
        Engine::Object::Destroy(&item.GetSceneObject());
        return;
    }
    Engine::Ref<PaintScreenView> self(this);
    auto answer = [self, checkout](bool yes) {
        return [self, checkout, yes](BasePopUpItem* popup) {
            if (PaintScreenView* view = self.Get()) view->AnswerFlexible(checkout, yes, popup);
            else if (popup != nullptr) Engine::Object::Destroy(&popup->GetSceneObject());
        };
    };
    popups->Show("BuyFlexibleColor", std::to_string(colorPrice), "Cancel", answer(true), answer(false), {}, {}, {},
                 checkout->Items);
}

// Settles the gem purchase. The popup and the item go whatever the answer, and the paint is
// written inside the payment from the colour kept in the checkout.
void PaintScreenView::AnswerFlexible(const std::shared_ptr<Checkout>& checkout, bool yes, BasePopUpItem* popup) {
    if (checkout->Answered) return;
    checkout->Answered = true;
    if (popup != nullptr) Engine::Object::Destroy(&popup->GetSceneObject());
    for (const auto& ref : checkout->Items)
        if (BasePopUpCollectableItem* item = ref.Get()) Engine::Object::Destroy(&item->GetSceneObject());
    if (!yes) return;
    PaymentService* payments = PaymentService::Instance();
    if (payments == nullptr) return;
    // Part and material as they are when the player answers.
    const bool wholeCar = !IsDetailPainting;
    // Copied for the payment callback, so the part is the one selected when the answer came.
    const Client::BodyPartsType part = _currentType;
    const auto result =
        payments->Pay(checkout->Order, [this, checkout, wholeCar, part] { WritePaint(part, checkout->Color, wholeCar); });
    // The balance may have changed since BuyFlexibleColor checked it, so a shortage is handled
    // here once more.
    if (result == PaymentService::Result::Short) {
        if (PopupSystem* popups = PopupSystem::Instance()) popups->Show("NoMoney");
        if (OpenShop) OpenShop(::WalletType::Gem);
        return;
    }
    if (result != PaymentService::Result::Paid) return;
    ShowStoredPaint();
    ShowBuyButton(false);
    // Sends the bought colour through the picker's event, where OnHSLColorChanged gives it to the
    // extra tile. This comes before CheckOwnedColor, which can then mark that tile as installed.
    if (HSLPaintingCarsPanel* picker = _paintingCarsPanel.Get(); picker != nullptr && picker->IsHSLPanel)
        picker->ColorChanged.Invoke(checkout->Color);
    CheckOwnedColor();
    CheckOwnedMaterial();
    ShowBuyButton(false);
}

// Takes back one waiting purchase for the selected part and moves the installed mark to the tile
// of the stored colour. The car model isn't repainted here.
void PaintScreenView::ResetColor() {
    RemoveCartItems(_currentType, true);
    RefreshCart();
    PaintingSystem* paint = _carStand ? _carStand->PaintingSystem() : nullptr;
    if (paint == nullptr) return;
    const Engine::Color stored = paint->GetDefaultPartColor(CarIndex(), _currentType);
    for (const auto& ref : _spawnedPaintIcons)
        if (PaintIconView* tile = ref.Get(); tile != nullptr && SameColor(tile->Color(), stored)) {
            // The clicked tile is reset before the stored one is marked. When both are the same
            // tile it ends up installed; in the reverse order it would lose the mark.
            if (PaintIconView* current = _currentPaintIcon.Get()) current->SetDefaultState();
            tile->SetInstallState();
        }
}

PaintingSystem* PaintScreenView::PaintingStore() const { return _carStand ? _carStand->PaintingSystem() : nullptr; }

// With an empty cart the screen closes at once. Otherwise the cart is offered first, and
// CheckBackButton does the closing once the popup is answered.
void PaintScreenView::OnBackButtonClick() {
    if (CartItems().empty()) {
        if (WindowsManager* windows = WindowsManager::Instance()) windows->BackPreviewsWindow();
        return;
    }
    _isBackButtonClick = true;
    OnShopButtonClick();
}

// Does nothing unless a back press opened the checkout, so an ordinary purchase keeps the player
// on the screen. The flag is cleared so that one press leaves only once.
void PaintScreenView::CheckBackButton() {
    if (!_isBackButtonClick) return;
    if (WindowsManager* windows = WindowsManager::Instance()) windows->BackPreviewsWindow();
    _isBackButtonClick = false;
}

} // namespace Client
