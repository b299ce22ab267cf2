#pragma once
// Shapes and copies of textures.
#include <memory>

namespace Engine {
class Texture;
class Texture2D;
} // namespace Engine

namespace HelvarExtensions {

class TextureExtensions {
public:
    // The longer side over the shorter: 1 for a square, never below 1.
    static float AspectRatio(const Engine::Texture& texture);
    // A readable RGBA copy of the same size, drawn through a temporary render target; the render
    // target active before stays active.
    static std::shared_ptr<Engine::Texture2D> To2D(const Engine::Texture2D& texture);
};

} // namespace HelvarExtensions
