#pragma once
// The player's graphics settings: one of the engine's quality levels with the catalogue's preset
// record, or the custom level (3) from the preference store; a setter per setting that applies it
// to the engine at once and stores it; the state stored again when the component goes.
//
// It acts on the engine's quality settings, the active render pipeline, the main camera and the
// global post-processing volume, and when present on the frame-rate counter and the pipeline's
// ambient-occlusion feature, reached by field name (a failed lookup leaves it unconfigured).
// It also measures the frame rate the auto-optimise button reads. Main thread only.
#include <memory>
#include <string>

#include "core/catalog/GraphicsSettingsData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/FieldRecord.h"
#include "engine/ui/UiEvent.h"

namespace Engine {
class Camera;
class PostProcessVolume;
class RenderPipelineConfig;
struct QualityLevel;
} // namespace Engine
namespace Platform {
class FrameRateCounterOverlay;
}

class GraphicsSettingsManager : public Engine::Component {
public:
    static constexpr const char* KEY_QUALITY_LEVEL = "QualityLevel";
    static constexpr const char* KEY_SHADOW_QUALITY = "ShadowQuality";
    static constexpr const char* KEY_SHADOW_RESOLUTION = "ShadowResolution";
    static constexpr const char* KEY_ANTIALIASING = "Antialiasing";
    static constexpr const char* KEY_TEXTURE_QUALITY = "TextureQuality";
    static constexpr const char* KEY_POST_PROCESSING = "PostProcessingEnabled";
    static constexpr const char* KEY_OCCLUSION = "OcclusionEnabled";
    static constexpr const char* KEY_FX = "FXEnabled";
    static constexpr const char* KEY_FPS = "FPSCheckerEnabled";
    static constexpr const char* KEY_VSYNC = "VSyncEnabled";
    static constexpr const char* KEY_HDR = "HDREnabled";
    static constexpr const char* KEY_SSAO = "SSAOEnabled";
    static constexpr const char* KEY_SSAO_QUALITY = "SSAOQuality";
    static constexpr const char* KEY_RENDER_SCALE = "RenderScale";
    static constexpr const char* KEY_DRAW_DISTANCE = "DrawDistance";
    static constexpr const char* KEY_DETAIL_DISTANCE = "DetailDistance";
    static constexpr const char* KEY_SHADOW_DISTANCE = "ShadowDistance";
    static constexpr const char* KEY_SHADOW_MAX_DISTANCE = "ShadowMaxDistance";
    static constexpr const char* KEY_TARGET_FRAME_RATE = "TargetFrameRate";
    static constexpr int CustomLevel = 3;

    GraphicsSettingsManager() = default;
    GraphicsSettingsManager(const GraphicsSettingsManager& other);
    ~GraphicsSettingsManager() override;

    // The graphics catalogue, copied in by the scene: the occlusion toggle changes its presets.
    GraphicsSettingsData settingsData;
    Engine::Ref<Platform::FrameRateCounterOverlay> _fpsCounter;
    Engine::Ref<Engine::PostProcessVolume> globalVolume;
    Engine::Ref<Engine::Camera> mainCamera;
    std::shared_ptr<Engine::RenderPipelineConfig> _pipeline;
    Engine::UiEvent<> OnSettingsChanged;

    const GraphicsSettingsData& SettingsData() const { return settingsData; }
    // Frames per second over the last half second of real time; 0 before the first measurement.
    float CurrentFps() const { return currentFps_; }
    void SetCurrentFps(float fps) { currentFps_ = fps; }

    // The engine's level table of the game: the three presets and the custom level, each with its
    // own pipeline carrying the ambient-occlusion feature; level 1 current.
    static void InstallQualityLevels();

    void SetQualityLevel(int level);
    void ApplyQualitySettings(const QualityLevelData* q);
    void ApplyCustomQualitySettings();
    void ResetToDefaults();
    const QualityLevelData* GetCurrentQualityData() const;
    QualityLevelData* CurrentQualityRecord();

    void TogglePostProcessing(bool enabled);
    void ToggleFX(bool enabled);
    void ToggleShadows(bool enabled);
    void ToggleFpsCounter(bool enabled);
    void ToggleHDR(bool enabled);
    void ToggleOcclusion(bool enabled);
    void ToggleSSAO(bool enabled, int qualityLevel);
    void SetSSAOQuality(int level) { ToggleSSAO(true, level); }
    void SetShadowDistance(float distance);
    void SetShadowMaxDistance(float distance);
    void SetDrawDistance(float distance);
    void SetRenderScale(float scale);
    void SetShadowResolution(int index);
    void SetShadowLevel(int level);
    void SetTextureQualityLevel(int level);
    void SetDetailDistance(float distance);
    void SetMipMapStreaming(int level);

    float GetRenderScale() const;
    float GetShadowMaxDistance() const;
    int GetShadowResolution() const;
    static int GetShadowResolutionFromIndex(int index);
    // Texels to index: 256 -> 0, 2048 -> 2, 4096 -> 3, anything else -> 1.
    static int ShadowResolutionIndex(int texels);
    int GetSSAOQuality() const;
    float GetDetailDistance() const;
    bool IsSSAOEnabled() const;
    float GetSSAORadius() const;
    void SetSSAOEnabled(bool enabled);
    void SetSSAORadius(float radius);
    void SetSSAOIntensity(float intensity);
    void SetSSAOSampleCount(int count);
    bool SsaoConfigured() const { return _ssaoSettings != nullptr; }
    static bool IsMobileDevice();
    static std::string GetDeviceInfo();

    void LoadSettings();
    void SaveSettings();

    void OnCreate() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void InitializeComponents();
    void ReadPipeline();
    void SsaoConfigurator();

    std::shared_ptr<Engine::FieldRecord> _ssaoSettings;
    Engine::FieldValue* _fRadius = nullptr; // into _ssaoSettings
    float currentFps_ = 0.0f;
    float fpsSeconds_ = 0.0f;
    int fpsFrames_ = 0;
    bool saved_ = false;
};
