#pragma once
// Picture operations for the editor tools: a plain-coloured texture, a sprite's pixels as a texture
// of their own, and quarter, half and three-quarter turns of a square texture. Each makes a new
// texture and leaves its source alone. InfoShop only marks an object.
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Engine {
class PixelTexture;
struct Sprite;
} // namespace Engine

namespace Arcade {

class EditorManipulate2DTexture_Pc {
public:
    static std::shared_ptr<Engine::PixelTexture> MakeTex(int width, int height, Engine::Color color);
    // The source is the sprite's texture; null (with a log line) when it is missing or not readable.
    static std::shared_ptr<Engine::PixelTexture> GenerateTextureFromSprite(const Engine::Sprite& aSprite);
    static std::shared_ptr<Engine::PixelTexture> GenerateTextureFromSprite(const Engine::Sprite& aSprite,
                                                                           const Engine::PixelTexture& source);
    // Turns are defined for square textures only: any other is refused (null, with a log line).
    static std::shared_ptr<Engine::PixelTexture> FlippeTexture90(const Engine::PixelTexture& tex);
    static std::shared_ptr<Engine::PixelTexture> FlippeTexture180(const Engine::PixelTexture& tex);
    static std::shared_ptr<Engine::PixelTexture> FlippeTexture270(const Engine::PixelTexture& tex);
};

class InfoShop : public Engine::Component {};

} // namespace Arcade
