/*
 * Checks the baking of a car's paint and stamped decals into one set of textures, from
 * single-pixel maths up to whole bakes run frame by frame. The plain tests call the pixel
 * functions directly. The fixture tests build bodies in a small world, then either fill the mesh
 * list by hand and ask for one map, or start a bake task and step frames until it ends. Their
 * results are read from the outcome, the completion count, the log and the pixels. Global
 * registries and device settings are shared by the whole process, so what a test changes there has
 * to be put back.
 */
#include "paint/BakeSystem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/io/Application.h"
#include "engine/io/DeviceInfo.h"
#include "engine/render/GpuPrograms.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelTexture.h"
#include "engine/render/RenderResources.h"
#include "engine/render/RenderTexture.h"
#include "paint/BakePixels.h"
#include "paint/PaintDecal.h"
#include "paint/PaintableMeshTexture.h"
#include "paint/VinylLayer.h"
#include "tests/support/TestWorld.h"

namespace {

using Engine::Color;
using Engine::Color8;
using Engine::Vector2;
using Status = BakeOutcome::Status;

// With a side of 16, UV quarters land on whole pixels (0.25 * 16 = 4), and a coordinate times 16
// still fits a byte (15 * 16 = 240).
constexpr int Size = 16;

// Answers the bake's questions about the car from plain fields, so a test can change the answers
// between two bakes. As built, it has a car that is not exclusive and no layer list.
class Stand : public IBakeStand {
public:
    bool car = true, exclusive = false;
    // No value and an empty vector are different answers here. StartBake is expected to end with
    // NothingToBake for both.
    std::optional<std::vector<Game::Core::Vinyls::VinylLayer*>> layers;
    bool HasCurrentCar() const override { return car; }
    std::string CarName() const override { return "Car"; }
    bool IsExclusiveCar() const override { return exclusive; }
    std::optional<std::vector<Game::Core::Vinyls::VinylLayer*>> VinylLayers() const override { return layers; }
};

// The default tolerance is half an 8-bit step plus a little float slack: 0.25 is stored as 64 /
// 255 = 0.25098, which is off by about 0.001 and passes. Calculations that never go through bytes
// pass 1e-6 instead.
void ExpectNear(Color actual, Color expected, const std::string& what, float tolerance = 0.5f / 255.0f + 1e-6f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
    EXPECT_NEAR(actual.a, expected.a, tolerance) << what;
}

class Bakes : public ::testing::Test {
protected:
    // The saved material goes into a process-wide registry under a fixed name, and the destructor
    // takes it out again. Member initialisers run before this body, so the material, the world and
    // the stand already exist here.
    Bakes() {
        BakeSystem::RegisterDevicePrograms();
        Engine::RenderResources::AddMaterial("SavedMaterial/Car", saved);
        auto& go = world.CreateObject("BakeSystem");
        bake = &go.AddComponent<BakeSystem>();
        bake->textureSize = Size;
        bake->CarStand = &stand;
        // Counts completions over the whole test, not per bake. A bake that is refused, cancelled
        // or failed must leave the number as it was.
        bake->BakeCompleted.AddListener([this] { ++completions; });
    }
    ~Bakes() override { Engine::RenderResources::Remove("SavedMaterial/Car"); }

    // Only the UVs follow the arguments; the positions stay the unit square at z = 0. The winding
    // turns the face towards -z, the side on which the stamping test puts its decal.
    static std::shared_ptr<Engine::Mesh> Quad(Vector2 from = {0, 0}, Vector2 to = {1, 1}) {
        auto mesh = Engine::Mesh::Create("Quad");
        mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
        mesh->SetUv({{from.x, from.y}, {to.x, from.y}, {to.x, to.y}, {from.x, to.y}});
        mesh->SetTriangles({0, 2, 1, 0, 3, 2});
        return mesh;
    }

    // A body part: its mesh, a material and a paintable texture of the bake's size.
    PaintableMeshTexture& Body(const std::string& name, std::shared_ptr<Engine::Material> material,
                               std::shared_ptr<Engine::Mesh> mesh = Quad(), int side = Size) {
        auto& go = world.CreateObject(name);
        // A null mesh leaves out the MeshFilter itself, not just its mesh. The bake reports that
        // as its own case and skips the renderer.
        if (mesh) go.AddComponent<Engine::MeshFilter>().SetSharedMesh(std::move(mesh));
        auto& renderer = go.AddComponent<Engine::MeshRenderer>();
        if (material) renderer.SetSharedMaterial(std::move(material));
        auto& texture = go.AddComponent<PaintableMeshTexture>();
        texture.SetWidth(side);
        texture.SetHeight(side);
        return texture;
    }

