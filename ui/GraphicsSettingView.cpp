/*
 * Runs a page of option rows and a draw-distance slider on top of the settings manager, and ties a
 * controller row to the vehicle kit. OnEnable binds the listeners and then fills the controls from
 * the active quality level; a player's change goes through the matching handler to the manager
 * and, for many rows, into Preferences. The custom level has its own "Custom" keys, while the
 * other levels are filled from their quality record and the stored switches. Rows, slider and
 * manager may each be unset, so they are checked at use.
 */
#include "ui/GraphicsSettingView.h"

#include "core/catalog/GraphicsSettingsData.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Preferences.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "platform/vehiclekit/KitSettings.h"
#include "ui/GraphicsSettingsManager.h"
#include "ui/SelectableGroup.h"

using Engine::Preferences;
using GSM = GraphicsSettingsManager;

namespace {

void Mark(const Engine::Ref<SelectableGroup>& row, int position) {
    if (SelectableGroup* group = row.Get()) group->ActiveCurrentButton(position);
}

// The fallback lets StoreCustomState write a sensible position even for a row that is not set.
int Chosen(const Engine::Ref<SelectableGroup>& row, int fallback) {
    SelectableGroup* group = row.Get();
    return group ? group->GetCurrentIndex() : fallback;
}

int RenderScalePosition(float scale) {
    if (scale == 0.5f) return 0;
    if (scale == 0.75f) return 1;
    return 2;
}

// Only 1 counts as on: a stored 2 reads as 0.
int StoredOnOff(const char* key, int fallback) { return Preferences::GetInt(key, fallback) == 1 ? 1 : 0; }

} // namespace

// The order must match the handler table in OnEnable, which is paired with it by index. A row that
// is not set stays in the list as null, so the ones after it keep their places.
std::vector<SelectableGroup*> GraphicsSettingView::Rows() const {
    std::vector<SelectableGroup*> rows;
    for (const auto* row : {&_qualityGroup, &_textureQualityGroup, &_shadowResolutionGroup, &_shadowDetailGroup,
                            &_renderScaleGroup, &_ssaoQualityGroup, &_mipMapStreamingGroup, &_occlusionGroup, &_hdrGroup,
                            &_fxGroup, &_fpsGroup})
        rows.push_back(row->Get());
    return rows;
}

void GraphicsSettingView::OnEnable() {
    // The quality row's object is shown and hidden together with this page; OnDisable does the
    // other half.
    if (SelectableGroup* quality = _qualityGroup.Get()) quality->GetSceneObject().SetActive(true);
    using Handler = void (GraphicsSettingView::*)(int);
    // One handler for each entry of Rows(), in the same order. A row added to that list alone
    // would make the loop below read past the end of this table.
    const Handler handlers[] = {&GraphicsSettingView::OnQualityChanged,      &GraphicsSettingView::OnTextureQualityChanged,
                                &GraphicsSettingView::OnShadowResolutionChanged, &GraphicsSettingView::OnShadowDetailChanged,
                                &GraphicsSettingView::OnRenderScaleChanged,  &GraphicsSettingView::OnSsaoQualityChanged,
                                &GraphicsSettingView::OnMipMapStreamingChanged, &GraphicsSettingView::OnOcclusionChanged,
                                &GraphicsSettingView::OnHdrChanged,          &GraphicsSettingView::OnFxChanged,
                                &GraphicsSettingView::OnFpsChanged};
    const auto rows = Rows();
    // Sized in full before the first Bind, so the vector does not move a binding that is already
    // connected.
    rowBindings_.assign(rows.size(), ListenerBinding());
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i]) {
            // The closure copies the handler, because the table is a local that is gone by the
            // time a row changes.
            const Handler h = handlers[i];
            rowBindings_[i].Bind(rows[i], rows[i]->OnValueChanged, [this, h](std::int32_t v) { (this->*h)(v); });
        }
    if (Engine::Slider* slider = _drawDistanceSlider.Get())
        sliderBinding_.Bind(slider, slider->OnValueChanged(), [this](float f) { OnDrawDistanceChanged(f); });
    autoBinding_.BindClick(_autoOptimizeButton.Get(), [this] { OnAutoOptimize(); });

    GetCurrentQuality();
    if (Engine::Slider* slider = _drawDistanceSlider.Get()) {
        // Showing the page is not a drag: the far clip changes only when the player moves the slider.
        slider->SetMinValue(DrawDistanceMin);
        slider->SetMaxValue(DrawDistanceMax);
        slider->SetValueWithoutNotify(Preferences::GetFloat(GSM::KEY_DRAW_DISTANCE, 1000.0f));
    }
}

