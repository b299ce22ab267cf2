/*
 * Checks rotations and transform matrices mainly by what they do to vectors, because different
 * numbers can describe the same rotation. The quaternion tests set the conventions (left-handed
 * axes, y up, Euler order z, x, y) and then cover conversion, look directions, interpolation and
 * degenerate input. The matrix tests build on these conventions: a TRS matrix must agree with the
 * quaternion it was made from, and a perspective matrix must divide by w.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"

using Engine::Math;
using Engine::Matrix4x4;
using Engine::Quaternion;
using Engine::Vector3;

namespace {
// Compares each component with an absolute tolerance and prints both whole vectors on failure,
// since one wrong component says little about a bad rotation.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual.ToString() << " vs " << expected.ToString();
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual.ToString() << " vs " << expected.ToString();
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual.ToString() << " vs " << expected.ToString();
}
} // namespace

TEST(QuaternionTest, EulerRotatesLeftHandedYUp) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward, Vector3::right},  // yaw right turns forward to the right
        {{90, 0, 0}, Vector3::forward, Vector3::down},   // pitch down
        {{0, 0, 90}, Vector3::right, Vector3::up},       // roll
        {{0, -90, 0}, Vector3::forward, Vector3::left},
        {{0, 180, 0}, Vector3::right, Vector3::left},
    };
    for (const Case& c : cases) ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    const Quaternion combined = Quaternion::Euler(30, 45, 60);
    // The rightmost factor acts on a vector first, so this product rolls about z, then pitches
    // about x, then yaws about y.
    const Quaternion ordered = Quaternion::Euler(0, 45, 0) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 0, 60);
    EXPECT_TRUE(combined == ordered);
    // A different order gives a different rotation.
    const Quaternion wrongOrder = Quaternion::Euler(0, 0, 60) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 45, 0);
    EXPECT_FALSE(combined == wrongOrder);
}

TEST(QuaternionTest, EulerAnglesRoundTripNormalisedTo0To360) {
    struct Case {
        Vector3 in;
        Vector3 out;
    };
    // Negative angles come back with 360 added, so -10 reads as 350. The pitches stay within 90
    // degrees of level, because a steeper one would come back as a different but equivalent
    // triple.
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},    {{-10, -20, -30}, {350, 340, 330}}, {{0, 370, 0}, {0, 10, 0}},
        {{45, 135, 225}, {45, 135, 225}}, {{0, 0, 0}, {0, 0, 0}},            {{80, 300, 5}, {80, 300, 5}},
        {{0, -0.0001f, 0}, {0, 359.9999f, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 e = Quaternion::Euler(c.in).EulerAngles();
        ExpectNear(e, c.out, 2e-3f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            // The bound is strict because a tiny negative angle plus 360 can round to exactly 360
            // in float.
            EXPECT_LT(e[i], 360.0f);
        }
    }
}

TEST(QuaternionTest, EulerAnglesAtGimbalLockStillDescribeTheRotation) {
    // At a pitch of 90 or -90, yaw and roll turn about the same line, so many angle triples give
    // one rotation. The extracted angles need not be the 30 and 20 put in; only the rebuilt
    // rotation has to match.
    for (float pitch : {90.0f, -90.0f}) {
        const Quaternion q = Quaternion::Euler(pitch, 30, 20);
        const Quaternion back = Quaternion::Euler(q.EulerAngles());
        ExpectNear(back * Vector3::forward, q * Vector3::forward);
        // Two perpendicular directions are enough, since they fix the whole rotation.
        ExpectNear(back * Vector3::right, q * Vector3::right);
    }
}

TEST(QuaternionTest, LookRotation) {
    struct Case {
        Vector3 forward;
        Vector3 up;
    };
    // The last two rows are the hard ones: one looks almost straight down, close to parallel with
    // up, and the other has an up that is not perpendicular to forward.
    const Case cases[] = {
        {Vector3::forward, Vector3::up}, {Vector3::right, Vector3::up}, {Vector3::back, Vector3::up},
        {{1, 1, 1}, Vector3::up},        {{0, -1, 0.01f}, Vector3::up}, {{3, 0, -2}, {0.2f, 1, 0}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        ExpectNear(q * Vector3::forward, c.forward.Normalized());
        // Up stays on the side of the requested up.
        EXPECT_GT(Vector3::Dot(q * Vector3::up, c.up), -1e-4f);
        // The requested up is only a hint. The resulting up must be perpendicular to forward, so
        // it is checked for its side and not for equality.
        EXPECT_NEAR(Vector3::Dot(q * Vector3::up, q * Vector3::forward), 0.0f, 1e-4f);
    }
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::right) == Quaternion::Euler(0, 90, 0));
    // Degenerate inputs give a usable rotation, never NaN.
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero) == Quaternion::identity);
    // With forward parallel to up, the cross product that would give the right axis is zero. The
    // roll is then arbitrary, so only the forward direction is checked.
    ExpectNear(Quaternion::LookRotation(Vector3::up, Vector3::up) * Vector3::forward, Vector3::up);
}

TEST(QuaternionTest, FromToRotationIncludingOppositeDirections) {
    // Opposite directions have a zero cross product and endless valid axes, so the test checks
    // where the first vector lands and not which axis was used. The {1, 1, 0} and {1, 2, 3} rows
    // show that inputs need not have unit length.
    const Vector3 pairs[][2] = {{Vector3::forward, Vector3::right},
                                {Vector3::up, {1, 1, 0}},
                                {Vector3::forward, Vector3::back},
                                {Vector3::right, Vector3::left},
                                {Vector3::up, Vector3::down},
                                {{1, 2, 3}, {1, 2, 3}}};
    for (const auto& p : pairs) ExpectNear(Quaternion::FromToRotation(p[0], p[1]) * p[0].Normalized(), p[1].Normalized());
}

TEST(QuaternionTest, SlerpEndsMiddleAndShortPath) {
    const Quaternion a = Quaternion::Euler(0, 10, 0);
    const Quaternion b = Quaternion::Euler(0, 100, 0);
    EXPECT_TRUE(Quaternion::Slerp(a, b, 0) == a);
    EXPECT_TRUE(Quaternion::Slerp(a, b, 1) == b);
    EXPECT_TRUE(Quaternion::Slerp(a, b, 2) == b); // clamped
    EXPECT_TRUE(Quaternion::Slerp(a, b, 0.5f) == Quaternion::Euler(0, 55, 0));
    // Lerp agrees with Slerp here because t is 0.5: by symmetry the normalised straight blend
    // meets the arc at its middle. At other values of t the two generally differ.
    EXPECT_TRUE(Quaternion::Lerp(a, b, 0.5f) == Quaternion::Euler(0, 55, 0));
    // 350 to 10 goes through 0, not through 180.
    const Quaternion mid = Quaternion::Slerp(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0), 0.5f);
    // The w parts are cos(175°) and cos(5°), so the dot product is cos(170°), which is negative.
    // Without flipping one of them the blend would take the long way round.
    EXPECT_NEAR(Quaternion::Angle(mid, Quaternion::identity), 0.0f, 1e-2f);
}

TEST(QuaternionTest, AngleInverseRotateTowards) {
    const Quaternion a = Quaternion::Euler(0, 0, 0);
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(b, b), 0.0f, 1e-6f);
    EXPECT_TRUE(b * Quaternion::Inverse(b) == Quaternion::identity);
    const Quaternion step = Quaternion::RotateTowards(a, b, 30.0f);
    EXPECT_NEAR(Quaternion::Angle(a, step), 30.0f, 1e-2f);
    // The turn stops at the target: 120 degrees are allowed but only 90 are left.
    EXPECT_TRUE(Quaternion::RotateTowards(a, b, 120.0f) == b);
    float angle = 0.0f;
    Vector3 axis;
    // The axis has length 2 on purpose; it must be normalised, or the angle read back would not be
    // 40.
    Quaternion::AngleAxis(40.0f, {0, 2, 0}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 40.0f, 1e-3f);
    ExpectNear(axis, Vector3::up);
    // A zero quaternion has no direction to scale up, so identity is returned instead of a
    // division by zero.
    EXPECT_TRUE(Quaternion::Normalize({0, 0, 0, 0}) == Quaternion::identity);
}

TEST(Matrix4x4Test, TrsInverseAndPoints) {
    const Vector3 position{1, 2, 3};
    const Quaternion rotation = Quaternion::Euler(10, 70, -20);
    const Vector3 scale{2, 0.5f, 3};
    const Matrix4x4 trs = Matrix4x4::TRS(position, rotation, scale);
    const Vector3 p{0.3f, -4, 5};
    // TRS scales first, then rotates, then translates. Here the scaled point is (0.6, -2, 15)
    // before the rotation and the offset are applied.
    ExpectNear(trs.MultiplyPoint3x4(p), position + rotation * Vector3::Scale(scale, p));
    // The last row of a TRS matrix is 0, 0, 0, 1, so w stays 1 and the full version with its
    // divide gives the same point.
    ExpectNear(trs.MultiplyPoint(p), trs.MultiplyPoint3x4(p));
    // Directions ignore the translation, so the position is missing from the expected value.
    ExpectNear(trs.MultiplyVector(p), rotation * Vector3::Scale(scale, p));
    ExpectNear(trs.Inverse().MultiplyPoint3x4(trs.MultiplyPoint3x4(p)), p);
    const Matrix4x4 product = trs * trs.Inverse();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(product(r, c), r == c ? 1.0f : 0.0f, 1e-4f);
    EXPECT_TRUE(trs.Rotation() == rotation);
    ExpectNear(trs.LossyScale(), scale);
    EXPECT_EQ(trs.Transpose().GetRow(3).x, trs.GetColumn(3).x);
    EXPECT_EQ(trs.GetColumn(3).y, 2.0f);
    // The translation sits in column 3. The w of row 1 and the y of column 3 are the same cell,
    // position.y = 2.
    EXPECT_EQ(trs.GetRow(1).w, 2.0f);
    // Flattening y makes the determinant 0; callers get the zero matrix as the sign that no
    // inverse exists.
    EXPECT_TRUE(Matrix4x4::Scale({1, 0, 1}).Inverse() == Matrix4x4::zero); // singular
    EXPECT_TRUE(Matrix4x4::identity.IsIdentity());
}

TEST(Matrix4x4Test, PerspectiveDividesByW) {
    const Matrix4x4 proj = Matrix4x4::Perspective(90.0f, 1.0f, 1.0f, 100.0f);
    // A point on the near plane straight ahead (camera looks down -Z) maps to depth -1.
    ExpectNear(proj.MultiplyPoint({0, 0, -1}), {0, 0, -1});
    // The far plane maps to +1, so depth runs from -1 to 1. Here w is 100, and the looser
    // tolerance allows for the rounding.
    ExpectNear(proj.MultiplyPoint({0, 0, -100}), {0, 0, 1}, 1e-3f);
    // A 90 degree field of view has a half height of tan(45°) = 1 at distance 1, so this point
    // lands on the corner of the view.
    ExpectNear(proj.MultiplyPoint({1, 1, -1}), {1, 1, -1});
}
