/*
 * Builds the style and size-class tiles at creation and switches between the two panels that hold
 * them. Opening starts on the style panel; a tab button recolours both buttons, hides one panel
 * and shows the other. The selection marks follow the parent RimsView: its installed rim decides
 * the marked style, its current tile the marked size class.
 */
#include "garage/screens/RimsCategoryPanel.h"

#include "core/catalog/CarRimsData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "garage/screens/GarageNames.h"
#include "garage/screens/RimsStyleView.h"
#include "garage/screens/RimsTypeView.h"
#include "garage/screens/RimsView.h"
#include "garage/screens/RimsViewItem.h"
#include "garage/screens/ScreenWidgets.h"
#include "core/catalog/StyleStaticData.h"

void RimsCategoryPanel::OnCreate() {
    _rimsView = GetComponentInParent<RimsView>(true);
    // Built here and not in OnEnable, so reopening the screen adds no second set of tiles.
    SpawnStyleViewItems();
    SpawnTypeViewItems();
}

void RimsCategoryPanel::OnEnable() {
    // The style tab is shown on each opening, whichever tab was open at the last close.
    OpenStylePanel();
    _styleClick.BindClick(_styleButton.Get(), [this] { OnStyleButtonClick(); });
    _typeClick.BindClick(_typeButton.Get(), [this] { OnTypeButtonClick(); });
    if (RimsView* view = _rimsView.Get())
        if (const CarRimsItem* installed = view->InstalledEntry()) ActivateCurrentStyle(installed->StyleData.StyleItem.Name);
}

void RimsCategoryPanel::OnDisable() {
    _styleClick.Unbind();
    _typeClick.Unbind();
}

void RimsCategoryPanel::SpawnStyleViewItems() {
    RimsStyleView* prefab = _styleViewPrefab.Get();
    // Without a catalogue or a prefab the tab stays empty; the panel still opens.
    if (_styleData == nullptr || prefab == nullptr) return;
    for (const Style& style : _styleData->Styles) {
        RimsStyleView& tile = Engine::Object::Instantiate(*prefab, _styleContent.Get());
        tile.GetSceneObject().SetActive(true);
        if (tile.Image) tile.Image->SetSprite(Engine::Sprite::Create(style.StyleData.StyleItem.Sprite));
        if (tile.Name) tile.Name->SetText(style.StyleData.StyleItem.Name);
        _spawnedStyleViews.emplace_back(&tile);
    }
}

void RimsCategoryPanel::SpawnTypeViewItems() {
    RimsTypeView* prefab = _typeViewPrefab.Get();
    if (_typeData == nullptr || prefab == nullptr) return;
    for (const TypeItem& item : _typeData->Items) {
        RimsTypeView& tile = Engine::Object::Instantiate(*prefab, _typeContent.Get());
        // Activated explicitly, so the prefab may be kept inactive.
        tile.GetSceneObject().SetActive(true);
        if (tile.Image) tile.Image->SetSprite(Engine::Sprite::Create(item.Sprite));
        if (tile.Name) tile.Name->SetText(item.Name);
        // The tile carries the enum as well as the label, because its click sends the size class.
        tile.RimsType = item.RimsType;
        _spawnedTypeViews.emplace_back(&tile);
    }
}

// The chosen button gets a black label on white, the other a white label on grey. A null button or
// a missing label or image is skipped.
void RimsCategoryPanel::Colour(Engine::Button* chosen, Engine::Button* other) {
    if (chosen != nullptr) {
        if (auto* label = chosen->GetComponentInChildren<Engine::Text>(true)) label->SetColor(_blackColor);
        if (auto* image = chosen->GetComponent<Engine::Image>()) image->SetColor(_whiteColor);
    }
    if (other != nullptr) {
        if (auto* label = other->GetComponentInChildren<Engine::Text>(true)) label->SetColor(_whiteColor);
        if (auto* image = other->GetComponent<Engine::Image>()) image->SetColor(_greyColor);
    }
}

void RimsCategoryPanel::OpenStylePanel() {
    Colour(_styleButton.Get(), _typeButton.Get());
    GarageWidgets::Show(_typePanel.Get(), false);
    GarageWidgets::Show(_stylePanel.Get(), true);
}

void RimsCategoryPanel::OnStyleButtonClick() { OpenStylePanel(); }

void RimsCategoryPanel::OnTypeButtonClick() {
    Colour(_typeButton.Get(), _styleButton.Get());
    OpenTypePanel();
}

void RimsCategoryPanel::OpenTypePanel() {
    GarageWidgets::Show(_stylePanel.Get(), false);
    GarageWidgets::Show(_typePanel.Get(), true);
    // The current tile may be a rim that is picked but not bought. Without a current tile the
    // marks stay as they were.
    if (RimsView* view = _rimsView.Get())
        if (RimsViewItem* current = view->CurrentItem()) ActivateCurrencyType(GarageNames::Of(current->RimsType));
}

void RimsCategoryPanel::ActivateCurrentStyle(const std::string& name) {
    // Sets the mark on and off in one pass, so the previous mark goes without a separate reset; an
    // unknown name clears them all.
    for (const auto& ref : _spawnedStyleViews)
        if (RimsStyleView* tile = ref.Get()) GarageWidgets::Show(tile->SelectedImage.Get(), tile->NameText() == name);
}

void RimsCategoryPanel::ActivateCurrencyType(const std::string& name) {
    // Compared with the label text, so the names in the size-class catalogue have to equal what
    // GarageNames::Of returns. A tile without a label stays unmarked.
    for (const auto& ref : _spawnedTypeViews)
        if (RimsTypeView* tile = ref.Get())
            GarageWidgets::Show(tile->SelectedImage.Get(), tile->Name && tile->Name->GetText() == name);
}