void GraphicsSettingView::OnDisable() {
    if (SelectableGroup* quality = _qualityGroup.Get()) quality->GetSceneObject().SetActive(false);
    // The listeners capture this page, so they are dropped whenever it is hidden; OnEnable makes
    // them anew.
    for (auto& binding : rowBindings_) binding.Unbind();
    sliderBinding_.Unbind();
    autoBinding_.Unbind();
}

void GraphicsSettingView::GetCurrentQuality() {
    GSM* manager = _settingsManager.Get();
    const int level = Engine::QualitySettings::GetQualityLevel();
    Mark(_qualityGroup, level);
    if (level == CUSTOM_QUALITY_VALUES) {
        CustomFill();
    } else if (manager) {
        // Without a record these five rows keep what they showed, but the switches further down
        // are still filled.
        if (const QualityLevelData* r = manager->GetCurrentQualityData()) {
            Mark(_textureQualityGroup, r->textureQuality);
            // Taken from the engine's active settings, which already follow this level; PresetFill
            // uses the record instead, because it runs before the new level is applied.
            Mark(_shadowDetailGroup, static_cast<int>(Engine::QualitySettings::Shadows()));
            Mark(_shadowResolutionGroup, GetShadowResolutionIndex(r->shadowResolution));
            Mark(_renderScaleGroup, RenderScalePosition(manager->GetRenderScale()));
            Mark(_ssaoQualityGroup, r->ssaoQuality);
        }
        Mark(_occlusionGroup, StoredOnOff(GSM::KEY_OCCLUSION, 1));
        Mark(_fxGroup, StoredOnOff(GSM::KEY_FX, 1));
        // The counter is off until the player turns it on, unlike the switches around it, which
        // default to on.
        Mark(_fpsGroup, StoredOnOff(GSM::KEY_FPS, 0));
        Mark(_hdrGroup, StoredOnOff(GSM::KEY_HDR, 1));
        if (Engine::Slider* slider = _drawDistanceSlider.Get())
            slider->SetValueWithoutNotify(Preferences::GetFloat(GSM::KEY_DRAW_DISTANCE, 1000.0f));
    }
    CanEditSetting(level == CUSTOM_QUALITY_VALUES);
}

// The quality and frame-counter rows are left out of the list, so this call does not change
// whether they can be edited.
void GraphicsSettingView::CanEditSetting(bool custom) {
    for (const auto* row : {&_textureQualityGroup, &_shadowResolutionGroup, &_shadowDetailGroup, &_renderScaleGroup,
                            &_ssaoQualityGroup, &_mipMapStreamingGroup, &_occlusionGroup, &_hdrGroup, &_fxGroup})
        if (SelectableGroup* group = row->Get()) group->CanEditButtons(!custom);
    if (Engine::Slider* slider = _drawDistanceSlider.Get()) slider->SetInteractable(custom);
}

// The defaults equal the fallbacks in StoreCustomState, so a page with nothing saved yet and a row
// that is not set give the same result; change both together.
void GraphicsSettingView::CustomFill() {
    Mark(_textureQualityGroup, Preferences::GetInt("CustomTextureQuality", 0));
    Mark(_shadowResolutionGroup, Preferences::GetInt("CustomShadowResolution", 1));
    Mark(_shadowDetailGroup, Preferences::GetInt("CustomShadowDetail", 1));
    // The key holds a row position, not a scale: 2 stands for full scale.
    Mark(_renderScaleGroup, Preferences::GetInt("CustomRenderScale", 2));
    Mark(_ssaoQualityGroup, Preferences::GetInt("CustomSSAOQuality", 1));
    Mark(_occlusionGroup, Preferences::GetInt("CustomOcclusion", 1));
    Mark(_hdrGroup, Preferences::GetInt("CustomHDR", 1));
    Mark(_fxGroup, Preferences::GetInt("CustomFX", 1));
    Mark(_fpsGroup, Preferences::GetInt("CustomFPS", 0));
    if (Engine::Slider* slider = _drawDistanceSlider.Get())
        slider->SetValueWithoutNotify(Preferences::GetFloat("CustomDrawDistance", 1000.0f));
}

