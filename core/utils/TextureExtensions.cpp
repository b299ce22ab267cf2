/*
 * Measures textures and copies them by way of a render target; the copy depends on the order of
 * its steps, because the active render target is state shared with other drawing code.
 */
#include "core/utils/TextureExtensions.h"

#include <algorithm>

#include "engine/math/Rect.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/PixelTexture.h"

namespace HelvarExtensions {

float TextureExtensions::AspectRatio(const Engine::Texture& texture) {
    const float width = static_cast<float>(texture.Width());
    const float height = static_cast<float>(texture.Height());
    // Textures are never smaller than one pixel, so the shorter side is never zero.
    return std::max(width, height) / std::min(width, height);
}

std::shared_ptr<Engine::PixelTexture> TextureExtensions::To2D(const Engine::PixelTexture& texture) {
    const int width = texture.Width();
    const int height = texture.Height();
    auto copy = Engine::PixelTexture::Create(width, height, texture.Name());
    // Remembered before the switch below, so that it can be put back.
    Engine::RenderTexture* previous = Engine::RenderTexture::Active();
    const auto target = Engine::RenderTexture::GetTemporary(width, height, 32);
    target->Blit(texture);
    // ReadPixels is given no source, so the target must be active before the read.
    Engine::RenderTexture::SetActive(target.get());
    copy->ReadPixels(Engine::Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)), 0, 0);
    copy->Apply();
    // Restored before the release, so the temporary target is no longer active when it is handed
    // back.
    Engine::RenderTexture::SetActive(previous);
    Engine::RenderTexture::ReleaseTemporary(target);
    return copy;
}

} // namespace HelvarExtensions
