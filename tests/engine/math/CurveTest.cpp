/*
 * Exercises keyframe curves and colour gradients by evaluating them at chosen times and comparing
 * with values worked out by hand. The curve tests cover interpolation between keys, wrapping
 * outside them, and edits that must keep the keys sorted by time. The gradient test checks that
 * colour and alpha follow separate key lists, in both blended and fixed mode.
 */
#include <gtest/gtest.h>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/math/Math.h"

using Engine::AnimationCurve;
using Engine::Color;
using Engine::Gradient;
using Engine::GradientMode;
using Engine::Keyframe;
using Engine::Math;
using Engine::WrapMode;

TEST(AnimationCurveTest, EvaluatesInsideAndClampsOutside) {
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 10);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    struct Case {
        const AnimationCurve* curve;
        float t, value;
    };
    // With flat tangents the ease curve is 3t^2 - 2t^3, so t = 0.25 gives 0.1875 - 0.03125 =
    // 0.15625. Times outside the keys take the nearest end value.
    const Case cases[] = {
        {&linear, 0.0f, 0.0f},  {&linear, 1.0f, 5.0f},  {&linear, 0.5f, 2.5f},  {&linear, 2.0f, 10.0f},
        {&linear, -3.0f, 0.0f}, {&linear, 50.0f, 10.0f}, {&ease, 0.5f, 0.5f},    {&ease, 0.25f, 0.15625f},
        {&ease, -1.0f, 0.0f},   {&ease, 2.0f, 1.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.value, 1e-5f) << c.t;
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0.0f);
    EXPECT_EQ(AnimationCurve({Keyframe(1, 7)}).Evaluate(-4), 7.0f);
    EXPECT_EQ(AnimationCurve::Constant(0, 1, 3).Evaluate(0.7f), 3.0f);
    EXPECT_EQ(AnimationCurve::Linear(1, 2, 1, 5).Evaluate(1), 5.0f); // zero-length range, no NaN
}

TEST(AnimationCurveTest, HermiteUsesTangentsAndStepsOnInfinite) {
    // Slope 1 at both ends of a flat segment: the curve bulges up, then down.
    const AnimationCurve curve({Keyframe(0, 0, 0, 1), Keyframe(1, 0, 1, 0)});
    // Both values are 0, so only the tangents contribute: (t^3 - 2t^2 + t) + (t^3 - t^2) at 0.25
    // is 0.140625 - 0.046875 = 0.09375.
    EXPECT_NEAR(curve.Evaluate(0.25f), 0.09375f, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.0f, 1e-5f);
    // An infinite tangent turns the segment into a step: the left value holds until the next key's
    // time is reached.
    const AnimationCurve stepped({Keyframe(0, 1, 0, Math::Infinity), Keyframe(1, 5, 0, 0)});
    EXPECT_EQ(stepped.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(stepped.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurveTest, WrapModesOutsideTheKeys) {
    AnimationCurve curve = AnimationCurve::Linear(1, 0, 3, 10);
    curve.postWrapMode = WrapMode::Loop;
    curve.preWrapMode = WrapMode::PingPong;
    EXPECT_NEAR(curve.Evaluate(4.0f), 5.0f, 1e-4f);  // loops back to t=2
    EXPECT_NEAR(curve.Evaluate(0.5f), 2.5f, 1e-4f);  // mirrored to t=1.5
    EXPECT_NEAR(curve.Evaluate(-1.0f), 10.0f, 1e-4f); // mirrored to t=3
    curve.postWrapMode = WrapMode::PingPong;
    // 0.5 past the last key at 3 mirrors back to t=2.5, three quarters of the way up to 10.
    EXPECT_NEAR(curve.Evaluate(3.5f), 7.5f, 1e-4f);
    curve.postWrapMode = WrapMode::ClampForever;
    EXPECT_EQ(curve.Evaluate(100.0f), 10.0f);
}

TEST(AnimationCurveTest, AddKeyKeepsOrderAndRefusesDuplicates) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(2, 20), 0);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(1, 10), 1);
    EXPECT_EQ(curve.AddKey(1, 99), -1);
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_EQ(curve[1].value, 10.0f);
    EXPECT_NEAR(curve[1].outTangent, 10.0f, 1e-5f);
    // The key at 2 keeps the zero tangent it got as the only key, while the key at 1 leaves with
    // slope 10. Halfway that gives (10 + 20) / 2 + 0.125 * 10 = 16.25.
    EXPECT_NEAR(curve.Evaluate(1.5f), 16.25f, 1e-4f); // the last key was added alone: flat
    // Moving a key can change its index: the key at time 0 goes to 5, behind those at 1 and 2, so
    // callers must use the returned index.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(5, 50)), 2);
    EXPECT_EQ(curve[2].time, 5.0f);
    EXPECT_EQ(curve.MoveKey(0, Keyframe(2, 1)), -1); // time taken: unchanged
    EXPECT_EQ(curve[0].time, 1.0f);
    curve.RemoveKey(7); // out of range is ignored
    EXPECT_EQ(curve.Length(), 3);
}

TEST(GradientTest, BlendAndFixed) {
    Gradient g;
    EXPECT_TRUE(g.Evaluate(0.3f) == Color::white);
    // The colour keys are passed out of time order on purpose; the results below need them sorted.
    g.SetKeys({{Color::blue, 1.0f}, {Color::red, 0.0f}}, {{0.0f, 0.0f}, {1.0f, 0.5f}});
    EXPECT_TRUE(g.Evaluate(0.5f) == Color(0.5f, 0, 0.5f, 1.0f));
    // Alpha rises from 0 to 1 by time 0.5, so at 0.25 it is already 0.5 while the colour is only a
    // quarter of the way to blue.
    EXPECT_TRUE(g.Evaluate(0.25f) == Color(0.75f, 0, 0.25f, 0.5f));
    EXPECT_TRUE(g.Evaluate(-1.0f) == Color(1, 0, 0, 0));
    EXPECT_TRUE(g.Evaluate(2.0f) == Color(0, 0, 1, 1));
    g.mode = GradientMode::Fixed;
    // Fixed mode takes the key at or after the time, without blending: 0.25 picks blue at 1 and
    // alpha 1 at 0.5.
    EXPECT_TRUE(g.Evaluate(0.25f) == Color(0, 0, 1, 1));
    EXPECT_TRUE(g.Evaluate(0.0f) == Color(1, 0, 0, 0));
}