    // The default metallic 0.25 and gloss 0.75 come back as the red and alpha of the metallic map,
    // so they differ in order to show a swap of the two channels.
    static std::shared_ptr<Engine::Material> Paint(Color color, float metallic = 0.25f, float gloss = 0.75f) {
        auto material = Engine::Material::Create("Standard", "Body");
        material->SetColor("_Color", color);
        material->SetFloat("_Metallic", metallic);
        material->SetFloat("_GlossMapScale", gloss);
        return material;
    }

    static std::shared_ptr<Engine::PixelTexture> Filled(int side, Color color) {
        auto t = Engine::PixelTexture::Create(side, side);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) t->SetPixel(x, y, color);
        return t;
    }

    // Steps the world until the task ends, with a frame limit so that a stuck task fails the test
    // instead of hanging it. The assertion leaves only this helper; the calling test carries on
    // after it.
    template <typename T>
    void Run(Engine::Task<T>& task, int frames = 120) {
        for (int i = 0; i < frames && !task.IsCompleted(); ++i) world.StepFrame();
        ASSERT_TRUE(task.IsCompleted());
    }
    // Starts at the GPU stage, so no layers are stamped and the stand's layer list may be absent.
    // Tests that need stamping call StartBake themselves.
    void Bake() {
        auto task = bake->StartGPUBake();
        Run(task);
    }

    Engine::Testing::TestWorld world;
    Stand stand;
    // Shared with the registry, so a test can read here what a bake has set on the saved material.
    std::shared_ptr<Engine::Material> saved = Engine::Material::Create("Baked", "SavedMaterial/Car");
    // Points into a component owned by the world. It must not be used once its scene object has
    // been destroyed.
    BakeSystem* bake = nullptr;
    int completions = 0;
};

// Each layer is weighted by its alpha, and alpha itself is averaged in the same way. For red at 1
// and blue at 0.5 the weights sum to 1.5: red is 1 / 1.5, blue 0.5 / 1.5 and alpha (1 * 1 + 0.5 *
// 0.5) / 1.5. A weight sum of zero has to give clear, not a division by zero.
TEST(BakePixels, LayerMeanAndThresholdBlend) {
    struct MeanCase {
        const char* what;
        std::vector<Color> layers;
        Color expected;
    } means[] = {
        {"one layer keeps colour and alpha", {{0.2f, 0.4f, 0.6f, 0.5f}}, {0.2f, 0.4f, 0.6f, 0.5f}},
        {"alpha-weighted mean", {{1, 0, 0, 1}, {0, 0, 1, 0.5f}}, {2.0f / 3, 0, 1.0f / 3, 1.25f / 1.5f}},
        {"uncovered is clear", {{1, 1, 1, 0}, {0.5f, 0.5f, 0.5f, 0}}, {0, 0, 0, 0}},
    };
    for (const auto& c : means) {
        // The sums accumulate, so each case needs a fresh object.
        Bake::LayerSums s;
        for (const Color& l : c.layers) s.Add(l);
        ExpectNear(s.Resolve(), c.expected, c.what, 1e-6f);
    }
    const Color base{0.2f, 0.2f, 0.2f, 0};
    // An alpha of exactly 0.1 still keeps the base; the layer has to be above it to show. At 0.5
    // all four channels are interpolated: red 0.2 + 0.8 * 0.5 = 0.6, green and blue 0.2 * 0.5 =
    // 0.1, alpha 0.5 * 0.5 = 0.25.
    struct BlendCase {
        float alpha;
        Color expected;
    } blends[] = {{0.1f, base}, {0.05f, base}, {1.0f, {1, 0, 0, 1}}, {0.5f, {0.6f, 0.1f, 0.1f, 0.25f}}};
    for (const auto& c : blends)
        ExpectNear(Bake::ThresholdBlend(base, {1, 0, 0, c.alpha}), c.expected, "alpha " + std::to_string(c.alpha), 1e-6f);
}

