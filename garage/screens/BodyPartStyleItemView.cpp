/*
 * Fills one variant tile from catalogue data, draws its price, ownership and default state, and
 * turns a tap into a preview plus an event. The owning screen calls UpdateValues first, then sets
 * the ownership flags and StyleIndex, then calls UpdateIcons, which only reads what the earlier
 * steps stored. SetStands has to run before a tap can preview anything. On a tap the stand changes
 * first, listeners run next, and the tile marks itself last.
 */
#include "garage/screens/BodyPartStyleItemView.h"

#include "core/AnalyticsService.h"
#include "core/BaseIconStates.h"
#include "engine/log/Exceptions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "garage/ExhaustStand.h"
#include "garage/FrontBumperStand.h"
#include "garage/FrontFenderStand.h"
#include "garage/FrontLightsStand.h"
#include "garage/HoodsStand.h"
#include "garage/MirrorStand.h"
#include "garage/PlayerBehaviour.h"
#include "garage/RearBumperStand.h"
#include "garage/RearFenderStand.h"
#include "garage/RearLightsStand.h"
#include "garage/SideSkirtStand.h"
#include "garage/SpoilerStand.h"
#include "garage/TrunkStand.h"
#include "garage/screens/ScreenWidgets.h"


using State = BaseIconStates::StateType;

void BodyPartStyleItemView::OnCreate() {
    BasePopUpCollectableItem::OnCreate();
    _styleButton = GetComponent<Engine::Button>();
    // A reference that is already set is kept. The child search may find nothing, and SetState
    // then does nothing.
    if (BaseIconStates.IsNull()) BaseIconStates = GetComponentInChildren<::BaseIconStates>(true);
}

void BodyPartStyleItemView::OnEnable() {
    BasePopUpCollectableItem::OnEnable();
    click_.BindClick(_styleButton.Get(), [this] { OnBodyPartButtonClick(); });
}

void BodyPartStyleItemView::OnDisable() {
    click_.Unbind();
    BasePopUpCollectableItem::OnDisable();
}

// The references are those of the car passed in, so a tile reused for another car needs this call
// again.
void BodyPartStyleItemView::SetStands(const PlayerBehaviour& car) {
    _exhaustStand = car.ExhaustStand;
    _spoilerStand = car.SpoilerStand;
    _rearBumperStand = car.RearBumperStand;
    _frontBumperStand = car.FrontBumperStand;
    _rearLightsStand = car.RearLightsStand;
    _frontLightsStand = car.FrontLightsStand;
    _rearFenderStand = car.RearFenderStand;
    _frontFenderStand = car.FrontFenderStand;
    _hoodsStand = car.HoodsStand;
    _sideSkirtStand = car.SideSkirtStand;
    _mirrorStand = car.MirrorStand;
    _trunkStand = car.TrunkStand;
}

// May return null when the car has no such stand, so callers check the result.
Client::BodyPartStand* BodyPartStyleItemView::StandOf(Client::BodyPartsType type) const {
    switch (type) {
    case Client::BodyPartsType::Exhaust: return _exhaustStand.Get();
    case Client::BodyPartsType::FrontBumper: return _frontBumperStand.Get();
    case Client::BodyPartsType::FrontFender: return _frontFenderStand.Get();
    case Client::BodyPartsType::FrontLights: return _frontLightsStand.Get();
    case Client::BodyPartsType::Hood: return _hoodsStand.Get();
    case Client::BodyPartsType::Mirror: return _mirrorStand.Get();
    case Client::BodyPartsType::RearBumper: return _rearBumperStand.Get();
    case Client::BodyPartsType::RearFender: return _rearFenderStand.Get();
    case Client::BodyPartsType::RearLights: return _rearLightsStand.Get();
    case Client::BodyPartsType::SideSkirt: return _sideSkirtStand.Get();
    case Client::BodyPartsType::Spoiler: return _spoilerStand.Get();
    case Client::BodyPartsType::Trunk: return _trunkStand.Get();
    default: throw Engine::ArgumentOutOfRangeException("BodyPartsType");
    }
}

void BodyPartStyleItemView::SetSelected(bool selected) { GarageWidgets::Show(_selectedImage.Get(), selected); }

void BodyPartStyleItemView::SetState(int state) {
    if (::BaseIconStates* states = BaseIconStates.Get()) states->SetState(static_cast<State>(state));
}

void BodyPartStyleItemView::UpdateValues(CarBodyPartItem& item) {
    if (_styleCost) _styleCost->SetText(std::to_string(item.CurrencyPrice.Cost));
    if (_styleImage) _styleImage->SetSprite(Engine::Sprite::Create(item.BodyStyleType.StyleItem.Sprite));
    BodyPartsType = item.BodyPartsType;
    Cost = item.CurrencyPrice.Cost;
    // The variant is paid in its own currency, not in whatever the template was set to.
    WalletType = item.CurrencyPrice.WalletType;
    // A free variant counts as default whatever the catalogue says. With Cost 0 and IsDefault
    // false, both the tile and the caller's item end up true, so an item stored after this call
    // carries the corrected flag.
    if (Cost != 0) {
        _isDefault = item.IsDefault;
    } else {
        item.IsDefault = true;
        _isDefault = true;
    }
}

// Installed wins over owned, and owned over the price, but a default variant overrides all three
// and also loses its IsInstalled flag.
void BodyPartStyleItemView::UpdateIcons() {
    if (IsInstalled) SetState(static_cast<int>(State::Installed));
    else if (IsOwned) SetState(static_cast<int>(State::Owned));
    else SetState(static_cast<int>(State::Cost));
    if (_isDefault) {
        IsInstalled = false;
        SetState(static_cast<int>(State::Default));
    }
}

void BodyPartStyleItemView::OnBodyPartButtonClick() {
    Client::BodyPartStand* stand = StandOf(BodyPartsType); // throws before anything changes
    if (stand != nullptr) stand->SelectByIndex(StyleIndex);
    // A listener may destroy this tile, so no member is touched after the event until this
    // reference has been checked.
    Engine::Ref<BodyPartStyleItemView> self(this);
    StyleSelected.Invoke(_styleItem, _styleCost ? _styleCost->GetText() : std::to_string(Cost), StyleIndex);
    if (self.IsNull()) return;
    AnalyticsService::LogDesign("ui:bodypart_select:" + Client::BodyPartsTypeName(BodyPartsType) + "_" +
                                std::to_string(StyleIndex));
    // The marking has to follow the event: the screen's listener deselects and redraws every tile,
    // this one included, and would wipe an earlier mark.
    SetSelected(true);
    // Ownership picks the state, and a default variant then replaces it with its own selected
    // look.
    SetState(static_cast<int>(IsOwned ? State::Installed : State::Selected));
    if (_isDefault) SetState(static_cast<int>(State::SelectedDefaultState));
}
