/*
 * Shows one catalogue entry and turns a tap into GameModeChanged with the entry's mode.
 * UpdateValues must run before a tap can name the right mode; until then the tile reports its
 * default or copied one.
 */
#include "race/windows/GameCategoryItemView.h"

#include "core/AnalyticsService.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "race/windows/RaceTypeName.h"

// A copy is a new tile: it keeps the widgets and values, not the listeners of the original.
GameCategoryItemView::GameCategoryItemView(const GameCategoryItemView& other)
    : Engine::Component(other), _name(other._name), _description(other._description),
      _progressText(other._progressText), _collectablesProgress(other._collectablesProgress),
      _activitiesProgress(other._activitiesProgress), _icon(other._icon), _progressImage(other._progressImage),
      _footerImage(other._footerImage), _gameCategoryItem(other._gameCategoryItem),
      _isFirstClick(other._isFirstClick), _button(other._button), GameMode(other.GameMode) {}

void GameCategoryItemView::OnCreate() {
    // The copy constructor carries over the original's button reference, so a clone must swap it
    // for its own before OnEnable binds the click.
    if (auto* own = GetComponent<Engine::Button>()) _button = own;
}

void GameCategoryItemView::OnEnable() {
    clickBinding_.BindClick(_button.Get(), [this] { OnButtonClick(); });
}

void GameCategoryItemView::OnDisable() { clickBinding_.Unbind(); }

void GameCategoryItemView::UpdateValues(const GameCategoryItem& item) {
    // The whole entry is kept, while GameMode is stored separately because the tap handler reads
    // that field.
    _gameCategoryItem = item;
    GameMode = item.GameMode;
    if (auto* t = _name.Get()) t->SetText(GameModeName(item.GameMode));
    if (auto* t = _description.Get()) t->SetText(item.Description);
    if (auto* t = _progressText.Get()) t->SetText(item.ProgressText);
    if (auto* t = _collectablesProgress.Get()) t->SetText(item.CollectablesProgress);
    if (auto* t = _activitiesProgress.Get()) t->SetText(item.ActivitiesProgress);
    if (auto* image = _icon.Get()) image->SetSprite(Engine::Sprite::Create(item.Icon));
}

void GameCategoryItemView::OnButtonClick() {
    // Listeners run before the analytics event is logged, so the mode's window change comes first.
    GameModeChanged.Invoke(GameMode);
    AnalyticsService::LogDesign("ui:category:select_" + GameModeName(GameMode));
}