// Draws a preset's values over the rows. The effects, frame-counter and HDR switches come from the
// player's stored choices instead of the preset.
void GraphicsSettingView::PresetFill(const QualityLevelData& p) {
    Mark(_textureQualityGroup, p.textureQuality);
    Mark(_shadowDetailGroup, static_cast<int>(p.shadowQuality));
    Mark(_shadowResolutionGroup, GetShadowResolutionIndex(p.shadowResolution));
    if (GSM* manager = _settingsManager.Get()) Mark(_renderScaleGroup, RenderScalePosition(manager->GetRenderScale()));
    Mark(_ssaoQualityGroup, p.ssaoQuality);
    Mark(_occlusionGroup, p.enableOcclusion ? 1 : 0);
    Mark(_fxGroup, StoredOnOff(GSM::KEY_FX, 1));
    Mark(_fpsGroup, StoredOnOff(GSM::KEY_FPS, 0));
    Mark(_hdrGroup, StoredOnOff(GSM::KEY_HDR, 1));
    // Filling the slider must not count as a drag, so OnDrawDistanceChanged is not called.
    if (Engine::Slider* slider = _drawDistanceSlider.Get()) slider->SetValueWithoutNotify(p.drawDistance);
}

// Saves what the rows show at this moment, so it has to run before a preset is drawn over them.
void GraphicsSettingView::StoreCustomState() {
    Preferences::SetInt("CustomTextureQuality", Chosen(_textureQualityGroup, 0));
    Preferences::SetInt("CustomShadowResolution", Chosen(_shadowResolutionGroup, 1));
    Preferences::SetInt("CustomShadowDetail", Chosen(_shadowDetailGroup, 1));
    Preferences::SetInt("CustomRenderScale", Chosen(_renderScaleGroup, 2));
    Preferences::SetInt("CustomSSAOQuality", Chosen(_ssaoQualityGroup, 1));
    Preferences::SetInt("CustomOcclusion", Chosen(_occlusionGroup, 1));
    Preferences::SetInt("CustomHDR", Chosen(_hdrGroup, 1));
    Preferences::SetInt("CustomFX", Chosen(_fxGroup, 1));
    Preferences::SetInt("CustomFPS", Chosen(_fpsGroup, 0));
    // Without a slider the distance saved earlier is kept.
    if (Engine::Slider* slider = _drawDistanceSlider.Get()) Preferences::SetFloat("CustomDrawDistance", slider->Value());
    Preferences::Save();
}

void GraphicsSettingView::OnQualityChanged(int v) {
    GSM* manager = _settingsManager.Get();
    CanEditSetting(v == CUSTOM_QUALITY_VALUES);
    if (v == CUSTOM_QUALITY_VALUES) {
        CustomFill();
        if (manager) manager->SetQualityLevel(CUSTOM_QUALITY_VALUES);
    } else {
        // On leaving the custom level the rows still show the custom choices, and PresetFill below
        // would overwrite them, so they are saved first.
        if (_lastQualityIndex == CUSTOM_QUALITY_VALUES) StoreCustomState();
        if (manager) {
            // A level without a record leaves the rows as they are but is still passed to the
            // manager.
            if (const QualityLevelData* preset = manager->SettingsData().GetQualityLevel(v)) PresetFill(*preset);
            manager->SetQualityLevel(v);
        }
    }
    // Written last, because the test above needs the level that was chosen before this one.
    _lastQualityIndex = v;
}

namespace {
// A custom-level row also remembers what the custom page showed.
void RememberOnCustom(const char* key, int v) {
    // The engine's active level decides, so a change made under a preset does not overwrite the
    // saved custom choice.
    if (Engine::QualitySettings::GetQualityLevel() != GraphicsSettingView::CUSTOM_QUALITY_VALUES) return;
    Preferences::SetInt(key, v);
    Preferences::Save();
}
void StoreOnOff(const char* key, int v) {
    // Any value other than 1 is stored as 0, which matches how StoredOnOff reads it back.
    Preferences::SetInt(key, v == 1 ? 1 : 0);
    Preferences::Save();
}
} // namespace

void GraphicsSettingView::OnTextureQualityChanged(int v) {
    if (GSM* m = _settingsManager.Get()) m->SetTextureQualityLevel(v);
    RememberOnCustom("CustomTextureQuality", v);
}

