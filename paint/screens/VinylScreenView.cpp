/*
 * Runs the vinyl screen from opening to closing. On opening it finds the current car's vinyl
 * stand, fills the tile list and, after a delay, listens to the side panel. Picking a tile turns
 * the stand's current preview into a layer and, unless the vinyl is owned, adds a priced row to
 * the cart. The buy and shop buttons gather rows into a Checkout, whose popup answer either pays
 * or cancels. On closing, unpaid layers are removed before the rest are saved. The cart list is
 * shared with ShopButtonView, and its rows find their layers by UniqueId.
 */
#include "paint/screens/VinylScreenView.h"

#include <algorithm>
#include <string>

#include "core/BaseIconStates.h"
#include "core/GameSession.h"
#include "core/PaymentService.h"
#include "core/data/SavedCarContainer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/VirtualCamera.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "garage/CarStand.h"
#include "garage/PlayerBehaviour.h"
#include "garage/VinylStand.h"
#include "meta/tasks/TaskSystem.h"
#include "paint/DecalFollower.h"
#include "paint/VinylLayer.h"
#include "paint/screens/PaintColorView.h"
#include "paint/screens/PaintMaterialView.h"
#include "paint/screens/VinylCategoryPanel.h"
#include "paint/screens/VinylManipulators.h"
#include "paint/screens/VinylViews.h"
#include "ui/BasePopUpCollectableItem.h"
#include "ui/BasePopUpItem.h"
#include "ui/PopupSystem.h"
#include "ui/ShopButtonView.h"
#include "ui/WindowsManager.h"

