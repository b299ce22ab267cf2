/*
 * Fills a tile from its catalogue entry and ties its tap and highlight to the rest of the screen.
 * The click and highlight listeners live from enable to disable. UpdateValues sets price and
 * pictures, while the index, the stand and IsInstalled are set from outside, and the tap and
 * highlight then depend on them.
 */
#include "garage/screens/CarIconItem.h"

#include "core/AnalyticsService.h"
#include "core/BaseIconStates.h"
#include "core/catalog/CarShopData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "platform/vehiclekit/CarController.h"
#include "garage/PlayerBehaviour.h"
#include "garage/CarStand.h"
#include "ui/BackgroundImageActivator.h"

void CarIconItem::OnCreate() {
    BasePopUpCollectableItem::OnCreate();
    _changeCarButton = GetComponent<Engine::Button>();
    _baseIconStates = GetComponentInChildren<::BaseIconStates>(true);
}

void CarIconItem::OnEnable() {
    BasePopUpCollectableItem::OnEnable();
    click_.BindClick(_changeCarButton.Get(), [this] { OnButtonClicked(); });
    background_.Bind(nullptr, BackgroundImageActivator::OnActivateBackground(),
                     [this](Engine::Image* image) { ImageActivation(image); });
    ActivateBackgroundImage();
}

void CarIconItem::OnDisable() {
    click_.Unbind();
    background_.Unbind();
    BasePopUpCollectableItem::OnDisable();
}

void CarIconItem::OnDestroy() {
    if (auto* states = _baseIconStates.Get()) states->SetState(BaseIconStates::StateType::Cost);
}

std::string CarIconItem::CarCost() const { return _carCost ? _carCost->GetText() : std::to_string(Cost); }

void CarIconItem::UpdateValues(const CarItem& entry) {
    Cost = entry.CurrencyPrice.Cost;
    if (_carCost) _carCost->SetText(std::to_string(entry.CurrencyPrice.Cost));
    if (_carIcon) _carIcon->SetSprite(Engine::Sprite::Create(entry.Icon));
    WalletType = entry.CurrencyPrice.WalletType;
    // Two pictures cover the currency, so a wallet other than Coin shows the gem.
    CheckImage(WalletType == ::WalletType::Coin);
}

void CarIconItem::CheckImage(bool coin) {
    if (_coinImage) _coinImage->GetSceneObject().SetActive(coin);
    if (_gemImage) _gemImage->GetSceneObject().SetActive(!coin);
}

void CarIconItem::ActivateBackgroundImage() {
    if (auto* highlight = _selectedImage.Get()) highlight->GetSceneObject().SetActive(IsInstalled);
}

// Compares the announced image with the tile's own, so one handler both lights the tapped tile and
// darkens the others.
void CarIconItem::ImageActivation(Engine::Image* image) {
    if (auto* highlight = _selectedImage.Get()) highlight->GetSceneObject().SetActive(image == highlight);
}

void CarIconItem::OnButtonClicked() {
    // Listeners run before the stand is asked to switch: CarParkingView has by then set the
    // session's car index and filled the cart.
    SelectedIcon.Invoke(this, CarCost(), _index);
    BackgroundImageActivator::ActivateBackground(_selectedImage.Get());
    if (::CarStand* stand = CarStand.Get()) {
        stand->SelectCarByIndex(_index);
        AnalyticsService::LogDesign("ui:car_select:car_" + std::to_string(_index));
    }
}
