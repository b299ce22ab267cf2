#include <gtest/gtest.h>

#include "core/utils/DistanceExtensions.h"
#include "core/utils/TransformExtensions.h"
#include "core/utils/VectorExtensions.h"
#include "engine/log/Exceptions.h"
#include "tests/support/TestWorld.h"

using namespace HelvarExtensions;
using Engine::Vector2;
using Engine::Vector3;

TEST(VectorExtensionsTest, ComponentEditsAnglesProjections) {
    EXPECT_TRUE(Vector2Extensions::Inverted({1, 2}) == Vector2(2, 1));
    EXPECT_TRUE(Vector2Extensions::WithInversedX({1, 2}) == Vector2(-1, 2));
    EXPECT_TRUE(Vector2Extensions::ToPlaneY({1, 2}) == Vector3(1, 0, 2));
    EXPECT_TRUE(Vector3Extensions::AddZ({1, 2, 3}, 1) == Vector3(1, 2, 4));
    EXPECT_TRUE(Vector3Extensions::ToPlaneY({1, 2, 3}) == Vector3(1, 0, 3));
    EXPECT_TRUE(Vector3Extensions::Abs({-1, 2, -3}) == Vector3(1, 2, 3));
    EXPECT_EQ(Vector2Extensions::Angle({0, 0}, {1, 0}), 0.0f);
    EXPECT_NEAR(Vector2Extensions::Angle({1, 0}, {-1, 0}), 180.0f, 1e-4f);
    EXPECT_NEAR(Vector3Extensions::Angle(Vector3::forward, Vector3::up), 90.0f, 1e-4f);
    EXPECT_TRUE(Vector3Extensions::Project({1, 2, 3}, Vector3::zero) == Vector3::zero);
    EXPECT_TRUE(Vector3Extensions::ProjectOnPlane({1, 2, 3}, Vector3::zero) == Vector3(1, 2, 3));
    EXPECT_TRUE(Vector3Extensions::ProjectOnPlane({1, 2, 3}, {0, 2, 0}) == Vector3(1, 0, 3));
    EXPECT_EQ(Vector2Extensions::GetLength({{0, 0}}), 0.0f);
    EXPECT_EQ(Vector2Extensions::GetLength({{0, 0}, {3, 4}, {3, 0}}), 9.0f);
}

TEST(TransformExtensionsTest, DistancesAndClosest) {
    Engine::Testing::TestWorld world;
    auto& a = world.CreateObject("A");
    auto& b = world.CreateObject("B");
    auto& c = world.CreateObject("C");
    b.GetTransform().SetPosition({3, 0, 0});
    c.GetTransform().SetPosition({-3, 0, 0});
    EXPECT_TRUE(DistanceExtensions::InsideDistance(a, b, 3));
    EXPECT_FALSE(DistanceExtensions::OutsideDistance(a, b.GetTransform(), 3));
    EXPECT_TRUE(DistanceExtensions::InsideDistance(a.GetTransform(), Vector3{0, 0, 3}, -3));
    EXPECT_TRUE(DistanceExtensions::OutsideDistance(a, Vector3{0, 0, 3.1f}, 3));
    EXPECT_EQ(DistanceExtensions::DistanceTo(b, c), 6.0f);

    Engine::SceneObject* closest = &a;
    EXPECT_FALSE(TransformExtensions::TryGetClosest(a, {&a}, closest));
    EXPECT_EQ(closest, nullptr);
    EXPECT_TRUE(TransformExtensions::TryGetClosest(a, {&a, &c, &b}, closest));
    EXPECT_EQ(closest, &c); // same distance: the earlier one wins
    Engine::Transform* nearest = nullptr;
    EXPECT_TRUE(TransformExtensions::TryGetClosest(b.GetTransform(), {&c.GetTransform(), &a.GetTransform()}, nearest));
    EXPECT_EQ(nearest, &a.GetTransform());
}

TEST(TransformExtensionsTest, CenterOnChildrenKeepsChildrenInPlaceAndOrder) {
    Engine::Testing::TestWorld world;
    auto& parent = world.CreateObject("Parent");
    const Vector3 positions[] = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 4, 4}};
    std::vector<Engine::Transform*> children;
    for (const Vector3& p : positions) {
        auto& child = world.CreateObject("Child");
        child.GetTransform().SetParent(&parent.GetTransform());
        child.GetTransform().SetPosition(p);
        children.push_back(&child.GetTransform());
    }
    TransformExtensions::CenterOnChildren(parent.GetTransform());
    EXPECT_TRUE(parent.GetTransform().Position() == Vector3(2, 1, 2));
    ASSERT_EQ(parent.GetTransform().Children(), children);
    for (std::size_t i = 0; i < children.size(); ++i) EXPECT_TRUE(children[i]->Position() == positions[i]);

    children[1]->GetSceneObject().SetActive(false);
    EXPECT_EQ(TransformExtensions::GetActiveChildren(parent.GetTransform()).size(), 3u);
    EXPECT_THROW(TransformExtensions::Center({}), Engine::ArgumentOutOfRangeException);
    try {
        TransformExtensions::Center({});
    } catch (const Engine::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "transforms");
    }
}

TEST(TransformExtensionsTest, SerializableRoundTripAndNavmeshStub) {
    Engine::Testing::TestWorld world;
    auto& source = world.CreateObject("Source");
    source.GetTransform().SetPosition({1, 2, 3});
    source.GetTransform().SetRotation(Engine::Quaternion::Euler(0, 90, 0));
    source.GetTransform().SetLocalScale({2, 2, 2});
    const SerializableTransform record = source;
    auto& target = world.CreateObject("Target");
    TransformExtensions::Deserialize(target.GetTransform(), record);
    EXPECT_TRUE(target.GetTransform().Position() == Vector3(1, 2, 3));
    EXPECT_TRUE(target.GetTransform().Rotation() == Engine::Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(target.GetTransform().LocalScale() == Vector3(2, 2, 2));
    EXPECT_TRUE(TransformExtensions::FindPointOnNavmesh(target.GetTransform(), {0, 0, 1}) == Vector3(1, 2, 4));
    TransformExtensions::PlaceOnNavMesh(target.GetTransform());
    EXPECT_TRUE(target.GetTransform().Position() == Vector3(1, 2, 3));
}
