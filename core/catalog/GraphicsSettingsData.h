#pragma once
// The graphics quality presets and the switches around them.
#include <string>
#include <vector>

enum class ShadowQuality : int { Disable = 0, HardOnly = 1, All = 2 };

struct QualityLevelData {
    std::string displayName;
    std::string description;
    int qualityLevel = 0;
    ShadowQuality shadowQuality = ShadowQuality::HardOnly;
    int antialiasingLevel = 0;
    int textureQuality = 0;
    bool enablePostProcessing = true;
    bool enableOcclusion = false;
    int targetFrameRate = 60;
    bool mipMapStreaming = true;
    float mipMapStreamingMemoryBudget = 128.0f;
    int mipMapStreamingMaxLevelReduction = 2;
    int vSyncCount = 1;
    bool enableSSAO = true;
    int ssaoQuality = 1;
    bool enableHDR = true;
    int shadowResolution = 1024;
    float shadowDistance = 40.0f;
    float drawDistance = 400.0f;
    bool enableSoftParticles = false;
};

struct GraphicsSettingsData {
    std::vector<QualityLevelData> qualityLevels = std::vector<QualityLevelData>(3);
    bool enableMobileOptimization = true;
    bool enableAdaptiveQuality = true;
    float adaptiveQualityThreshold = 30.0f;
    int defaultQualityLevel = 1;
    bool showPerformanceWarnings = true;
    float warningFpsThreshold = 25.0f;
    bool enableVSync = true;
    bool enableHDR = true;
    bool enableSoftParticles = true;
    bool enableRealtimeReflections = false;

    const std::vector<QualityLevelData>& QualityLevels() const { return qualityLevels; }
    bool EnableMobileOptimization() const { return enableMobileOptimization; }
    int DefaultQualityLevel() const { return defaultQualityLevel; }
    bool ShowPerformanceWarnings() const { return showPerformanceWarnings; }

    // The preset at `index`, or the first one for an index outside the list; null only when
    // there are no presets at all.
    const QualityLevelData* GetQualityLevel(int index) const;
    // The preset of the engine's current quality level, as the caller reads it.
    const QualityLevelData* GetCurrentQualityLevel(int currentQualityLevel) const {
        return GetQualityLevel(currentQualityLevel);
    }
};
