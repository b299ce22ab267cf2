/*
 * Holds a colour and a price, mirrors both on its widgets and reports clicks with them. The screen
 * sets the owned and installed marks from outside, and the tile turns the installed one into a
 * look when clicked.
 */
#include "paint/screens/PaintIconView.h"

#include <string>

#include "core/AnalyticsService.h"
#include "core/BaseIconStates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Client {

void PaintIconView::SetColor(Engine::Color color) {
    color_ = color;
    if (Engine::Image* image = _colorImage.Get()) image->SetColor(color);
}

// The palette entry supplies only the colour; the price is the material's, so tiles filled with
// the same material cost the same.
void PaintIconView::UpdateValues(const IconView& entry, const MaterialSettings& material) {
    SetColor(entry.Color);
    UpdateCost(material.CurrentPrice.Cost);
}

void PaintIconView::UpdateCost(int price) {
    price_ = price;
    if (Engine::Text* label = _costLabel.Get()) label->SetText(std::to_string(price));
}

void PaintIconView::SetSelected(bool selected) {
    if (Engine::Image* image = _selectedImage.Get()) image->GetSceneObject().SetActive(selected);
}

void PaintIconView::SetInstallState() {
    SetSelected(true);
    if (BaseIconStates* states = _iconStates.Get()) states->InstalledState();
}

void PaintIconView::SetDefaultState() {
    SetSelected(false);
    if (BaseIconStates* states = _iconStates.Get()) states->CostState();
}

void PaintIconView::OnClick() {
    AnalyticsService::LogDesign("ui:paint_select:color_" + std::to_string(PaintIndex));
    // Listeners run before the look is chosen, so if one sets IsInstalled during the click, the
    // tile shows the Installed look and not the Select look.
    IconClicked.Invoke(color_, price_, this);
    SetSelected(true);
    if (BaseIconStates* states = _iconStates.Get()) {
        if (IsInstalled) states->InstalledState();
        else states->SelectState();
    }
}

void PaintIconView::OnEnable() { click_.BindClick(_button.Get(), [this] { OnClick(); }); }
void PaintIconView::OnDisable() { click_.Unbind(); }

} // namespace Client