TEST(BakePixels, TriangleTestsPaddingAndLookups) {
    // A right triangle whose long edge is x + y = 8. Both tests include their border: (4, 4) lies
    // on the edge and is inside, while (10, 0) is exactly 2 from the corner and is still padded.
    const Vector2 a{0, 0}, b{8, 0}, c{0, 8};
    struct Case {
        int x, y;
        bool inside, padded;
    } cases[] = {
        {3, 3, true, false}, {4, 4, true, false} /* on the long edge */, {0, 0, true, false},
        {5, 5, false, true} /* 1.41 from the edge */, {6, 6, false, false} /* 2.83 */, {-2, 0, false, true},
        {10, 0, false, true}, {11, 0, false, false},
    };
    for (const auto& k : cases) {
        const std::string what = std::to_string(k.x) + "," + std::to_string(k.y);
        EXPECT_EQ(Bake::InsideTriangle(k.x, k.y, a, b, c), k.inside) << what;
        // Swapping two corners reverses the winding. The answer must not change, since UV islands
        // may be mirrored.
        EXPECT_EQ(Bake::InsideTriangle(k.x, k.y, a, c, b), k.inside) << what << " other winding";
        // The padding test is only asked about pixels outside the triangle; its answer for inside
        // pixels is left open.
        if (!k.inside) {
            EXPECT_EQ(Bake::IsInPaddingZone(k.x, k.y, a, b, c, 2.0f), k.padded) << what;
        }
    }
    // Three coinciding vertices: every pixel counts as inside.
    EXPECT_TRUE(Bake::InsideTriangle(7, 1, {3, 3}, {3, 3}, {3, 3}));
    // A segment of no length has to act as a point (3, 4 gives 5) and not divide by its zero
    // length.
    EXPECT_FLOAT_EQ(Bake::DistanceToLineSegment(3, 4, {0, 0}, {0, 0}), 5.0f);
    EXPECT_FLOAT_EQ(Bake::DistanceToLineSegment(5, 3, {0, 0}, {10, 0}), 3.0f);
    // Beyond either end the distance is measured to the end point, not to the infinite line, which
    // would give 4 here. From (-3, 4) to (0, 0) it is 5, and so it is from (13, 4) to (10, 0).
    EXPECT_FLOAT_EQ(Bake::DistanceToLineSegment(-3, 4, {0, 0}, {10, 0}), 5.0f);
    EXPECT_FLOAT_EQ(Bake::DistanceToLineSegment(13, 4, {0, 0}, {10, 0}), 5.0f);

    // One number serves as both x and y, so the expected indices lie on the diagonal of the 4 x 4
    // texture, written as row * 4 + column.
    struct Lookup {
        int px;
        Vector2 scale, offset;
        std::size_t expected;
    } lookups[] = {
        {5, {1, 1}, {0, 0}, 1 * 4 + 1},           // its own relative place: 5/16 of 4 texels is column 1
        {15, {1, 1}, {0, 0}, 3 * 4 + 3},          // the last pixel stays in the texture
        {10, {2, 2}, {0, 0}, 1 * 4 + 1},          // a scale of two repeats: 10/16*2*4 = 5 -> 1
        {0, {1, 1}, {-0.25f, -0.25f}, 3 * 4 + 3}, // a negative place wraps around
    };
    for (const auto& l : lookups)
        EXPECT_EQ(Bake::LookupIndex(l.px, l.px, 16.0f, l.scale, l.offset, 4, 4), l.expected) << l.px;
}

TEST_F(Bakes, TheBaseMapDrawsTrianglesWithTheirPadding) {
    auto material = Paint({0.8f, 0.4f, 0.2f, 1});
    // One triangle over the lower-left half of UV space: (0,0), (8,0), (0,8) in pixels.
    auto mesh = Engine::Mesh::Create("Tri");
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh->SetUv({{0, 0}, {0.5f, 0}, {0, 0.5f}});
    mesh->SetTriangles({0, 1, 2});
    // Asking for a single map does not gather renderers, so the list is filled by hand. A whole
    // bake finds the bodies in the world by itself.
    bake->Meshes.emplace_back(Body("Tri", material, mesh).GetComponent<Engine::MeshRenderer>());
    const auto base = bake->CreateAlphaTextureInMemory();
    ASSERT_NE(base, nullptr);
    // The base map carries the paint with alpha 0 although the material's alpha is 1. In the
    // finished texture, alpha therefore tells a decal (255) from bare paint (0).
    const Color paint{0.8f, 0.4f, 0.2f, 0};
    // The padding stays at the component's default, and these rows pin its reach: (10, 0) is 2
    // pixels past the corner and drawn, (11, 0) is 3 past it and not.
    struct Case {
        int x, y;
        bool drawn;
    } cases[] = {{3, 3, true}, {4, 4, true}, {5, 5, true}, {6, 6, false}, {10, 0, true}, {11, 0, false}, {15, 15, false}};
    for (const auto& c : cases)
        ExpectNear(base->GetPixel(c.x, c.y), c.drawn ? paint : Color::clear, std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_FALSE(base->HasMipChain());
}

TEST_F(Bakes, EveryTexelLandsWhereItsUvSaysUnderOneScale) {
    // A main texture of the map's own size over a body covering the whole UV square: with tiling
    // (1, 1, 0, 0) each pixel takes its own texel, the last row and column included.
    auto texture = Engine::PixelTexture::Create(Size, Size);
    // Red encodes the column and green the row, so every texel is unique and a shift by one pixel
    // or a swap of the axes shows up.
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) texture->SetPixel(x, y, Color8(static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 16), 7, 255));
    // White, because the texel is multiplied by the material's colour and has to come through
    // unchanged.
    auto material = Paint({1, 1, 1, 1});
    material->SetTexture("_MainTex", texture);
    material->SetVector("_Tiling", {1, 1, 0, 0});
    bake->Meshes.emplace_back(Body("Body", material).GetComponent<Engine::MeshRenderer>());
    const auto base = bake->CreateAlphaTextureInMemory();
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x)
            ASSERT_EQ(base->GetPixel32(x, y), Color8(static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 16), 7, 0)) << x << "," << y;

    // An island over u 0.25 .. 0.75 without padding: the pixels of texels 4 .. 12 are drawn, each
    // with its own texel, the island's far edge (u 0.75 = texel 12) included.
    bake->Meshes.clear();
    // With padding left on, columns next to the island such as 3 and 13 would be drawn too and
    // hide an error at its edges. The earlier body is out of the list because it covers the whole
    // square.
    bake->uvPaddingPixels = 0;
    bake->Meshes.emplace_back(Body("Island", material, Quad({0.25f, 0}, {0.75f, 1})).GetComponent<Engine::MeshRenderer>());
    const auto island = bake->CreateAlphaTextureInMemory();
    for (int x = 0; x < Size; ++x) {
        const bool drawn = x >= 4 && x <= 12;
        // Row 5 gives the green value 5 * 16 = 80. Columns outside the island stay fully clear.
        EXPECT_EQ(island->GetPixel32(x, 5), drawn ? Color8(static_cast<std::uint8_t>(x * 16), 80, 7, 0) : Color8(0, 0, 0, 0)) << x;
    }
}

