/*
 * Covers the float and integer vector types: tolerant equality, length, products, angles,
 * projection, interpolation and rounding. Most expected vectors are compared with the vectors' own
 * ==, so the equality test at the top underpins the rest. Zero, parallel and opposite inputs recur
 * throughout, because there a direction is undefined and a plain formula would divide by zero.
 */
#include <gtest/gtest.h>

#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"

using Engine::Math;
using Engine::Vector2;
using Engine::Vector2Int;
using Engine::Vector3;
using Engine::Vector3Int;

TEST(VectorTest, EqualityUsesTinyDistanceTolerance) {
    // A difference of about 1e-6 counts as equal and 1e-4 does not, so == absorbs rounding noise
    // but is no exact comparison.
    EXPECT_TRUE((Vector3{1, 2, 3} == Vector3{1, 2, 3.000001f}));
    EXPECT_FALSE((Vector3{1, 2, 3} == Vector3{1, 2, 3.0001f}));
    EXPECT_TRUE((Vector2{1, 2} == Vector2{1.000001f, 2}));
    EXPECT_EQ(Vector3(Vector2{1, 2}).z, 0.0f);
}

TEST(VectorTest, NormalizeAndMagnitude) {
    EXPECT_EQ((Vector3{3, 4, 0}).Magnitude(), 5.0f);
    EXPECT_TRUE((Vector3{0, 0, 7}).Normalized() == Vector3::forward);
    EXPECT_TRUE((Vector3{1e-6f, 0, 0}).Normalized() == Vector3::zero); // too short: zero, not NaN
    EXPECT_EQ(Vector3::ClampMagnitude({0, 10, 0}, 2).y, 2.0f);
    // Clamping only shortens: a vector of length 1 under a limit of 2 is not stretched.
    EXPECT_EQ(Vector3::ClampMagnitude({0, 1, 0}, 2).y, 1.0f);
    EXPECT_EQ(Vector3::Distance({0, 0, 0}, {0, 3, 4}), 5.0f);
}

TEST(VectorTest, CrossIsLeftHandedAxes) {
    // The argument order matters: swapping the two vectors flips the result from right to left.
    EXPECT_TRUE(Vector3::Cross(Vector3::up, Vector3::forward) == Vector3::right);
    EXPECT_TRUE(Vector3::Cross(Vector3::forward, Vector3::up) == Vector3::left);
    EXPECT_EQ(Vector3::Dot({1, 2, 3}, {4, 5, 6}), 32.0f);
}

TEST(VectorTest, AnglesAndProjections) {
    struct Case {
        Vector3 from, to;
        float angle, signedAroundUp;
    };
    // Turning from forward to right is positive about up. Exactly opposite vectors have no side
    // and report +180, and a zero vector gives 0 for want of a direction.
    const Case cases[] = {
        {Vector3::forward, Vector3::right, 90, 90},
        {Vector3::forward, Vector3::left, 90, -90},
        {Vector3::forward, Vector3::back, 180, 180},
        {Vector3::forward, {1, 0, 1}, 45, 45},
        {Vector3::zero, Vector3::right, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f);
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, Vector3::up), c.signedAroundUp, 1e-3f);
    }
    // The length of the axis cancels out: dot = 15, divided by the squared length 25 and
    // multiplied by 5, gives y = 3.
    EXPECT_TRUE(Vector3::Project({2, 3, 4}, {0, 5, 0}) == Vector3(0, 3, 0));
    EXPECT_TRUE(Vector3::Project({2, 3, 4}, Vector3::zero) == Vector3::zero);
    EXPECT_TRUE(Vector3::ProjectOnPlane({2, 3, 4}, Vector3::up) == Vector3(2, 0, 4));
    // v - 2 * dot(v, n) * n with dot = -1 adds 2 to y, turning -1 into 1.
    EXPECT_TRUE(Vector3::Reflect({1, -1, 0}, Vector3::up) == Vector3(1, 1, 0));
    EXPECT_TRUE(Vector3::Scale({1, 2, 3}, {2, 2, 2}) == Vector3(2, 4, 6));
    // In 2D, counter-clockwise is positive, with x to the right and y up.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-3f);
}

