/*
 * Covers vector arithmetic on plain values first, then distance, hierarchy and navigation helpers
 * on objects in a TestWorld. The navigation tests share BuildFloorAndBlock for their geometry and
 * have to bake it with BakeFromColliders before a point can be found. Points that were snapped to
 * the mesh are compared through ExpectNear, while results that must stay unsnapped are compared
 * with the equality operator. Each test that needs objects builds its own world.
 */
#include <gtest/gtest.h>

#include "core/utils/DistanceExtensions.h"
#include "core/utils/TransformExtensions.h"
#include "core/utils/VectorExtensions.h"
#include "engine/log/Exceptions.h"
#include "engine/nav/NavigationArea.h"
#include "engine/nav/SceneNavigation.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/TestWorld.h"

using namespace HelvarExtensions;
using Engine::Vector2;
using Engine::Vector3;

TEST(VectorExtensionsTest, ComponentEditsAnglesProjections) {
    // Inverted swaps the two components. It does not negate them, which is what WithInversedX does
    // for x.
    EXPECT_TRUE(Vector2Extensions::Inverted({1, 2}) == Vector2(2, 1));
    EXPECT_TRUE(Vector2Extensions::WithInversedX({1, 2}) == Vector2(-1, 2));
    // The 2D y becomes the world z, so a map position lands on the ground plane. The 3D version
    // below only clears the height.
    EXPECT_TRUE(Vector2Extensions::ToPlaneY({1, 2}) == Vector3(1, 0, 2));
    EXPECT_TRUE(Vector3Extensions::AddZ({1, 2, 3}, 1) == Vector3(1, 2, 4));
    EXPECT_TRUE(Vector3Extensions::ToPlaneY({1, 2, 3}) == Vector3(1, 0, 3));
    EXPECT_TRUE(Vector3Extensions::Abs({-1, 2, -3}) == Vector3(1, 2, 3));
    // A zero-length vector has no direction, so the angle is defined as 0 instead of the result of
    // a division by zero.
    EXPECT_EQ(Vector2Extensions::Angle({0, 0}, {1, 0}), 0.0f);
    EXPECT_NEAR(Vector2Extensions::Angle({1, 0}, {-1, 0}), 180.0f, 1e-4f);
    EXPECT_NEAR(Vector3Extensions::Angle(Vector3::forward, Vector3::up), 90.0f, 1e-4f);
    // A zero normal defines no plane or axis: projecting onto it gives zero, and projecting onto
    // its plane leaves the vector unchanged.
    EXPECT_TRUE(Vector3Extensions::Project({1, 2, 3}, Vector3::zero) == Vector3::zero);
    EXPECT_TRUE(Vector3Extensions::ProjectOnPlane({1, 2, 3}, Vector3::zero) == Vector3(1, 2, 3));
    // The normal need not have unit length. The dot product 4 divided by the squared length 4
    // gives 1, so (0, 2, 0) is subtracted and (1, 0, 3) remains.
    EXPECT_TRUE(Vector3Extensions::ProjectOnPlane({1, 2, 3}, {0, 2, 0}) == Vector3(1, 0, 3));
    EXPECT_EQ(Vector2Extensions::GetLength({{0, 0}}), 0.0f);
    // The segments are added up without closing the path: 5 from the origin to (3, 4), then 4 down
    // to (3, 0).
    EXPECT_EQ(Vector2Extensions::GetLength({{0, 0}, {3, 4}, {3, 0}}), 9.0f);
}

TEST(TransformExtensionsTest, DistancesAndClosest) {
    Engine::Testing::TestWorld world;
    auto& a = world.CreateObject("A");
    auto& b = world.CreateObject("B");
    auto& c = world.CreateObject("C");
    b.GetTransform().SetPosition({3, 0, 0});
    c.GetTransform().SetPosition({-3, 0, 0});
    // The objects are exactly 3 apart, so the limit itself counts as inside and not as outside.
    EXPECT_TRUE(DistanceExtensions::InsideDistance(a, b, 3));
    EXPECT_FALSE(DistanceExtensions::OutsideDistance(a, b.GetTransform(), 3));
    // The sign of the distance has no effect: -3 reaches as far as 3.
    EXPECT_TRUE(DistanceExtensions::InsideDistance(a.GetTransform(), Vector3{0, 0, 3}, -3));
    EXPECT_TRUE(DistanceExtensions::OutsideDistance(a, Vector3{0, 0, 3.1f}, 3));
    EXPECT_EQ(DistanceExtensions::DistanceTo(b, c), 6.0f);

    // The output starts out non-null on purpose, to show that a failed search clears it.
    Engine::SceneObject* closest = &a;
    // The object searched from is not a candidate, so a list holding only that object has no
    // result.
    EXPECT_FALSE(TransformExtensions::TryGetClosest(a, {&a}, closest));
    EXPECT_EQ(closest, nullptr);
    EXPECT_TRUE(TransformExtensions::TryGetClosest(a, {&a, &c, &b}, closest));
    EXPECT_EQ(closest, &c); // same distance: the earlier one wins
    Engine::Transform* nearest = nullptr;
    // Seen from b at x = 3, a is 3 away and c is 6 away, so the list order does not decide this
    // time.
    EXPECT_TRUE(TransformExtensions::TryGetClosest(b.GetTransform(), {&c.GetTransform(), &a.GetTransform()}, nearest));
    EXPECT_EQ(nearest, &a.GetTransform());
}

