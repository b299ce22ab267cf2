/*
 * Keeps a car mesh's paint as a row-by-row array of colours that is allocated only by the first
 * blend, and lists the enabled textures for the decal hits. An empty array stands for a fully
 * transparent texture, which is what a rebuild returns to.
 */
#include "paint/PaintableMeshTexture.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/PixelTexture.h"

namespace {
std::vector<PaintableMeshTexture*>& Registry() {
    static std::vector<PaintableMeshTexture*> enabled;
    return enabled;
}
} // namespace

void PaintableMeshTexture::Rebuild() {
    ++rebuilds_;
    // Pixels are addressed by y * width, so old contents would be misread after a change of width.
    pixels_.clear();
}

void PaintableMeshTexture::SetUVChannel(MeshUVChannel channel) {
    uvChannel_ = channel;
    Rebuild();
}

void PaintableMeshTexture::SetWidth(int width) {
    width_ = width;
    Rebuild();
}

void PaintableMeshTexture::SetHeight(int height) {
    height_ = height;
    Rebuild();
}

Engine::Color PaintableMeshTexture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return Engine::Color::clear;
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void PaintableMeshTexture::BlendPixel(int x, int y, Engine::Color color, float alpha) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (pixels_.empty()) pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Engine::Color::clear);
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    Engine::Color& dst = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
    // Coverage builds up without passing 1: two blends of alpha 0.5 leave 0.5 + 0.5 * 0.5 = 0.75.
    const float outA = alpha + dst.a * (1.0f - alpha);
    dst = {color.r * alpha + dst.r * (1.0f - alpha), color.g * alpha + dst.g * (1.0f - alpha),
           color.b * alpha + dst.b * (1.0f - alpha), outA};
}

// This is the live list, so enabling or disabling a texture while looping over it invalidates the
// loop.
const std::vector<PaintableMeshTexture*>& PaintableMeshTexture::Enabled() { return Registry(); }

void PaintableMeshTexture::OnEnable() {
    auto& enabled = Registry();
    if (std::find(enabled.begin(), enabled.end(), this) == enabled.end()) enabled.push_back(this);
}

void PaintableMeshTexture::OnDisable() {
    auto& enabled = Registry();
    // Removing an absent entry does nothing, so being disabled and then destroyed is harmless.
    enabled.erase(std::remove(enabled.begin(), enabled.end(), this), enabled.end());
}

std::shared_ptr<Engine::PixelTexture> PaintableMeshTexture::ReadableCopy() const {
    auto copy = Engine::PixelTexture::Create(width_, height_, GetSceneObject().Name() + " (readable)");
    if (!pixels_.empty()) copy->SetPixels(pixels_);
    copy->Apply(false);
    return copy;
}
