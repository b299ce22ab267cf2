// The quality sliders panel: its controls start from the engine's settings, each control sets its
// setting and label while the panel is enabled, and nothing is stored.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/support/TestWorld.h"
#include "ui/QualitySettingsManager.h"

namespace {

using Engine::QualitySettings;

// QualitySettings is static, so it is reset in the constructor and again in the destructor. The
// panel's object stays inactive through the whole setup, which lets a test choose engine settings
// before the panel first reads them in Open.
class QualityPanel : public ::testing::Test {
protected:
    QualityPanel() {
        QualitySettings::ResetToDefaults();
        camera = &w.CreateObject("Camera").AddComponent<Engine::Camera>();
        // 300 lies inside the 50 to 1000 range given to the draw distance slider below, so the
        // panel can show it unchanged.
        camera->SetFarClipPlane(300.0f);
        auto& go = w.CreateObject("Quality");
        go.SetActive(false);
        panel = &go.AddComponent<QualitySettingsManager>();
        panel->_camera = camera;
        panel->_shadowQualitySlider = &Slider("Shadows", 0, 2);
        panel->_drawDistanceSlider = &Slider("Draw", 50, 1000);
        panel->textureQualitySlider = &Slider("Textures", 0, 3);
        panel->dynamicShadowDistanceSlider = &Slider("ShadowDistance", 0, 150);
        panel->renderScaleSlider = &Slider("RenderScale", 0.5f, 1.0f);
        panel->_shadowQualitySliderText = &Label("ShadowsText");
        panel->_drawDistanceSliderText = &Label("DrawText");
        panel->textureQualitySliderText = &Label("TexturesText");
        panel->dynamicShadowDistanceSliderText = &Label("ShadowDistanceText");
        panel->renderScaleSliderText = &Label("RenderScaleText");
        panel->vsyncToggle = &w.CreateObject("VSync").AddComponent<Engine::Toggle>();
        panel->antiAliasingToggle = &w.CreateObject("AA").AddComponent<Engine::Toggle>();
    }
    ~QualityPanel() override { QualitySettings::ResetToDefaults(); }

    // The range is set here, before the panel is enabled, because the panel puts the engine's
    // current values into these sliders when it opens.
    Engine::Slider& Slider(const std::string& name, float min, float max) {
        auto& s = w.CreateObject(name).AddComponent<Engine::Slider>();
        s.SetMinValue(min);
        s.SetMaxValue(max);
        return s;
    }
    Engine::Text& Label(const std::string& name) { return w.CreateObject(name).AddComponent<Engine::Text>(); }
    // Activates the panel and runs one frame, so both the work done on enabling and the work done
    // on the first frame are finished before a test looks at the controls.
    void Open() {
        panel->GetSceneObject().SetActive(true);
        w.StepFrame();
    }

    Engine::Testing::TestWorld w;
    Engine::Camera* camera = nullptr;
    QualitySettingsManager* panel = nullptr;
};

TEST_F(QualityPanel, TheControlsStartFromTheEngineAndEachSetsItsSettingAndLabel) {
    // These are set before Open because the test checks that the panel reads the engine's state
    // rather than overwriting it with the controls' own values.
    QualitySettings::SetShadowDistance(60.0f);
    QualitySettings::SetVSyncCount(1);
    QualitySettings::SetAntiAliasing(0);
    Open();
    EXPECT_FLOAT_EQ(panel->_drawDistanceSlider->Value(), 300.0f);
    EXPECT_FLOAT_EQ(panel->dynamicShadowDistanceSlider->Value(), 60.0f);
    // The label is already filled on opening, before any slider moves, and whole distances show no
    // decimals: 300.0 becomes "300".
    EXPECT_EQ(panel->_drawDistanceSliderText->GetText(), "300");
    EXPECT_TRUE(panel->vsyncToggle->IsOn());
    EXPECT_FALSE(panel->antiAliasingToggle->IsOn());

    panel->_drawDistanceSlider->SetValue(750.0f);
    EXPECT_FLOAT_EQ(camera->FarClipPlane(), 750.0f);
    EXPECT_EQ(panel->_drawDistanceSliderText->GetText(), "750");
    // The lowest step of this slider has to turn shadows off altogether, not just lower their
    // quality.
    panel->_shadowQualitySlider->SetValue(0.0f);
    EXPECT_EQ(QualitySettings::Shadows(), Engine::ShadowQuality::Disable);
    // The slider position is used as the mipmap limit itself, so 2 gives a limit of 2.
    panel->textureQualitySlider->SetValue(2.0f);
    EXPECT_EQ(QualitySettings::GlobalTextureMipmapLimit(), 2);
    panel->dynamicShadowDistanceSlider->SetValue(120.0f);
    EXPECT_FLOAT_EQ(QualitySettings::ShadowDistance(), 120.0f);
    panel->renderScaleSlider->SetValue(0.75f);
    EXPECT_FLOAT_EQ(QualitySettings::ResolutionScalingFixedDPIFactor(), 0.75f);
    // Unlike the draw distance label, this one has to keep its decimals, because the whole range
    // runs only from 0.5 to 1.
    EXPECT_EQ(panel->renderScaleSliderText->GetText(), "0.75");
    panel->vsyncToggle->SetIsOn(false);
    EXPECT_EQ(QualitySettings::VSyncCount(), 0);
    // The toggle is a bool but the setting is a number: on gives 2, not 1. For vsync above, off
    // gives 0.
    panel->antiAliasingToggle->SetIsOn(true);
    EXPECT_EQ(QualitySettings::AntiAliasing(), 2);
}

TEST_F(QualityPanel, AClosedPanelChangesNothing) {
    Open();
    // The controls themselves still move while the panel is inactive, but their changes must no
    // longer reach the camera or the settings.
    panel->GetSceneObject().SetActive(false);
    panel->_drawDistanceSlider->SetValue(900.0f);
    panel->vsyncToggle->SetIsOn(!panel->vsyncToggle->IsOn());
    EXPECT_FLOAT_EQ(camera->FarClipPlane(), 300.0f);
    // The toggle was flipped after closing, so the setting must still match its state before the
    // flip. If it now reads on, it was off when the panel closed and the count must be 0; if it
    // reads off, the count must be 1. This holds whatever the default vsync setting is.
    EXPECT_EQ(QualitySettings::VSyncCount(), panel->vsyncToggle->IsOn() ? 0 : 1);
}

} // namespace
