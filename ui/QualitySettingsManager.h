#pragma once
// A stand-alone panel of sliders and toggles over the engine's quality settings and one camera,
// each slider with its label. It stores nothing: a change lasts until the quality settings change
// again. Handlers are attached while the panel is enabled, so setting the controls at start writes
// back any value a control's range clamps.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/ListenerBinding.h"

namespace Engine {
class Camera;
class Slider;
class Text;
class Toggle;
} // namespace Engine

class QualitySettingsManager : public Engine::Component {
public:
    Engine::Ref<Engine::Slider> _drawDistanceSlider, _shadowQualitySlider, textureQualitySlider,
        dynamicShadowDistanceSlider, renderScaleSlider;
    Engine::Ref<Engine::Text> _drawDistanceSliderText, _shadowQualitySliderText, textureQualitySliderText,
        dynamicShadowDistanceSliderText, renderScaleSliderText;
    Engine::Ref<Engine::Toggle> vsyncToggle, antiAliasingToggle;
    Engine::Ref<Engine::Camera> _camera;

    void ChangeShadowQuality(float v);
    void ChangeDrawDistance(float v);
    void SetTextureQuality(float v);
    void SetDynamicShadowDistance(float v);
    void SetRenderScale(float v);
    void SetVSync(bool on);
    void SetAntiAliasing(bool on);

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void InitializeSliders();
    void InitializeToggles();
    ListenerBinding bindings_[7];
};
