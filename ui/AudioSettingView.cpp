/*
 * Keeps each volume's slider and on/off row in step with the decibel level held by SettingsSystem.
 * Enabling reads the stored levels into the widgets and then binds the listeners; from there a
 * slider move or a row choice writes back through the same settings object. LastValue links the
 * two paths: it holds the slider position to return to when the sound is switched on again.
 * Disabling drops the listeners.
 */
#include "ui/AudioSettingView.h"

#include "core/GameSession.h"
#include "engine/math/Math.h"
#include "engine/ui/Slider.h"
#include "ui/SelectableGroup.h"

namespace {
constexpr int kOnPosition = 0;
constexpr int kOffPosition = 1;
} // namespace

SettingsSystem* AudioSettingView::Settings() const {
    GameSession* session = _gameSession ? _gameSession : GameSession::Instance();
    return session ? session->Settings() : nullptr;
}

void AudioSettingView::OnEnable() {
    SettingsSystem* settings = Settings();
    if (settings == nullptr) return;
    for (AudioControlGroup& group : _audioGroups) {
        const float v = settings->GetVolume(group.Type);
        // With OffSound at -80 dB, a stored -20 dB becomes slider position (-20 + 80) * 1.25 = 75,
        // and SliderToDecibels(75) gives -20 again.
        const bool off = Engine::Math::Approximately(v, OffSound);
        // The level to come back to: what is playing now, or the last audible level when off.
        group.LastValue = DecibelsToSlider(off ? settings->LastAudibleVolume(group.Type) : v);
        if (Engine::Slider* slider = group.Slider.Get()) slider->SetValueWithoutNotify(off ? 0.0f : group.LastValue);
        if (SelectableGroup* row = group.ButtonGroup.Get()) row->ActiveCurrentButton(off ? kOffPosition : kOnPosition);
        // The listeners keep a pointer into _audioGroups, so the vector must not be resized while
        // the page is enabled.
        AudioControlGroup* g = &group;
        if (Engine::Slider* slider = group.Slider.Get())
            group.SliderBinding.Bind(slider, slider->OnValueChanged(), [this, g](float p) { OnSliderMoved(*g, p); });
        if (SelectableGroup* row = group.ButtonGroup.Get()) {
            group.ButtonCallback = [this, g](int value) { OnRowChosen(*g, value); };
            group.ButtonBinding.Bind(row, row->OnValueChanged, [g](std::int32_t value) { g->ButtonCallback(value); });
        }
    }
}

void AudioSettingView::OnDisable() {
    for (AudioControlGroup& group : _audioGroups) {
        group.SliderBinding.Unbind();
        if (group.ButtonCallback) {
            group.ButtonBinding.Unbind();
            group.ButtonCallback = nullptr;
        }
    }
}

void AudioSettingView::OnSliderMoved(AudioControlGroup& group, float position) {
    if (SelectableGroup* row = group.ButtonGroup.Get()) row->ActiveCurrentButton(kOnPosition);
    // Position 0 writes OffSound and leaves LastValue at 0, the case OnRowChosen covers by asking
    // for the last audible level.
    group.LastValue = position;
    if (SettingsSystem* settings = Settings()) settings->SetVolume(group.Type, SliderToDecibels(position));
}

void AudioSettingView::OnRowChosen(AudioControlGroup& group, int value) {
    SettingsSystem* settings = Settings();
    if (settings == nullptr) return;
    if (value == 1) {
        // Back to the last level that was heard, shown on the slider again.
        if (group.LastValue <= 0.0f) group.LastValue = DecibelsToSlider(settings->LastAudibleVolume(group.Type));
        if (Engine::Slider* slider = group.Slider.Get()) slider->SetValueWithoutNotify(group.LastValue);
        settings->SetVolume(group.Type, SliderToDecibels(group.LastValue));
    } else {
        // LastValue stays as it was, so choosing on again returns to the same position.
        settings->SetVolume(group.Type, OffSound);
        if (Engine::Slider* slider = group.Slider.Get()) slider->SetValueWithoutNotify(0.0f);
    }
}
