// A decal layer: its values live on the decal (the angle within one turn, each scale axis above
// its minimum), its record, its stamp after ten frames, and the follower that moves it.
#include "paint/VinylLayer.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "core/data/Decal.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PixelTexture.h"
#include "paint/DecalFollower.h"
#include "paint/PaintDecal.h"
#include "paint/PaintableMeshTexture.h"
#include "tests/support/TestWorld.h"

namespace {

using Engine::Vector3;
using Game::Core::Vinyls::VinylLayer;

class Layers : public ::testing::Test {
protected:
    // Builds a layer with the components it works with, adding the VinylLayer last so that the
    // others are already on the object. withHit = false leaves out the DecalHit, without which a
    // stamp cannot succeed.
    VinylLayer& Make(bool withHit = true, std::shared_ptr<const Engine::PixelTexture> shape = nullptr) {
        auto& go = world.CreateObject("Layer");
        auto& decal = go.AddComponent<PaintDecal>();
        decal.Shape = std::move(shape);
        if (withHit) go.AddComponent<DecalHit>();
        go.AddComponent<Game::MainMenu::Garage::DecalFollower>();
        return go.AddComponent<VinylLayer>();
    }
    Engine::Testing::TestWorld world;
};

TEST_F(Layers, KeepTheAngleWithinOneTurnAndEveryScaleAxisAboveItsMinimum) {
    VinylLayer& layer = Make();
    struct Case {
        float angle, expected;
    } angles[] = {{10, 10}, {360, 0}, {370, 10}, {-30, 330}, {725.5f, 5.5f}};
    for (const auto& c : angles) {
        layer.SetAngle(c.angle);
        EXPECT_NEAR(layer.Angle(), c.expected, 1e-3f) << c.angle;
    }
    layer.SetScale({-2.0f, 0.0f, 3.0f});
    EXPECT_EQ(layer.Scale(), Vector3(VinylLayer::MinScale, VinylLayer::MinScale, 3.0f));
    // NaN compares false with everything, so a plain "less than the minimum" test would let it
    // through. It must end as MinScale like any other bad axis.
    layer.SetScale({std::numeric_limits<float>::quiet_NaN(), 2.0f, 1.0f});
    EXPECT_EQ(layer.Scale(), Vector3(VinylLayer::MinScale, 2.0f, 1.0f));
}

TEST_F(Layers, TheRecordCarriesThePlacementAndTheDecalsValuesAndEachLayerItsOwnId) {
    VinylLayer& layer = Make();
    layer.Id = 4;
    layer.GetTransform().SetLocalPosition({0.1f, 0.2f, 0.3f});
    layer.GetTransform().SetLocalRotation(Engine::Quaternion::Euler(0, 90, 0));
    layer.SetAngle(30.0f);
    layer.SetColor({1, 0, 0, 1});
    layer.SetScale({2, 3, 1});
    const Decal record = layer.GetDecalData();
    EXPECT_EQ(record.id, 4);
    EXPECT_EQ(record.position, Vector3(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(record.rotation, layer.GetTransform().LocalRotation());
    EXPECT_EQ(record.angle, 30.0f);
    EXPECT_EQ(record.color, Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(record.scale, Vector3(2, 3, 1));
    EXPECT_TRUE(record.name.empty());
    VinylLayer& copy = Engine::Object::Instantiate(layer);
    EXPECT_NE(copy.UniqueId, layer.UniqueId) << "a copy is a layer of its own";
    // The usual GUID text form: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(VinylLayer::GuidText(layer.UniqueId).size(), 36u);
}

TEST_F(Layers, ADecalWithoutATextureShowsItsShapeAndAMaterialSetsOrClearsIt) {
    auto shape = Engine::PixelTexture::Create(2, 2, "shape");
    VinylLayer& layer = Make(true, shape);
    EXPECT_EQ(layer.Texture(), shape);
    layer.ChangeMaterial("carbon_albedo");
    EXPECT_EQ(layer.Texture(), Game::Core::Vinyls::VinylTexture("carbon_albedo"));
    layer.ChangeMaterial("");
    // An empty name clears the texture for good: the shape shown at the start does not come back.
    EXPECT_EQ(layer.Texture(), nullptr);
}

TEST_F(Layers, TheStampWaitsTenFramesAndPaintsOrFailsWithoutAHit) {
    // A 2 x 2 panel at z = 0 with a paintable texture; the layer 5 in front, looking at it.
    auto& panel = world.CreateObject("Panel");
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetVertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
    // The UVs stretch the texture once over the panel, so its centre at (0, 0) has UV (0.5, 0.5),
    // which is pixel (16, 16) of the 32 x 32 texture read below.
    mesh->SetUv({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // The winding matters: for 0, 2, 1 the cross product of the edges points to -z, so the panel
    // faces the layer at z = -5.
    mesh->SetTriangles({0, 2, 1, 0, 3, 2});
    panel.AddComponent<Engine::MeshFilter>().SetSharedMesh(mesh);
    auto& texture = panel.AddComponent<PaintableMeshTexture>();
    texture.SetWidth(32);
    texture.SetHeight(32);
    VinylLayer& layer = Make();
    layer.GetTransform().SetPosition({0, 0, -5});
    auto stamp = layer.ApplyDecal();
    world.StepFrames(9);
    EXPECT_EQ(texture.GetPixel(16, 16).a, 0.0f) << "not before the tenth frame";
    // Makes eleven frames in all, one more than the wait, so the stamp has painted and its task
    // has finished.
    world.StepFrames(2);
    ASSERT_TRUE(stamp.IsCompleted());
    EXPECT_GT(texture.GetPixel(16, 16).a, 0.0f);

    VinylLayer& bare = Make(false);
    auto failed = bare.ApplyDecal();
    world.StepFrames(11);
    // The task must end in failure instead of staying pending, so a caller waiting for the stamp
    // is not left hanging.
    ASSERT_TRUE(failed.IsCompleted());
    EXPECT_FALSE(failed.IsCompletedSuccessfully());
}

TEST_F(Layers, TheFollowerTweensToItsTargetAndStaysWithoutOne) {
    VinylLayer& layer = Make();
    auto* follower = layer.GetSceneObject().GetComponent<Game::MainMenu::Garage::DecalFollower>();
    // No target is bound yet, so following must leave the layer at the origin.
    follower->Follow();
    world.StepSeconds(0.2);
    EXPECT_EQ(layer.GetTransform().Position(), Vector3());
    auto& target = world.CreateObject("Target");
    target.GetTransform().SetPosition({1, 2, 3});
    follower->BindDecalTransform(target.GetTransform());
    follower->Follow();
    // Long enough for the tween to end: the position must equal the target exactly, not just
    // approach it.
    world.StepSeconds(0.2);
    EXPECT_EQ(layer.GetTransform().Position(), Vector3(1, 2, 3));
}

} // namespace
