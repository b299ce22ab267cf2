// The two tab tiles of the rims screen.
#include "core/AnalyticsService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "garage/screens/GarageNames.h"
#include "garage/screens/RimsStyleView.h"
#include "garage/screens/RimsTypeView.h"
#include "garage/screens/ScreenWidgets.h"

void RimsStyleView::OnCreate() { _button = GetComponent<Engine::Button>(); }
void RimsStyleView::OnEnable() { click_.BindClick(_button.Get(), [this] { OnButtonClick(); }); }
void RimsStyleView::OnDisable() { click_.Unbind(); }
std::string RimsStyleView::NameText() const { return Name ? Name->GetText() : std::string(); }

// The mark is shown after the event because RimsView's handler hides the mark on the style tiles,
// this one included; the other order would leave the clicked tile unmarked.
void RimsStyleView::OnButtonClick() {
    Engine::Ref<RimsStyleView> self(this);
    // Read before the event, so the logged name is the one the listeners got.
    const std::string name = NameText();
    DetailClicked.Invoke(name);
    // A listener may have destroyed the tile; its members are off limits then.
    if (self.IsNull()) return;
    AnalyticsService::LogDesign("ui:rim_category:" + name + "_rim");
    GarageWidgets::Show(SelectedImage.Get(), true);
}

void RimsTypeView::OnCreate() { _button = GetComponent<Engine::Button>(); }
void RimsTypeView::OnEnable() { click_.BindClick(_button.Get(), [this] { OnButtonClick(); }); }
void RimsTypeView::OnDisable() { click_.Unbind(); }

// Same order as the style tile: event, check that the tile still exists, log, then the mark.
void RimsTypeView::OnButtonClick() {
    Engine::Ref<RimsTypeView> self(this);
    DetailClicked.Invoke(RimsType);
    if (self.IsNull()) return;
    AnalyticsService::LogDesign("ui:rim_category:" + GarageNames::Of(RimsType) + "_rim");
    GarageWidgets::Show(SelectedImage.Get(), true);
}
