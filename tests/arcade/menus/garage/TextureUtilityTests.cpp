/*
 * Checks the filling, turning and cutting out of small textures by comparing pixels exactly. The
 * turns are tested both against their index formulas and against each other, since a pair of turns
 * that add up to a full circle must restore the source. Input that cannot be handled, a non-square
 * texture or a sprite reaching past its texture, has to give a null result, so callers must test
 * the pointer before using it.
 */
#include <gtest/gtest.h>

#include "arcade/menus/garage/TextureUtility.h"
#include "engine/render/PixelTexture.h"
#include "engine/ui/Sprite.h"
#include "tests/support/TestWorld.h"

namespace Arcade {
namespace {

using Engine::Color;
using Engine::PixelTexture;
using T = EditorManipulate2DTexture_Pc;

// Every pixel a colour of its own, so any misplaced one shows.
std::shared_ptr<PixelTexture> Numbered(int w, int h) {
    auto tex = PixelTexture::Create(w, h);
    // Eighths are exact in binary floating point, so colours can be compared for equality. Sizes
    // up to 8 keep every channel below 1.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) tex->SetPixel(x, y, Color(x / 8.0f, y / 8.0f, 0.5f, 1.0f));
    return tex;
}

bool Same(const PixelTexture& a, const PixelTexture& b) {
    // The sizes are compared as well, because a 2x8 and a 4x4 texture could hold the same sequence
    // of pixels.
    return a.Width() == b.Width() && a.Height() == b.Height() && a.GetPixels() == b.GetPixels();
}

TEST(TextureUtility, MakeTexFillsEveryPixel) {
    auto tex = T::MakeTex(2, 3, Color(1.0f, 0.0f, 1.0f, 1.0f));
    ASSERT_EQ(tex->GetPixels().size(), 6u);
    for (const Color& c : tex->GetPixels()) EXPECT_EQ(c, Color(1.0f, 0.0f, 1.0f, 1.0f));
    // The pixels are applied once for the whole texture, not once for each of the six.
    EXPECT_EQ(tex->ApplyCount(), 1);
}

TEST(TextureUtility, TurnsOfASquareComeBackAndFollowTheirFormulas) {
    auto src = Numbered(4, 4);
    auto quarter = T::FlippeTexture90(*src);
    auto half = T::FlippeTexture180(*src);
    ASSERT_TRUE(quarter && half);
    EXPECT_EQ(quarter->GetPixel(0, 0), src->GetPixel(3, 0)); // src(N-1-y, x)
    // With N = 4 the formula gives src(4 - 1 - 2, 1) = src(1, 1). The half turn mirrors both axes,
    // so (0, 1) below comes from (3, 2).
    EXPECT_EQ(quarter->GetPixel(1, 2), src->GetPixel(1, 1));
    EXPECT_EQ(half->GetPixel(0, 1), src->GetPixel(3, 2));
    EXPECT_TRUE(Same(*T::FlippeTexture180(*half), *src));
    EXPECT_TRUE(Same(*T::FlippeTexture270(*quarter), *src));
    EXPECT_TRUE(Same(*T::FlippeTexture90(*T::FlippeTexture90(*src)), *half));
    EXPECT_TRUE(Same(*Numbered(4, 4), *src)); // the source is left alone
}

TEST(TextureUtility, TurnsOfANonSquareTextureAreRefusedWithALogLine) {
    Engine::Testing::TestWorld world;
    auto wide = Numbered(4, 2);
    EXPECT_EQ(T::FlippeTexture90(*wide), nullptr);
    EXPECT_EQ(T::FlippeTexture180(*wide), nullptr);
    EXPECT_EQ(T::FlippeTexture270(*wide), nullptr);
    EXPECT_TRUE(world.Log().Contains(Engine::LogType::Warning, "a quarter turn turns only square textures; 4x2 refused"));
}

TEST(TextureUtility, SpritePixelsComeFromItsRectangle) {
    Engine::Testing::TestWorld world;
    auto src = Numbered(8, 8);
    // Fractions are cut off, not rounded: the rectangle becomes x 2, y 1, width 3, height 2, where
    // rounding would give 3 and 4 for x and width. Pixel (2, 1) of the result is therefore source
    // pixel (4, 2).
    auto sprite = Engine::Sprite::Create("Icon", Engine::Rect(2.7f, 1.2f, 3.9f, 2.0f), src->InstanceId());
    auto tex = T::GenerateTextureFromSprite(*sprite);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->Width(), 3);
    EXPECT_EQ(tex->Height(), 2);
    EXPECT_EQ(tex->GetPixel(0, 0), src->GetPixel(2, 1));
    EXPECT_EQ(tex->GetPixel(2, 1), src->GetPixel(4, 2));
    // Starting at 6 with a size of 4 it would end at 10 in a texture of 8. It is refused as a
    // whole, not clipped.
    auto outside = Engine::Sprite::Create("Far", Engine::Rect(6.0f, 6.0f, 4.0f, 4.0f), src->InstanceId());
    EXPECT_EQ(T::GenerateTextureFromSprite(*outside), nullptr);
}

} // namespace
} // namespace Arcade
