/*
 * Connects five sliders and two toggles to the engine's quality settings and to one camera's far
 * plane. While the panel is enabled, a control's change goes to its handler, which writes the
 * setting and, for a slider, the label. Start works the other way: it reads the current settings
 * into the controls and then writes the labels. Absent controls, labels or camera are skipped, so
 * a panel may have just some of them.
 */
#include "ui/QualitySettingsManager.h"

#include "engine/format/CultureInfo.h"
#include <algorithm>

#include "engine/format/NumberFormat.h"
#include "engine/format/StringFormat.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using Engine::QualitySettings;

namespace {

void Label(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.Get()) t->SetText(value);
}

// Invariant culture, so a fraction is written with a point whatever the language, as in 0.5.
std::string Number(float v) { return Engine::StringFormat::Format(Engine::CultureInfo::Invariant(), "{0}", v); }

const char* ShadowName(Engine::ShadowQuality q) {
    switch (q) {
    case Engine::ShadowQuality::Disable: return "Disable";
    case Engine::ShadowQuality::HardOnly: return "HardOnly";
    case Engine::ShadowQuality::All: return "All";
    }
    // Reached for a value outside the three enumerators; the label is then empty.
    return "";
}

void SetSlider(const Engine::Ref<Engine::Slider>& slider, float value) {
    if (Engine::Slider* s = slider.Get()) s->SetValue(value);
}

} // namespace

void QualitySettingsManager::ChangeShadowQuality(float v) {
    // The fraction is cut, then the number is held to 0..2 before the cast to the enum: 1.9 gives
    // 1, 5 gives 2, -3 gives 0.
    QualitySettings::SetShadows(static_cast<Engine::ShadowQuality>(std::max(0, std::min(2, static_cast<int>(v)))));
    Label(_shadowQualitySliderText, Number(v));
}

void QualitySettingsManager::ChangeDrawDistance(float v) {
    if (Engine::Camera* camera = _camera.Get()) camera->SetFarClipPlane(v);
    Label(_drawDistanceSliderText, Engine::StringFormat::Format("{0}", v));
}

void QualitySettingsManager::SetTextureQuality(float v) {
    QualitySettings::SetGlobalTextureMipmapLimit(static_cast<int>(v));
    Label(textureQualitySliderText, Number(v));
}

void QualitySettingsManager::SetDynamicShadowDistance(float v) {
    QualitySettings::SetShadowDistance(v);
    Label(dynamicShadowDistanceSliderText, Number(v));
}

void QualitySettingsManager::SetRenderScale(float v) {
    QualitySettings::SetResolutionScalingFixedDPIFactor(v);
    Label(renderScaleSliderText, Number(v));
}

void QualitySettingsManager::SetVSync(bool on) { QualitySettings::SetVSyncCount(on ? 1 : 0); }
void QualitySettingsManager::SetAntiAliasing(bool on) { QualitySettings::SetAntiAliasing(on ? 2 : 0); }

void QualitySettingsManager::OnEnable() {
    // `i` is the control's fixed slot in bindings_: 0 to 4 for the sliders, 5 and 6 for the
    // toggles. A new control needs a slot of its own and a larger array. The handler pointer is
    // captured by value because the listener outlives this call.
    auto slider = [this](int i, const Engine::Ref<Engine::Slider>& ref, void (QualitySettingsManager::*h)(float)) {
        if (Engine::Slider* s = ref.Get()) bindings_[i].Bind(s, s->OnValueChanged(), [this, h](float v) { (this->*h)(v); });
    };
    slider(0, _shadowQualitySlider, &QualitySettingsManager::ChangeShadowQuality);
    slider(1, _drawDistanceSlider, &QualitySettingsManager::ChangeDrawDistance);
    slider(2, textureQualitySlider, &QualitySettingsManager::SetTextureQuality);
    slider(3, dynamicShadowDistanceSlider, &QualitySettingsManager::SetDynamicShadowDistance);
    slider(4, renderScaleSlider, &QualitySettingsManager::SetRenderScale);
    if (Engine::Toggle* t = vsyncToggle.Get()) bindings_[5].Bind(t, t->OnValueChanged(), [this](bool on) { SetVSync(on); });
    if (Engine::Toggle* t = antiAliasingToggle.Get())
        bindings_[6].Bind(t, t->OnValueChanged(), [this](bool on) { SetAntiAliasing(on); });
}

void QualitySettingsManager::OnDisable() {
    for (auto& b : bindings_) b.Unbind();
}

void QualitySettingsManager::Start() {
    InitializeSliders();
    InitializeToggles();
}

void QualitySettingsManager::InitializeSliders() {
    SetSlider(_shadowQualitySlider, static_cast<float>(QualitySettings::Shadows()));
    if (Engine::Camera* camera = _camera.Get()) SetSlider(_drawDistanceSlider, camera->FarClipPlane());
    SetSlider(textureQualitySlider, static_cast<float>(QualitySettings::GlobalTextureMipmapLimit()));
    SetSlider(dynamicShadowDistanceSlider, QualitySettings::ShadowDistance());
    SetSlider(renderScaleSlider, QualitySettings::ResolutionScalingFixedDPIFactor());
    // The labels come after the sliders, because moving a slider can run its handler, which writes
    // a plain number: the shadow label must end as a name such as HardOnly. They read the settings
    // again, so they show what a handler has written back.
    if (Engine::Camera* camera = _camera.Get())
        Label(_drawDistanceSliderText, Engine::StringFormat::Format("{0}", camera->FarClipPlane()));
    Label(_shadowQualitySliderText, ShadowName(QualitySettings::Shadows()));
    Label(textureQualitySliderText, std::to_string(QualitySettings::GlobalTextureMipmapLimit()));
    Label(dynamicShadowDistanceSliderText, Number(QualitySettings::ShadowDistance()));
    Label(renderScaleSliderText, Number(QualitySettings::ResolutionScalingFixedDPIFactor()));
}

void QualitySettingsManager::InitializeToggles() {
    if (Engine::Toggle* t = vsyncToggle.Get()) t->SetIsOn(QualitySettings::VSyncCount() > 0);
    // A count above zero is on: a level of 4 set elsewhere shows like the 2 this panel writes.
    if (Engine::Toggle* t = antiAliasingToggle.Get()) t->SetIsOn(QualitySettings::AntiAliasing() > 0);
}