TEST(VectorTest, LerpMoveTowardsSlerp) {
    EXPECT_TRUE(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 2) == Vector3(10, 0, 0));
    EXPECT_TRUE(Vector3::LerpUnclamped({0, 0, 0}, {10, 0, 0}, 2) == Vector3(20, 0, 0));
    EXPECT_TRUE(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3) == Vector3(3, 0, 0));
    EXPECT_TRUE(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3) == Vector3(1, 0, 0));
    EXPECT_TRUE(Vector3::Slerp(Vector3::forward, Vector3::right, 0) == Vector3::forward);
    EXPECT_TRUE(Vector3::Slerp(Vector3::forward, Vector3::right, 1) == Vector3::right);
    const Vector3 mid = Vector3::Slerp(Vector3::forward, Vector3::right * 3, 0.5f);
    // Direction and length are blended separately: lengths 1 and 3 meet at 2, while the angle is
    // half of 90. A straight blend would give a shorter vector, nearer to the long one.
    EXPECT_NEAR(mid.Magnitude(), 2.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(mid, Vector3::forward), 45.0f, 1e-3f);
    // Between opposite vectors any perpendicular path is equally short, so the test asks only for
    // unit length and a right angle, not for a particular direction. A straight blend would pass
    // through zero.
    const Vector3 opposite = Vector3::Slerp(Vector3::forward, Vector3::back, 0.5f);
    EXPECT_NEAR(opposite.Magnitude(), 1.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(opposite, Vector3::forward), 90.0f, 1e-3f);
}

TEST(VectorTest, SmoothDampReachesTargetWithoutOvershoot) {
    // Velocity and position both rely on the default constructor giving zeros, and the bound in
    // the loop assumes a start at the origin.
    Vector3 velocity;
    Vector3 current;
    const Vector3 target{5, -2, 8};
    for (int i = 0; i < 400; ++i) {
        current = Vector3::SmoothDamp(current, target, velocity, 0.25f, Math::Infinity, 0.02f);
        // The path runs from the origin to the target, so going further out than the target's
        // length, about 9.64, would mean an overshoot.
        EXPECT_LE(Vector3::Distance(current, Vector3::zero), target.Magnitude() + 1e-4f);
    }
    EXPECT_LT(Vector3::Distance(current, target), 1e-3f);
    Vector2 v2velocity;
    // A zero time step must return the current value unchanged instead of dividing by it.
    EXPECT_TRUE(Vector2::SmoothDamp({1, 1}, {2, 2}, v2velocity, 0.2f, Math::Infinity, 0.0f) == Vector2(1, 1));
}

TEST(VectorTest, IntegerVectors) {
    // Ties go to the even neighbour on each axis, as in Math::RoundToInt.
    EXPECT_EQ(Vector3Int::RoundToInt({2.5f, 3.5f, -2.5f}), Vector3Int(2, 4, -2));
    // Floor goes towards minus infinity, so -0.5 gives -1, where a cast to int would give 0.
    EXPECT_EQ(Vector2Int::FloorToInt({-0.5f, 1.5f}), Vector2Int(-1, 1));
    EXPECT_EQ(Vector3Int(1, 2, 3) + Vector3Int::one, Vector3Int(2, 3, 4));
    const Vector3 asFloat = Vector3Int(1, 2, 3);
    EXPECT_TRUE(asFloat == Vector3(1, 2, 3));
    // The hash must depend on component order; a plain xor of x and y would make these two
    // collide.
    EXPECT_NE(std::hash<Vector2Int>{}({1, 2}), std::hash<Vector2Int>{}({2, 1}));
}
