#pragma once
// The settings of the render pipeline that the quality screens change.
#include <memory>
#include <string>

#include "engine/render/FieldRecord.h"

namespace Engine {

class RenderPipelineConfig {
public:
    explicit RenderPipelineConfig(std::string name = "Pipeline") : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    bool SupportsHDR() const { return supportsHDR_; }
    void SetSupportsHDR(bool value) { supportsHDR_ = value; }
    // Texels of the main light's shadow map (256, 512, 1024, 2048, 4096).
    int MainLightShadowmapResolution() const { return shadowResolution_; }
    void SetMainLightShadowmapResolution(int texels) { shadowResolution_ = texels; }
    // 0.1..2, clamped.
    float RenderScale() const { return renderScale_; }
    void SetRenderScale(float scale) { renderScale_ = scale != scale ? 1.0f : (scale < 0.1f ? 0.1f : (scale > 2.0f ? 2.0f : scale)); }
    float ShadowDistance() const { return shadowDistance_; }
    void SetShadowDistance(float distance) { shadowDistance_ = distance < 0.0f ? 0.0f : distance; }
    int MsaaSampleCount() const { return msaa_; }
    void SetMsaaSampleCount(int samples) { msaa_ = samples; }
    // The renderer's data, reached by field name: "m_RendererFeatures" lists its features (none by
    // default).
    const std::shared_ptr<FieldRecord>& Renderer() const { return renderer_; }

private:
    std::string name_;
    bool supportsHDR_ = true;
    int shadowResolution_ = 2048;
    float renderScale_ = 1.0f;
    float shadowDistance_ = 50.0f;
    int msaa_ = 1;
    std::shared_ptr<FieldRecord> renderer_ = std::make_shared<FieldRecord>(
        FieldRecord{"Engine.Rendering.ForwardRendererData, Engine.Rendering", {{"m_RendererFeatures", FieldRecordList{}}}});
};

} // namespace Engine
