/*
 * Tests the seeded generator for repeatable sequences, range limits and well-formed geometric
 * samples. RandomSource objects each carry their own state, while the static Random calls share
 * one that InitState resets. The seeds are fixed, so the statistical checks give the same result
 * on each run.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/math/Random.h"

using Engine::Random;
using Engine::RandomSource;

TEST(RandomTest, SameSeedSameSequence) {
    RandomSource a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const auto va = a.NextUInt();
        EXPECT_EQ(va, b.NextUInt());
        // One differing draw in a hundred is enough, since two seeds may agree on single values by
        // chance.
        differs |= va != c.NextUInt();
    }
    EXPECT_TRUE(differs);
    Random::InitState(7);
    const float first = Random::Value();
    const int second = Random::Range(0, 1000);
    // Reseeding rewinds the shared sequence, so the calls after it must come in the same order as
    // before: Value, then Range.
    Random::InitState(7);
    EXPECT_EQ(Random::Value(), first);
    EXPECT_EQ(Random::Range(0, 1000), second);
    // Saving and restoring the state resumes the sequence.
    const RandomSource::State saved = a.GetState();
    const auto next = a.NextUInt();
    a.SetState(saved);
    EXPECT_EQ(a.NextUInt(), next);
    a.SetState({});
    EXPECT_NE(a.NextUInt() | a.NextUInt(), 0u); // an all-zero state would be stuck at zero
}

TEST(RandomTest, IntRangeExcludesUpperBound) {
    RandomSource rng(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = rng.Range(-2, 3);
        EXPECT_GE(v, -2);
        EXPECT_LT(v, 3);
        seen.insert(v);
    }
    // The possible results are -2, -1, 0, 1 and 2. An empty or reversed range, as below, returns
    // its first argument.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(rng.Range(5, 5), 5);
    EXPECT_EQ(rng.Range(5, 1), 5);
    // The width of this range is 2^32 - 1, which does not fit in a signed int, so computing it as
    // one would overflow.
    const int wide = rng.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    RandomSource rng(3);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 5000; ++i) {
        const float v = rng.Range(2.0f, 4.0f);
        EXPECT_GE(v, 2.0f);
        EXPECT_LE(v, 4.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        const float u = rng.Value();
        EXPECT_GE(u, 0.0f);
        EXPECT_LE(u, 1.0f);
    }
    // 0.01 is 0.5% of the range, so about 25 of the 5000 draws are expected this close to each
    // end.
    EXPECT_LT(lo, 2.01f);
    EXPECT_GT(hi, 3.99f);
    // The ends are reached exactly when the source yields its extremes.
    EXPECT_EQ(rng.Range(3.0f, 3.0f), 3.0f);
}

TEST(RandomTest, GeometricSamples) {
    RandomSource rng(9);
    for (int i = 0; i < 500; ++i) {
        EXPECT_LE(rng.InsideUnitCircle().Magnitude(), 1.0f + 1e-5f);
        EXPECT_LE(rng.InsideUnitSphere().Magnitude(), 1.0f + 1e-5f);
        EXPECT_NEAR(rng.OnUnitSphere().Magnitude(), 1.0f, 1e-4f);
        const Engine::Quaternion q = rng.Rotation();
        // This is the squared length, which must be 1 for the quaternion to be a pure rotation.
        EXPECT_NEAR(Engine::Quaternion::Dot(q, q), 1.0f, 1e-4f);
    }
}
