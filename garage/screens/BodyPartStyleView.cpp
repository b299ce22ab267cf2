/*
 * Turns a tap on a whole-style tile into an event carrying the style number and the tile, keeping
 * one tile of the category panel highlighted. The click listener lives only between OnEnable and
 * OnDisable.
 */
#include "garage/screens/BodyPartStyleView.h"

#include "core/AnalyticsService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "garage/screens/CategoryPanelView.h"
#include "garage/screens/GarageNames.h"
#include "garage/screens/ScreenWidgets.h"

void BodyPartStyleView::OnCreate() {
    BasePopUpCollectableItem::OnCreate();
    _button = GetComponent<Engine::Button>();
    _categoryPanelView = GetComponentInParent<CategoryPanelView>(true);
}

void BodyPartStyleView::OnEnable() {
    BasePopUpCollectableItem::OnEnable();
    click_.BindClick(_button.Get(), [this] { OnButtonClick(); });
}

void BodyPartStyleView::OnDisable() {
    click_.Unbind();
    BasePopUpCollectableItem::OnDisable();
}

void BodyPartStyleView::SetSelected(bool selected) { GarageWidgets::Show(SelectedImage.Get(), selected); }

void BodyPartStyleView::OnButtonClick() {
    // All sibling tiles are cleared first, this one too; it is selected again at the end, once the
    // listeners have run and the tile is known to still exist.
    if (CategoryPanelView* panel = _categoryPanelView.Get())
        for (const auto& ref : panel->SpawnedStyleViews())
            if (BodyPartStyleView* tile = ref.Get()) tile->SetSelected(false);
    Engine::Ref<BodyPartStyleView> self(this);
    StyleClicked.Invoke(Id, this);
    if (self.IsNull()) return;
    AnalyticsService::LogDesign("ui:bodypart_category:" + GarageNames::Of(BodyStyleType) + "_style");
    SetSelected(true);
}
