/*
 * Checks boxes, rectangles and planes with hand-computed points, and above all which edges count
 * as inside. Bounds includes its faces while Rect leaves out its maximum edges, so touching shapes
 * give opposite answers in the two. The ray tests also fix what the distance output holds on a
 * hit, from inside, and on a miss.
 */
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "engine/math/Rect.h"

using Engine::Bounds;
using Engine::Plane;
using Engine::Ray;
using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;

TEST(BoundsTest, EncapsulateContainsIntersectsClosestPoint) {
    // The second argument is the full size, so this box reaches from -1 to 1 on each axis.
    Bounds b({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(b.Contains({1, 1, 1}));
    EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
    // Only the x maximum grows, from 1 to 3, which moves the centre to 1.
    b.Encapsulate(Vector3{3, 0, 0});
    EXPECT_TRUE(b.Min() == Vector3(-1, -1, -1));
    EXPECT_TRUE(b.Max() == Vector3(3, 1, 1));
    EXPECT_TRUE(b.center == Vector3(1, 0, 0));
    // This box starts at x = 3.5 - 0.5 = 3, exactly on the face of b, and touching counts.
    EXPECT_TRUE(b.Intersects(Bounds({3.5f, 0, 0}, {1, 1, 1})));
    EXPECT_FALSE(b.Intersects(Bounds({5, 0, 0}, {1, 1, 1})));
    EXPECT_TRUE(b.ClosestPoint({10, 0.5f, -5}) == Vector3(3, 0.5f, -1));
    EXPECT_TRUE(b.ClosestPoint({0, 0, 0}) == Vector3(0, 0, 0));
    EXPECT_EQ(b.SqrDistance({5, 0, 0}), 4.0f);
    float distance = -1;
    EXPECT_TRUE(b.IntersectRay(Ray({-5, 0, 0}, Vector3::right), distance));
    EXPECT_NEAR(distance, 4.0f, 1e-5f);
    EXPECT_FALSE(b.IntersectRay(Ray({-5, 0, 0}, Vector3::left)));
    EXPECT_TRUE(b.IntersectRay(Ray({0, 0, 0}, Vector3::up), distance));
    // A ray that starts inside hits at distance 0, not at the face where it leaves.
    EXPECT_EQ(distance, 0.0f);
}

TEST(RectTest, ContainsExcludesMaxEdgesAndOverlaps) {
    const Rect r(0, 0, 10, 5);
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_FALSE(r.Contains({10, 2}));
    EXPECT_FALSE(r.Contains({5, 5}));
    EXPECT_TRUE(r.Center() == Vector2(5, 2.5f));
    EXPECT_TRUE(r.Overlaps(Rect(9, 4, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5))); // touching edges do not overlap
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));
    // A negative width extends to the left of x, so the minimum is 5 - 2 = 3.
    EXPECT_EQ(Rect(5, 5, -2, -2).XMin(), 3.0f);
}

TEST(PlaneTest, DistanceSideAndRaycast) {
    const Plane ground(Vector3::up, Vector3{0, 2, 0});
    EXPECT_EQ(ground.GetDistanceToPoint({5, 5, 5}), 3.0f);
    EXPECT_TRUE(ground.GetSide({0, 3, 0}));
    EXPECT_FALSE(ground.GetSide({0, 1, 0}));
    EXPECT_TRUE(ground.ClosestPointOnPlane({4, 9, 1}) == Vector3(4, 2, 1));
    float enter = 0;
    EXPECT_TRUE(ground.Raycast(Ray({0, 10, 0}, Vector3::down), enter));
    EXPECT_NEAR(enter, 8.0f, 1e-5f);
    EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, Vector3::up), enter));
    EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, Vector3::right), enter));
    // The parallel ray clears the output, which held 8 after the hit above.
    EXPECT_EQ(enter, 0.0f);
    // Ray normalises its direction, so 2 is a distance; with the raw length of 5 the point would
    // be at z = 10.
    EXPECT_TRUE(Ray({0, 0, 0}, {0, 0, 5}).GetPoint(2) == Vector3(0, 0, 2));
}
