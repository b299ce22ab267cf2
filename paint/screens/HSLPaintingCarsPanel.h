#pragma once
// The colour picker of the paint screen: hue (0 to 360), saturation and brightness (0 to 100)
// sliders make its current colour, which is previewed live on the car while a slider has moved;
// its buy and back buttons both offer the colour to the screen for gems.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/UiEvent.h"
#include "ui/ListenerBinding.h"

namespace Engine {
class Button;
class Image;
class Slider;
class Text;
} // namespace Engine

namespace Client {

class PaintScreenView;

class HSLPaintingCarsPanel : public Engine::Component {
public:
    Engine::Ref<Engine::Button> _buyButton, _backButton;
    Engine::Ref<Engine::Image> _coinsImage, _gemsImage;
    Engine::Ref<Engine::Slider> _hueSlider, _saturationSlider, _brightnessSlider;
    Engine::Ref<Engine::Text> _hueLabel, _saturationLabel, _brightnessLabel, _gemLabel;
    Engine::UiEvent<Engine::Color> ColorChanged; // after a confirmed purchase
    bool IsHSLPanel = false;

    // The picker's current colour, from the three sliders.
    Engine::Color Color() const;
    Engine::Color StartColor() const { return startColor_; }
    void BuyColor() { ColorChanged.Invoke(Color()); }

    void OnHueSliderChange(float value);
    void OnSaturationSliderChange(float value);
    void OnBrightnessSliderChange(float value);
    void OnApplyButtonClick();
    void OnBackButtonClick();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SliderMoved(Engine::Text* label, float value);
    void SetSliderValues();
    void Leave(bool fromBuy);

    Engine::Ref<PaintScreenView> _paintScreenView;
    Engine::Color startColor_ = Engine::Color::white;
    ListenerBinding buy_, back_, hue_, saturation_, brightness_;
};

} // namespace Client
