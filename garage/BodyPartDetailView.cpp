/*
 * Turns a click on the tile into a DetailClicked event, an analytics record and the tile's own
 * mark; the click is bound only between OnEnable and OnDisable.
 */
#include "garage/BodyPartDetailView.h"

#include "core/AnalyticsService.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void BodyPartDetailView::OnEnable() { click_.BindClick(_button.Get(), [this] { OnButtonClick(); }); }

void BodyPartDetailView::OnDisable() { click_.Unbind(); }

void BodyPartDetailView::SetSelected(bool selected) {
    if (Engine::Image* image = SelectedImage.Get()) image->GetSceneObject().SetActive(selected);
}

void BodyPartDetailView::OnButtonClick() {
    // A listener may destroy this tile during Invoke, so the handle is checked before any member
    // is read again.
    Engine::Ref<BodyPartDetailView> self(this);
    DetailClicked.Invoke(BodyPartsType, this);
    if (self.IsNull()) return;
    AnalyticsService::LogDesign("ui:bodypart_category:" + Client::BodyPartsTypeName(BodyPartsType) + "_detail");
    SetSelected(true);
}
