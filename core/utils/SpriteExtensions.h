#pragma once
// Shapes of sprites.
namespace Engine {
struct Sprite;
}

namespace HelvarExtensions {

class SpriteExtensions {
public:
    // That of the sprite's texture. A sprite whose texture is gone (or that never had one) is
    // measured by its own rectangle instead, with a warning; an empty rectangle gives 1.
    static float AspectRatio(const Engine::Sprite& sprite);
};

} // namespace HelvarExtensions
