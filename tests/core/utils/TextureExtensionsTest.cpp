/*
 * Checks the texture and sprite helpers on small pixel textures built in memory: whole-texture
 * sprites, aspect ratios and copying into a new texture. A sprite refers to its texture by
 * instance id, so it can outlive the texture, and one case depends on that. The copy case also
 * changes the active render target, which is shared static state, and clears it before ending.
 */
#include <gtest/gtest.h>

#include "core/utils/CorvuExtensions.h"
#include "core/utils/SpriteExtensions.h"
#include "core/utils/TextureExtensions.h"
#include "engine/log/Debug.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/PixelTexture.h"
#include "engine/ui/Sprite.h"

using namespace HelvarExtensions;

TEST(TextureExtensionsTest, WholeTextureSpriteSizeAndRect) {
    const auto texture = Engine::PixelTexture::Create(64, 32, "Flag");
    const auto sprite = CorvuExtensions::ToSprite(*texture);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Texture, texture->InstanceId());
    EXPECT_EQ(sprite->Name, "Flag");
    EXPECT_FLOAT_EQ(sprite->TextureRect.x, 0.0f);
    EXPECT_FLOAT_EQ(sprite->TextureRect.y, 0.0f);
    EXPECT_FLOAT_EQ(sprite->TextureRect.width, 64.0f);
    EXPECT_FLOAT_EQ(sprite->TextureRect.height, 32.0f);
    EXPECT_EQ(CorvuExtensions::Size(*texture), Engine::Vector2(64.0f, 32.0f));
    EXPECT_FLOAT_EQ(CorvuExtensions::Pivot.x, 0.5f);
    EXPECT_FLOAT_EQ(CorvuExtensions::Pivot.y, 0.5f);
}

TEST(TextureExtensionsTest, AspectRatioIsLongerOverShorterSide) {
    struct Case {
        int width, height;
        float expected;
    };
    for (const Case c : {Case{100, 50, 2.0f}, Case{50, 100, 2.0f}, Case{40, 40, 1.0f}, Case{30, 20, 1.5f}}) {
        const auto texture = Engine::PixelTexture::Create(c.width, c.height);
        EXPECT_FLOAT_EQ(TextureExtensions::AspectRatio(*texture), c.expected) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(SpriteExtensions::AspectRatio(*CorvuExtensions::ToSprite(*texture)), c.expected);
    }
}

TEST(TextureExtensionsTest, SpriteWithoutItsTextureFallsBackToItsRectangle) {
    Engine::CapturingLogSink log;
    std::shared_ptr<const Engine::Sprite> sprite;
    {
        // The texture's handle ends with this inner block while the sprite lives on. The ratio
        // must then come from the sprite's own rectangle, 40 / 10 = 4, and a warning is logged.
        const auto texture = Engine::PixelTexture::Create(10, 40);
        sprite = CorvuExtensions::ToSprite(*texture);
    }
    EXPECT_FLOAT_EQ(SpriteExtensions::AspectRatio(*sprite), 4.0f);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "has no texture"));
    EXPECT_FLOAT_EQ(SpriteExtensions::AspectRatio(*Engine::Sprite::Create("Empty")), 1.0f);
}

TEST(TextureExtensionsTest, To2DCopiesThePixelsAndKeepsTheActiveTarget) {
    const auto source = Engine::PixelTexture::Create(3, 2);
    // Opposite corners get different colours and alphas, so a copy mirrored on either axis fails
    // the pixel comparison.
    source->SetPixel(0, 0, Engine::Color(1, 0, 0, 1));
    source->SetPixel(2, 1, Engine::Color(0, 0, 1, 0.5f));
    source->Apply(true, true); // even an unreadable source can be copied
    // A target is made active beforehand so that the check after the copy can tell a restored
    // target from one left at null.
    Engine::RenderTexture screen(8, 8);
    Engine::RenderTexture::SetActive(&screen);

    const auto copy = TextureExtensions::To2D(*source);

    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), source.get());
    EXPECT_EQ(copy->Width(), 3);
    EXPECT_EQ(copy->Height(), 2);
    EXPECT_TRUE(copy->IsReadable());
    EXPECT_EQ(copy->ApplyCount(), 1);
    EXPECT_EQ(copy->Pixels32(), source->Pixels32());
    EXPECT_EQ(Engine::RenderTexture::Active(), &screen);
    // The active target points at a local, so it is cleared before screen is destroyed.
    Engine::RenderTexture::SetActive(nullptr);
}
