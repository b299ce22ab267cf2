// The device programs run on the processor, the texture byte count, compression flags, uv sets and
// render resources by path.
#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/render/GpuPrograms.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PixelTexture.h"
#include "engine/render/RenderResources.h"
#include "engine/render/RenderTexture.h"
#include "tests/support/TestWorld.h"

namespace Engine::Testing {
namespace {

TEST(ComputeProgram, KernelsRunOncePerThreadOverTheDispatchAndNeedRandomWrite) {
    TestWorld world;
    // The outer function reads the bindings and returns the inner one, which runs per thread.
    // Target and value are bound only after registration, so reading them here once and for all
    // would miss them.
    ComputeProgram::Register("Fill", "Main", {4, 4, 1}, [](const ComputeProgram& p) {
        RenderTexture* out = p.GetTarget("Result");
        const int value = p.GetInt("_Value");
        return [out, value](int x, int y, int) {
            if (out) out->SetPixel32(x, y, Color8(static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 255));
        };
    });
    auto program = ComputeProgram::Find("Fill");
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(ComputeProgram::Find("Missing"), nullptr);
    EXPECT_EQ(program->FindKernel("Other"), -1);
    const int kernel = program->FindKernel("Main");
    ASSERT_EQ(kernel, 0);

    // Two by two groups of 4 x 4 threads cover 8 x 8 positions, so x or y of 6 and 7 lie beyond
    // this 6 x 6 target.
    auto target = std::make_shared<RenderTexture>(6, 6, 0);
    program->SetTexture(kernel, "Result", target);
    program->SetInt("_Value", 9);
    EXPECT_FALSE(program->Dispatch(kernel, 2, 2, 1)) << "a target without random write is refused";
    EXPECT_TRUE(world.Log().Contains("has no random write"));
    target->SetRandomWrite(true);
    ASSERT_TRUE(program->Dispatch(kernel, 2, 2, 1));
    // x = 5 belongs to the second group, which shows that the kernel gets coordinates over the
    // whole dispatch, not within its group.
    EXPECT_EQ(target->GetPixel32(5, 3), Color8(9, 5, 3, 255));
    // The refused dispatch is not counted.
    EXPECT_EQ(program->DispatchCount(), 1);
    ComputeProgram::Unregister("Fill");
    // The shared pointer outlives the registration, but its kernels can no longer be found.
    EXPECT_EQ(program->FindKernel("Main"), -1);
}

TEST(Graphics, BlitThroughAMaterialNeedsItsShadersProgram) {
    TestWorld world;
    auto source = PixelTexture::Create(2, 2);
    source->SetPixel(1, 1, Color::red);
    RenderTexture target(4, 4, 0);
    auto material = Material::Create("Invert");
    EXPECT_FALSE(Graphics::Blit(*source, target, *material));
    EXPECT_TRUE(world.Log().Contains("No blit program for shader \"Invert\""));
    BlitPrograms::Register("Invert", [](const PixelTexture& from, const Material&, RenderTexture& to) {
        // The scaled copy comes first, then the colours are inverted in place; alpha is kept.
        to.Blit(from);
        for (int y = 0; y < to.Height(); ++y)
            for (int x = 0; x < to.Width(); ++x) {
                const Color8 c = to.GetPixel32(x, y);
                to.SetPixel32(x, y, Color8(255 - c.r, 255 - c.g, 255 - c.b, c.a));
            }
    });
    ASSERT_TRUE(Graphics::Blit(*source, target, *material));
    EXPECT_EQ(target.GetPixel32(3, 3), Color8(0, 255, 255, 255)) << "scaled: (3, 3) takes the source's (1, 1)";
    // Source pixels that were never set are transparent black, so inverting gives white with alpha
    // still 0.
    EXPECT_EQ(target.GetPixel32(0, 0), Color8(255, 255, 255, 0));
    // The registry is static; a program left in it would be found by later tests.
    BlitPrograms::Unregister("Invert");
    EXPECT_FALSE(BlitPrograms::Has("Invert"));
}

TEST(Texture, LiveBytesFollowCreationCopiesResizesAndRelease) {
    // The counters cover all live textures in the process, so the checks compare with a starting
    // value instead of zero.
    const std::int64_t before = Texture::LiveBytes();
    const int count = Texture::LiveCount();
    {
        auto a = PixelTexture::Create(4, 4);
        // 4 x 4 pixels at 4 bytes each make 64.
        EXPECT_EQ(Texture::LiveBytes(), before + 64);
        PixelTexture copy(*a);
        EXPECT_EQ(Texture::LiveBytes(), before + 128);
        a->Reinitialize(8, 8);
        // The resized texture now takes 8 x 8 x 4 = 256 bytes in place of its 64, while the copy
        // keeps its own 64.
        EXPECT_EQ(Texture::LiveBytes(), before + 64 + 256);
        EXPECT_EQ(Texture::LiveCount(), count + 2);
    }
    // Both textures died with the block, so their bytes and their count are given back.
    EXPECT_EQ(Texture::LiveBytes(), before);
    EXPECT_EQ(Texture::LiveCount(), count);
}

TEST(PixelTexture, MipChainAndCompression) {
    PixelTexture texture(16, 4);
    EXPECT_EQ(texture.MipCount(), 1);
    texture.SetMipChain(true);
    // The chain halves the longer side down to one pixel: 16, 8, 4, 2, 1.
    EXPECT_EQ(texture.MipCount(), 5);
    EXPECT_EQ(texture.FormatName(), "RGBA8");
    texture.SetPixel(0, 0, Color::green);
    texture.Compress(true);
    EXPECT_TRUE(texture.IsCompressed());
    EXPECT_EQ(texture.FormatName(), "RGBA8 compressed HQ");
    EXPECT_EQ(texture.GetPixel32(0, 0), Color8(0, 255, 0, 255)) << "the pixels stay";
}

TEST(Mesh, UvSetsBesideTheFirst) {
    Mesh mesh;
    mesh.SetUv({{0, 0}});
    mesh.SetUvSet(2, {{0.5f, 0.5f}});
    // Set 0 is the same storage as Uv(), not a copy, so the addresses match.
    EXPECT_EQ(&mesh.UvSet(0), &mesh.Uv());
    EXPECT_EQ(mesh.UvSet(2).size(), 1u);
    // Filling set 2 does not fill set 1. An unused set and the index 7 both read as empty instead
    // of failing.
    EXPECT_TRUE(mesh.UvSet(1).empty());
    EXPECT_TRUE(mesh.UvSet(7).empty());
    mesh.Clear();
    EXPECT_TRUE(mesh.UvSet(2).empty());
}

TEST(RenderResources, MaterialsByPath) {
    auto material = Material::Create("Baked");
    // Lookup is by the full path and returns the same object that was added; a path without an
    // entry gives null.
    RenderResources::AddMaterial("SavedMaterial/Test", material);
    EXPECT_EQ(RenderResources::LoadMaterial("SavedMaterial/Test"), material);
    EXPECT_EQ(RenderResources::LoadMaterial("SavedMaterial/Other"), nullptr);
    RenderResources::Remove("SavedMaterial/Test");
    EXPECT_EQ(RenderResources::LoadMaterial("SavedMaterial/Test"), nullptr);
}

} // namespace
} // namespace Engine::Testing