void GraphicsSettingView::OnShadowDetailChanged(int v) {
    if (GSM* m = _settingsManager.Get()) m->SetShadowLevel(v);
    RememberOnCustom("CustomShadowDetail", v);
}

void GraphicsSettingView::OnShadowResolutionChanged(int v) {
    if (GSM* m = _settingsManager.Get()) m->SetShadowResolution(v);
}

void GraphicsSettingView::OnRenderScaleChanged(int v) {
    // Positions 0, 1 and 2 give 0.5, 0.75 and 1.0; RenderScalePosition turns them back.
    if (GSM* m = _settingsManager.Get()) m->SetRenderScale(v == 0 ? 0.5f : (v == 1 ? 0.75f : 1.0f));
}

void GraphicsSettingView::OnSsaoQualityChanged(int v) {
    // The first argument is true for every position; the position itself goes in as the second.
    if (GSM* m = _settingsManager.Get()) m->ToggleSSAO(true, v);
    RememberOnCustom("CustomSSAOQuality", v);
}

void GraphicsSettingView::OnMipMapStreamingChanged(int v) {
    if (GSM* m = _settingsManager.Get()) m->SetMipMapStreaming(v);
}

void GraphicsSettingView::OnOcclusionChanged(int v) {
    if (GSM* m = _settingsManager.Get())
        if (QualityLevelData* record = m->CurrentQualityRecord()) {
            // The record is changed through the manager's pointer, not in a copy, and then applied
            // so that the new value takes effect.
            record->enableOcclusion = v == 1;
            m->ApplyQualitySettings(record);
        }
    // The choice is stored even when there is no manager or record to apply it to.
    StoreOnOff(GSM::KEY_OCCLUSION, v);
}

void GraphicsSettingView::OnFxChanged(int v) {
    if (GSM* m = _settingsManager.Get()) m->TogglePostProcessing(v == 1);
    StoreOnOff(GSM::KEY_FX, v);
}

void GraphicsSettingView::OnFpsChanged(int v) {
    if (GSM* m = _settingsManager.Get()) m->ToggleFpsCounter(v == 1);
    StoreOnOff(GSM::KEY_FPS, v);
}

void GraphicsSettingView::OnHdrChanged(int v) {
    if (GSM* m = _settingsManager.Get()) m->ToggleHDR(v == 1);
    StoreOnOff(GSM::KEY_HDR, v);
}

void GraphicsSettingView::OnDrawDistanceChanged(float f) {
    // Nothing is saved at this point; StoreCustomState reads the slider when the player leaves the
    // custom level.
    if (GSM* m = _settingsManager.Get()) m->SetDrawDistance(f);
}

void GraphicsSettingView::OnAutoOptimize() {
    GSM* m = _settingsManager.Get();
    if (m == nullptr) return;
    const float fps = m->CurrentFps();
    // Below 30 gives level 0, from 30 up to but not including 45 level 1, and from 45 level 2:
    // 29.9 gives 0, 30 gives 1.
    m->SetQualityLevel(fps < 30.0f ? 0 : (fps < 45.0f ? 1 : 2));
    // The level was changed without the quality row, so the rows are filled again to show it.
    GetCurrentQuality();
}

void GraphicsSettingView::OnVSyncChanged(int v) { StoreOnOff(GSM::KEY_VSYNC, v); }

int GraphicsSettingView::GetShadowResolutionIndex(int texels) { return GSM::ShadowResolutionIndex(texels); }

// --- the control page ---

void AutoModeSettingView::OnCreate() {
    // The kit's mode number is used directly as the row position, so the buttons must stand in the
    // order of the modes.
    if (SelectableGroup* row = _controllerGroup.Get())
        row->ActiveCurrentButton(static_cast<int>(Platform::VehicleKit::KitSettings::ControlMode()));
}

void AutoModeSettingView::OnEnable() {
    // The chosen value goes to the kit unchanged. The listener captures nothing, as the control
    // mode is held by the kit and not by this page.
    if (SelectableGroup* row = _controllerGroup.Get())
        changed_.Bind(row, row->OnValueChanged, [](std::int32_t v) { Platform::VehicleKit::KitSettings::SetControlMode(v); });
}

void AutoModeSettingView::OnDisable() { changed_.Unbind(); }