TEST_F(Bakes, TheMetallicAndNormalMapsTakeTheirLayouts) {
    auto flat = Paint({1, 1, 1, 1}, 0.25f, 0.75f);
    auto mapped = Paint({1, 1, 1, 1});
    // Green and blue are filled so the test can see them dropped. The map also replaces the
    // material's own 0.25 and 0.75 instead of scaling them: the result is 0.6 and 0.2, not 0.15
    // and 0.15.
    mapped->SetTexture("_MetallicGlossMap", Filled(4, {0.6f, 0.9f, 0.9f, 0.2f}));
    mapped->SetTexture("_BumpMap", Filled(4, {0.3f, 0.7f, 0.9f, 0.4f}));
    // The two bodies cover pixels 0 to 4 and 12 to 16. Pixel 8 stays undrawn even with padding,
    // and each body can be read without the other's influence.
    bake->Meshes.emplace_back(Body("Left", flat, Quad({0, 0}, {0.25f, 1})).GetComponent<Engine::MeshRenderer>());
    bake->Meshes.emplace_back(Body("Right", mapped, Quad({0.75f, 0}, {1, 1})).GetComponent<Engine::MeshRenderer>());
    const auto metallic = bake->CreateMetallicSmoothnessTextureInMemory();
    const auto normal = bake->CreateNormalTextureInMemory();
    ASSERT_NE(metallic, nullptr);
    ASSERT_NE(normal, nullptr);
    ExpectNear(metallic->GetPixel(1, 8), {0.25f, 0, 0, 0.75f}, "flat values");
    ExpectNear(metallic->GetPixel(14, 8), {0.6f, 0, 0, 0.2f}, "the metallic map's red and alpha");
    ExpectNear(metallic->GetPixel(8, 8), Color::clear, "undrawn");
    ExpectNear(normal->GetPixel(14, 8), {0.3f, 0.7f, 0.9f, 0.4f}, "the normal texel as read");
    // An unbent normal (0, 0, 1) packs to 128, 128, 255. A body without a normal map must get this
    // and not clear, which would unpack to a slanted normal.
    EXPECT_EQ(normal->GetPixel32(1, 8), Color8(128, 128, 255, 0)) << "flat elsewhere, the left body has no normal map";

    // Without any normal map there is no normal texture at all.
    bake->Meshes.pop_back();
    EXPECT_FALSE(bake->HasNormalMaps());
    // Null is a regular answer here, not a failure: a bake without normal maps still completes, as
    // the test of the whole set shows.
    EXPECT_EQ(bake->CreateNormalTextureInMemory(), nullptr);
}

TEST_F(Bakes, AMainTextureThatIsARenderTargetGivesThePlainColour) {
    auto material = Paint({0.5f, 0.5f, 0.5f, 1});
    // The slot takes any kind of texture, so the bake has to cope with one that is not a
    // PixelTexture. It falls back to the material's colour alone.
    material->SetTexture("_MainTex", std::make_shared<Engine::RenderTexture>(4, 4, 0));
    bake->Meshes.emplace_back(Body("Body", material).GetComponent<Engine::MeshRenderer>());
    ExpectNear(bake->CreateAlphaTextureInMemory()->GetPixel(3, 3), {0.5f, 0.5f, 0.5f, 0}, "plain colour");
    // The list refers to the live material, so the next call sees the new texture without the body
    // being added again. Colour times texel gives 0.5 * 0.5 = 0.25, 0.5 * 1 = 0.5 and 0.5 * 0 = 0.
    material->SetTexture("_MainTex", Filled(4, {0.5f, 1, 0, 1}));
    ExpectNear(bake->CreateAlphaTextureInMemory()->GetPixel(3, 3), {0.25f, 0.5f, 0, 0}, "colour times texel, alpha 0");
}

