// The leader's slowdown by the field's spread.
#include <gtest/gtest.h>

#include "race/scoring/CatchupManager.h"

namespace {

// A gap of 55 is 45 into the 90 m between the ranges, so it gives half of the full 1.1. Gaps
// outside the ranges, negative ones included, are clamped.
TEST(CatchupManager, SlowdownGrowsWithTheGapBetweenTheRanges) {
    CatchupManager catchup; // defaults: strength 0.1, ranges 10 .. 100 m
    const struct {
        float gap, slowdown;
    } cases[] = {{0.0f, 0.0f}, {10.0f, 0.0f}, {55.0f, 0.55f}, {100.0f, 1.1f}, {400.0f, 1.1f}, {-30.0f, 0.0f}};
    for (const auto& k : cases) EXPECT_NEAR(catchup.SlowdownFor(k.gap), k.slowdown, 1e-5f) << k.gap;
}

// Equal ranges leave a width of zero to divide by, so the result must be 0 on either side of 50.
TEST(CatchupManager, NoSlowdownWithEqualRangesOrNoStrength) {
    CatchupManager equal;
    equal.minCatchupRange = equal.maxCatchupRange = 50.0f;
    CatchupManager off;
    off.catchupStrength = 0.0f;
    for (float gap : {0.0f, 50.0f, 60.0f, 1000.0f}) {
        EXPECT_EQ(equal.SlowdownFor(gap), 0.0f) << gap;
        EXPECT_EQ(off.SlowdownFor(gap), 0.0f) << gap;
    }
}

} // namespace
