/*
 * Checks what render components and resources keep between calls: who shares a material, which
 * pixels survive an operation, which camera is chosen and which particles are alive. Setters are
 * called with good and bad values, and the tests then read back the state, the log, or both.
 * Time-dependent behaviour is reached by stepping a TestWorld. Active render texture, quality
 * levels and screen settings are static, so they can carry over from one test to the next unless
 * cleared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/format/Png.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/render/PixelTexture.h"
#include "engine/render/VirtualCamera.h"
#include "tests/support/TestWorld.h"

namespace Engine::Testing {
namespace {

TEST(Material, RendererInstanceVersusSharedAsset) {
    TestWorld world;
    auto paint = Material::Create("Lit", "CarPaint");
    paint->SetColor("_Color", Color::red);
    SceneObject& a = world.CreateObject("A");
    SceneObject& b = world.CreateObject("B");
    auto& ra = a.AddComponent<MeshRenderer>();
    auto& rb = b.AddComponent<MeshRenderer>();
    ra.SetSharedMaterial(paint);
    rb.SetSharedMaterial(paint);

    // The first GetMaterial clones the shared material and keeps the clone for this renderer;
    // SharedMaterial hands out what is assigned without cloning.
    auto own = ra.GetMaterial();
    EXPECT_NE(own, paint);
    EXPECT_EQ(own->Name(), "CarPaint (Instance)");
    EXPECT_EQ(ra.GetMaterial(), own); // the same copy afterwards
    own->SetColor("_Color", Color::blue);
    // The blue went to the clone only, so neither the asset nor the other renderer sees it.
    EXPECT_EQ(paint->GetColor("_Color"), Color::red);
    EXPECT_EQ(rb.SharedMaterial()->GetColor("_Color"), Color::red);

    rb.SharedMaterial()->SetColor("_Color", Color::green); // the asset: everyone using it changes
    EXPECT_EQ(paint->GetColor("_Color"), Color::green);

    // A copy of the object shares A's material until it asks for its own.
    SceneObject& copy = world.GetWorld().Instantiate(a);
    auto& rc = *copy.GetComponent<MeshRenderer>();
    EXPECT_EQ(rc.SharedMaterial(), own);
    EXPECT_FALSE(rc.HasOwnMaterial());
    // Asking makes another clone, so later changes through rc leave A's material alone.
    EXPECT_NE(rc.GetMaterial(), own);
}

TEST(Material, PropertiesByNameAndMissingOnes) {
    TestWorld world;
    Material m("Lit", "Body");
    m.SetFloat("_Metallic", 0.5f);
    m.SetInt("_Mode", 3);
    m.SetVector("_Tiling", {1, 2, 3, 4});
    auto tex = PixelTexture::Create(2, 2, "Decal");
    m.SetTexture("_BaseMap", tex);
    m.SetColor("_BaseColor", Color::yellow);
    m.EnableKeyword("_EMISSION");
    EXPECT_EQ(m.GetInt("_Mode"), 3);
    EXPECT_EQ(m.GetVector("_Tiling").w, 4.0f);
    // MainTexture and GetMainColor find the values stored above under "_BaseMap" and "_BaseColor".
    EXPECT_EQ(m.MainTexture(), tex);
    EXPECT_EQ(m.GetMainColor(), Color::yellow);
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
    m.DisableKeyword("_EMISSION");
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
    // Reading a missing property yields 0 and an error in the log, not an exception.
    EXPECT_EQ(m.GetFloat("_Glossiness"), 0.0f);
    EXPECT_TRUE(world.Log().Has(LogType::Error, "[Material] Material 'Body' doesn't have a float property '_Glossiness'"));
}

TEST(PixelTexture, PngRoundTripKeepsPixelsAndOrientation) {
    PixelTexture tex(3, 2, "Paint");
    tex.SetPixel(0, 0, Color::red);   // bottom left
    tex.SetPixel(2, 1, Color::blue);  // top right
    tex.SetPixel(1, 1, Color(0.2f, 0.4f, 0.6f, 0.5f));
    tex.SetPixel(9, 9, Color::green); // outside: ignored
    const auto png = tex.EncodeToPNG();
    ASSERT_FALSE(png.empty());

    // PNG rows run top to bottom: the first pixel of the file is the top-left one.
    auto decoded = Png::Decode(png);
    ASSERT_TRUE(decoded);
    // The index is (row * width + column) * 4 + channel, with row 0 at the top. Top right blue is
    // (0 * 3 + 2) * 4 + 2 = 10; bottom left red is (1 * 3 + 0) * 4 + 0 = 12.
    EXPECT_EQ(decoded->Rgba[(0 * 3 + 2) * 4 + 2], 255); // top right is blue
    EXPECT_EQ(decoded->Rgba[(1 * 3 + 0) * 4 + 0], 255); // bottom left is red

    // Starting at 1 x 1 shows that LoadImage takes its size from the file.
    PixelTexture back(1, 1);
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.Width(), 3);
    EXPECT_EQ(back.Height(), 2);
    // Comparing all pixels also catches a missing row flip on loading, which the size checks would
    // not.
    EXPECT_EQ(back.GetPixels32(), tex.GetPixels32());
}

TEST(PixelTexture, BadInputLeavesTheTextureAsItWas) {
    TestWorld world;
    PixelTexture tex(2, 2);
    tex.SetPixel(0, 0, Color::red);
    const std::vector<std::uint8_t> junk{1, 2, 3, 4, 5};
    // A failed load must change neither the size nor the pixels.
    EXPECT_FALSE(tex.LoadImage(junk));
    EXPECT_EQ(tex.Width(), 2);
    EXPECT_EQ(tex.GetPixel(0, 0), Color::red);

    // SetPixels wants exactly width * height = 4 colours. Three are refused as a whole, so (1, 1)
    // keeps its default and no partial write happens.
    const std::vector<Color> three(3, Color::white);
    EXPECT_FALSE(tex.SetPixels(three));
    EXPECT_EQ(tex.GetPixel(1, 1), Color{});
    EXPECT_TRUE(tex.SetPixels(std::vector<Color>(4, Color::white)));

    tex.SetWrapMode(TextureWrapMode::Clamp);
    // Clamp moves outside coordinates to the nearest edge: (-5, 7) reads (0, 1).
    EXPECT_EQ(tex.GetPixel(-5, 7), Color::white);
    // The second argument gives up the readable pixels, so encoding afterwards returns nothing and
    // logs an error.
    tex.Apply(true, true);
    EXPECT_EQ(tex.ApplyCount(), 1);
    EXPECT_TRUE(tex.EncodeToPNG().empty());
    EXPECT_TRUE(world.Log().Contains(LogType::Error, "is not readable"));

    // Neither value is a usable size, and both fall back to 1: the height is not cut to some
    // maximum.
    PixelTexture tooBig(0, 100000);
    EXPECT_EQ(tooBig.Width(), 1);
    EXPECT_EQ(tooBig.Height(), 1);
}

TEST(RenderTexture, ReadPixelsCopiesFromTheActiveTexture) {
    TestWorld world;
    PixelTexture tex(4, 4);
    // With no active render texture there is nothing to read from, so the call fails.
    EXPECT_FALSE(tex.ReadPixels({0, 0, 4, 4}, 0, 0));
    {
        RenderTexture rt(2, 2);
        rt.Clear(Color::green);
        RenderTexture::SetActive(&rt);
        EXPECT_TRUE(tex.ReadPixels({0, 0, 2, 2}, 3, 3)); // only one pixel fits
    }
    // The render texture was destroyed while active. It has to take itself out of the static
    // pointer, or Active() would dangle.
    EXPECT_EQ(RenderTexture::Active(), nullptr);
    EXPECT_EQ(tex.GetPixel(3, 3), Color::green);
    EXPECT_EQ(tex.GetPixel(2, 3), Color{});
}

TEST(SkinnedMesh, BlendShapesByNameAndIndex) {
    TestWorld world;
    auto mesh = Mesh::Create("Body");
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_TRUE(mesh->SetTriangles({0, 1, 2}));
    // Three vertices allow the indices 0 to 2, so 5 is refused.
    EXPECT_FALSE(mesh->SetTriangles({0, 1, 5}));
    // A frame holds one offset per vertex: three are accepted, while the single one of "Short" is
    // refused.
    EXPECT_TRUE(mesh->AddBlendShapeFrame("Wide", {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}));
    EXPECT_FALSE(mesh->AddBlendShapeFrame("Short", {{0, 0, 0}}));
    auto& skin = world.CreateObject("Car").AddComponent<SkinnedMesh>();
    skin.SetSharedMesh(mesh);
    EXPECT_TRUE(skin.SetBlendShapeWeight("Wide", 50.0f));
    EXPECT_EQ(skin.GetBlendShapeWeight(0), 50.0f);
    // Only one shape was accepted, so index 3 is out of range; that is logged.
    skin.SetBlendShapeWeight(3, 10.0f);
    EXPECT_TRUE(world.Log().Contains(LogType::Error, "blend shape index 3 out of range"));
    Mesh baked;
    skin.BakeMesh(baked);
    // Weights are percentages: 50 adds half of the offset, 1 + 0.5 * 1 = 1.5. The bounds of the
    // baked mesh must follow the moved vertex.
    EXPECT_FLOAT_EQ(baked.Vertices()[1].x, 1.5f);
    EXPECT_FLOAT_EQ(baked.GetBounds().Max().x, 1.5f);
}

TEST(VirtualCamera, HighestPriorityActiveOneIsLive) {
    TestWorld world;
    auto& a = world.CreateObject("A").AddComponent<VirtualCamera>();
    auto& b = world.CreateObject("B").AddComponent<VirtualCamera>();
    a.SetPriority(20);
    b.SetPriority(10);
    EXPECT_EQ(VirtualCamera::Live(), &a);
    b.SetPriority(30);
    EXPECT_TRUE(b.IsLive());
    // An inactive camera does not compete, whatever its priority: 30 loses to 20 here.
    b.GetSceneObject().SetActive(false);
    EXPECT_EQ(VirtualCamera::Live(), &a);
    // The priority is made equal while b is inactive, so the order of enabling is what decides.
    b.SetPriority(20);
    b.GetSceneObject().SetActive(true); // a tie goes to the one enabled last
    EXPECT_EQ(VirtualCamera::Live(), &b);
    a.SetEnabled(false);
    b.SetEnabled(false);
    EXPECT_EQ(VirtualCamera::Live(), nullptr);
}

TEST(Camera, MainIsTheTaggedEnabledCamera) {
    TestWorld world;
    SceneObject& go = world.CreateObject("Cam");
    auto& cam = go.AddComponent<Camera>();
    // An enabled camera without the tag does not count, and further down a tagged but disabled one
    // does not either.
    EXPECT_EQ(Camera::Main(), nullptr);
    go.SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &cam);
    cam.SetFieldOfView(500.0f);
    // 500 is limited to 179, the upper end of the range.
    EXPECT_EQ(cam.FieldOfView(), 179.0f);
    cam.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(ParticleSystem, EmitsWhilePlayingAndDiesOutAfterStop) {
    TestWorld world;
    SceneObject& go = world.CreateObject("Smoke");
    auto& smoke = go.AddComponent<ParticleSystem>();
    EXPECT_TRUE(smoke.IsPlaying()); // plays on awake
    smoke.Main().startLifetime = 1.0f;
    smoke.Emission().rateOverTime = 10.0f;
    world.StepSeconds(0.5);
    // 10 particles per second for 0.5 s make 5; one more or less allows for frame rounding.
    EXPECT_NEAR(smoke.ParticleCount(), 5, 1);
    // A plain Stop ends emission only. The system counts as playing until its last particle has
    // died.
    smoke.Stop();
    EXPECT_TRUE(smoke.IsPlaying());
    EXPECT_FALSE(smoke.IsEmitting());
    // With a lifetime of 1 s, 1.1 s outlasts even a particle born just before the stop.
    world.StepSeconds(1.1);
    EXPECT_TRUE(smoke.IsStopped());
    EXPECT_EQ(smoke.ParticleCount(), 0);
    smoke.Play();
    // Clearing removes the particles at once, so the system is stopped without another step.
    smoke.Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(smoke.IsStopped());
}

TEST(ParticleSystem, SimulateWithRestartStartsOverEmptyAndLeavesItPaused) {
    TestWorld world;
    SceneObject& go = world.CreateObject("Sparks");
    auto& sparks = go.AddComponent<ParticleSystem>();
    SceneObject& child = world.CreateObject("Trail");
    // The parent link is what lets Simulate and Play on the sparks reach the trail as well.
    child.GetTransform().SetParent(&go.GetTransform());
    auto& trail = child.AddComponent<ParticleSystem>();
    world.StepSeconds(0.5);
    ASSERT_GT(sparks.ParticleCount(), 0);
    // The arguments are time, include children and restart. Restarting with 0 s drops all
    // particles and sets the time to zero.
    sparks.Simulate(0.0f, true, true);
    for (ParticleSystem* p : {&sparks, &trail}) {
        EXPECT_EQ(p->ParticleCount(), 0);
        EXPECT_FLOAT_EQ(p->GetTime(), 0.0f);
        EXPECT_TRUE(p->IsPaused());
    }
    world.StepSeconds(0.5);
    EXPECT_EQ(sparks.ParticleCount(), 0); // paused: nothing moves
    sparks.Play();
    EXPECT_TRUE(sparks.IsPlaying());
    EXPECT_TRUE(trail.IsPlaying());
    world.StepSeconds(0.5);
    // No rate is set here, so 5 particles after 0.5 s rest on a default of 10 per second.
    EXPECT_NEAR(sparks.ParticleCount(), 5, 1);

    trail.Stop(false, ParticleSystem::StopBehavior::StopEmittingAndClear);
    trail.Simulate(1.0f, false, false); // a stopped system is not started by a plain simulate
    EXPECT_TRUE(trail.IsStopped());
}

TEST(QualitySettings, EachLevelKeepsItsOwnSettings) {
    TestWorld world;
    // Quality settings are static; they are reset first for known defaults and again afterwards
    // for later tests.
    QualitySettings::ResetToDefaults();
    EXPECT_EQ(QualitySettings::Count(), 6);
    EXPECT_EQ(QualitySettings::Names().back(), "Ultra");
    QualitySettings::SetQualityLevel(2);
    // The setters write to the current level only, here level 2.
    QualitySettings::SetShadowDistance(33.0f);
    QualitySettings::SetAntiAliasing(3);
    QualitySettings::SetVSyncCount(9);
    // Values that are not allowed are brought down: 3 becomes 2 for anti-aliasing and 9 becomes 4
    // for vertical sync.
    EXPECT_EQ(QualitySettings::AntiAliasing(), 2);
    EXPECT_EQ(QualitySettings::VSyncCount(), 4);
    QualitySettings::SetQualityLevel(3);
    EXPECT_NE(QualitySettings::ShadowDistance(), 33.0f);
    QualitySettings::SetQualityLevel(2);
    EXPECT_EQ(QualitySettings::ShadowDistance(), 33.0f);
    // With six levels the valid indices are 0 to 5. Index 7 is ignored with a warning and the
    // level stays 2.
    QualitySettings::SetQualityLevel(7);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_TRUE(world.Log().Has(LogType::Warning, "[Quality] There is no quality level 7"));
    QualitySettings::ResetToDefaults();

    Screen::ResetSettings();
    Screen::SetResolution(1280, 720, false);
    // A width of 0 is refused entirely: the size stays as it was and the call is not recorded.
    Screen::SetResolution(0, 720, false);
    EXPECT_EQ(Screen::Width(), 1280);
    EXPECT_EQ(Screen::SetResolutionCalls().size(), 1u);
    Screen::ResetSettings();
}

} // namespace
} // namespace Engine::Testing