TEST_F(Bakes, ABakePutsAConsistentSetOnTheSavedMaterialAndCompletesOnce) {
    PaintableMeshTexture& body = Body("Body", Paint({0.2f, 0.4f, 0.6f, 1}));
    body.BlendPixel(5, 5, {1, 0, 0, 1}, 1.0f);  // a decal pixel over the paint
    // Over an empty pixel this leaves a layer alpha of 0.05, below the 0.1 that the blend needs.
    body.BlendPixel(6, 5, {0, 1, 0, 1}, 0.05f); // too faint to show
    Bake();
    EXPECT_EQ(bake->LastOutcome().State, Status::Completed);
    EXPECT_EQ(completions, 1);
    ASSERT_NE(bake->FinalBakedTexture(), nullptr);
    ASSERT_NE(bake->MetallicBakedTexture(), nullptr);
    EXPECT_EQ(bake->NormalBakedTexture(), nullptr);
    // Final and metallic; the missing normal map is not counted.
    EXPECT_EQ(bake->GetBakedTextureCount(), 2);
    EXPECT_TRUE(bake->FinalBakedTexture()->IsCompressed());
    // The processor's "Final" has a mip chain and stays readable; the single-level maps do not.
    const auto final = bake->CreateReadableCopy(bake->FinalBakedTexture());
    // A texture that is already readable is handed back as it is, so writing to the "copy" would
    // change the baked texture. Only an unreadable one gives a new object, as with the metallic
    // map below.
    EXPECT_EQ(final, bake->FinalBakedTexture());
    EXPECT_FALSE(bake->MetallicBakedTexture()->IsReadable());
    const auto metallic = bake->CreateReadableCopy(bake->MetallicBakedTexture());
    ASSERT_NE(metallic, bake->MetallicBakedTexture());
    EXPECT_EQ(metallic->GetPixel32(5, 5), Color8(Color(0.25f, 0, 0, 0.75f)));
    EXPECT_EQ(final->GetPixel32(5, 5), Color8(255, 0, 0, 255));
    EXPECT_EQ(final->GetPixel32(6, 5), Color8(Color(0.2f, 0.4f, 0.6f, 0))) << "alpha 0.05 keeps the base";
    EXPECT_EQ(saved->GetTexture("_BaseMap"), bake->FinalBakedTexture());
    EXPECT_EQ(saved->GetTexture("_MetallicGlossMap"), bake->MetallicBakedTexture());
    EXPECT_FALSE(saved->IsKeywordEnabled("_NORMALMAP"));
    // The body's gloss of 0.75 is already in the metallic map's alpha, and the saved material's
    // own factor ends at 1.
    EXPECT_FLOAT_EQ(saved->GetFloat("_Smoothness"), 1.0f);
    EXPECT_TRUE(bake->Texture2Ds.empty()) << "the layer copies live only for the bake";
    // Contains is used where the message ends in a measured value, Has where the whole text is
    // fixed.
    EXPECT_TRUE(world.Log().Contains("[BakeSystem] 🕒 GPU-бейкинг завершен за "));
    EXPECT_TRUE(world.Log().Has("[BakeSystem] 📊 Использование памяти после GPU-бейкинга:"));
    EXPECT_TRUE(world.Log().Contains("[BakeSystem] 🧠 Управляемая память: "));
}

TEST_F(Bakes, DeviceAndProcessorRoadsGiveTheSamePixels) {
    // Ten layers: more than one dispatch binds.
    for (int i = 0; i < 10; ++i) {
        PaintableMeshTexture& body = Body("Body" + std::to_string(i), Paint({0.1f * i, 0.5f, 0.9f, 1}));
        // Each layer draws a diagonal moved by its own index, so in any row the ten layers hit ten
        // different columns. The strengths run from 0.2 to 0.92, all above the blend's threshold,
        // so a layer lost on one road changes the pixels.
        for (int p = 0; p < Size; ++p) body.BlendPixel((p + i) % Size, p, {0.1f * i, 1.0f - 0.1f * i, 0.3f, 1}, 0.2f + 0.08f * i);
    }
    // Empty names select the processor; the forced mode then chooses tiled over fast. A shader
    // name that cannot be found is logged and handled like an empty one.
    struct Road {
        const char* what;
        std::string program, shader;
        bool tiled;
        const char* combination;
    } roads[] = {
        {"device programs", BakeSystem::CombinerProgramName, BakeSystem::BlitShaderName, false, "device"},
        {"processor, fast", "", "", false, "fast"},
        {"processor, tiled", "", "", true, "tiled"},
        {"a named blit shader without a program", "", "NoSuchShader", false, "fast"},
    };
    std::vector<Color8> first;
    for (const Road& road : roads) {
        bake->DecalCombinerShader = road.program;
        bake->GraphicBlitShader = road.shader;
        bake->forceMobileSafeMode = road.tiled;
        Bake();
        ASSERT_EQ(bake->LastOutcome().State, Status::Completed) << road.what;
        // Without this check, equal pixels would prove nothing: two roads might have quietly taken
        // the same path.
        EXPECT_EQ(bake->LastCombination(), road.combination) << road.what;
        const std::vector<Color8> pixels = bake->CreateReadableCopy(bake->FinalBakedTexture())->Pixels32();
        if (first.empty()) first = pixels;
        else EXPECT_EQ(pixels, first) << road.what;
    }
    EXPECT_TRUE(world.Log().Contains("NoSuchShader"));
}

