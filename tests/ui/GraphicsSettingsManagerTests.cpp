// The graphics manager on its own: the load of an empty store, the custom level's defaults, the
// shadow-map table, and ambient occlusion that cannot be set up.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Preferences.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderPipelineConfig.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"
#include "ui/GraphicsSettingsManager.h"

namespace {

// Members are destroyed in reverse order, so the world goes before the temporary folder, which
// still exists while the scene's components are torn down.
class GraphicsManagerTest : public ::testing::Test {
protected:
    // TempFolder has already opened the preference store over its persistent subfolder; this
    // reopens it over the folder's root. The quality levels are static state, so they are reset
    // before the manager's own levels are installed.
    GraphicsManagerTest() {
        Engine::Preferences::UseFolder(temp.Path());
        Engine::QualitySettings::ResetToDefaults();
        GraphicsSettingsManager::InstallQualityLevels();
        auto& cam = w.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<Engine::Camera>();
    }
    // This body runs before the members are destroyed, so the world is still alive while the
    // static settings go back to their defaults.
    ~GraphicsManagerTest() override {
        Engine::QualitySettings::ResetToDefaults();
        Engine::Preferences::Reset();
    }
    // Steps one frame before returning, so the expectations see the manager after its first frame
    // has run.
    GraphicsSettingsManager& Make() {
        auto& m = w.CreateObject("Graphics").AddComponent<GraphicsSettingsManager>();
        w.StepFrame();
        return m;
    }

    Engine::Testing::TempFolder temp;
    Engine::Testing::TestWorld w;
    Engine::Camera* camera = nullptr;
};

TEST_F(GraphicsManagerTest, EmptyStoreAndCustomLevelDefaults) {
    GraphicsSettingsManager& m = Make();
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 1);
    EXPECT_FLOAT_EQ(Engine::QualitySettings::ShadowDistance(), 40.0f);
    EXPECT_FLOAT_EQ(m.GetShadowMaxDistance(), 200.0f);
    EXPECT_FLOAT_EQ(camera->FarClipPlane(), 400.0f);
    EXPECT_EQ(Engine::QualitySettings::RenderPipeline()->MainLightShadowmapResolution(), 1024);
    EXPECT_TRUE(m.SsaoConfigured());

    // A store that holds only the custom level: the custom path with its own defaults.
    Engine::Object::Destroy(&m.GetSceneObject());
    // Destroy only takes effect with the frame, so the first manager has to be stepped away before
    // the store is emptied and a second one is made.
    w.StepFrame();
    Engine::Preferences::DeleteAll();
    Engine::Preferences::SetInt("QualityLevel", 3);
    GraphicsSettingsManager& custom = Make();
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 3);
    EXPECT_FLOAT_EQ(Engine::QualitySettings::ShadowDistance(), 50.0f);
    EXPECT_FLOAT_EQ(custom.GetShadowMaxDistance(), 50.0f);
    EXPECT_FLOAT_EQ(camera->FarClipPlane(), 500.0f);
    EXPECT_FALSE(Engine::Preferences::HasKey("DrawDistance"));
    GraphicsSettingsManager& m2 = custom;

    // Index 7 lies outside the table: it gives 1024 texels and reads back as 1, yet the stored key
    // keeps the 7 that was passed in.
    struct Case { int index, texels, read; };
    for (const Case c : {Case{0, 256, 0}, Case{2, 2048, 2}, Case{3, 4096, 3}, Case{7, 1024, 1}}) {
        m2.SetShadowResolution(c.index);
        EXPECT_EQ(Engine::QualitySettings::RenderPipeline()->MainLightShadowmapResolution(), c.texels);
        EXPECT_EQ(m2.GetShadowResolution(), c.read);
        EXPECT_EQ(Engine::Preferences::GetInt("ShadowResolution"), c.index);
    }
    // One level below the range and one above it: both are refused with a warning, and level 3
    // stays selected.
    for (int level : {-1, 5}) {
        m2.SetQualityLevel(level);
        EXPECT_TRUE(w.Log().Has(Engine::LogType::Warning, "Invalid quality level: " + std::to_string(level)));
    }
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 3);
}

TEST_F(GraphicsManagerTest, AmbientOcclusionThatCannotBeSetUpIsWarnedAndTheKeysStillStored) {
    // A pipeline without the ambient-occlusion feature.
    for (int level = 0; level < 4; ++level) {
        // The pipeline is set for the current level, so each of the four levels is selected in
        // turn. Level 1 is chosen again before the manager is made.
        Engine::QualitySettings::SetQualityLevel(level);
        Engine::QualitySettings::SetRenderPipeline(std::make_shared<Engine::RenderPipelineConfig>());
    }
    Engine::QualitySettings::SetQualityLevel(1);
    GraphicsSettingsManager& m = Make();
    EXPECT_FALSE(m.SsaoConfigured());
    EXPECT_TRUE(w.Log().Contains(Engine::LogType::Error, "Failed to initialize SSAO: Could not find instance of "));
    m.ToggleSSAO(true, 0);
    // The fallback of -1 tells a missing key from a stored quality of 0.
    EXPECT_EQ(Engine::Preferences::GetInt("SSAOQuality", -1), 0);
    EXPECT_EQ(Engine::Preferences::GetInt("SSAOEnabled", -1), 1);
    EXPECT_FLOAT_EQ(m.GetSSAORadius(), 0.5f);
    EXPECT_FALSE(m.IsSSAOEnabled());
}

} // namespace
