#pragma once
// Shapes and copies of textures.
#include <memory>

namespace Engine {
class Texture;
class PixelTexture;
} // namespace Engine

namespace HelvarExtensions {

class TextureExtensions {
public:
    // The longer side over the shorter: 1 for a square, never below 1.
    static float AspectRatio(const Engine::Texture& texture);
    // A readable RGBA copy of the same size, drawn through a temporary render target; the render
    // target active before stays active.
    static std::shared_ptr<Engine::PixelTexture> To2D(const Engine::PixelTexture& texture);
};

} // namespace HelvarExtensions