TEST_F(Bakes, TheModeFollowsTheRealSizeOfTheFastModesArrays) {
    bake->textureSize = 2048;
    // The mode decision takes no layer count and works from this list, so empty entries are enough
    // to stand for four layers.
    bake->Texture2Ds.resize(4);
    // Four layers and the result as float arrays of 16 bytes a pixel, and the 8-bit result.
    const std::int64_t need = 2048LL * 2048 * 16 * 5 + 2048LL * 2048 * 4;
    EXPECT_EQ(bake->FastModeBytes(4), need);
    // Twice the need in megabytes, rounded up. The need is 4,194,304 pixels * 84 bytes = 336 MB,
    // so this is 672: fast mode is allowed at 672 and refused at 671. On mobile the limit is 336 /
    // 0.3 = 1120, so 672 is refused and 1344 allowed.
    const int mb = static_cast<int>((need * 2 + 1048575) / 1048576);
    struct Case {
        const char* what;
        int megabytes;
        bool mobile, force, tiled;
    } cases[] = {
        {"twice the need", mb, false, false, false},
        {"less than twice", mb - 1, false, false, true},
        {"forced", 64000, false, true, true},
        {"mobile, twice the need", mb, true, false, true},
        {"mobile, above 1/0.3 of the need", mb * 2, true, false, false},
    };
    // Memory size and platform are process-wide, so they are kept here and restored after the
    // loop. The loop uses EXPECT and not ASSERT so that a failing case cannot skip the restore.
    const int memory = Engine::DeviceInfo::SystemMemorySize();
    const Engine::PlatformKind platform = Engine::Application::Platform();
    for (const Case& c : cases) {
        Engine::DeviceInfo::SetSystemMemorySize(c.megabytes);
        Engine::Application::SetPlatform(c.mobile ? Engine::PlatformKind::Android : Engine::PlatformKind::Linux);
        bake->forceMobileSafeMode = c.force;
        EXPECT_EQ(bake->ShouldUseMemoryOptimizedMode(), c.tiled) << c.what;
    }
    Engine::DeviceInfo::SetSystemMemorySize(memory);
    Engine::Application::SetPlatform(platform);
    bake->Texture2Ds.clear();
}

TEST_F(Bakes, ASecondBakeIsRefusedWhileOneRunsAndACancelledOneKeepsTheResults) {
    Body("Body", Paint({0.2f, 0.4f, 0.6f, 1}));
    auto first = bake->StartGPUBake();
    auto second = bake->StartGPUBake();
    // The refusal comes at once, without a frame passing. Both bakes write to the same outcome, so
    // Refused has to be read before the first one ends and replaces it.
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(bake->LastOutcome().State, Status::Refused);
    Run(first);
    EXPECT_EQ(bake->LastOutcome().State, Status::Completed);
    EXPECT_EQ(completions, 1);
    const auto results = bake->FinalBakedTexture();

    auto cancelled = bake->StartGPUBake();
    // One frame puts the bake in the middle of its work. The cancel is then a request that the
    // task acts on while further frames run.
    world.StepFrame();
    bake->CancelBake();
    Run(cancelled);
    EXPECT_EQ(bake->LastOutcome().State, Status::Cancelled);
    EXPECT_TRUE(world.Log().Has("[BakeSystem] ❌ Бейкинг был отменен пользователем."));
    EXPECT_EQ(bake->FinalBakedTexture(), results);
    EXPECT_EQ(completions, 1);
    // The flag has to drop after a cancel as well, or every later bake would be refused.
    EXPECT_FALSE(bake->IsBaking());
}

