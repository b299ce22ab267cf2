#pragma once
// The graphics and control pages of the settings window: rows of option buttons whose values are
// their positions. The graphics page shows and edits the graphics manager's settings; its rows
// other than quality and frame-rate counter, and the draw-distance slider, are editable only on the
// custom level, whose page state it remembers under "Custom*" keys. The control page picks the
// vehicle kit's on-screen driving control.
#include <vector>

#include "engine/core/Ref.h"
#include "ui/BaseSettingView.h"
#include "ui/ListenerBinding.h"

namespace Engine {
class Button;
class Slider;
} // namespace Engine
class GraphicsSettingsManager;
class SelectableGroup;
struct QualityLevelData;

class GraphicsSettingView : public BaseSettingView {
public:
    static constexpr int CUSTOM_QUALITY_VALUES = 3;
    static constexpr float DrawDistanceMin = 500.0f;
    static constexpr float DrawDistanceMax = 3000.0f;

    Engine::Ref<GraphicsSettingsManager> _settingsManager;
    Engine::Ref<SelectableGroup> _qualityGroup, _textureQualityGroup, _shadowResolutionGroup, _shadowDetailGroup,
        _renderScaleGroup, _ssaoQualityGroup, _mipMapStreamingGroup, _occlusionGroup, _hdrGroup, _fxGroup, _fpsGroup;
    Engine::Ref<Engine::Slider> _drawDistanceSlider;
    Engine::Ref<Engine::Button> _autoOptimizeButton; // optional
    int _lastQualityIndex = -1;

    void OnEnable() override;
    void OnDisable() override;

    void OnQualityChanged(int v);
    void OnTextureQualityChanged(int v);
    void OnShadowDetailChanged(int v);
    void OnShadowResolutionChanged(int v);
    void OnRenderScaleChanged(int v);
    void OnSsaoQualityChanged(int v);
    void OnMipMapStreamingChanged(int v);
    void OnOcclusionChanged(int v);
    void OnFxChanged(int v);
    void OnFpsChanged(int v);
    void OnHdrChanged(int v);
    void OnDrawDistanceChanged(float f);
    void OnAutoOptimize();
    void OnVSyncChanged(int v);
    static int GetShadowResolutionIndex(int texels);

    // Marks every row from the engine and the store (the slider without notifying).
    void GetCurrentQuality();
    void CanEditSetting(bool custom);

private:
    void CustomFill();
    void PresetFill(const QualityLevelData& preset);
    void StoreCustomState();
    std::vector<SelectableGroup*> Rows() const;

    std::vector<ListenerBinding> rowBindings_;
    ListenerBinding sliderBinding_;
    ListenerBinding autoBinding_;
};

class AutoModeSettingView : public BaseSettingView {
public:
    Engine::Ref<SelectableGroup> _controllerGroup;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    ListenerBinding changed_;
};