TEST(TransformExtensionsTest, CenterOnChildrenKeepsChildrenInPlaceAndOrder) {
    Engine::Testing::TestWorld world;
    auto& parent = world.CreateObject("Parent");
    // The mean of these four points is (8/4, 4/4, 8/4) = (2, 1, 2), which is where the parent has
    // to end up.
    const Vector3 positions[] = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 4, 4}};
    std::vector<Engine::Transform*> children;
    for (const Vector3& p : positions) {
        auto& child = world.CreateObject("Child");
        child.GetTransform().SetParent(&parent.GetTransform());
        // Positions are set in world space after attaching, so they can be compared directly once
        // the parent has moved.
        child.GetTransform().SetPosition(p);
        children.push_back(&child.GetTransform());
    }
    TransformExtensions::CenterOnChildren(parent.GetTransform());
    EXPECT_TRUE(parent.GetTransform().Position() == Vector3(2, 1, 2));
    // Recentring must not reorder the siblings, even if children are moved or reattached on the
    // way.
    ASSERT_EQ(parent.GetTransform().Children(), children);
    for (std::size_t i = 0; i < children.size(); ++i) EXPECT_TRUE(children[i]->Position() == positions[i]);

    // An inactive child stays attached but is left out of the active list, hence 3 of 4.
    children[1]->GetSceneObject().SetActive(false);
    EXPECT_EQ(TransformExtensions::GetActiveChildren(parent.GetTransform()).size(), 3u);
    EXPECT_THROW(TransformExtensions::Center({}), Engine::ArgumentOutOfRangeException);
    // EXPECT_THROW does not hand over the exception, so the call is repeated to read the parameter
    // name.
    try {
        TransformExtensions::Center({});
    } catch (const Engine::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "transforms");
    }
}