TEST_F(Bakes, AFailedFinalKeepsTheEarlierSetAndReplacedResultsAreReleased) {
    PaintableMeshTexture& body = Body("Body", Paint({0.2f, 0.4f, 0.6f, 1}));
    Bake();
    // Weak pointers, so the test itself does not keep the replaced textures alive.
    const std::weak_ptr<Engine::PixelTexture> firstFinal = bake->FinalBakedTexture();
    const std::weak_ptr<Engine::PixelTexture> firstMetallic = bake->MetallicBakedTexture();

    // A second bake: the holder switches on the event, the replaced set is then released.
    std::shared_ptr<Engine::PixelTexture> held = bake->FinalBakedTexture();
    bool oldAliveAtSwitch = false;
    // The event has to fire when the new set is in place but the old one is not yet destroyed.
    // That gives a holder the chance to switch without ever showing a dead texture.
    bake->ResultsChanged.AddListener([&] {
        oldAliveAtSwitch = !held->IsDestroyed();
        held = bake->FinalBakedTexture();
    });
    Bake();
    EXPECT_TRUE(oldAliveAtSwitch);
    // This needs every owner to have let go: the bake system, the saved material and the holder
    // above.
    EXPECT_TRUE(firstFinal.expired()) << "nothing keeps the replaced Final";
    EXPECT_TRUE(firstMetallic.expired());
    EXPECT_EQ(held, bake->FinalBakedTexture());
    EXPECT_EQ(completions, 2);
    // The count covers all live textures, so it is taken once the replaced set is gone and serves
    // as the baseline for the failed bake.
    const std::int64_t afterSecond = Engine::Texture::LiveBytes();

    // Without its paintable texture nothing gives "Final": the set of the second bake stays whole.
    const auto secondFinal = bake->FinalBakedTexture();
    const auto secondMetallic = bake->MetallicBakedTexture();
    // An inactive body is no longer gathered, which leaves the mesh list empty.
    body.GetSceneObject().SetActive(false);
    Bake();
    EXPECT_EQ(bake->LastOutcome().State, Status::Failed);
    // The error names the map that could not be made.
    EXPECT_EQ(bake->LastOutcome().Error, "Final");
    EXPECT_EQ(bake->FinalBakedTexture(), secondFinal);
    EXPECT_EQ(bake->MetallicBakedTexture(), secondMetallic);
    EXPECT_FALSE(secondFinal->IsDestroyed());
    EXPECT_EQ(completions, 2) << "no completion without a consistent set";
    EXPECT_TRUE(world.Log().Has("[BakeSystem] Список мешей пуст!"));
    EXPECT_TRUE(world.Log().Has("[BakeSystem] ❌ Не удалось создать текстуры в памяти!"));
    EXPECT_EQ(Engine::Texture::LiveBytes(), afterSecond) << "the failed bake leaves no texture behind";
}

TEST_F(Bakes, RenderersWithoutMeshOrMaterialAndSmallerLayersDoNotEndTheBake) {
    Body("NoMesh", Paint({1, 0, 0, 1}), nullptr);
    Body("NoMaterial", nullptr);
    // A side of 8 against the bake's 16 means each layer pixel covers 2 x 2 pixels of the result.
    PaintableMeshTexture& small = Body("Small", Paint({0, 0, 1, 1}), Quad(), 8);
    small.BlendPixel(0, 0, {0, 1, 0, 1}, 1.0f);
    Bake();
    EXPECT_EQ(bake->LastOutcome().State, Status::Completed);
    EXPECT_TRUE(world.Log().Has("[BakeSystem] MeshFilter не найден для меша NoMesh, пропускаем"));
    EXPECT_TRUE(world.Log().Has("[BakeSystem] Material не найден для меша NoMaterial, пропускаем"));
    EXPECT_TRUE(world.Log().Contains("размером 8x8 приведён к размеру 16"));
    const auto final = bake->CreateReadableCopy(bake->FinalBakedTexture());
    // The smaller layer's pixel (0, 0) covers (0..1, 0..1) of the bake's grid.
    EXPECT_EQ(final->GetPixel32(1, 1), Color8(0, 255, 0, 255));
    // The very next pixel is pure paint, so the layer is enlarged in hard blocks, without
    // smoothing between neighbours.
    EXPECT_EQ(final->GetPixel32(2, 2), Color8(0, 0, 255, 0));
}

TEST_F(Bakes, NothingIsBakedForAnExclusiveCarOrACarWithoutLayers) {
    Body("Body", Paint({0.2f, 0.4f, 0.6f, 1}));
    stand.exclusive = true;
    Bake();
    EXPECT_EQ(bake->LastOutcome().State, Status::ExclusiveCar);
    EXPECT_EQ(bake->FinalBakedTexture(), nullptr);
    // An exclusive car is an expected case and ends without a single log line.
    EXPECT_EQ(world.Log().Size(), 0u);
    stand.exclusive = false;
    for (auto layers : {std::optional<std::vector<Game::Core::Vinyls::VinylLayer*>>{},
                        std::optional<std::vector<Game::Core::Vinyls::VinylLayer*>>{std::vector<Game::Core::Vinyls::VinylLayer*>{}}}) {
        stand.layers = layers;
        // Only StartBake looks at the layer list. The GPU stage alone completes without one, as
        // the other tests do.
        auto task = bake->StartBake();
        Run(task);
        EXPECT_EQ(bake->LastOutcome().State, Status::NothingToBake);
    }
    EXPECT_EQ(completions, 0);
}

