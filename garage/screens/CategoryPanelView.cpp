/*
 * Fills the style and detail tabs with tiles and switches between them. Each enable resets the
 * part type, rebuilds both sets of tiles and opens the style tab. Tiles are copies of the prefabs,
 * tracked in two lists of Refs that the DeSpawn methods empty. The style tab marks the selected
 * style, while a press on the detail button also clicks the tile whose part type equals
 * CurrentType.
 */
#include "garage/screens/CategoryPanelView.h"

#include "core/GameSession.h"
#include "engine/loc/Localization.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "garage/CarStand.h"
#include "garage/PlayerBehaviour.h"
#include "garage/BodyPartDetailView.h"
#include "garage/screens/BodyPartStyleView.h"
#include "core/catalog/DetailData.h"
#include "garage/screens/ScreenWidgets.h"
#include "core/catalog/StyleStaticData.h"

void CategoryPanelView::OnEnable() {
    _styleClick.BindClick(_styleButton.Get(), [this] { OnStyleButtonClick(); });
    _detailClick.BindClick(_detailButton.Get(), [this] { OnDetailButtonClick(); });
    // Drops the part type chosen during the last visit, so the detail tab starts from the front
    // bumper again.
    CurrentType = Client::BodyPartsType::FrontBumper;
    SpawnStyleViewItems();
    SpawnDetailViewItems();
    OpenStylePanel();
}

void CategoryPanelView::OnDisable() {
    _styleClick.Unbind();
    _detailClick.Unbind();
}

void CategoryPanelView::Colour(Engine::Button* chosen, Engine::Button* other) {
    if (chosen != nullptr) {
        if (auto* label = chosen->GetComponentInChildren<Engine::Text>(true)) label->SetColor(_blackColor);
        if (auto* image = chosen->GetComponent<Engine::Image>()) image->SetColor(_whiteColor);
    }
    if (other != nullptr) {
        if (auto* label = other->GetComponentInChildren<Engine::Text>(true)) label->SetColor(_whiteColor);
        if (auto* image = other->GetComponent<Engine::Image>()) image->SetColor(_greyColor);
    }
}

void CategoryPanelView::OpenStylePanel() {
    Colour(_styleButton.Get(), _detailButton.Get());
    GarageWidgets::Show(_stylePanel.Get(), true);
    GarageWidgets::Show(_detailPanel.Get(), false);
}

void CategoryPanelView::OpenDetailPanel() {
    Colour(_detailButton.Get(), _styleButton.Get());
    GarageWidgets::Show(_stylePanel.Get(), false);
    GarageWidgets::Show(_detailPanel.Get(), true);
    // While the flag is down, opening the panel only shows it. OnDetailButtonClick raises the flag
    // first, so a press on the tab button also goes on to click a tile.
    if (!IsCategoryDetailClick) return;
    Engine::Debug::Log(Client::BodyPartsTypeName(CurrentType));
    // The tab reopens the part type chosen last.
    const auto tiles = _spawnedDetailViews;
    // Walks a copy, so a click that rebuilds the spawned list cannot invalidate this loop.
    for (const auto& ref : tiles)
        if (BodyPartDetailView* tile = ref.Get(); tile != nullptr && tile->BodyPartsType == CurrentType)
            tile->OnButtonClick();
}

void CategoryPanelView::OnStyleButtonClick() { OpenStylePanel(); }

void CategoryPanelView::OnDetailButtonClick() {
    IsCategoryDetailClick = true;
    OpenDetailPanel();
}

void CategoryPanelView::DeSpawnStyle() {
    // The whole scene object goes, not just the view on it. A tile that is already gone leaves an
    // empty Ref, which is skipped.
    for (const auto& ref : _spawnedStyleViews)
        if (BodyPartStyleView* tile = ref.Get()) Engine::Object::Destroy(&tile->GetSceneObject());
    _spawnedStyleViews.clear();
}

void CategoryPanelView::DeSpawnDetail() {
    for (const auto& ref : _spawnedDetailViews)
        if (BodyPartDetailView* tile = ref.Get()) Engine::Object::Destroy(&tile->GetSceneObject());
    _spawnedDetailViews.clear();
}

void CategoryPanelView::SpawnStyleViewItems() {
    // Comes before the null checks, so missing data or a missing prefab leaves the tab empty
    // instead of showing old tiles.
    DeSpawnStyle();
    BodyPartStyleView* prefab = _styleViewPrefab.Get();
    if (_styleData == nullptr || prefab == nullptr) return;
    for (const Style& style : _styleData->Styles) {
        // Stops at the first number above 7, so styles must be listed in rising Id order: 0, 3, 9,
        // 5 would show only 0 and 3.
        if (style.Id > MaxStyleId) break;
        BodyPartStyleView& tile = Engine::Object::Instantiate(*prefab, _styleContent.Get());
        tile.GetSceneObject().SetActive(true);
        if (tile.Image) tile.Image->SetSprite(Engine::Sprite::Create(style.StyleData.StyleItem.Sprite));
        if (tile.Name) tile.Name->SetText(style.StyleData.StyleItem.Name);
        tile.Cost = style.StyleCost.Cost;
        tile.WalletType = style.StyleCost.WalletType;
        tile.Id = style.Id;
        _spawnedStyleViews.emplace_back(&tile);
    }
    CarStand* stand = _carStand.Get();
    GameSession* session = stand != nullptr ? stand->GameSession() : nullptr;
    // Used below as a position in the tile list, not compared with tile.Id. Without a session it
    // is 0, which marks the first tile.
    const int bought = session != nullptr ? session->SelectedCarStyleIndex() : 0;
    Engine::Debug::Log(std::to_string(bought) + "Selected Style ID");
    // A stale style number marks nothing rather than failing.
    if (bought >= 0 && bought < static_cast<int>(_spawnedStyleViews.size()))
        if (BodyPartStyleView* tile = _spawnedStyleViews[static_cast<std::size_t>(bought)].Get()) tile->SetSelected(true);
}

void CategoryPanelView::SpawnDetailViewItems() {
    DeSpawnDetail();
    BodyPartDetailView* prefab = _detailViewPrefab.Get();
    CarStand* stand = _carStand.Get();
    PlayerBehaviour* car = stand != nullptr ? stand->CurrentCar() : nullptr;
    if (_detailData == nullptr || prefab == nullptr || car == nullptr) return;
    for (const DetailItem& item : _detailData->Items) {
        // A tile is made only for part types this car has, which is why nothing is built without a
        // car.
        if (!car->HasBodyPart(item.Type)) continue;
        BodyPartDetailView& tile = Engine::Object::Instantiate(*prefab, _detailContent.Get());
        tile.GetSceneObject().SetActive(true);
        if (tile.Image) tile.Image->SetSprite(Engine::Sprite::Create(item.Sprite));
        if (tile.Name) tile.Name->SetText(GetLocalizedPerformanceName(item.Name));
        tile.BodyPartsType = item.Type;
        _spawnedDetailViews.emplace_back(&tile);
    }
}

std::string CategoryPanelView::GetLocalizedPerformanceName(const std::string& name) {
    return Engine::Localization::GetLocalizedText("MainMenu", name);
}
