/*
 * Turns clicks on the vinyl widgets into events and keeps their selection marks, icon states and
 * price in step. Listeners are bound while a widget is enabled and unbound when it is disabled. A
 * click runs outside subscribers that may destroy the widget, so handlers that touch it afterwards
 * take a Ref first and test it. A tile is filled by UpdateValues; its highlight follows the image
 * announced through BackgroundImageActivator, which each enabled tile compares with its own.
 */
#include "paint/screens/VinylViews.h"

#include "core/AnalyticsService.h"
#include "core/BaseIconStates.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "garage/VinylStand.h"
#include "ui/BackgroundImageActivator.h"

namespace Client {

namespace {
// Accepts null, so a view with an unassigned image or button still works. The whole scene object
// is switched, not just the component.
void Show(Engine::Component* widget, bool shown) {
    if (widget != nullptr) widget->GetSceneObject().SetActive(shown);
}
} // namespace

// --- category button ---

void VinylCategoryView::SetSelected(bool selected) { Show(SelectedImage.Get(), selected); }

void VinylCategoryView::OnButtonClick() {
    // The name is copied before the Invoke, because the view and its VinylName may be gone when
    // the subscribers return.
    Engine::Ref<VinylCategoryView> self(this);
    const std::string name = VinylName;
    DetailClicked.Invoke(name);
    AnalyticsService::LogDesign("ui:vinyl_category:" + name);
    if (self) SetSelected(true);
}

void VinylCategoryView::OnEnable() { click_.BindClick(_button.Get(), [this] { OnButtonClick(); }); }
void VinylCategoryView::OnDisable() { click_.Unbind(); }

// --- layer row ---

bool VinylLayersView::IsSelected() const { return SelectedImage && SelectedImage->GetSceneObject().ActiveSelf(); }

void VinylLayersView::OnButtonClick() {
    Engine::Ref<VinylLayersView> self(this);
    DetailClicked.Invoke(this);
    if (self) OnState(true);
}

// The selection is stored nowhere else: IsSelected reads it back from the frame's active flag, so
// a row without a SelectedImage never counts as selected.
void VinylLayersView::OnState(bool on) {
    Show(_deleteButton.Get(), on);
    Show(SelectedImage.Get(), on);
}

void VinylLayersView::OnDeleteButtonClick() { LayerDeleted.Invoke(this); }

void VinylLayersView::OnEnable() {
    click_.BindClick(_button.Get(), [this] { OnButtonClick(); });
    delete_.BindClick(_deleteButton.Get(), [this] { OnDeleteButtonClick(); });
}
void VinylLayersView::OnDisable() {
    click_.Unbind();
    delete_.Unbind();
}

// --- catalogue tile ---

void VinylViewItem::OnCreate() {
    BasePopUpCollectableItem::OnCreate();
    if (!_vinylButton) _vinylButton = GetComponent<Engine::Button>();
    if (!_baseIconStates) _baseIconStates = GetComponentInChildren<::BaseIconStates>(true);
}

// A tile taken back from the pool keeps no scale.
void VinylViewItem::Start() { GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f}); }

void VinylViewItem::OnEnable() {
    BasePopUpCollectableItem::OnEnable();
    click_.BindClick(_vinylButton.Get(), [this] { OnVinylButtonClick(); });
    highlight_.Bind(nullptr, BackgroundImageActivator::OnActivateBackground(), [this](Engine::Image* image) { OnActivateBackground(image); });
}

// Undoes OnEnable in reverse, the base class last. A disabled tile hears no highlight change and
// keeps the look it had.
void VinylViewItem::OnDisable() {
    click_.Unbind();
    highlight_.Unbind();
    BasePopUpCollectableItem::OnDisable();
}

std::string VinylViewItem::CostText() const { return _vinylCost ? _vinylCost->GetText() : std::to_string(VinylCost); }

Engine::Task<void> VinylViewItem::UpdateValues(const ::VinylItem& entry) {
    _vinylItemView = entry;
    // Nothing after the co_await reads `entry`, a reference the caller may have let go by then.
    if (Engine::Text* cost = _vinylCost.Get()) cost->SetText(std::to_string(entry.CurrencyPrice.Cost));
    VinylCost = entry.CurrencyPrice.Cost;
    WalletType = entry.CurrencyPrice.WalletType;
    IsColor = entry.IsColor;
    if (Engine::Image* image = _vinylImage.Get()) image->SetSprite(Engine::Sprite::Create(entry.VinylImage));
    // Any wallet type other than Coin gets the gem icon.
    CheckImage(WalletType == ::WalletType::Coin);
    // The tile may be destroyed during the wait, so the Ref is resolved anew and `this` is not
    // used again. IsOwned is read only then, so a caller may still set it after this call.
    Engine::Ref<VinylViewItem> self(this);
    co_await Engine::Delay(100);
    VinylViewItem* tile = self.Get();
    if (tile == nullptr || !tile->IsOwned) co_return;
    Engine::Debug::Log(std::to_string(tile->_index) + " IS OWNED");
    tile->OwnState();
}

void VinylViewItem::CheckImage(bool coin) {
    Show(_coinImage.Get(), coin);
    Show(_gemImage.Get(), !coin);
}

// Hides the selection frame too; OwnState and SelectOwnState leave it as it is.
void VinylViewItem::CostState() {
    if (::BaseIconStates* states = _baseIconStates.Get()) states->CostState();
    Show(_selectedImage.Get(), false);
}
void VinylViewItem::OwnState() {
    if (::BaseIconStates* states = _baseIconStates.Get()) states->OwnedState();
}
void VinylViewItem::SelectOwnState() {
    if (::BaseIconStates* states = _baseIconStates.Get()) states->SelectedOwnedState();
}

void VinylViewItem::OnActivateBackground(Engine::Image* image) {
    // A null image matches no tile, not even one without a frame. Tiles that do not match hide
    // their frame and return to the price look, which clears the former selection.
    const bool mine = image != nullptr && image == _selectedImage.Get();
    Show(_selectedImage.Get(), mine);
    if (::BaseIconStates* states = _baseIconStates.Get()) {
        if (mine) states->SelectState();
        else states->CostState();
        // Applied last, so an owned tile ends in the owned look whether or not it was just
        // selected.
        if (IsOwned) states->OwnedState();
    }
}

void VinylViewItem::OnVinylButtonClick() {
    Engine::Ref<VinylViewItem> self(this);
    if (Client::VinylStand* stand = VinylStand.Get()) stand->SelectVinylByIndex(_index);
    // Copied because a subscriber may refill the tile through UpdateValues or destroy it, while
    // the analytics id needs the clicked entry: category "Flames" with index 3 gives
    // "ui:vinyl_select:Flames_3".
    const ::VinylItem entry = _vinylItemView;
    VinylSelected.Invoke(entry, CostText(), this);
    AnalyticsService::LogDesign("ui:vinyl_select:" + entry.CategoryName + "_" + std::to_string(entry.Index));
    if (self) BackgroundImageActivator::ActivateBackground(_selectedImage.Get());
}

} // namespace Client
