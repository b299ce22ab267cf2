/*
 * Fills a tile from an apparel variant, a hairstyle or a character entry, and turns taps on it
 * into an applied item, a Clicked event and a highlight. The highlight travels over a shared
 * event: the tapped tile announces its background image, and each enabled tile compares that image
 * with its own to choose its look. The owned and installed flags are kept so that a tile can go
 * back to the right look when another one is picked.
 */
#include "character/screens/CharacterViewItem.h"

#include "core/AnalyticsService.h"
#include "core/BaseIconStates.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "ui/BackgroundImageActivator.h"

namespace Client {

// A value outside the list comes back as its number, so event names and log lines still get some
// text.
std::string PartsTypeName(::PartsType type) {
    switch (type) {
    case ::PartsType::UpperBody: return "UpperBody";
    case ::PartsType::LowerBody: return "LowerBody";
    case ::PartsType::Shoes: return "Shoes";
    case ::PartsType::Accessories: return "Accessories";
    case ::PartsType::Hats: return "Hats";
    case ::PartsType::Face: return "Face";
    case ::PartsType::Body: return "Body";
    case ::PartsType::Hair: return "Hair";
    case ::PartsType::Character: return "Character";
    }
    return std::to_string(static_cast<int>(type));
}

namespace {

void ShowCost(Engine::Text* label, int cost) {
    if (label != nullptr) label->SetText(std::to_string(cost));
}

void SetIcon(Engine::Image* image, std::shared_ptr<const Engine::Sprite> sprite) {
    if (image != nullptr) image->SetSprite(std::move(sprite));
}

} // namespace

Engine::Image* CharacterViewItem::Icon() const { return _icon.Get(); }

// An index outside the materials means the plain item: with three materials, 2 picks the last one,
// while 3 or -1 give material 0 and the apparel's own name.
void CharacterViewItem::UpdateValues(const CC::Apparel& apparel, int index) {
    _cost = apparel.Cost;
    ShowCost(_costLabel.Get(), _cost);
    ItemIndex = apparel.Index;
    const bool hasVariant = index >= 0 && index < static_cast<int>(apparel.Materials.size());
    // The stored MaterialIndex is the one the variant carries, which need not equal its position
    // in the list.
    MaterialIndex = hasVariant ? apparel.Materials[static_cast<std::size_t>(index)].MaterialIndex : 0;
    _isClock = apparel.IsClock;
    _isGlass = apparel.IsGlass;
    _apparelPartsType = apparel.PartsType;
    Name = hasVariant ? CC::VariantName(apparel, apparel.Materials[static_cast<std::size_t>(index)]) : apparel.Name;
}

void CharacterViewItem::UpdateValuesForHair(const CC::Hairstyle& hairstyle) {
    _cost = hairstyle.Cost;
    ShowCost(_costLabel.Get(), _cost);
    Name = hairstyle.Name;
}

// The price label shows the name here and the coin is hidden, but the cost is still stored for
// Cost() and the Clicked event.
void CharacterViewItem::UpdateValues(const CharacterItem& characterItem) {
    _cost = characterItem.Cost;
    SetIcon(_icon.Get(), Engine::Sprite::Create(characterItem.Icon));
    if (Engine::Text* label = _costLabel.Get()) label->SetText(characterItem.Name);
    if (Engine::Image* coin = _costIcon.Get()) coin->GetSceneObject().SetActive(false);
    Name = characterItem.Name;
}

// The flag is set even without an icon state component, because OnActivateBackground reads it
// later.
void CharacterViewItem::SetOwnState() {
    _isOwned = true;
    if (BaseIconStates* states = _baseIconStates.Get()) states->OwnedState();
}

void CharacterViewItem::SetInstallState() {
    _isInstalled = true;
    if (BaseIconStates* states = _baseIconStates.Get()) states->InstalledState();
}

void CharacterViewItem::OnButtonClick() {
    // Applying or announcing the choice can rebuild the panel, which destroys this tile: nothing of
    // it is touched once it is gone.
    const Engine::Ref<CharacterViewItem> self(this);
    // The event text and the cost are copied first, as the members may be gone by the time they
    // are needed.
    const std::string event = "ui:character:" + PartsTypeName(_apparelPartsType) + "_" + std::to_string(ItemIndex);
    const int cost = _cost;
    if (Apply) {
        // Runs a copy, since destroying the tile would also destroy the Apply function while it is
        // still executing.
        const std::function<void()> apply = Apply;
        apply();
    }
    // The tile is checked before each use because a Clicked listener can destroy it just as Apply
    // can.
    if (self) Clicked.Invoke(this, cost);
    if (self) BackgroundImageActivator::ActivateBackground(_backgroundImage.Get());
    AnalyticsService::LogDesign(event);
}

// Selects the tile without running Apply, logging an event or telling the other tiles, so their
// highlights stay as they are.
void CharacterViewItem::ClickButton() {
    Clicked.Invoke(this, _cost);
    if (Engine::Image* background = _backgroundImage.Get()) background->GetSceneObject().SetActive(true);
    if (BaseIconStates* states = _baseIconStates.Get()) states->SelectState();
}

void CharacterViewItem::OnEnable() {
    BasePopUpCollectableItem::OnEnable();
    // A button assigned beforehand is kept; otherwise the one on the tile's own object is used.
    if (_button.IsNull()) _button = GetComponent<Engine::Button>();
    click_.BindClick(_button.Get(), [this] { OnButtonClick(); });
    background_.Bind(nullptr, BackgroundImageActivator::OnActivateBackground(),
                     [this](Engine::Image* image) { OnActivateBackground(image); });
}

// Both bindings made in OnEnable end here, so a hidden tile no longer follows highlight changes;
// its look may be out of date when it is shown again.
void CharacterViewItem::OnDisable() {
    click_.Unbind();
    background_.Unbind();
    BasePopUpCollectableItem::OnDisable();
}

// Installed wins over selected while highlighted, and owned wins over cost otherwise. An installed
// and owned tile that loses the highlight therefore shows OwnedState. A null image removes the
// highlight.
void CharacterViewItem::OnActivateBackground(Engine::Image* image) {
    const bool highlighted = image != nullptr && image == _backgroundImage.Get();
    if (Engine::Image* background = _backgroundImage.Get()) background->GetSceneObject().SetActive(highlighted);
    BaseIconStates* states = _baseIconStates.Get();
    if (states == nullptr) return;
    if (highlighted && !_isInstalled) states->SelectState();
    else if (highlighted) states->InstalledState();
    else if (_isOwned) states->OwnedState();
    else states->CostState();
}

} // namespace Client
