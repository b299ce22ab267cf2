/*
 * Checks how a customizator brings the paintable texture on the same object to its own UV channel,
 * width and height. The table test prepares both components on an inactive object, activates it,
 * then compares the texture's values and its rebuild count with the expected ones. The count is
 * what tells a needless write from a skipped one, since both leave the same values behind. The
 * other tests cover the default settings and an object without a paintable texture.
 */
#include "paint/PaintableCustomizator.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "paint/PaintableMeshTexture.h"
#include "tests/support/TestWorld.h"

namespace {

struct Case {
    const char* name;
    MeshUVChannel textureChannel;
    int textureWidth, textureHeight;
    MeshUVChannel tolvCoord;
    int widthSize, heightSize;
    MeshUVChannel expectedChannel;
    int expectedWidth, expectedHeight;
    int expectedRebuilds; // writes of values that differ, not counting the set-up
};

TEST(PaintableCustomizator, WritesOnlyTheValuesThatDiffer) {
    const Case cases[] = {
        {"all differ", MeshUVChannel::UV0, 1024, 1024, MeshUVChannel::UV1, 2048, 2048, MeshUVChannel::UV1, 2048, 2048, 3},
        {"all equal", MeshUVChannel::UV1, 2048, 2048, MeshUVChannel::UV1, 2048, 2048, MeshUVChannel::UV1, 2048, 2048, 0},
        {"width only", MeshUVChannel::UV1, 512, 2048, MeshUVChannel::UV1, 2048, 2048, MeshUVChannel::UV1, 2048, 2048, 1},
        {"bad size kept", MeshUVChannel::UV1, 512, 512, MeshUVChannel::UV2, 0, -4, MeshUVChannel::UV2, 512, 512, 1},
    };
    for (const Case& c : cases) {
        Engine::Testing::TestWorld world;
        auto& mesh = world.CreateObject("Body");
        // Inactive while it is built, so the customizator does its work at SetActive(true), after
        // its three fields have been filled from the case.
        mesh.SetActive(false);
        auto& texture = mesh.AddComponent<PaintableMeshTexture>();
        texture.SetUVChannel(c.textureChannel);
        texture.SetWidth(c.textureWidth);
        texture.SetHeight(c.textureHeight);
        // The setters above may rebuild too, so the count so far is subtracted below. In "bad size
        // kept" that leaves 1: the channel write, with 0 and -4 refused.
        const int setUp = texture.Rebuilds();
        auto& customizator = mesh.AddComponent<PaintableCustomizator>();
        customizator.TolvCoord = c.tolvCoord;
        customizator.WidthSize = c.widthSize;
        customizator.HeightSize = c.heightSize;
        mesh.SetActive(true);

        EXPECT_EQ(texture.UVChannel(), c.expectedChannel) << c.name;
        EXPECT_EQ(texture.Width(), c.expectedWidth) << c.name;
        EXPECT_EQ(texture.Height(), c.expectedHeight) << c.name;
        EXPECT_EQ(texture.Rebuilds() - setUp, c.expectedRebuilds) << c.name;
        // Compares two truth values, so the cases with a positive width also prove that no warning
        // was logged.
        EXPECT_EQ(world.Log().Contains(Engine::LogType::Warning, "is not positive"), c.widthSize <= 0) << c.name;
    }
}

TEST(PaintableCustomizator, DefaultsAreTheSecondUVSetAt2048) {
    Engine::Testing::TestWorld world;
    auto& mesh = world.CreateObject("Body");
    auto& texture = mesh.AddComponent<PaintableMeshTexture>();
    // The object is active here, so the defaults are applied within AddComponent and no frame has
    // to pass.
    mesh.AddComponent<PaintableCustomizator>();
    EXPECT_EQ(texture.UVChannel(), MeshUVChannel::UV1);
    EXPECT_EQ(texture.Width(), 2048);
    EXPECT_EQ(texture.Height(), 2048);
}

TEST(PaintableCustomizator, AMeshWithoutAPaintableTextureIsReported) {
    Engine::Testing::TestWorld world;
    world.CreateObject("Body").AddComponent<PaintableCustomizator>();
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Warning,
                                "[PaintableCustomizator] No paintable texture on \"Body\"; nothing set up"));
}

} // namespace
