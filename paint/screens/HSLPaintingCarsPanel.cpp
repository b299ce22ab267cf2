/*
 * Turns three sliders into one colour and paints it on the car every frame while the screen's
 * IsIconColorClicked flag is false. Moving a slider clears that flag; disabling the panel sets it
 * again and puts the car's own colours back. Enabling starts from the screen's SelectedColor, so
 * that has to be set before the panel is shown. Both buttons leave by the same path, which offers
 * the colour to the screen and then opens the material page.
 */
#include "paint/screens/HSLPaintingCarsPanel.h"

#include "paint/screens/PaintCategoryPanel.h"
#include "paint/screens/PaintColorView.h"

#include <string>

#include "core/utils/SimpleExtensions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/render/VirtualCamera.h"
#include "garage/CarStand.h"
#include "garage/PlayerBehaviour.h"
#include "garage/BodyPartDetailView.h"
#include "paint/PaintingSystem.h"
#include "paint/screens/PaintCategoryPanel.h"
#include "paint/screens/PaintColorView.h"
#include "paint/screens/PaintScreenView.h"

namespace Client {

namespace {
void Show(Engine::Component* widget, bool shown) {
    if (widget != nullptr) widget->GetSceneObject().SetActive(shown);
}
// An unset slider gives the fallback, so a colour can still be made when some of the three are not
// wired.
float ValueOf(const Engine::Ref<Engine::Slider>& slider, float fallback) {
    return slider ? slider->Value() : fallback;
}
} // namespace

// The sliders hold degrees and percents while the conversion works from 0 to 1, so hue 180,
// saturation 50 and brightness 100 become 0.5, 0.5 and 1, which is (0.5, 1, 1) in RGB. The
// fallbacks are the start colour's parts scaled up first, so that the same division brings them
// back unchanged.
Engine::Color HSLPaintingCarsPanel::Color() const {
    float h = 0, s = 0, v = 1;
    Engine::Color::RGBToHSV(startColor_, h, s, v);
    return Engine::Color::HSVToRGB(ValueOf(_hueSlider, h * 360.0f) / 360.0f, ValueOf(_saturationSlider, s * 100.0f) / 100.0f,
                                   ValueOf(_brightnessSlider, v * 100.0f) / 100.0f, false);
}

void HSLPaintingCarsPanel::OnCreate() {
    _paintScreenView = GetComponentInParent<PaintScreenView>(true);
    if (Engine::Text* label = _saturationLabel.Get()) label->SetText("100");
    if (Engine::Text* label = _brightnessLabel.Get()) label->SetText("100");
}

void HSLPaintingCarsPanel::OnEnable() {
    if (PaintScreenView* screen = _paintScreenView.Get()) startColor_ = screen->SelectedColor;
    buy_.BindClick(_buyButton.Get(), [this] { OnApplyButtonClick(); });
    back_.BindClick(_backButton.Get(), [this] { OnBackButtonClick(); });
    if (Engine::Slider* s = _hueSlider.Get()) hue_.Bind(s, s->OnValueChanged(), [this](float v) { OnHueSliderChange(v); });
    if (Engine::Slider* s = _saturationSlider.Get())
        saturation_.Bind(s, s->OnValueChanged(), [this](float v) { OnSaturationSliderChange(v); });
    if (Engine::Slider* s = _brightnessSlider.Get())
        brightness_.Bind(s, s->OnValueChanged(), [this](float v) { OnBrightnessSliderChange(v); });
    // The listeners are already bound here, so the sliders are set without notifying. A
    // notification would run SliderMoved, clear IsIconColorClicked and start the preview before
    // the player has touched anything.
    SetSliderValues();
}

void HSLPaintingCarsPanel::OnDisable() {
    for (ListenerBinding* b : {&buy_, &back_, &hue_, &saturation_, &brightness_}) b->Unbind();
    // The live preview ends and the car shows its stored colours again.
    Show(_buyButton.Get(), false);
    Show(_gemsImage.Get(), false);
    PaintScreenView* screen = _paintScreenView.Get();
    if (screen == nullptr) return;
    // Keeps Update idle until a slider moves again; otherwise the next frame could paint over the
    // colours restored below.
    screen->IsIconColorClicked = true;
    if (PlayerBehaviour* car = screen->Car()) car->ApplyDefaultPartColors();
    // The selection goes back to the car's default colour, so the next OnEnable does not start
    // from the colour that was only previewed.
    if (screen->_carStand && screen->_carStand->PaintingSystem())
        screen->SelectedColor = screen->_carStand->PaintingSystem()->GetDefaultColor(screen->CarIndex());
}

void HSLPaintingCarsPanel::SetSliderValues() {
    float h = 0, s = 0, v = 0;
    Engine::Color::RGBToHSV(startColor_, h, s, v);
    if (Engine::Slider* slider = _hueSlider.Get()) slider->SetValueWithoutNotify(h * 360.0f);
    if (Engine::Slider* slider = _saturationSlider.Get()) slider->SetValueWithoutNotify(s * 100.0f);
    if (Engine::Slider* slider = _brightnessSlider.Get()) slider->SetValueWithoutNotify(v * 100.0f);
}

// Shared by the three sliders; only the label differs. The number shown is rounded but Color()
// reads the slider itself, so a hue of 120.4 is shown as 120 and painted as 120.4. Any movement
// also switches the price display to gems and brings up the buy button, which OnDisable hides.
void HSLPaintingCarsPanel::SliderMoved(Engine::Text* label, float value) {
    if (PaintScreenView* screen = _paintScreenView.Get()) screen->IsIconColorClicked = false;
    if (label != nullptr) label->SetText(std::to_string(HelvarExtensions::SimpleExtensions::RoundToInt(value)));
    if (Engine::Text* gems = _gemLabel.Get()) gems->SetText(std::to_string(PaintScreenView::FlexibleColorPrice));
    Show(_coinsImage.Get(), false);
    Show(_gemsImage.Get(), true);
    Show(_buyButton.Get(), true);
    if (Engine::Button* buy = _buyButton.Get()) buy->SetInteractable(true);
}

void HSLPaintingCarsPanel::OnHueSliderChange(float value) { SliderMoved(_hueLabel.Get(), value); }
void HSLPaintingCarsPanel::OnSaturationSliderChange(float value) { SliderMoved(_saturationLabel.Get(), value); }
void HSLPaintingCarsPanel::OnBrightnessSliderChange(float value) { SliderMoved(_brightnessLabel.Get(), value); }

void HSLPaintingCarsPanel::Update() {
    PaintScreenView* screen = _paintScreenView.Get();
    if (screen == nullptr || screen->IsIconColorClicked) return;
    PlayerBehaviour* car = screen->Car();
    if (car == nullptr) return;
    const Engine::Color color = Color();
    // The front tile of the colour list stands for the screen's selected colour, so it follows the
    // sliders together with the car.
    if (PaintCategoryPanel* panel = screen->_paintCategoryPanel.Get(); panel != nullptr && !panel->SpawnedColorViews().empty())
        if (PaintColorView* first = panel->SpawnedColorViews().front().Get()) first->UpdateValues(color);
    if (screen->IsDetailPainting) {
        car->ChangeDetailColor(screen->CurrentType(), color);
        return;
    }
    // Parts painted on their own keep their colour, whatever the whole-car toggle says.
    for (const auto& ref : screen->DetailViews())
        if (BodyPartDetailView* tile = ref.Get(); tile != nullptr && !tile->IsColored)
            car->ChangeDetailColor(tile->BodyPartsType, color);
}

// Without a screen nothing happens and the picker stays as it is. Buying differs from going back
// only in setting IsHSLPanel before the offer is made and in showing the coins image after it.
void HSLPaintingCarsPanel::Leave(bool fromBuy) {
    PaintScreenView* screen = _paintScreenView.Get();
    if (screen == nullptr) return;
    if (fromBuy) IsHSLPanel = true;
    // Read once before the calls into the screen, so nothing they do to the sliders or the start
    // colour can change the colour offered.
    const Engine::Color color = Color();
    screen->BuyFlexibleColor(color, PaintScreenView::FlexibleColorPrice);
    if (fromBuy) Show(_coinsImage.Get(), true);
    screen->ShowHSV(false);
    if (PaintCategoryPanel* panel = screen->_paintCategoryPanel.Get()) panel->OpenMaterialPanel();
}

void HSLPaintingCarsPanel::OnApplyButtonClick() { Leave(true); }
void HSLPaintingCarsPanel::OnBackButtonClick() { Leave(false); }

} // namespace Client
