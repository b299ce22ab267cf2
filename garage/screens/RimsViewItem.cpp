/*
 * Fills a tile from a catalogue entry, chooses the state its icons show, and turns a button press
 * into a selection. UpdateValues leaves IsOwned and IsInstalled alone, so they have to be set
 * separately before UpdateIcons reads them. The click binding is held only between OnEnable and
 * OnDisable.
 */
#include "garage/screens/RimsViewItem.h"

#include "core/AnalyticsService.h"
#include "core/BaseIconStates.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "garage/RimsStand.h"
#include "garage/screens/GarageNames.h"
#include "garage/screens/ScreenWidgets.h"

void RimsViewItem::OnCreate() {
    BasePopUpCollectableItem::OnCreate();
    _baseIconStates = GetComponentInChildren<::BaseIconStates>(true);
    _rimsButton = GetComponent<Engine::Button>();
}

void RimsViewItem::OnEnable() {
    BasePopUpCollectableItem::OnEnable();
    click_.BindClick(_rimsButton.Get(), [this] { OnRimsButtonClick(); });
}

void RimsViewItem::OnDisable() {
    click_.Unbind();
    BasePopUpCollectableItem::OnDisable();
}

::BaseIconStates* RimsViewItem::BaseIconStates() const { return _baseIconStates.Get(); }
bool RimsViewItem::IsMarked() const { return _selectedImage && _selectedImage->GetSceneObject().ActiveSelf(); }
void RimsViewItem::SetMarked(bool marked) { GarageWidgets::Show(_selectedImage.Get(), marked); }
std::string RimsViewItem::CostText() const { return _rimsCost ? _rimsCost->GetText() : std::to_string(Cost); }

void RimsViewItem::UpdateValues(const CarRimsItem& entry) {
    if (_rimsCost) _rimsCost->SetText(std::to_string(entry.Price.Cost));
    if (_rimsImage) _rimsImage->SetSprite(Engine::Sprite::Create(entry.RimsImage));
    RimsImageName = entry.RimsImage;
    RimsType = entry.RimsType;
    _index = entry.RimsIndex;
    IsLock = entry.IsLock;
    Cost = entry.Price.Cost;
    WalletType = entry.Price.WalletType;
    // Any wallet type other than Coin shows the gem picture.
    CheckImage(WalletType == ::WalletType::Coin);
}

void RimsViewItem::CheckImage(bool coin) {
    GarageWidgets::Show(_coinImage.Get(), coin);
    GarageWidgets::Show(_gemImage.Get(), !coin);
}

// The first match wins: installed, then locked, then owned, then price. A tile both locked and
// owned therefore shows the achievement state.
void RimsViewItem::UpdateIcons() {
    ::BaseIconStates* states = _baseIconStates.Get();
    if (states == nullptr) return;
    if (IsInstalled) {
        states->InstalledState();
    } else if (IsLock) {
        Engine::Debug::Log("Get with achievement");
        states->AchievementState();
    } else if (IsOwned) {
        states->OwnedState();
    } else {
        states->CostState();
    }
    // Rim 0 gets its default state last, on top of the state chosen above; an installed rim 0
    // receives InstalledState and then DefaultState.
    if (_index == 0) {
        Engine::Debug::Log("Default");
        states->DefaultState();
    }
}

void RimsViewItem::OnRimsButtonClick() {
    // A RimsSelected listener may destroy this tile. The reference reveals that, and no member may
    // be touched once it is null.
    Engine::Ref<RimsViewItem> self(this);
    RimsSelected.Invoke(this, CostText(), _index);
    if (self.IsNull()) return;
    if (Client::RimsStand* stand = RimsStand.Get()) stand->SelectRimByIndex(_index);
    SetMarked(true);
    if (::BaseIconStates* states = _baseIconStates.Get()) {
        // IsInstalled is not consulted here: an owned rim takes the installed look as soon as it
        // is tapped.
        if (IsLock) states->SelectedAchievementState();
        else if (IsOwned) states->InstalledState();
        else states->SelectState();
        if (_index == 0) states->SelectedDefaultState();
    }
    AnalyticsService::LogDesign("ui:rim_select:" + GarageNames::Of(RimsType) + "_" + std::to_string(_index));
}
