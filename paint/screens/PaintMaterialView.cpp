/*
 * Shows a material's name and price from a copy held in the tile, and reports clicks with a
 * pointer to that copy.
 */
#include "paint/screens/PaintMaterialView.h"

#include <string>

#include "core/AnalyticsService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Client {

void PaintMaterialView::UpdateValues(const MaterialSettings& settings) {
    settings_ = settings;
    if (Engine::Text* label = _nameLabel.Get()) label->SetText(MaterialTypeName(settings.Type));
    if (Engine::Text* label = _costLabel.Get()) label->SetText(std::to_string(settings.CurrentPrice.Cost));
}

void PaintMaterialView::SetSelected(bool selected) {
    if (Engine::Image* image = _selectedImage.Get()) image->GetSceneObject().SetActive(selected);
}

void PaintMaterialView::OnClick() {
    AnalyticsService::LogDesign("ui:paint_category:" + MaterialTypeName(settings_.Type) + "_material");
    // Listeners can write to the tile's copy through the pointer, which is valid only as long as
    // the tile. The price argument is the value from before they run, and the cost label changes
    // only through UpdateValues.
    MaterialChanged.Invoke(&settings_, settings_.Type, settings_.CurrentPrice.Cost);
    SetSelected(true);
}

void PaintMaterialView::OnEnable() { click_.BindClick(_button.Get(), [this] { OnClick(); }); }
void PaintMaterialView::OnDisable() { click_.Unbind(); }

} // namespace Client
