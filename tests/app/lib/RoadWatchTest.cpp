// The road watch of the race report: the distance to the road's centre line, and the per-driver
// account of frames off the asphalt and jams backed out of.
#include <gtest/gtest.h>

#include <vector>

#include "app/lib/RoadWatch.h"

namespace {

using Engine::Vector3;
using Vantor::RoadWatch;

// A 100 m square, driven anticlockwise.
const std::vector<Vector3> kSquare{{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}};

TEST(RoadWatch, DistanceToTheCentreLineIsHorizontalAndCoversTheClosingSide) {
    const struct {
        Vector3 point;
        float distance;
    } cases[] = {
        {{50, 0, 0}, 0.0f},     // on a side
        {{50, 0, 3}, 3.0f},     // inside the square, beside the first side
        {{50, 9, -4}, 4.0f},    // height does not count
        {{-3, 0, 50}, 3.0f},    // beside the closing side (last point back to the first)
        {{-3, 0, -4}, 5.0f},    // past a corner: to the corner itself
        {{50, 0, 50}, 50.0f},   // the middle
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y << "," << c.point.z);
        EXPECT_NEAR(c.distance, RoadWatch::DistanceToLoop(kSquare, c.point), 1e-4f);
    }
    EXPECT_EQ(0.0f, RoadWatch::DistanceToLoop({}, {7, 0, 7}));
    EXPECT_NEAR(5.0f, RoadWatch::DistanceToLoop({{0, 0, 0}}, {3, 0, 4}), 1e-4f) << "a single point";
}

TEST(RoadWatch, CountsFramesOffTheRoadAndEachJamOnce) {
    RoadWatch watch(kSquare);
    watch.Sample("Anna", {10, 0, 1}, true, false);
    watch.Sample("Boris", {10, 0, -9}, false, false);
    watch.Sample("Anna", {20, 0, -2.5f}, true, true);
    watch.Sample("Anna", {20, 0, -2.5f}, true, true); // the same jam
    watch.Sample("Anna", {30, 0, 0}, true, false);
    watch.Sample("Anna", {40, 0, 0}, true, true);     // a second one

    ASSERT_EQ(2u, watch.Drivers().size());
    EXPECT_EQ("Anna", watch.Drivers()[0].Name) << "in the order first seen";
    const RoadWatch::Driver& anna = *watch.Find("Anna");
    EXPECT_EQ(5, anna.Samples);
    EXPECT_EQ(0, anna.OffRoadSamples);
    EXPECT_TRUE(anna.StayedOnRoad());
    EXPECT_NEAR(2.5f, anna.MaxOffCentre, 1e-4f);
    EXPECT_EQ(2, anna.ReverseRuns);
    EXPECT_EQ("stayed on the road (at most 2.5 m off the centre line, backed out of a jam 2 times)",
              RoadWatch::Describe(anna));

    const RoadWatch::Driver& boris = *watch.Find("Boris");
    EXPECT_FALSE(boris.StayedOnRoad());
    EXPECT_EQ("left the road (1 of 1 frames off the asphalt, at most 9.0 m off the centre line, never stuck)",
              RoadWatch::Describe(boris));
    EXPECT_EQ(nullptr, watch.Find("Carla"));

    // A driver never seen racing has not shown that it stayed on the road.
    RoadWatch::Driver unseen{"Carla"};
    EXPECT_FALSE(unseen.StayedOnRoad());
    EXPECT_EQ("was not seen racing", RoadWatch::Describe(unseen));
}

} // namespace
