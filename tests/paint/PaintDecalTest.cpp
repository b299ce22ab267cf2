// The decal stand-in: a hit stamps its decal once into the paintable texture its ray meets, at the
// uv of the hit, rotated and sized, blended over what is there.
#include "paint/PaintDecal.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "paint/PaintableMeshTexture.h"
#include "tests/support/TestWorld.h"

namespace {

using Engine::Color;
using Engine::Vector3;

class Stamp : public ::testing::Test {
protected:
    // A 2 × 2 quad facing -z at z = 0, its uv 0..1 across, with a 64 × 64 paintable texture.
    PaintableMeshTexture& Panel(const std::string& name, float z) {
        auto& go = world.CreateObject(name);
        go.GetTransform().SetPosition({0.0f, 0.0f, z});
        auto mesh = std::make_shared<Engine::Mesh>();
        mesh->SetVertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
        mesh->SetUv({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        mesh->SetTriangles({0, 2, 1, 0, 3, 2});
        go.AddComponent<Engine::MeshFilter>().SetSharedMesh(mesh);
        auto& texture = go.AddComponent<PaintableMeshTexture>();
        texture.SetWidth(64);
        texture.SetHeight(64);
        return texture;
    }
    // A decal 5 in front of the panels, looking along +z.
    DecalHit& Layer(Vector3 at = {0.0f, 0.0f, -5.0f}) {
        auto& go = world.CreateObject("Layer");
        go.GetTransform().SetPosition(at);
        decal = &go.AddComponent<PaintDecal>();
        return go.AddComponent<DecalHit>();
    }

    Engine::Testing::TestWorld world;
    PaintDecal* decal = nullptr;
};

TEST_F(Stamp, PaintsTheQuadAtTheHitTurnedAndSized) {
    struct Case {
        const char* what;
        Vector3 at;
        float angle;
        Vector3 scale;
        int x, y;      // a pixel to look at
        bool painted;  // whether it is inside the quad
    } cases[] = {
        {"centre", {0, 0, -5}, 0, {1, 1, 1}, 32, 32, true},
        {"corner inside at 0 degrees", {0, 0, -5}, 0, {1, 1, 1}, 35, 35, true},
        {"the same corner outside at 45", {0, 0, -5}, 45, {1, 1, 1}, 35, 35, false},
        {"along an axis inside at 45", {0, 0, -5}, 45, {1, 1, 1}, 36, 32, true},
        {"the same pixel outside at 0", {0, 0, -5}, 0, {1, 1, 1}, 36, 32, false},
        {"far from the quad", {0, 0, -5}, 0, {1, 1, 1}, 2, 2, false},
        {"wider by the x scale", {0, 0, -5}, 0, {3, 1, 1}, 43, 32, true},
        {"not taller by it", {0, 0, -5}, 0, {3, 1, 1}, 32, 37, false},
        {"off-centre hit: uv 0.75", {0.5f, 0, -5}, 0, {1, 1, 1}, 48, 32, true},
    };
    for (const Case& c : cases) {
        PaintableMeshTexture& panel = Panel(c.what, 0.0f);
        DecalHit& hit = Layer(c.at);
        decal->Color = Color(1, 0, 0, 1);
        decal->Angle = c.angle;
        decal->Scale = c.scale;
        EXPECT_TRUE(hit.HitOnce()) << c.what;
        const Color px = panel.GetPixel(c.x, c.y);
        EXPECT_EQ(px.a > 0.5f && px.r > 0.9f, c.painted) << c.what;
        // Out of the registry before the next case.
        panel.GetSceneObject().SetActive(false);
        hit.GetSceneObject().SetActive(false);
    }
}

TEST_F(Stamp, TheNearestEnabledTextureTakesItBlendedAndAMissPaintsNothing) {
    PaintableMeshTexture& back = Panel("Back", 2.0f);
    PaintableMeshTexture& front = Panel("Front", 1.0f);
    DecalHit& hit = Layer();
    decal->Color = Color(0, 0, 1, 0.5f);
    ASSERT_TRUE(hit.HitOnce());
    EXPECT_NEAR(front.GetPixel(32, 32).b, 0.5f, 1e-4f) << "half of blue over transparent";
    EXPECT_NEAR(front.GetPixel(32, 32).a, 0.5f, 1e-4f);
    EXPECT_EQ(back.GetPixel(32, 32).a, 0.0f);
    // The front panel switched off: the ray goes on to the back one.
    front.GetSceneObject().SetActive(false);
    ASSERT_TRUE(hit.HitOnce());
    EXPECT_GT(back.GetPixel(32, 32).a, 0.0f);
    EXPECT_EQ(hit.Hits(), 2);
    // Turned away from the panels: nothing is met, nothing painted.
    hit.GetTransform().SetRotation(Engine::Quaternion::Euler(0, 180, 0));
    EXPECT_FALSE(hit.HitOnce());
    EXPECT_EQ(hit.Hits(), 2);
}

} // namespace
