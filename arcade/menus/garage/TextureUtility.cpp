/*
 * Builds new pixel textures from a colour, from a sprite's rectangle or by turning a square
 * texture. Input is checked before the new texture is created, and a refusal is a log line and a
 * null result, so callers of the sprite and turn methods must test for null. The three turns share
 * one loop and differ just in the coordinate mapping they pass in.
 */
#include "arcade/menus/garage/TextureUtility.h"

#include <vector>

#include "engine/log/Debug.h"
#include "engine/render/PixelTexture.h"
#include "engine/ui/Sprite.h"

namespace Arcade {

namespace {
using Engine::PixelTexture;

// Last step of each builder: the pixels written so far are applied before the texture is handed
// out.
std::shared_ptr<PixelTexture> Applied(std::shared_ptr<PixelTexture> tex) {
    tex->Apply(true);
    return tex;
}

// dst(x, y) = src(from(x, y)) over a square texture of side n.
template <typename From>
std::shared_ptr<PixelTexture> Turn(const PixelTexture& src, const char* what, From from) {
    const int n = src.Width();
    if (src.Height() != n) {
        Engine::Debug::LogWarning(std::string("Texture utility: ") + what + " turns only square textures; " +
                                  std::to_string(src.Width()) + "x" + std::to_string(src.Height()) + " refused");
        return nullptr;
    }
    auto dst = PixelTexture::Create(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The mapping runs from target to source, so each target pixel is written exactly once
            // and no gaps can appear.
            const auto [sx, sy] = from(n, x, y);
            dst->SetPixel(x, y, src.GetPixel(sx, sy));
        }
    return Applied(dst);
}

struct XY {
    int x, y;
};
} // namespace

std::shared_ptr<PixelTexture> EditorManipulate2DTexture_Pc::MakeTex(int width, int height, Engine::Color color) {
    auto tex = PixelTexture::Create(width, height);
    // Sized from the texture as created, not from the arguments, so the array matches it. The
    // casts come before the product to keep it out of int range limits.
    std::vector<Engine::Color> pixels(static_cast<std::size_t>(tex->Width()) * static_cast<std::size_t>(tex->Height()), color);
    tex->SetPixels(pixels);
    return Applied(tex);
}

std::shared_ptr<PixelTexture> EditorManipulate2DTexture_Pc::GenerateTextureFromSprite(const Engine::Sprite& aSprite) {
    // The cast gives null both for an unknown id and for an object of another type.
    auto* source = dynamic_cast<PixelTexture*>(Engine::Object::FindById(aSprite.Texture));
    if (!source) {
        Engine::Debug::LogWarning("Texture utility: the sprite " + aSprite.Name + " has no pixel texture");
        return nullptr;
    }
    return GenerateTextureFromSprite(aSprite, *source);
}

std::shared_ptr<PixelTexture> EditorManipulate2DTexture_Pc::GenerateTextureFromSprite(const Engine::Sprite& aSprite,
                                                                                    const PixelTexture& source) {
    // The casts cut off fractions: 10.7 becomes 10.
    const int x = static_cast<int>(aSprite.TextureRect.x);
    const int y = static_cast<int>(aSprite.TextureRect.y);
    const int w = static_cast<int>(aSprite.TextureRect.width);
    const int h = static_cast<int>(aSprite.TextureRect.height);
    // Touching the edge is allowed: in a texture 128 wide, x 96 with width 32 passes and x 97 is
    // refused.
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > source.Width() || y + h > source.Height()) {
        Engine::Debug::LogWarning("Texture utility: the rectangle of sprite " + aSprite.Name + " lies outside its texture");
        return nullptr;
    }
    auto tex = PixelTexture::Create(w, h);
    tex->SetPixels(source.GetPixels(x, y, w, h));
    return Applied(tex);
}

std::shared_ptr<PixelTexture> EditorManipulate2DTexture_Pc::FlippeTexture90(const PixelTexture& tex) {
    // For side 4, target (0,0) takes source (3,0) and (1,0) takes (3,1): the last source column
    // becomes row 0.
    return Turn(tex, "a quarter turn", [](int n, int x, int y) { return XY{n - 1 - y, x}; });
}

std::shared_ptr<PixelTexture> EditorManipulate2DTexture_Pc::FlippeTexture180(const PixelTexture& tex) {
    // For side 4, target (0,0) takes source (3,3).
    return Turn(tex, "a half turn", [](int n, int x, int y) { return XY{n - 1 - x, n - 1 - y}; });
}

std::shared_ptr<PixelTexture> EditorManipulate2DTexture_Pc::FlippeTexture270(const PixelTexture& tex) {
    // For side 4, target (0,0) takes source (0,3). This mapping undoes FlippeTexture90.
    return Turn(tex, "a three-quarter turn", [](int n, int x, int y) { return XY{y, n - 1 - x}; });
}

} // namespace Arcade
