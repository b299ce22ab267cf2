#include "race/Helper.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/AnimationCurve.h"

namespace {

TEST(HelperTest, TimeTexts) {
    struct Case { float time; const char* lap; const char* misc; const char* ms; };
    const Case cases[] = {
        {0.0f, "--:--.---", "--:--", "---"},
        {-3.0f, "--:--.---", "--:--", "---"},
        {62.25f, "01:02.250", "01:02", ".250"},
        {59.9996f, "01:00.000", "01:00", ".0"},
        {59.5f, "00:59.500", "00:59", ".500"},
        {125.0f, "02:05.000", "02:05", ".0"},
        {3725.5f, "1h 02:05", "1h 02:05", ".500"},
        {3907.0f, "1h 05:07", "1h 05:07", ".0"},
        {3600.0f, "1h 00:00", "1h 00:00", ".0"},
        {45296.789f, "12h 34:56", "12h 34:56", ".789"},
        {2.5f, "00:02.500", "00:02", ".500"},
        {2.05f, "00:02.050", "00:02", ".50"},
        {2.005f, "00:02.005", "00:02", ".5"},
        {1.0f, "00:01.000", "00:01", ".0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(c.lap, Helper::FormatLapTime(c.time));
        EXPECT_EQ(c.misc, Helper::FormatMiscellaneousTime(c.time));
        EXPECT_EQ(c.ms, Helper::FormatMilliSecondTime(c.time));
    }
    EXPECT_EQ("--:--.---", Helper::FormatLapTime(std::nanf("")));
}

TEST(HelperTest, Ordinals) {
    const std::pair<int, const char*> cases[] = {{1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {11, "11th"},
                                                 {12, "12th"}, {13, "13th"}, {21, "21st"}, {111, "111th"},
                                                 {112, "112th"}, {0, "0"}, {-2, "-2"}, {102, "102nd"}};
    for (const auto& [num, text] : cases) EXPECT_EQ(text, Helper::Ordinal(num)) << num;
}

TEST(HelperTest, NumbersAndUnits) {
    EXPECT_FLOAT_EQ(2000.0f, Helper::RoundToNearest1000(1500.0f));
    EXPECT_FLOAT_EQ(1000.0f, Helper::RoundToNearest1000(1499.9f));
    EXPECT_FLOAT_EQ(-1000.0f, Helper::RoundToNearest1000(-1700.0f));
    EXPECT_FLOAT_EQ(1000.0f, Helper::RoundToNearest1000(500.0f));
    EXPECT_FLOAT_EQ(0.0f, Helper::RoundToNearest1000(499.0f));
    EXPECT_FLOAT_EQ(-144.0f, Helper::LinearToDecibel(0.0f));
    EXPECT_NEAR(-6.0206f, Helper::LinearToDecibel(0.5f), 1e-3f);
    EXPECT_NEAR(0.5f, Helper::DecibelToLinear(-6.0206f), 1e-4f);
    EXPECT_FLOAT_EQ(1.1f, Helper::MetersToYards(1.0f));
    EXPECT_FLOAT_EQ(3.281f, Helper::MetersToFeet(1.0f));
    EXPECT_FLOAT_EQ(6.21371f, Helper::KmToMiles(10.0f));
    EXPECT_FLOAT_EQ(15.0f, Helper::ULerp(10.0f, 20.0f, 0.5f));
    EXPECT_FLOAT_EQ(30.0f, Helper::ULerp(10.0f, 20.0f, 2.0f)); // not clamped
    EXPECT_FLOAT_EQ(9.0f, Helper::Square(-3.0f));
}

TEST(HelperTest, SetCurveLinear) {
    Engine::AnimationCurve single({Engine::Keyframe(1.0f, 5.0f, 3.0f, 4.0f)});
    Helper::SetCurveLinear(single);
    EXPECT_FLOAT_EQ(0.0f, single.Keys()[0].inTangent);
    EXPECT_FLOAT_EQ(0.0f, single.Keys()[0].outTangent);

    Engine::AnimationCurve curve({{0.0f, 0.0f}, {1.0f, 2.0f}, {3.0f, 0.0f}});
    Helper::SetCurveLinear(curve);
    const auto& k = curve.Keys();
    EXPECT_FLOAT_EQ(0.0f, k[0].inTangent);
    EXPECT_FLOAT_EQ(2.0f, k[0].outTangent);
    EXPECT_FLOAT_EQ(2.0f, k[1].inTangent);
    EXPECT_FLOAT_EQ(-1.0f, k[1].outTangent);
    EXPECT_FLOAT_EQ(-1.0f, k[2].inTangent);
    EXPECT_FLOAT_EQ(0.0f, k[2].outTangent);
    EXPECT_FLOAT_EQ(2.0f, k[1].value);
}

} // namespace