TEST_F(Bakes, StartBakeStampsTheLayersFirstAndAFailedStampIsReportedNotBaked) {
    Body("Body", Paint({0.2f, 0.4f, 0.6f, 1}));
    // Builds a layer that looks along +z at the middle of the unit quad, so it hits UV 0.5, which
    // is pixel 8 of 16. Without a DecalHit it has nothing to stamp with, and that makes the
    // stamping fail.
    auto layer = [this](bool withHit) -> Game::Core::Vinyls::VinylLayer& {
        auto& go = world.CreateObject("Layer");
        go.AddComponent<PaintDecal>().Color = Color::red;
        if (withHit) go.AddComponent<DecalHit>();
        go.GetTransform().SetPosition({0.5f, 0.5f, -5});
        return go.AddComponent<Game::Core::Vinyls::VinylLayer>();
    };
    stand.layers = std::vector<Game::Core::Vinyls::VinylLayer*>{&layer(true)};
    auto task = bake->StartBake();
    // Stamping takes its own frames before the bake begins, hence the higher limit.
    Run(task, 200);
    ASSERT_EQ(bake->LastOutcome().State, Status::Completed);
    const auto final = bake->CreateReadableCopy(bake->FinalBakedTexture());
    EXPECT_EQ(final->GetPixel32(8, 8), Color8(255, 0, 0, 255)) << "the stamped decal";
    EXPECT_EQ(final->GetPixel32(1, 1), Color8(Color(0.2f, 0.4f, 0.6f, 0))) << "the paint around it";

    const auto kept = bake->FinalBakedTexture();
    stand.layers = std::vector<Game::Core::Vinyls::VinylLayer*>{&layer(false)};
    auto failed = bake->StartBake();
    Run(failed, 200);
    // The task itself ends in failure here, so a caller that awaits it learns of it too; the
    // outcome carries the message.
    EXPECT_FALSE(failed.IsCompletedSuccessfully());
    EXPECT_EQ(bake->LastOutcome().State, Status::Failed);
    EXPECT_FALSE(bake->LastOutcome().Error.empty());
    EXPECT_EQ(bake->FinalBakedTexture(), kept);
    EXPECT_FALSE(bake->IsBaking());
    EXPECT_EQ(completions, 1);
}

TEST_F(Bakes, ClearedResultsCountAsAbsentAndRenderersTakeTheSavedMaterial) {
    PaintableMeshTexture& body = Body("Body", Paint({0.2f, 0.4f, 0.6f, 1}));
    Bake();
    // Clearing destroys the textures even though others still hold them. The pointer stays valid,
    // but its texture is marked destroyed.
    const auto held = bake->FinalBakedTexture();
    ASSERT_EQ(bake->GetBakedTexturesForSync().size(), 2u);
    EXPECT_TRUE(world.Log().Has("[BakeSystem] Returning 2 textures for sync"));
    bake->ClearAllBakedTextures();
    EXPECT_TRUE(held->IsDestroyed());
    EXPECT_FALSE(bake->HasBakedTextures());
    EXPECT_EQ(bake->CreateReadableCopy(nullptr), nullptr);
    EXPECT_TRUE(world.Log().Has("[BakeSystem] Source texture is null"));

    auto* renderer = body.GetComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterials({Paint(Color::red), Paint(Color::blue)});
    // A null renderer in the list is skipped. Every slot takes the saved material and the number
    // of slots stays the same, so no submesh loses its material.
    BakeSystem::UpdateCarRenderers(saved, {renderer, nullptr});
    ASSERT_EQ(renderer->SharedMaterials().size(), 2u);
    EXPECT_EQ(renderer->SharedMaterials()[0], saved);
    EXPECT_EQ(renderer->SharedMaterials()[1], saved);
}

TEST_F(Bakes, ABakeWhoseObjectGoesDuringTheWaitEndsWithoutTouchingIt) {
    Body("Body", Paint({0.2f, 0.4f, 0.6f, 1}));
    auto task = bake->StartGPUBake();
    world.StepFrame();
    // From here on the fixture's pointer to the component is dead, which is why the end of the
    // test asks the static Instance instead.
    Engine::Object::Destroy(&bake->GetSceneObject());
    // The task outlives its component: it has to notice the loss when it resumes and end without
    // raising the completion event.
    for (int i = 0; i < 30 && !task.IsCompleted(); ++i) world.StepFrame();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(BakeSystem::Instance, nullptr);
    EXPECT_EQ(completions, 0);
}

} // namespace
