#pragma once
// The quality levels and the settings of the current one. Changing a setting changes it for the
// current level, and SetQualityLevel brings back the chosen level's own settings, as levels are
// kept per level. Global state: tests start from ResetToDefaults().
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class RenderPipelineConfig;

enum class ShadowQuality { Disable, HardOnly, All };
enum class ShadowResolution { Low, Medium, High, VeryHigh };

struct QualityLevel {
    std::string Name;
    ShadowQuality Shadows = ShadowQuality::All;
    Engine::ShadowResolution ShadowMapResolution = Engine::ShadowResolution::Medium;
    float ShadowDistance = 50.0f;
    int VSyncCount = 1;       // 0..4
    int AntiAliasing = 0;     // 0, 2, 4 or 8 samples
    float LodBias = 1.0f;
    float ResolutionScalingFixedDPIFactor = 1.0f;
    int GlobalTextureMipmapLimit = 0;
    bool SoftParticles = false;
    int PixelLightCount = 4;
    bool StreamingMipmapsActive = false;
    float StreamingMipmapsMemoryBudget = 512.0f; // MB
    int StreamingMipmapsMaxLevelReduction = 2;
    int StreamingMipmapsMaxFileIORequests = 1024;
    std::shared_ptr<RenderPipelineConfig> RenderPipeline; // null: the default pipeline
};

class QualitySettings {
public:
    // Six levels, "Very Low" to "Ultra", the last one current; the default pipeline cleared.
    static void ResetToDefaults();
    // Replaces the levels (at least one; an empty list is refused with an error); `current` is clamped.
    static void SetLevels(std::vector<QualityLevel> levels, int current);

    static std::vector<std::string> Names();
    static int Count();
    static int GetQualityLevel();
    // Out of range: a warning, and the level stays.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);

    static ShadowQuality Shadows();
    static void SetShadows(ShadowQuality value);
    static ShadowResolution GetShadowResolution();
    static void SetShadowResolution(ShadowResolution value);
    static float ShadowDistance();
    static void SetShadowDistance(float value);
    // Clamped to 0..4.
    static int VSyncCount();
    static void SetVSyncCount(int value);
    // Rounded down to 0, 2, 4 or 8.
    static int AntiAliasing();
    static void SetAntiAliasing(int value);
    static float LodBias();
    static void SetLodBias(float value);
    static float ResolutionScalingFixedDPIFactor();
    static void SetResolutionScalingFixedDPIFactor(float value);
    static int GlobalTextureMipmapLimit();
    static void SetGlobalTextureMipmapLimit(int value);
    static bool SoftParticles();
    static void SetSoftParticles(bool value);
    static int PixelLightCount();
    static void SetPixelLightCount(int value);
    static bool StreamingMipmapsActive();
    static void SetStreamingMipmapsActive(bool value);
    static float StreamingMipmapsMemoryBudget();
    static void SetStreamingMipmapsMemoryBudget(float value);
    static int StreamingMipmapsMaxLevelReduction();
    static void SetStreamingMipmapsMaxLevelReduction(int value);
    static int StreamingMipmapsMaxFileIORequests();
    static void SetStreamingMipmapsMaxFileIORequests(int value);

    // The current level's pipeline, or the default one when the level names none.
    static std::shared_ptr<RenderPipelineConfig> RenderPipeline();
    static void SetRenderPipeline(std::shared_ptr<RenderPipelineConfig> pipeline);
    static std::shared_ptr<RenderPipelineConfig> DefaultRenderPipeline();
    static void SetDefaultRenderPipeline(std::shared_ptr<RenderPipelineConfig> pipeline);
};

} // namespace Engine
