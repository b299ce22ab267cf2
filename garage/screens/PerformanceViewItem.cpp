/*
 * Fills one tuning row from its catalogue item and moves it a level ahead on a click. UpdateValues
 * reads _level, shows that level with the price of the next one and restarts the click counter
 * there. OnItemButtonClick tells the listeners first, then steps the counter and lets
 * UpgradeValuesWithClick show the entry it points at. Both paths draw the bar from _level over
 * _maxLevel.
 */
#include "garage/screens/PerformanceViewItem.h"

#include <algorithm>

#include "core/AnalyticsService.h"
#include "core/BaseIconStates.h"
#include "engine/loc/Localization.h"
#include "engine/render/Ease.h"
#include "engine/render/TweenHandle.h"
#include "engine/render/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "garage/screens/GarageNames.h"
#include "garage/screens/ScreenWidgets.h"

using State = BaseIconStates::StateType;

void PerformanceViewItem::OnCreate() {
    BasePopUpCollectableItem::OnCreate();
    _itemButton = GetComponent<Engine::Button>();
    _baseIconStates = GetComponentInChildren<::BaseIconStates>(true);
}

void PerformanceViewItem::OnEnable() {
    BasePopUpCollectableItem::OnEnable();
    // Bound while the row is enabled; OnDisable drops the binding, so a disabled row reports no
    // clicks.
    click_.BindClick(_itemButton.Get(), [this] { OnItemButtonClick(); });
}

void PerformanceViewItem::OnDisable() {
    click_.Unbind();
    BasePopUpCollectableItem::OnDisable();
}

::BaseIconStates* PerformanceViewItem::BaseIconStates() const { return _baseIconStates.Get(); }

// Without a cost label the number in Cost is sent, so listeners still get a price text.
std::string PerformanceViewItem::CostText() const {
    return _performanceCost ? _performanceCost->GetText() : std::to_string(Cost);
}

void PerformanceViewItem::SetState(int state) {
    if (::BaseIconStates* states = _baseIconStates.Get()) states->SetState(static_cast<State>(state));
}

std::string PerformanceViewItem::GetLocalizedPerformanceName(const std::string& name) {
    return Engine::Localization::GetLocalizedText("MainMenu", name);
}

void PerformanceViewItem::UpdateValues(const CarPerformanceItem& item) {
    _carPerformanceItem = item;
    if (_performanceName) _performanceName->SetText(GetLocalizedPerformanceName(GarageNames::Of(item.PerformanceTypeName)));
    if (_performanceImage) _performanceImage->SetSprite(Engine::Sprite::Create(item.PerformanceImage));
    const int n = static_cast<int>(item.LevelInfos.size());
    // The entry at position _level is the next one to buy: with 5 entries, level 4 still has a
    // price and level 5 is the maximum. At level 0 an empty list also ends here, before the
    // indexing below.
    if (_level >= n) {
        if (_performanceLevel) _performanceLevel->SetText(std::to_string(_level));
        _clickCounter = _level;
        FillProgressImage();
        SetState(static_cast<int>(State::Max));
        return;
    }
    const int level = std::max(_level, 0);
    Cost = item.LevelInfos[static_cast<std::size_t>(level)].PerformanceCost;
    if (_performanceCost) _performanceCost->SetText(std::to_string(Cost));
    if (_performanceLevel) _performanceLevel->SetText(std::to_string(_level));
    // The counter restarts at the shown level; from level 2 the next click asks for entry 3.
    _clickCounter = _level;
    _maxLevel = n;
    FillProgressImage();
    InstallItem();
    // Lowered after InstallItem, which skips the Installed state while the flag is set, so the
    // flag holds for one update.
    IsSpawned = false;
}

void PerformanceViewItem::InstallItem() {
    if (!IsSpawned) SetState(static_cast<int>(State::Installed));
}

void PerformanceViewItem::FillProgressImage() {
    Engine::Image* bar = _progressImage.Get();
    if (bar == nullptr) return;
    // The casts avoid integer division: level 2 of 5 gives 0.4, not 0. Without a maximum the bar
    // is full.
    const float fraction = _maxLevel > 0 ? static_cast<float>(_level) / static_cast<float>(_maxLevel) : 1.0f;
    Engine::DOFillAmount(*bar, std::clamp(fraction, 0.0f, 1.0f), 0.5f).SetEase(Engine::Ease::Linear);
}

void PerformanceViewItem::UpgradeValuesWithClick(const CarPerformanceItem& item, int index) {
    const int n = static_cast<int>(item.LevelInfos.size());
    if (n == 0 || index < 0) return;
    if (index < n) {
        const LevelInfo& info = item.LevelInfos[static_cast<std::size_t>(index)];
        if (_performanceLevel) _performanceLevel->SetText(std::to_string(info.LevelIndex));
        _level = info.PerformanceLevel;
        SetState(static_cast<int>(State::Selected));
        _maxLevel = n;
        FillProgressImage();
    } else {
        // Past the last entry the row goes one above its LevelIndex: if that is 4, the row shows 5
        // with the last price.
        const LevelInfo& last = item.LevelInfos[static_cast<std::size_t>(n - 1)];
        if (_performanceCost) _performanceCost->SetText(std::to_string(last.PerformanceCost));
        _level = last.LevelIndex + 1;
        if (_performanceLevel) _performanceLevel->SetText(std::to_string(_level));
        FillProgressImage();
        SetState(static_cast<int>(State::Selected));
    }
}

void PerformanceViewItem::OnItemButtonClick() {
    // A listener may destroy this row during the event; self is null then and no member may be
    // touched.
    Engine::Ref<PerformanceViewItem> self(this);
    ItemSelected.Invoke(_carPerformanceItem, CostText());
    if (self.IsNull()) return;
    AnalyticsService::LogDesign("ui:tuning_select:" + GarageNames::Of(_carPerformanceItem.PerformanceTypeName));
    if (_level < _maxLevel) {
        ++_clickCounter;
        UpgradeValuesWithClick(_carPerformanceItem, _clickCounter);
    } else {
        SetState(static_cast<int>(State::SelectedMaxState));
    }
    GarageWidgets::Show(_selectedImage.Get(), true);
    _isMultiplyClick = true;
}