TEST(TransformExtensionsTest, SerializableRoundTrip) {
    Engine::Testing::TestWorld world;
    auto& source = world.CreateObject("Source");
    source.GetTransform().SetPosition({1, 2, 3});
    source.GetTransform().SetRotation(Engine::Quaternion::Euler(0, 90, 0));
    source.GetTransform().SetLocalScale({2, 2, 2});
    // The scene object converts implicitly to a record of position, rotation and scale. Neither
    // object has a parent, so world and local values agree.
    const SerializableTransform record = source;
    auto& target = world.CreateObject("Target");
    TransformExtensions::Deserialize(target.GetTransform(), record);
    EXPECT_TRUE(target.GetTransform().Position() == Vector3(1, 2, 3));
    EXPECT_TRUE(target.GetTransform().Rotation() == Engine::Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(target.GetTransform().LocalScale() == Vector3(2, 2, 2));
}

namespace {

// A 20 m floor (area 0, top at y = 0) with a 4 m block on it (area 1, top at y = 1) centred at (5, 5).
void BuildFloorAndBlock(Engine::Testing::TestWorld& world) {
    auto& floor = world.CreateObject("Floor");
    // Half the thickness of 0.2 is 0.1, which brings the top face to exactly 0. The floor has no
    // NavigationArea and so falls into area 0.
    floor.GetTransform().SetPosition({0, -0.1f, 0});
    floor.AddComponent<Engine::BoxCollider>().SetSize({20, 0.2f, 20});
    auto& block = world.CreateObject("Block");
    // The block covers 3 to 7 on x and z, and its centre at 0.5 plus half its height gives the top
    // at 1.
    block.GetTransform().SetPosition({5, 0.5f, 5});
    block.AddComponent<Engine::BoxCollider>().SetSize({4, 1, 4});
    block.AddComponent<Engine::NavigationArea>().SetArea(1);
}

void ExpectNear(Vector3 actual, Vector3 expected) {
    // The tolerance applies per axis and is far smaller than the 1 m step between floor and block,
    // so a point on the wrong surface still fails.
    EXPECT_NEAR(actual.x, expected.x, 0.15f);
    EXPECT_NEAR(actual.y, expected.y, 0.15f);
    EXPECT_NEAR(actual.z, expected.z, 0.15f);
}

} // namespace

TEST(TransformExtensionsTest, FindPointOnNavmeshSnapsWithinDistanceAndAreas) {
    Engine::Testing::TestWorld world;
    BuildFloorAndBlock(world);
    auto& origin = world.CreateObject("Origin");
    // The second argument of the search is an offset from this position, so {0, 1, 0} asks for the
    // mesh point nearest to (-5, 3, -5).
    origin.GetTransform().SetPosition({-5, 2, -5});
    Engine::Transform& t = origin.GetTransform();

    // Before the scene has a mesh there is no point: the unsnapped one comes back.
    EXPECT_TRUE(TransformExtensions::FindPointOnNavmesh(t, {0, 1, 0}) == Vector3(-5, 3, -5));

    ASSERT_TRUE(Engine::SceneNavigation::BakeFromColliders(world.GetWorld().ActiveScene()));
    ExpectNear(TransformExtensions::FindPointOnNavmesh(t, {0, 1, 0}), {-5, 0, -5});  // the defaults
    ExpectNear(TransformExtensions::FindPointOnNavmesh(t, {10, 1, 10}), {5, 1, 5});  // onto the block
    // The mask has one bit per area, so 1 << 0 admits the floor only. The floor is 3 below the
    // requested point, within the 3.5 allowed.
    ExpectNear(TransformExtensions::FindPointOnNavmesh(t, {0, 1, 0}, 3.5f, 1 << 0), {-5, 0, -5});
    // Beyond the distance, and in an area the mask leaves out: the unsnapped point.
    EXPECT_TRUE(TransformExtensions::FindPointOnNavmesh(t, {0, 1, 0}, 2.5f) == Vector3(-5, 3, -5));
    // The requested point is 0.2 above the block, whose area is masked out. The nearest open floor
    // starts 2 to the side and 1.2 down, about 2.33 away and so beyond the limit of 2.
    EXPECT_TRUE(TransformExtensions::FindPointOnNavmesh(t, {10, -0.8f, 10}, 2.0f, 1 << 0) == Vector3(5, 1.2f, 5));
    // Only the block is allowed here, and its nearest edge is 8 away on both x and z.
    EXPECT_TRUE(TransformExtensions::FindPointOnNavmesh(t, {0, 1, 0}, 3.5f, 1 << 1) == Vector3(-5, 3, -5));
}

TEST(TransformExtensionsTest, PlaceOnNavMeshMovesOnlyWhenThereIsAPoint) {
    Engine::Testing::TestWorld world;
    BuildFloorAndBlock(world);
    auto& car = world.CreateObject("Car");
    car.GetTransform().SetPosition({-5, 2, -5});
    TransformExtensions::PlaceOnNavMesh(car.GetTransform()); // no mesh yet
    EXPECT_TRUE(car.GetTransform().Position() == Vector3(-5, 2, -5));

    ASSERT_TRUE(Engine::SceneNavigation::BakeFromColliders(world.GetWorld().ActiveScene()));
    // The floor is 2 below the car, so a reach of 1.5 finds nothing and the car must not move at
    // all.
    TransformExtensions::PlaceOnNavMesh(car.GetTransform(), 1.5f); // out of reach
    EXPECT_TRUE(car.GetTransform().Position() == Vector3(-5, 2, -5));
    TransformExtensions::PlaceOnNavMesh(car.GetTransform(), 5.0f, 1 << 1); // not in the block's reach
    EXPECT_TRUE(car.GetTransform().Position() == Vector3(-5, 2, -5));
    TransformExtensions::PlaceOnNavMesh(car.GetTransform());
    ExpectNear(car.GetTransform().Position(), {-5, 0, -5});

    // A child is placed by its world position, in its own scene's mesh.
    auto& parent = world.CreateObject("Parent");
    parent.GetTransform().SetPosition({4, 3, 4});
    auto& child = world.CreateObject("Child");
    child.GetTransform().SetParent(&parent.GetTransform());
    // The parent has no rotation or scaling, so the child stands at (5, 3, 5) in the world, 2
    // above the block. Reading the local position as a world position would put it at (1, 0, 1)
    // instead.
    child.GetTransform().SetLocalPosition({1, 0, 1});
    TransformExtensions::PlaceOnNavMesh(child.GetTransform());
    ExpectNear(child.GetTransform().Position(), {5, 1, 5});
    // Placing a child must not drag its parent along.
    EXPECT_TRUE(parent.GetTransform().Position() == Vector3(4, 3, 4));

    Engine::Scene& other = world.GetWorld().CreateScene("Other");
    auto& elsewhere = world.GetWorld().CreateSceneObject("Elsewhere", &other);
    // The active scene does have floor under these coordinates, so a lookup in the wrong scene's
    // mesh would show up as a move to y = 0.
    elsewhere.GetTransform().SetPosition({-5, 2, -5});
    TransformExtensions::PlaceOnNavMesh(elsewhere.GetTransform()); // that scene has no mesh
    EXPECT_TRUE(elsewhere.GetTransform().Position() == Vector3(-5, 2, -5));
}
