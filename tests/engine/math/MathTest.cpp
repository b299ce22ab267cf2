/*
 * Fixes the exact numeric behaviour of the scalar maths helpers, with the stress on edge cases:
 * ties in rounding, angles across the 0/360 seam, empty ranges and zero time steps. The SmoothDamp
 * tests simulate many frames, feeding each result and the velocity reference into the next call.
 * One test swaps the global delta time provider and must put it back, since later calls in the
 * same process share it.
 */
#include "engine/math/Math.h"

#include <gtest/gtest.h>

using Engine::Math;

TEST(MathTest, RoundingIsHalfToEven) {
    struct Case {
        float in;
        int out;
    };
    // Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Adding 0.5 and flooring would
    // turn 2.5 into 3.
    const Case cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2},
                          {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}, {0.0f, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Math::RoundToInt(c.in), c.out) << c.in;
        EXPECT_EQ(Math::Round(c.in), static_cast<float>(c.out)) << c.in;
    }
    EXPECT_EQ(Math::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Math::CeilToInt(-0.5f), 0);
}

TEST(MathTest, DeltaAngleIsShortestSignedDifference) {
    struct Case {
        float current, target, delta;
    };
    // The difference is wrapped to one turn and, above 180, has 360 taken off: 0 to 270 becomes
    // -90. Exactly half a turn stays +180. Whole extra turns drop out, as in -720 to 30.
    const Case cases[] = {{0, 90, 90},     {0, 270, -90},  {350, 10, 20},  {10, 350, -20},
                          {0, 180, 180},   {0, 540, 180},  {-720, 30, 30}, {90, 90, 0},
                          {1080, -1, -1}};
    for (const Case& c : cases) EXPECT_NEAR(Math::DeltaAngle(c.current, c.target), c.delta, 1e-4f)
        << c.current << " -> " << c.target;
    // The result is not wrapped back below 360: 350 + 0.5 * 20 = 360.
    EXPECT_NEAR(Math::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Math::MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
    // Once the step covers the remaining 20 degrees the target is returned as passed in, so this
    // is 10 and not 370.
    EXPECT_EQ(Math::MoveTowardsAngle(350, 10, 50), 10.0f);
}

TEST(MathTest, ScalarHelpers) {
    EXPECT_EQ(Math::Sign(0.0f), 1.0f);
    EXPECT_EQ(Math::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Math::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Math::Clamp01(2.0f), 1.0f);
    EXPECT_EQ(Math::Lerp(0, 10, 1.5f), 10.0f);
    EXPECT_EQ(Math::LerpUnclamped(0, 10, 1.5f), 15.0f);
    EXPECT_EQ(Math::InverseLerp(5, 5, 7), 0.0f); // degenerate range, no division by zero
    EXPECT_EQ(Math::InverseLerp(0, 10, 2.5f), 0.25f);
    EXPECT_EQ(Math::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Math::MoveTowards(9, 10, 3), 10.0f);
    // Unlike fmod, which would return -1 here, Repeat brings negative input into the range from 0
    // up to the length.
    EXPECT_NEAR(Math::Repeat(-1.0f, 3.0f), 2.0f, 1e-6f);
    EXPECT_NEAR(Math::Repeat(7.0f, 3.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(Math::PingPong(4.0f, 3.0f), 2.0f, 1e-6f);
    EXPECT_NEAR(Math::PingPong(1.0f, 3.0f), 1.0f, 1e-6f);
    EXPECT_EQ(Math::SmoothStep(0, 10, 0.5f), 5.0f);
    EXPECT_TRUE(Math::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Math::Approximately(1.0f, 1.001f));
    EXPECT_EQ(Math::NextPowerOfTwo(100), 128);
    EXPECT_EQ(Math::ClosestPowerOfTwo(100), 128);
    // 80 is 16 away from 64 and 48 from 128, while 100 is nearer to 128 (28 against 36).
    EXPECT_EQ(Math::ClosestPowerOfTwo(80), 64);
    EXPECT_TRUE(Math::IsPowerOfTwo(64));
    EXPECT_FALSE(Math::IsPowerOfTwo(0));
}

TEST(MathTest, SmoothDampConvergesWithoutOvershoot) {
    float velocity = 0.0f;
    float value = 0.0f;
    float maxSeen = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        // The velocity is read and updated through the reference, so the same variable must be
        // carried from frame to frame. 300 frames of 0.02 are 6 seconds, or 20 smoothing times,
        // long enough to settle.
        value = Math::SmoothDamp(value, 10.0f, velocity, 0.3f, Math::Infinity, 0.02f);
        maxSeen = Math::Max(maxSeen, value);
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    EXPECT_LE(maxSeen, 10.0f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);
}

TEST(MathTest, SmoothDampRespectsMaxSpeedAndZeroDeltaTime) {
    float velocity = 0.0f;
    float value = 0.0f;
    for (int frame = 0; frame < 50; ++frame) {
        const float before = value;
        value = Math::SmoothDamp(value, 1000.0f, velocity, 0.1f, 5.0f, 0.02f);
        // At top speed 5 a frame of 0.02 may move at most 0.1; the extra 1e-4 absorbs float error.
        EXPECT_LE(value - before, 5.0f * 0.02f + 1e-4f);
    }
    // A paused frame leaves both the value and the carried velocity alone (no division by zero).
    const float carried = velocity;
    EXPECT_EQ(Math::SmoothDamp(value, 1000.0f, velocity, 0.1f, 5.0f, 0.0f), value);
    EXPECT_EQ(velocity, carried);
}

namespace {
// Differs from the 0.02 default, so the comparison in the test below fails if the installed
// provider is ignored.
float FixedDelta() { return 0.1f; }
} // namespace

TEST(MathTest, ShortSmoothDampUsesInstalledFrameDelta) {
    // Each call gets its own velocity because SmoothDamp changes it; a shared one would make the
    // second call start already moving.
    float v1 = 0.0f, v2 = 0.0f;
    Math::SetDeltaTimeProvider(&FixedDelta);
    const float shortForm = Math::SmoothDamp(0.0f, 1.0f, v1, 0.5f);
    // Passing null brings back the built-in 0.02. It is done before the checks so that the
    // explicit call below cannot depend on the provider.
    Math::SetDeltaTimeProvider(nullptr);
    EXPECT_EQ(shortForm, Math::SmoothDamp(0.0f, 1.0f, v2, 0.5f, Math::Infinity, 0.1f));
    EXPECT_EQ(Math::DefaultDeltaTime(), 0.02f);
}

TEST(MathTest, PerlinNoiseStaysInUnitRangeAndIsRepeatable) {
    for (int i = 0; i < 200; ++i) {
        // x runs from -20 to about 53.6, so both negative and positive coordinates are sampled.
        const float x = i * 0.37f - 20.0f;
        const float y = i * 0.11f;
        const float n = Math::PerlinNoise(x, y);
        EXPECT_GE(n, 0.0f);
        EXPECT_LE(n, 1.0f);
        EXPECT_EQ(n, Math::PerlinNoise(x, y));
    }
}
