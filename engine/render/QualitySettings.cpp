/*
 * Keeps one process-wide list of quality levels, the index of the selected one and a fallback
 * render pipeline. The getters and setters for single settings go through Current(), so they act
 * on the selected level alone. Setters therefore edit that level in place, and the edits are still
 * there after switching away and back. SetLevels and ResetToDefaults replace the list as a whole.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

#include "engine/log/Debug.h"
#include "engine/render/RenderPipelineConfig.h"

namespace Engine {

namespace {

// `levels` must never be empty and `current` must index it, because Current() looks the level up
// without a check. SetLevels and SetQualityLevel keep this rule.
struct State {
    std::vector<QualityLevel> levels;
    int current = 0;
    std::shared_ptr<RenderPipelineConfig> defaultPipeline;
};

std::vector<QualityLevel> DefaultLevels() {
    std::vector<QualityLevel> levels;
    const char* names[] = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    const float distances[] = {15.0f, 20.0f, 40.0f, 70.0f, 100.0f, 150.0f};
    const int aa[] = {0, 0, 0, 2, 4, 4};
    // The three tables run in step with this index, so a new level needs an entry in each and a
    // higher loop limit.
    for (int i = 0; i < 6; ++i) {
        QualityLevel q;
        q.Name = names[i];
        q.Shadows = i == 0 ? ShadowQuality::Disable : (i < 3 ? ShadowQuality::HardOnly : ShadowQuality::All);
        q.ShadowDistance = distances[i];
        q.AntiAliasing = aa[i];
        q.VSyncCount = i == 0 ? 0 : 1;
        // Grows evenly by level: 0.3 for the first, 1.1 for the third and 2.3 for the last.
        q.LodBias = 0.3f + 0.4f * static_cast<float>(i);
        levels.push_back(q);
    }
    return levels;
}

// A function-local static is built on first use, so the settings can be reached even while other
// globals are being initialised.
State& S() {
    static State state{DefaultLevels(), 5, nullptr};
    return state;
}
// Returns a reference into the vector, which replacing the list invalidates; use it at once and
// don't keep it.
QualityLevel& Current() { return S().levels[static_cast<std::size_t>(S().current)]; }

} // namespace

// Drops edits made to the levels and the default pipeline too, and selects the last level, index
// 5.
void QualitySettings::ResetToDefaults() { S() = State{DefaultLevels(), 5, nullptr}; }

void QualitySettings::SetLevels(std::vector<QualityLevel> levels, int current) {
    if (levels.empty()) {
        Debug::LogError("[Quality] A list of quality levels needs at least one level");
        return;
    }
    S().levels = std::move(levels);
    // Clamped against the new list, so the levels have to be stored first: current = 9 with 3
    // levels selects 2.
    S().current = std::clamp(current, 0, static_cast<int>(S().levels.size()) - 1);
}

std::vector<std::string> QualitySettings::Names() {
    std::vector<std::string> names;
    for (const auto& l : S().levels) names.push_back(l.Name);
    return names;
}
int QualitySettings::Count() { return static_cast<int>(S().levels.size()); }
int QualitySettings::GetQualityLevel() { return S().current; }

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
    (void)applyExpensiveChanges;
    // Unlike SetLevels, an index out of range is not clamped; the selection stays as it was.
    if (index < 0 || index >= Count()) {
        Debug::LogWarning("[Quality] There is no quality level " + std::to_string(index));
        return;
    }
    S().current = index;
}

ShadowQuality QualitySettings::Shadows() { return Current().Shadows; }
void QualitySettings::SetShadows(ShadowQuality v) { Current().Shadows = v; }
ShadowResolution QualitySettings::GetShadowResolution() { return Current().ShadowMapResolution; }
void QualitySettings::SetShadowResolution(ShadowResolution v) { Current().ShadowMapResolution = v; }
float QualitySettings::ShadowDistance() { return Current().ShadowDistance; }
// Negative values become 0, and so does NaN, since it fails the comparison.
void QualitySettings::SetShadowDistance(float v) { Current().ShadowDistance = v > 0.0f ? v : 0.0f; }
int QualitySettings::VSyncCount() { return Current().VSyncCount; }
void QualitySettings::SetVSyncCount(int v) { Current().VSyncCount = std::clamp(v, 0, 4); }
int QualitySettings::AntiAliasing() { return Current().AntiAliasing; }
// Rounds down to a supported sample count of 0, 2, 4 or 8: 6 becomes 4, 1 becomes 0 and 16 becomes
// 8.
void QualitySettings::SetAntiAliasing(int v) { Current().AntiAliasing = v >= 8 ? 8 : v >= 4 ? 4 : v >= 2 ? 2 : 0; }
float QualitySettings::LodBias() { return Current().LodBias; }
void QualitySettings::SetLodBias(float v) { Current().LodBias = v; }
float QualitySettings::ResolutionScalingFixedDPIFactor() { return Current().ResolutionScalingFixedDPIFactor; }
void QualitySettings::SetResolutionScalingFixedDPIFactor(float v) { Current().ResolutionScalingFixedDPIFactor = v; }
int QualitySettings::GlobalTextureMipmapLimit() { return Current().GlobalTextureMipmapLimit; }
void QualitySettings::SetGlobalTextureMipmapLimit(int v) { Current().GlobalTextureMipmapLimit = std::max(0, v); }
bool QualitySettings::SoftParticles() { return Current().SoftParticles; }
void QualitySettings::SetSoftParticles(bool v) { Current().SoftParticles = v; }
int QualitySettings::PixelLightCount() { return Current().PixelLightCount; }
void QualitySettings::SetPixelLightCount(int v) { Current().PixelLightCount = std::max(0, v); }
bool QualitySettings::StreamingMipmapsActive() { return Current().StreamingMipmapsActive; }
void QualitySettings::SetStreamingMipmapsActive(bool v) { Current().StreamingMipmapsActive = v; }
float QualitySettings::StreamingMipmapsMemoryBudget() { return Current().StreamingMipmapsMemoryBudget; }
void QualitySettings::SetStreamingMipmapsMemoryBudget(float v) { Current().StreamingMipmapsMemoryBudget = v; }
int QualitySettings::StreamingMipmapsMaxLevelReduction() { return Current().StreamingMipmapsMaxLevelReduction; }
void QualitySettings::SetStreamingMipmapsMaxLevelReduction(int v) { Current().StreamingMipmapsMaxLevelReduction = v; }
int QualitySettings::StreamingMipmapsMaxFileIORequests() { return Current().StreamingMipmapsMaxFileIORequests; }
void QualitySettings::SetStreamingMipmapsMaxFileIORequests(int v) { Current().StreamingMipmapsMaxFileIORequests = v; }

std::shared_ptr<RenderPipelineConfig> QualitySettings::RenderPipeline() {
    // The level's own pipeline wins over the default; the result is null when neither is set.
    return Current().RenderPipeline ? Current().RenderPipeline : S().defaultPipeline;
}
// Passing null removes the level's own choice, so RenderPipeline() falls back to the default.
void QualitySettings::SetRenderPipeline(std::shared_ptr<RenderPipelineConfig> p) { Current().RenderPipeline = std::move(p); }
std::shared_ptr<RenderPipelineConfig> QualitySettings::DefaultRenderPipeline() { return S().defaultPipeline; }
void QualitySettings::SetDefaultRenderPipeline(std::shared_ptr<RenderPipelineConfig> p) { S().defaultPipeline = std::move(p); }

} // namespace Engine