namespace Client {

namespace {

// A binding removes its listener only when told; clearing a list of them must tell each first.
void UnbindAll(std::vector<ListenerBinding>& bindings) {
    for (ListenerBinding& b : bindings) b.Unbind();
    bindings.clear();
}

// A null widget is skipped, so callers can pass the result of a reference directly without testing
// it.
void Show(Engine::Component* widget, bool shown) {
    if (widget != nullptr) widget->GetSceneObject().SetActive(shown);
}
void Show(Engine::SceneObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// Builds log text: rows with indexes 4 and 7 give "4, 7", and no rows give an empty string. The
// pointers must not be null, which CartItems() ensures.
std::string Indexes(const std::vector<BasePopUpCollectableItem*>& rows) {
    std::string text;
    for (const BasePopUpCollectableItem* row : rows) {
        if (!text.empty()) text += ", ";
        text += std::to_string(row->Index);
    }
    return text;
}

// Catalogue() returns a reference, so the case without a stand needs a list that outlives the
// call.
const std::vector<::VinylItem> kNoVinyls;

} // namespace

// What one purchase popup offers: its rows and the order that pays for them.
struct VinylScreenView::Checkout {
    // Held as references and tested at each use, because a row can be destroyed while the popup is
    // still open.
    std::vector<Engine::Ref<BasePopUpCollectableItem>> Rows;
    // Summed when the popup opens; rows added to the cart afterwards do not change what this popup
    // charges.
    PaymentService::Order Order;
    // Both answers of a popup share one Checkout. The first final answer sets this and later ones
    // return at once; a payment that falls short leaves it false so the player can try again.
    bool Answered = false;
};

Client::VinylStand* VinylScreenView::VinylStand() const { return _vinylStand.Get(); }
VinylViewItem* VinylScreenView::CurrentItem() const { return _currentItem.Get(); }
CarStand* VinylScreenView::GetCarStand() const { return _carStand.Get(); }
Game::MainMenu::Garage::VinylManipulatorComponent* VinylScreenView::ManipulatorComponent() const { return _manipulatorComponent.Get(); }
ShopButtonView* VinylScreenView::GetShopButtonView() const { return _shopButtonView.Get(); }
VinylScreenView::VinylLayer* VinylScreenView::CurrentVinyl() const { return _currentVinyl.Get(); }
VinylCategoryPanel* VinylScreenView::GetVinylCategoryPanel() const { return _vinylCategoryPanel.Get(); }

// Returns a separate list of the rows that still exist, so a caller may destroy rows or change the
// cart while looping over it.
std::vector<BasePopUpCollectableItem*> VinylScreenView::CartItems() const {
    std::vector<BasePopUpCollectableItem*> rows;
    if (ShopButtonView* cart = _shopButtonView.Get())
        for (const auto& ref : cart->CollectableItems)
            if (BasePopUpCollectableItem* row = ref.Get()) rows.push_back(row);
    return rows;
}

// The reference points into the stand's own list, and the stand changes with the car, so use it at
// once and do not store it.
const std::vector<::VinylItem>& VinylScreenView::Catalogue() const {
    Client::VinylStand* stand = _vinylStand.Get();
    return stand != nullptr ? stand->VinylItems() : kNoVinyls;
}

// With no session or no saved cars the answer is false, so a vinyl is then offered at its price
// rather than given away.
bool VinylScreenView::IsOwned(int index) const {
    GameSession* session = _gameSession.Get();
    const ::SavedCarContainer* cars = session != nullptr ? session->SavedCarContainer() : nullptr;
    return cars != nullptr && cars->IsVinylsContains(index);
}

void VinylScreenView::OnCreate() {
    if (_vinylItemPrefab) _vinylItemPool = std::make_unique<ObjectPoolSystem<VinylViewItem>>(_vinylItemPrefab.Get(), _initialPoolSize);
    _vinylCategoryPanel = GetComponentInChildren<VinylCategoryPanel>(true);
    if (CarStand* stand = _carStand.Get()) _gameSession = stand->GameSession();
    // The cart rows are data holders, not widgets of this screen. Their parent is inactive, which
    // keeps them out of sight, and ClearCart uses the same parent to recognise the rows made here.
    Engine::SceneObject& root = GetSceneObject().GetWorld().CreateSceneObject("VinylCartRows", &GetSceneObject().GetScene());
    root.GetTransform().SetParent(&GetSceneObject().GetTransform(), false);
    root.SetActive(false);
    _cartRoot = &root;
}

// The listeners capture this view, so none of them may remain bound once it is gone.
void VinylScreenView::OnDestroy() {
    _standChanged.Unbind();
    UnbindAll(_tileBindings);
    UnbindAll(_panelBindings);
}

void VinylScreenView::OnEnable() {
    _isBackButtonClick = false;
    _isPopUpOpen = false;
    // Each opening gets its own number, and closing raises it again. If this opening is 5, closing
    // makes it 6 and reopening 7, so a delayed task still holding 5 sees the mismatch and stops.
    ++_opening;
    // A second try, for when the stand had no session yet at the time this view was created.
    if (!_gameSession)
        if (CarStand* stand = _carStand.Get()) _gameSession = stand->GameSession();
    PlayerBehaviour* car = _carStand ? _carStand->CurrentCar() : nullptr;
    // The stand belongs to the car, and the car may have changed since the last opening, so it is
    // looked up each time. It is null when there is no car, and the catalogue is then empty.
    _vinylStand = car != nullptr ? car->VinylStand.Get() : nullptr;
    if (Client::VinylStand* stand = _vinylStand.Get())
        _standChanged.Bind(stand, stand->VinylStandChanged, [this](int index) { VinylStandChanged(index); });
    if (ShopButtonView* cart = _shopButtonView.Get()) _cart.BindClick(cart->Button.Get(), [this] { OnShopButtonClick(); });
    if (Engine::VirtualCamera* camera = VirtualCamera.Get()) camera->GetSceneObject().SetActive(true);
    // Drops rows left from earlier use and zeroes the total, so the cart starts empty.
    ClearCart();
    ShowSVL(false);
    // ShowSVL(false) has just switched the buy button and the handles on, and nothing is picked
    // yet, so both are hidden right after it. Swapping the order would leave them showing.
    Show(_buyButton.Button.Get(), false);
    HideHandles();
    BuildTiles(OpeningCategory, true);
    // The rows of the saved layers, now that the stand of this car is known.
    if (VinylCategoryPanel* panel = _vinylCategoryPanel.Get()) panel->SpawnLayerForSaveDecals();
    _back.BindClick(BackButton(), [this] { OnBackButtonClick(); });
    _backPaint.BindClick(_backPaintButton.Get(), [this] { OnBackPaintButtonClick(); });
    _buy.BindClick(_buyButton.Button.Get(), [this] { OnBuyButtonClick(); });
    // The task is not awaited and can outlast the view, so it gets a reference it can test instead
    // of a plain pointer.
    HookPanelLater(Engine::Ref<VinylScreenView>(this), _opening).Forget();
}

Engine::Task<void> VinylScreenView::HookPanelLater(Engine::Ref<VinylScreenView> self, int opening) {
    co_await Engine::Delay(500);
    VinylScreenView* view = self.Get();
    // The view may have been destroyed, closed or reopened during the wait. Only the opening that
    // started this task may hook the panel.
    if (view == nullptr || view->_opening != opening || !view->IsActiveAndEnabled()) co_return;
    // Has to be set before the call, since HookPanel returns at once while it is false.
    view->_panelHooked = true;
    view->HookPanel();
    if (VinylCategoryPanel* panel = view->_vinylCategoryPanel.Get()) {
        // Clears each highlight before setting the first one, so exactly one category can end up
        // marked from here.
        for (const auto& ref : panel->SpawnedCategoryViews())
            if (VinylCategoryView* button = ref.Get()) button->SetSelected(false);
        if (!panel->SpawnedCategoryViews().empty())
            if (VinylCategoryView* first = panel->SpawnedCategoryViews().front().Get()) first->SetSelected(true);
    }
}

// Rebuilds the panel's listeners from its current lists. It can be called again after the panel
// has spawned or removed items: the old bindings go first, so no item is heard twice. Before the
// delayed hook has run it does nothing.
void VinylScreenView::HookPanel() {
    if (!_panelHooked) return;
    UnbindAll(_panelBindings);
    VinylCategoryPanel* panel = _vinylCategoryPanel.Get();
    if (panel == nullptr) return;
    auto bind = [this]() -> ListenerBinding& { return _panelBindings.emplace_back(); };
    // Reserves the full count so the bindings need not move while they are being added. Layers and
    // colours take two each, for picking and deleting, the others one: 5 categories, 3 layers, 4
    // colours and 2 materials need 5 + 6 + 8 + 2 = 21.
    _panelBindings.reserve(panel->SpawnedCategoryViews().size() + 2 * panel->SpawnedLayerViews().size() +
                           2 * panel->SpawnedColorViews().size() + panel->SpawnedMaterialsViews().size());
    for (const auto& ref : panel->SpawnedCategoryViews())
        if (VinylCategoryView* button = ref.Get())
            bind().Bind(button, button->DetailClicked, [this](std::string name) { CategoryViewClicked(name); });
    for (const auto& ref : panel->SpawnedLayerViews())
        if (VinylLayersView* row = ref.Get()) {
            bind().Bind(row, row->DetailClicked, [this](VinylLayersView* r) { LayerViewClicked(r); });
            bind().Bind(row, row->LayerDeleted, [this](VinylLayersView* r) { OnDeleteButtonClick(r); });
        }
    for (const auto& ref : panel->SpawnedColorViews())
        if (PaintColorView* tile = ref.Get()) {
            bind().Bind(tile, tile->ColorChanged, [this](Engine::Color c, PaintColorView* t) { OnColorChanged(c, t); });
            // The click carries no tile, so the handler leaves it to the panel to know which
            // colour is meant.
            bind().BindClick(tile->DeleteButton(), [this] { OnDeleteColorButtonClick(); });
        }
    for (const auto& ref : panel->SpawnedMaterialsViews())
        if (PaintMaterialView* tile = ref.Get())
            bind().Bind(tile, tile->MaterialChanged, [this](MaterialSettings* s, MaterialType t, int p) { OnMaterialChanged(s, t, p); });
}

void VinylScreenView::OnDisable() {
    // The listeners go before the teardown, so changes made to the stand and the widgets below
    // cannot call back into a closing screen.
    for (ListenerBinding* b : {&_cart, &_back, &_backPaint, &_buy, &_standChanged}) b->Unbind();
    if (Engine::VirtualCamera* camera = VirtualCamera.Get()) camera->GetSceneObject().SetActive(false);
    ReleaseTiles();
    if (auto* handle = _manipulatorComponent.Get()) handle->SetIsDecalSpawned(false);
    if (VinylCategoryPanel* panel = _vinylCategoryPanel.Get()) panel->DespawnLayer();
    // Unpaid layers go; the paid and owned ones are saved.
    if (Client::VinylStand* stand = _vinylStand.Get()) {
        // Walks from the end because entries are erased on the way. With entries 0 to 3, erasing 2
        // moves 3 into its place, and 3 has already been checked. Testing before the decrement
        // also stops the unsigned index at zero instead of wrapping.
        for (std::size_t i = stand->VinylLayers.size(); i-- > 0;) {
            VinylLayer* layer = stand->VinylLayers[i].Get();
            if (layer != nullptr && layer->IsBought) continue;
            if (layer != nullptr) {
                Engine::Debug::Log("Vinyl " + std::to_string(layer->Id) + " isn't bought and deleted");
                layer->IsApplied = false;
                Engine::Object::Destroy(&layer->GetSceneObject());
            }
            // Reached for empty references as well, so the list holds no dead entries when it is
            // saved.
            stand->VinylLayers.erase(stand->VinylLayers.begin() + static_cast<std::ptrdiff_t>(i));
        }
        // An unconfirmed, unpaid preview that never reached the list goes too.
        if (VinylLayer* preview = stand->CurrentVinyl(); preview != nullptr && !preview->IsBought) {
            Engine::Object::Destroy(&preview->GetSceneObject());
            // The stand would otherwise keep naming a preview that has just been destroyed.
            stand->SetCurrentVinyl(nullptr);
        }
    }
    ClearCart();
    // Must follow the removal above: the save does not check IsBought, so a layer still on the
    // stand would be stored whether it was paid for or not.
    SaveCurrentDecal();
    UnbindAll(_panelBindings);
    _panelHooked = false;
    IsIconColorClicked = false;
    _isPopUpOpen = false;
    _currentVinyl = nullptr;
    HideHandles();
    // Cancels a hook that is still waiting, even if the screen is not opened again.
    ++_opening;
}

// Returns the tiles to the pool. The frame and the price state are reset first because the same
// tile object will next show some other vinyl, and the bindings go too, or a reused tile would
// report each click twice.
void VinylScreenView::ReleaseTiles() {
    for (const auto& ref : _vinylViewItems)
        if (VinylViewItem* tile = ref.Get()) {
            if (Engine::Image* frame = tile->SelectedImage()) frame->GetSceneObject().SetActive(false);
            tile->CostState();
            if (_vinylItemPool) _vinylItemPool->Release(tile);
        }
    _vinylViewItems.clear();
    UnbindAll(_tileBindings);
}

void VinylScreenView::BuildTiles(const std::string& category, bool opening) {
    ReleaseTiles();
    // Checked after the release, so without a pool the list ends up empty rather than keeping old
    // tiles.
    if (!_vinylItemPool) return;
    const auto& catalogue = Catalogue();
    // An upper bound, since a category holds at most the whole catalogue; it keeps the bindings in
    // place while they are added.
    _tileBindings.reserve(catalogue.size());
    for (const ::VinylItem& entry : catalogue) {
        if (entry.CategoryName != category) continue;
        // Skips an entry whose index already has a tile in this category. If index 12 is listed
        // twice, the first entry gets the tile and the second is ignored.
        if (std::any_of(_vinylViewItems.begin(), _vinylViewItems.end(),
                        [&entry](const auto& ref) { return ref && ref->GetIndex() == entry.Index; }))
            continue;
        VinylViewItem* tile = _vinylItemPool->Get();
        // When the pool gives no more tiles, the ones already built stay usable.
        if (tile == nullptr) break;
        tile->GetTransform().SetParent(_vinylItemContent.Get(), false);
        tile->GetSceneObject().SetActive(true);
        if (opening) {
            // During opening each tile overwrites this in turn, so with three tiles the third
            // remains current until the player picks one.
            _currentItem = tile;
            HideHandles();
        } else {
            tile->CostState();
        }
        if (Engine::Image* frame = tile->SelectedImage()) frame->GetSceneObject().SetActive(false);
        tile->VinylStand = _vinylStand;
        tile->SetIndex(entry.Index);
        // Index and ownership are in place before UpdateValues starts. Its task is not awaited, so
        // the tile may still be filling in after this loop has moved on.
        tile->IsOwned = IsOwned(entry.Index);
        tile->UpdateValues(entry).Forget();
        _tileBindings.emplace_back().Bind(tile, tile->VinylSelected,
                                          [this](const ::VinylItem& e, std::string price, VinylViewItem* t) { OnItemSelected(e, price, t); });
        _vinylViewItems.emplace_back(tile);
    }
}

// Only the tile list is rebuilt. Layers already on the car and their cart rows are untouched, so
// the player can collect vinyls from several categories before paying.
void VinylScreenView::CategoryViewClicked(const std::string& categoryName) {
    if (VinylCategoryPanel* panel = _vinylCategoryPanel.Get())
        for (const auto& ref : panel->SpawnedCategoryViews())
            if (VinylCategoryView* button = ref.Get()) button->SetSelected(false);
    BuildTiles(categoryName, false);
}

// Writes the owned text only when the reported vinyl is owned; for others the button keeps the
// price it shows.
void VinylScreenView::VinylStandChanged(int index) {
    if (!IsOwned(index)) return;
    if (Engine::Text* label = _buyButton.Label.Get()) label->SetText(_buyButton.LabelText);
}

void VinylScreenView::HideHandles() {
    if (auto* handle = _manipulatorComponent.Get()) handle->GetSceneObject().SetActive(false);
}

// Aims both manipulators at the same layer so that moving, scaling and turning act on one decal. A
// null layer leaves the earlier target in place, and nothing here makes the handles visible.
void VinylScreenView::PointHandlesAt(VinylLayer* layer) {
    if (layer == nullptr) return;
    if (auto* rotate = _rotateDecalManipulator.Get()) rotate->AcceptVinyl(layer);
    if (auto* handle = _manipulatorComponent.Get())
        if (Engine::Transform* t = layer->Transform()) handle->BindDecalTransform(*t);
}

// Turns a tile pick into a layer. It creates no decal itself: the stand must already hold the new
// preview as its current vinyl, and without one the method stops early.
void VinylScreenView::OnItemSelected(const ::VinylItem& entry, const std::string& priceText, VinylViewItem* tile) {
    Client::VinylStand* stand = _vinylStand.Get();
    auto* handle = _manipulatorComponent.Get();
    if (stand == nullptr || tile == nullptr) return;
    // The spawned flag means the last pick is still unconfirmed. It is set below when a layer row
    // is added and cleared by a purchase, a deletion or closing the screen, so picking A and then
    // B swaps A for B, while picking B after paying for A keeps both.
    const bool replacing = handle != nullptr && handle->IsDecalSpawned();
    if (replacing)
        if (VinylLayer* earlier = _currentVinyl.Get()) {
            // The unconfirmed earlier preview gives way, with its cart row and its place in the list.
            RemoveCartRow(earlier);
            // The cart row and the list entry are both found through the layer, so they are
            // removed before it is destroyed.
            stand->RemoveLayer(earlier);
            Engine::Object::Destroy(&earlier->GetSceneObject());
        }
    _currentItem = tile;
    _currentVinyl = stand->CurrentVinyl();
    VinylLayer* layer = _currentVinyl.Get();
    if (layer == nullptr) return;
    layer->GetSceneObject().SetActive(false);
    PointHandlesAt(layer);
    const int index = tile->GetIndex();
    if (VinylCategoryPanel* panel = _vinylCategoryPanel.Get()) {
        // A replacement reuses the existing panel row and changes its picture; a new decal gets a
        // row of its own and sets the flag that makes the next pick a replacement.
        if (replacing) {
            panel->ChangeLayer(index, entry.VinylImage);
        } else {
            panel->SpawnLayer(index, entry.VinylImage, layer, true);
            if (handle != nullptr) handle->SetIsDecalSpawned(true);
        }
    }
    layer->IsApplied = true;
    if (tile->IsOwned) {
        // An owned vinyl needs no payment, so it is marked bought at once. That keeps it on the
        // car when the screen closes, and it gets no cart row.
        layer->IsBought = true;
        tile->SelectOwnState();
        Show(_buyButton.Button.Get(), false);
    } else {
        if (Engine::Text* label = _buyButton.Label.Get()) label->SetText(priceText);
        UpdateButton(entry.CurrencyPrice.Cost, entry.CurrencyPrice.WalletType);
        // The cart row takes its cost from the tile, while the button shows the entry's price. The
        // two must agree, or the popup would ask for a different sum from the one on the button.
        AddToCart(*layer, index, tile->VinylCost, tile->WalletType);
        for (const BasePopUpCollectableItem* row : CartItems()) Engine::Debug::Log(std::to_string(row->Index));
        Engine::Debug::Log("Update Decal for ShopGroup");
    }
    ShowRowCount();
    layer->Id = index;
    // Puts the layer on the list that closing goes through, where it is either kept and saved or
    // removed as unpaid.
    stand->VinylLayers.emplace_back(layer);
}

// Each icon is tested on its own, so a wallet that is neither coin nor gem shows no icon. A cost
// of 250 in gems gives the text "250" with the gem shown and the coin hidden.
void VinylScreenView::UpdateButton(int cost, ::WalletType wallet) {
    Show(_buyButton.Button.Get(), true);
    if (Engine::Text* label = _buyButton.Label.Get()) label->SetText(std::to_string(cost));
    Show(_buyButton.CoinImage.Get(), wallet == ::WalletType::Coin);
    Show(_buyButton.GemImage.Get(), wallet == ::WalletType::Gem);
}

BasePopUpCollectableItem& VinylScreenView::AddToCart(VinylLayer& layer, int index, int cost, ::WalletType wallet) {
    Engine::SceneObject& go = GetSceneObject().GetWorld().CreateSceneObject("Декаль", &GetSceneObject().GetScene());
    if (Engine::SceneObject* root = _cartRoot.Get()) go.GetTransform().SetParent(&root->GetTransform(), false);
    auto& row = go.AddComponent<BasePopUpCollectableItem>();
    auto& icon = go.AddComponent<Engine::Image>();
    const auto& catalogue = Catalogue();
    // The vinyl index is used here as a position in the catalogue, so index 3 takes the picture of
    // the fourth entry. An index outside the list leaves the icon without a sprite, and the row is
    // still added.
    if (index >= 0 && index < static_cast<int>(catalogue.size()))
        icon.SetSprite(Engine::Sprite::Create(catalogue[static_cast<std::size_t>(index)].VinylImage));
    row.ItemIcon = &icon;
    row.VinylLayerRef = Engine::ObjectRef(&layer);
    // The row keeps both a reference and an id. The reference lets a payment reach the layer to
    // mark it bought; the id is what the searches compare.
    row.VinylLayerInstanceId = layer.UniqueId;
    row.Index = index;
    row.ItemCost = cost;
    row.WalletType = wallet;
    row.ItemName = "Декаль";
    if (ShopButtonView* cart = _shopButtonView.Get()) cart->CollectableItems.emplace_back(&row);
    return row;
}

// Matches on the layer's id and not on the vinyl index, because two layers can show the same
// vinyl. At most one row goes, and the method returns straight after erasing, as the iterator is
// no longer valid then.
void VinylScreenView::RemoveCartRow(const VinylLayer* layer) {
    ShopButtonView* cart = _shopButtonView.Get();
    if (cart == nullptr || layer == nullptr) return;
    auto& rows = cart->CollectableItems;
    for (auto it = rows.begin(); it != rows.end(); ++it)
        if (BasePopUpCollectableItem* row = it->Get(); row != nullptr && row->VinylLayerInstanceId == layer->UniqueId) {
            Engine::Object::Destroy(&row->GetSceneObject());
            rows.erase(it);
            return;
        }
}

void VinylScreenView::ClearCart() {
    if (ShopButtonView* cart = _shopButtonView.Get()) {
        // Destroys only the rows that hang under this screen's own root. Others in the shared list
        // are taken off it, but their objects are left alone.
        for (BasePopUpCollectableItem* row : CartItems())
            if (_cartRoot && row->GetSceneObject().GetTransform().Parent() == &_cartRoot->GetTransform())
                Engine::Object::Destroy(&row->GetSceneObject());
        cart->CollectableItems.clear();
        cart->TotalCost = 0;
        // Refreshed last, once the list and the total have been reset.
        cart->RefreshCounter();
    }
}

void VinylScreenView::ShowRowCount() {
    if (ShopButtonView* cart = _shopButtonView.Get()) cart->RefreshCounter();
}

// Switches between the colour mode and the item list. Leaving the colour mode always turns the buy
// button and the handles on, so a caller that wants them hidden must hide them after this call.
void VinylScreenView::ShowSVL(bool colorMode) {
    Show(paintingDecalPanel.Get(), colorMode);
    Show(_backPaintButton.Get(), colorMode);
    Show(_itemListPanel.Get(), !colorMode);
    Show(BackButton(), !colorMode);
    Show(_buyButton.Button.Get(), !colorMode);
    Show(_manipulatorComponent.Get(), !colorMode);
}

// Hands the session the whole set of decals for the car selected at that moment. Layers without a
// decal are skipped, and an empty set is passed on too, so removing the last vinyl is recorded.
void VinylScreenView::SaveCurrentDecal() {
    Client::VinylStand* stand = _vinylStand.Get();
    GameSession* session = _gameSession.Get();
    if (stand == nullptr || session == nullptr) return;
    std::vector<Decal> records;
    for (VinylLayer* layer : stand->Layers())
        if (layer->Decal() != nullptr) records.push_back(layer->GetDecalData());
    Engine::Debug::Log("[Vinyl] Save vinyls");
    session->SaveDecals(records, session->SelectedCarIndex());
}

// --- purchases ---

void VinylScreenView::OnBuyButtonClick() {
    // Only one purchase popup may be open. A final answer clears the flag, and so does opening or
    // closing the screen.
    if (_isPopUpOpen) return;
    VinylLayer* layer = _currentVinyl.Get();
    BasePopUpCollectableItem* row = nullptr;
    for (BasePopUpCollectableItem* candidate : CartItems())
        if (layer != nullptr && candidate->VinylLayerInstanceId == layer->UniqueId) row = candidate;
    if (row == nullptr) return; // nothing unpaid is selected
    PopupSystem* popups = PopupSystem::Instance();
    if (popups == nullptr) {
        Engine::Debug::LogError("[Vinyl] No popup system; the decal cannot be bought");
        return;
    }
    auto checkout = std::make_shared<Checkout>();
    checkout->Rows.emplace_back(row);
    checkout->Order.Add(row->WalletType, row->ItemCost);
    // Set only after the early returns above, so a click that opened no popup does not block the
    // next one.
    _isPopUpOpen = true;
    Engine::Ref<VinylScreenView> self(this);
    // Makes the yes and no callbacks from one body, both sharing the same checkout. The popup can
    // outlive this view, so they hold a reference; if the view is gone, they merely remove the
    // popup.
    auto answer = [self, checkout](bool yes) {
        return [self, checkout, yes](BasePopUpItem* popup) {
            if (VinylScreenView* view = self.Get()) {
                if (yes) view->BuyOneItem(checkout, popup);
                else view->CancelBought(checkout, popup);
            } else if (popup != nullptr) {
                Engine::Object::Destroy(&popup->GetSceneObject());
            }
        };
    };
    popups->Show("BuyDecals", std::to_string(row->ItemCost), "Cancel", answer(true), answer(false), {}, {}, {}, checkout->Rows);
}

// Offers the whole cart in one popup. TotalCost is a plain sum over both wallets, while the order
// keeps them apart: rows of 100 coins and 5 gems make TotalCost 105, but the order holds 100 coins
// and 5 gems. Payment goes by the order.
void VinylScreenView::OnShopButtonClick() {
    ShopButtonView* cart = _shopButtonView.Get();
    if (cart == nullptr) return;
    cart->TotalCost = 0;
    if (_isPopUpOpen) return;
    auto checkout = std::make_shared<Checkout>();
    for (BasePopUpCollectableItem* row : CartItems()) {
        Engine::Debug::Log(std::to_string(row->Index));
        cart->TotalCost += row->ItemCost;
        // Each wallet pays its own rows.
        checkout->Order.Add(row->WalletType, row->ItemCost);
        checkout->Rows.emplace_back(row);
    }
    // An empty cart opens no popup and leaves the flag clear.
    if (checkout->Rows.empty()) return;
    PopupSystem* popups = PopupSystem::Instance();
    if (popups == nullptr) {
        Engine::Debug::LogError("[Vinyl] No popup system; the cart cannot be bought");
        return;
    }
    _isPopUpOpen = true;
    Engine::Ref<VinylScreenView> self(this);
    auto answer = [self, checkout](bool yes) {
        return [self, checkout, yes](BasePopUpItem* popup) {
            if (VinylScreenView* view = self.Get()) {
                if (yes) view->MultiplyBought(checkout, popup);
                else view->CancelBought(checkout, popup);
            } else if (popup != nullptr) {
                Engine::Object::Destroy(&popup->GetSceneObject());
            }
        };
    };
    popups->Show("BuyDecals", checkout->Order.Label(), "Cancel", answer(true), answer(false), {}, {}, {}, cart->CollectableItems);
}

namespace {
// Marks each row's layer bought and records its vinyl as owned; the payment's one save keeps both.
void HandOver(const std::vector<Engine::Ref<BasePopUpCollectableItem>>& rows, GameSession* session) {
    for (const auto& ref : rows) {
        BasePopUpCollectableItem* row = ref.Get();
        // The row may have been destroyed since the popup opened; it is then neither handed over
        // nor recorded.
        if (row == nullptr) continue;
        // The reference is of a general type, so the cast also gives null when the layer is gone.
        // The vinyl is still recorded as owned below, because it was part of the paid order.
        if (auto* layer = dynamic_cast<Game::Core::Vinyls::VinylLayer*>(row->VinylLayerRef.Get())) {
            layer->IsApplied = true;
            layer->IsBought = true;
            layer->Id = row->Index;
        }
        if (session != nullptr && session->SavedCarContainer() != nullptr) session->SavedCarContainer()->AddVinyls(row->Index);
    }
}
} // namespace

// Settles a popup for a single decal. A short payment keeps the checkout open; any other result
// closes the popup for good, whether or not the decal was bought.
void VinylScreenView::BuyOneItem(const std::shared_ptr<Checkout>& checkout, BasePopUpItem* popup) {
    if (checkout->Answered) return;
    PaymentService* payments = PaymentService::Instance();
    GameSession* session = _gameSession.Get();
    // The hand-over is passed to the payment and not called here, so the service decides whether
    // it runs. Without a service the result is Refused, which means a Short result always comes
    // with a service to ask for the wallet.
    const PaymentService::Result result =
        payments != nullptr ? payments->Pay(checkout->Order, [&checkout, session] { HandOver(checkout->Rows, session); })
                            : PaymentService::Result::Refused;
    if (result == PaymentService::Result::Short) {
        // The popup stays for another answer; the shop opens on the wallet that was short.
        const auto wallet = payments->ShortWallet(checkout->Order).value_or(::WalletType::Coin);
        if (OpenShop) OpenShop(wallet);
        Show(_buyButton.Button.Get(), false);
        if (PopupSystem* popups = PopupSystem::Instance()) popups->Show("NoMoney");
        // Leaves Answered false and the popup flag set, so the player can press yes again after
        // topping up while no second popup can open.
        return;
    }
    checkout->Answered = true;
    if (popup != nullptr) Engine::Object::Destroy(&popup->GetSceneObject());
    _isPopUpOpen = false;
    if (result != PaymentService::Result::Paid) {
        Engine::Debug::LogError("[Vinyl] The decal could not be paid (an unknown wallet or no save); nothing was bought");
        ShowRowCount();
        // A failed payment still honours an earlier press of Back.
        GoBackIfAsked();
        return;
    }
    // The paid layer is now settled. With the flag cleared, the next pick adds a new decal instead
    // of replacing this one.
    if (auto* handle = _manipulatorComponent.Get()) handle->SetIsDecalSpawned(false);
    if (ShopButtonView* cart = _shopButtonView.Get()) cart->TotalCost = 0;
    for (const auto& ref : checkout->Rows)
        if (BasePopUpCollectableItem* row = ref.Get())
            RemoveCartRow(dynamic_cast<VinylLayer*>(row->VinylLayerRef.Get()));
    ShowSVL(false);
    Show(_buyButton.Button.Get(), false);
    HideHandles();
    ShowRowCount();
    if (TaskSystem* tasks = TaskSystem::Instance()) tasks->UpdateTaskProgress(TaskActionType::CustomAction, 1, "Shop Drop");
    GoBackIfAsked();
}

// Settles the popup for the whole cart. Unlike the single purchase, a short wallet simply leaves
// the popup as it is and opens no shop.
void VinylScreenView::MultiplyBought(const std::shared_ptr<Checkout>& checkout, BasePopUpItem* popup) {
    if (checkout->Answered) return;
    PaymentService* payments = PaymentService::Instance();
    GameSession* session = _gameSession.Get();
    if (payments == nullptr) return;
    // An order that is not valid is let through on purpose: Pay then gives the result, and a
    // failure is reported and closes the popup instead of leaving it waiting for money that would
    // not help.
    if (!payments->CanPay(checkout->Order) && checkout->Order.Valid()) return; // short: the popup stays
    const PaymentService::Result result = payments->Pay(checkout->Order, [&checkout, session] { HandOver(checkout->Rows, session); });
    // Neither result is final, so the checkout stays unanswered and another press can try again.
    if (result == PaymentService::Result::Short || result == PaymentService::Result::Ignored) return;
    checkout->Answered = true;
    if (popup != nullptr) Engine::Object::Destroy(&popup->GetSceneObject());
    _isPopUpOpen = false;
    if (result != PaymentService::Result::Paid) {
        Engine::Debug::LogError("[Vinyl] The cart could not be paid (an unknown wallet or no save); nothing was bought");
        ShowRowCount();
        GoBackIfAsked();
        return;
    }
    // Drops the rows and the total; the layers they named stay on the car, now marked bought.
    ClearCart();
    ShowSVL(false);
    Show(_buyButton.Button.Get(), false);
    HideHandles();
    if (auto* handle = _manipulatorComponent.Get()) handle->SetIsDecalSpawned(false);
    ShowRowCount();
    // Counts one step for each purchase and not for each decal, so a cart of three vinyls adds 1.
    if (TaskSystem* tasks = TaskSystem::Instance()) tasks->UpdateTaskProgress(TaskActionType::CustomAction, 1, "Shop Drop");
    GoBackIfAsked();
}

// Declining keeps the cart rows and their layers, so the player can still pay later. Layers that
// remain unpaid are removed when the screen closes.
void VinylScreenView::CancelBought(const std::shared_ptr<Checkout>& checkout, BasePopUpItem* popup) {
    if (checkout->Answered) return;
    checkout->Answered = true;
    _isPopUpOpen = false;
    ShowRowCount();
    if (popup != nullptr) Engine::Object::Destroy(&popup->GetSceneObject());
    ShowSVL(false);
    GoBackIfAsked();
}

void VinylScreenView::GoBackIfAsked() {
    if (!_isBackButtonClick) return;
    // Cleared before leaving, so one press of Back closes one window.
    _isBackButtonClick = false;
    if (WindowsManager* windows = WindowsManager::Instance()) windows->BackPreviewsWindow();
}

void VinylScreenView::OnBackButtonClick() {
    Engine::Debug::Log("Back button");
    // With nothing to pay for, the window closes at once; otherwise the cart is offered first and
    // leaving waits for the answer.
    if (CartItems().empty()) {
        if (WindowsManager* windows = WindowsManager::Instance()) windows->BackPreviewsWindow();
        Show(_buyButton.Button.Get(), false);
        return;
    }
    // Set before the popup is asked for. If a purchase popup is already open, no second one
    // appears, and the answer to the open one takes the player back.
    _isBackButtonClick = true;
    OnShopButtonClick();
}

// --- layers, colours, materials ---

void VinylScreenView::LayerViewClicked(VinylLayersView* row) {
    if (row == nullptr) return;
    if (VinylCategoryPanel* panel = _vinylCategoryPanel.Get())
        for (const auto& ref : panel->SpawnedLayerViews())
            if (VinylLayersView* other = ref.Get()) other->OnState(false);
    Engine::Debug::Log("[Vinyl] Index: " + std::to_string(row->Index) + ". ");
    VinylLayer* layer = row->Vinyl.Get();
    // Later colour and material changes act on the stand's current vinyl, so this choice decides
    // which layer they reach.
    if (Client::VinylStand* stand = _vinylStand.Get()) stand->SetCurrentVinyl(layer);
    PointHandlesAt(layer);
}

void VinylScreenView::OnDeleteButtonClick(VinylLayersView* row) {
    if (row == nullptr) return;
    if (auto* handle = _manipulatorComponent.Get()) handle->SetIsDecalSpawned(false);
    HideHandles();
    VinylLayer* layer = row->Vinyl.Get();
    // Copied before the layer is destroyed, so the cart search below compares against its own
    // copy.
    const VinylLayer::Guid id = layer != nullptr ? layer->UniqueId : VinylLayer::Guid{};
    if (layer != nullptr) {
        Engine::Object::Destroy(&layer->GetSceneObject());
        if (Client::VinylStand* stand = _vinylStand.Get()) stand->RemoveLayer(layer);
        layer->IsApplied = false;
    }
    Engine::Debug::Log("[Vinyl] Try to delete from cart: index=" + std::to_string(row->Index));
    Engine::Debug::Log("[Vinyl] Cart before: [" + Indexes(CartItems()) + "]");
    // Only a row with this layer's id is taken out; an owned or paid decal has no cart row, and
    // the search then finds nothing.
    if (ShopButtonView* cart = _shopButtonView.Get(); cart != nullptr && layer != nullptr) {
        auto& rows = cart->CollectableItems;
        for (auto it = rows.begin(); it != rows.end(); ++it)
            if (BasePopUpCollectableItem* r = it->Get(); r != nullptr && r->VinylLayerInstanceId == id) {
                Engine::Object::Destroy(&r->GetSceneObject());
                rows.erase(it);
                Engine::Debug::Log("[Vinyl] Removed item from cart by VinylLayerRef, index=" + std::to_string(row->Index));
                break;
            }
    }
    Engine::Debug::Log("[Vinyl] Cart after: [" + Indexes(CartItems()) + "]");
    // Puts the current tile back into its price state now that the decal is gone.
    if (VinylViewItem* tile = _currentItem.Get()) tile->CostState();
    // The row leaves the panel's list before its object is destroyed, so later loops over the
    // layer rows do not meet it.
    if (VinylCategoryPanel* panel = _vinylCategoryPanel.Get())
        std::erase_if(panel->SpawnedLayerViews(), [row](const auto& ref) { return ref.Get() == row; });
    Engine::Object::Destroy(&row->GetSceneObject());
    ShowRowCount();
}

// Resets each colour tile, hides its delete button, and then hands the picked tile to the panel as
// the current one. Doing it in that order keeps the reset from wiping the new choice. The colour
// reaches the car only if the current layer has a decal.
void VinylScreenView::OnColorChanged(Engine::Color color, PaintColorView* tile) {
    IsIconColorClicked = true;
    if (VinylCategoryPanel* panel = _vinylCategoryPanel.Get()) {
        for (const auto& ref : panel->SpawnedColorViews())
            if (PaintColorView* other = ref.Get()) {
                other->SetSelected(false);
                other->ShowDeleteButton(false);
            }
        panel->SetCurrentColor(tile);
    }
    if (Client::VinylStand* stand = _vinylStand.Get())
        if (VinylLayer* layer = stand->CurrentVinyl(); layer != nullptr && layer->Decal() != nullptr) layer->SetColor(color);
}

void VinylScreenView::OnDeleteColorButtonClick() {
    if (VinylCategoryPanel* panel = _vinylCategoryPanel.Get()) panel->DeleteColor();
    // The decal loses the deleted colour as well and goes back to white.
    if (Client::VinylStand* stand = _vinylStand.Get())
        if (VinylLayer* layer = stand->CurrentVinyl(); layer != nullptr && layer->Decal() != nullptr) layer->SetColor(Engine::Color::white);
}

// The material type and the number that comes with it are not used here, so picking a material
// adds nothing to the cart.
void VinylScreenView::OnMaterialChanged(MaterialSettings* settings, MaterialType, int) {
    if (VinylCategoryPanel* panel = _vinylCategoryPanel.Get())
        for (const auto& ref : panel->SpawnedMaterialsViews())
            if (PaintMaterialView* tile = ref.Get()) tile->SetSelected(false);
    // With no settings the highlights are cleared but the decal keeps its material.
    if (settings == nullptr) return;
    if (Client::VinylStand* stand = _vinylStand.Get())
        if (VinylLayer* layer = stand->CurrentVinyl(); layer != nullptr && layer->Decal() != nullptr) layer->ChangeMaterial(settings->AlbedoTexture);
}

void VinylScreenView::OnBackPaintButtonClick() {
    Engine::Debug::Log("Back paint button");
    // Brings back the item list along with the buy button and the handles; the panel then switches
    // its own side through OnStyleButtonClick.
    ShowSVL(false);
    if (VinylCategoryPanel* panel = _vinylCategoryPanel.Get()) panel->OnStyleButtonClick();
}

} // namespace Client
