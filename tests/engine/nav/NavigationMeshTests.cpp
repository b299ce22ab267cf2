/*
 * Builds small scenes from colliders or a road mesh, bakes a navigation mesh for the scene through
 * SceneNavigation and checks what nearest-point queries return. Each test owns its TestWorld, so
 * objects, the baked mesh and the captured log do not carry over between tests. The order is
 * populate, bake, then query. A failed bake is judged by its false result, by the missing mesh and
 * by the single error it logs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavigationArea.h"
#include "engine/nav/NavigationMesh.h"
#include "engine/nav/SceneNavigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/TerrainData.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "tests/support/TestWorld.h"

using namespace Engine;

namespace {

// Search distance for queries that distance should not limit: when such a query finds nothing, the
// cause is the area mask or the lack of a mesh.
constexpr float kFar = std::numeric_limits<float>::max();
// Area n is selected by bit 1 << n. The floor has no NavigationArea and answers to bit 0, while
// the block's SetArea(1) gives mask 2.
constexpr int kFloor = 1 << 0;
constexpr int kBlock = 1 << 1;
// The surface sits within a couple of height cells of the geometry; edges are kept a radius off walls.
constexpr float kSurfaceTolerance = 0.15f;

// The position is the centre of the box, so its top lies at position.y + size.y / 2: the floor's
// -0.1 + 0.1 gives 0. The returned collider lets the caller change its flags or reach its object
// to add components.
BoxCollider& AddBox(Testing::TestWorld& world, const std::string& name, Vector3 position, Vector3 size) {
    SceneObject& go = world.CreateObject(name);
    go.GetTransform().SetPosition(position);
    auto& box = go.AddComponent<BoxCollider>();
    box.SetSize(size);
    return box;
}

// A 20 m floor (area 0) with its top at y = 0 and a 4 m block (area 1) on it, its top at y = 1,
// centred at (5, 5).
struct FloorAndBlock {
    // Must stay declared before the scene reference, which is initialised from it; members are
    // initialised in declaration order.
    Testing::TestWorld world;
    Scene& scene = world.GetWorld().ActiveScene();

    // Bakes nothing, so a test can add more objects before it calls BakeFromColliders itself.
    FloorAndBlock() {
        AddBox(world, "Floor", {0, -0.1f, 0}, {20, 0.2f, 20});
        BoxCollider& block = AddBox(world, "Block", {5, 0.5f, 5}, {4, 1, 4});
        block.GetSceneObject().AddComponent<NavigationArea>().SetArea(1);
    }
};

// The ASSERT guards the dereferences below it, but it returns from this helper only: the calling
// test carries on after a missing point.
void ExpectNear(const std::optional<Vector3>& actual, Vector3 expected, const std::string& label) {
    ASSERT_TRUE(actual.has_value()) << label;
    EXPECT_NEAR(actual->x, expected.x, kSurfaceTolerance) << label;
    EXPECT_NEAR(actual->y, expected.y, kSurfaceTolerance) << label;
    EXPECT_NEAR(actual->z, expected.z, kSurfaceTolerance) << label;
}

} // namespace

TEST(NavigationMeshTest, NearestPointWithinDistanceAndAreas) {
    FloorAndBlock f;
    ASSERT_TRUE(SceneNavigation::BakeFromColliders(f.scene));
    EXPECT_EQ(f.world.Log().Count(LogType::Error), 0u);
    const NavigationMesh* mesh = SceneNavigation::Of(f.scene);
    ASSERT_NE(mesh, nullptr);
    EXPECT_GT(mesh->PolygonCount(), 0);

    struct Case {
        const char* label;
        Vector3 point;
        float maxDistance;
        int mask;
        std::optional<Vector3> expected;
    };
    // The distances are chosen around the geometry. From y = 3 the floor is 3 m away, so 3.2
    // reaches it with room for the surface tolerance and 2.5 does not. From (5, 1.2, 5) the
    // nearest floor beside the block is 2 m sideways and 1.2 m down, about 2.33 m, so a 2 m search
    // with the floor's mask finds nothing. The block is over 11 m from (-5, 3, -5), well past that
    // case's 3 m.
    const Case cases[] = {
        {"above the floor snaps down", {-5, 3, -5}, kFar, NavigationMesh::AllAreas, Vector3{-5, 0, -5}},
        {"above the block lands on its top", {5, 4, 5}, kFar, NavigationMesh::AllAreas, Vector3{5, 1, 5}},
        {"below the floor snaps up", {-5, -2, -5}, kFar, NavigationMesh::AllAreas, Vector3{-5, 0, -5}},
        {"just within the distance", {-5, 3, -5}, 3.2f, NavigationMesh::AllAreas, Vector3{-5, 0, -5}},
        {"beyond the distance", {-5, 3, -5}, 2.5f, NavigationMesh::AllAreas, std::nullopt},
        {"far outside the mesh", {1000, 0, 0}, 100.0f, NavigationMesh::AllAreas, std::nullopt},
        {"negative distance", {-5, 0, -5}, -1.0f, NavigationMesh::AllAreas, std::nullopt},
        {"the block's own area", {5, 4, 5}, kFar, kBlock, Vector3{5, 1, 5}},
        {"the floor's area only, from above the block", {5, 1.2f, 5}, 2.0f, kFloor, std::nullopt},
        {"the block's area only, from above the floor", {-5, 3, -5}, 3.0f, kBlock, std::nullopt},
        {"no area at all", {-5, 1, -5}, kFar, 0, std::nullopt},
        {"areas the mesh does not have", {-5, 1, -5}, kFar, ~(kFloor | kBlock), std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Vector3> found = SceneNavigation::FindNearestPoint(f.scene, c.point, c.maxDistance, c.mask);
        // The other branch may print found->x because gtest evaluates a streamed message only when
        // the check fails, which here means that a point exists.
        if (c.expected) ExpectNear(found, *c.expected, c.label);
        else EXPECT_FALSE(found.has_value()) << c.label << " found " << found->x << "," << found->y << "," << found->z;
    }

    // With the floor's area only, a point above the block goes down beside it: never onto the block.
    const std::optional<Vector3> beside = SceneNavigation::FindNearestPoint(f.scene, {5, 1.2f, 4.5f}, kFar, kFloor);
    ASSERT_TRUE(beside.has_value());
    EXPECT_NEAR(beside->y, 0.0f, kSurfaceTolerance);
    // Height alone would also accept floor covered by the block, so the point must lie outside the
    // block's footprint, which runs from 3 to 7 on both x and z.
    EXPECT_TRUE(beside->x <= 3.0f || beside->x >= 7.0f || beside->z <= 3.0f || beside->z >= 7.0f);
}

TEST(NavigationMeshTest, OnlyStaticSolidCollidersAreBaked) {
    FloorAndBlock f;
    // A dynamic box, a trigger and a disabled collider on the floor, each 2 m high: none of them may
    // leave a surface on top of itself.
    AddBox(f.world, "Crate", {-5, 1, -5}, {2, 2, 2}).GetSceneObject().AddComponent<Rigidbody>();
    AddBox(f.world, "Gate", {-5, 1, 5}, {2, 2, 2}).SetIsTrigger(true);
    AddBox(f.world, "Off", {5, 1, -5}, {2, 2, 2}).SetEnabled(false);
    // Here the collider itself stays enabled and solid; it is the inactive object that keeps it
    // out of the bake.
    BoxCollider& hidden = AddBox(f.world, "Hidden", {0, 1, 0}, {2, 2, 2});
    hidden.GetSceneObject().SetActive(false);
    ASSERT_TRUE(SceneNavigation::BakeFromColliders(f.scene));
    // Each query starts 0.5 m above a box top and 2.5 m above the floor, so a surface baked on the
    // box would be the nearer one. Expecting the same x and z also shows that the box cut no hole
    // in the floor below it.
    for (Vector3 p : {Vector3{-5, 2.5f, -5}, Vector3{-5, 2.5f, 5}, Vector3{5, 2.5f, -5}, Vector3{0, 2.5f, 0}})
        ExpectNear(SceneNavigation::FindNearestPoint(f.scene, p, kFar), {p.x, 0, p.z}, "floor under a left-out box");
}

TEST(NavigationMeshTest, TerrainMeshColliderAndRoadMeshSurfaces) {
    Testing::TestWorld world;
    Scene& scene = world.GetWorld().ActiveScene();

    // A flat terrain 2 m up from its corner at (-20, 0, -20), 40 m square.
    TerrainData data("Ground");
    data.SetSize({40, 10, 40});
    data.SetHeightmapResolution(5);
    // Heights are fractions of the terrain's 10 m vertical size, so 0.2 puts the surface at y = 2.
    // The 5 by 5 block needs exactly 25 values.
    data.SetHeights(0, 0, 5, 5, std::vector<float>(25, 0.2f));
    SceneObject& terrain = world.CreateObject("Terrain");
    terrain.GetTransform().SetPosition({-20, 0, -20});
    terrain.AddComponent<TerrainCollider>().SetTerrainData(&data);

    // A mesh collider quad 4 m above the terrain, scaled by two, in area 3.
    SceneObject& deck = world.CreateObject("Deck");
    deck.GetTransform().SetPosition({10, 6, 10});
    deck.GetTransform().SetLocalScale({2, 2, 2});
    // Scaling turns the quad's -2 to 2 into -4 to 4, so the deck covers 6 to 14 on x and z. Both
    // triangles are wound so that their normals point up.
    deck.AddComponent<MeshCollider>().SetMesh({{-2, 0, -2}, {-2, 0, 2}, {2, 0, 2}, {2, 0, -2}}, {0, 1, 2, 0, 2, 3});
    deck.AddComponent<NavigationArea>().SetArea(3);

    ASSERT_TRUE(SceneNavigation::BakeFromColliders(scene));
    ExpectNear(SceneNavigation::FindNearestPoint(scene, {-10, 5, -10}, kFar), {-10, 2, -10}, "terrain");
    ExpectNear(SceneNavigation::FindNearestPoint(scene, {10, 9, 10}, kFar), {10, 6, 10}, "deck");
    ExpectNear(SceneNavigation::FindNearestPoint(scene, {10, 9, 10}, kFar, 1 << 3), {10, 6, 10}, "deck's area");
    // The mask rules out the terrain 3 m below, and the deck's nearest corner is more than 22 m
    // away.
    EXPECT_FALSE(SceneNavigation::FindNearestPoint(scene, {-10, 5, -10}, 10.0f, 1 << 3).has_value());

    // A road mesh replaces the baked mesh: only the road is left.
    auto road = Mesh::Create("Road");
    road->SetVertices({{0, 0, 0}, {0, 0, 30}, {8, 0, 30}, {8, 0, 0}});
    road->SetTriangles({0, 1, 2, 0, 2, 3});
    SceneObject& roadObject = world.CreateObject("Road");
    // The road's vertices start at its own origin, so this offset makes it span -4 to 4 on x and
    // -15 to 15 on z, at y = 1.
    roadObject.GetTransform().SetPosition({-4, 1, -15});
    auto& filter = roadObject.AddComponent<MeshFilter>();
    filter.SetSharedMesh(road);
    // The last argument is the area index, which the next query selects with 1 << 2.
    ASSERT_TRUE(SceneNavigation::BakeFromMesh(scene, filter, 2));
    ExpectNear(SceneNavigation::FindNearestPoint(scene, {0, 4, 0}, kFar, 1 << 2), {0, 1, 0}, "road");
    // The old terrain passed right through this point, while the road's edge is 11 m away, so a
    // hit within 5 m could only come from leftovers of the first bake.
    EXPECT_FALSE(SceneNavigation::FindNearestPoint(scene, {-15, 2, -10}, 5.0f).has_value());
    EXPECT_EQ(world.Log().Count(LogType::Error), 0u);
}

TEST(NavigationMeshTest, FailedBuildLogsOnceAndLeavesNoMesh) {
    struct Case {
        const char* label;
        // A plain function pointer, so the lambdas in the table cannot capture anything; all they
        // work on comes through the world argument.
        void (*build)(Testing::TestWorld&);
        const char* reason;
    };
    const Case cases[] = {
        {"nothing to bake", [](Testing::TestWorld&) {}, "there are no triangles"},
        {"zero-area triangles",
         [](Testing::TestWorld& w) {
             // The three corners lie on one line, so the triangle has no area although the
             // triangle list is not empty.
             w.CreateObject("Flat").AddComponent<MeshCollider>().SetMesh({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 1, 2});
         },
         "no triangle is walkable"},
        {"only a wall",
         [](Testing::TestWorld& w) {
             w.CreateObject("Wall").AddComponent<MeshCollider>().SetMesh({{0, 0, 0}, {0, 3, 0}, {5, 3, 0}}, {0, 1, 2});
         },
         "no triangle is walkable"},
        {"too large for one mesh",
         [](Testing::TestWorld& w) { AddBox(w, "Plain", {0, -0.1f, 0}, {5000, 0.2f, 10}); },
         "more than 2048 per side"},
        {"too small for the agent",
         [](Testing::TestWorld& w) { AddBox(w, "Post", {0, 0.5f, 0}, {0.3f, 1, 0.3f}); },
         "no walkable surface is left"},
    };
    for (const Case& c : cases) {
        FloorAndBlock f;
        // The scene had a mesh: a failed bake must not leave the old one in place.
        ASSERT_TRUE(SceneNavigation::BakeFromColliders(f.scene)) << c.label;
        // Takes the floor and block out of the next bake, leaving what build adds as its input.
        // The loop walks its own copy of the root list, so SetActive cannot change the list being
        // iterated.
        for (SceneObject* root : std::vector<SceneObject*>(f.scene.GetRootSceneObjects())) root->SetActive(false);
        c.build(f.world);
        // Comes after the setup and right before the bake, so the count of one below covers the
        // failing bake alone.
        f.world.Log().Clear();
        EXPECT_FALSE(SceneNavigation::BakeFromColliders(f.scene)) << c.label;
        EXPECT_EQ(SceneNavigation::Of(f.scene), nullptr) << c.label;
        EXPECT_FALSE(SceneNavigation::FindNearestPoint(f.scene, {0, 0, 0}, kFar).has_value()) << c.label;
        const auto errors = f.world.Log().Messages(LogType::Error);
        // Stops the test here on a wrong count, because errors[0] is read next.
        ASSERT_EQ(errors.size(), 1u) << c.label;
        EXPECT_NE(errors[0].find("[NavigationMesh] Could not build the navigation mesh: "), std::string::npos)
            << errors[0];
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << c.label << ": " << errors[0];
    }
}

TEST(NavigationMeshTest, EachSceneOwnsItsMesh) {
    Testing::TestWorld world;
    Scene& other = world.GetWorld().CreateScene("Other");
    SceneObject& floor = world.GetWorld().CreateSceneObject("Floor", &other);
    floor.GetTransform().SetPosition({0, 2, 0});
    floor.AddComponent<BoxCollider>().SetSize({10, 0.2f, 10});
    ASSERT_TRUE(SceneNavigation::BakeFromColliders(other));

    Scene& active = world.GetWorld().ActiveScene();
    // A bake in one scene must not show up in another scene of the same world, even the active
    // one.
    EXPECT_EQ(SceneNavigation::Of(active), nullptr);
    EXPECT_FALSE(SceneNavigation::FindNearestPoint(active, {0, 3, 0}, kFar).has_value());
    // The floor's centre is at y = 2 and it is 0.2 m thick, hence a top at 2.1.
    ExpectNear(SceneNavigation::FindNearestPoint(other, {0, 3, 0}, kFar), {0, 2.1f, 0}, "other scene");

    SceneNavigation::Clear(other);
    EXPECT_FALSE(SceneNavigation::FindNearestPoint(other, {0, 3, 0}, kFar).has_value());
    // Bakes again after the Clear so that the scene holds a mesh when it is unloaded.
    ASSERT_TRUE(SceneNavigation::BakeFromColliders(other));
    world.GetWorld().UnloadScene(other); // the mesh goes with it
}
