/*
 * Checks a waypoint circuit: its cached distances and points, straight and smoothed positions
 * along the route, lookups from a position or distance to a waypoint, and the editing tools.
 * Make() fills an inactive object and then activates it, which builds the cache the queries work
 * on. Closed routes carry one extra cache entry for the way back to the first waypoint; open ones
 * do not. Several tests also read the world's log, since unusable routes and bad indices are
 * reported there while the query still returns a value.
 */
#include "race/track/WaypointCircuit.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/TestWorld.h"

using Dorvex::WaypointCircuit;
using Engine::Transform;
using Engine::Vector3;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class WaypointCircuitTest : public ::testing::Test {
protected:
    // The circuit is created (cached) when its object is activated, after the waypoints are set.
    WaypointCircuit& Make(const std::vector<Vector3>& positions, bool loop, bool smooth, int start = -1,
                          int finish = -1) {
        // The waypoints, the lines and the flags have to be set before SetActive(true), as the
        // cache is built from them at that point. `start` and `finish` are indices into
        // `positions`; -1 leaves the line unset, and larger values must lie within the list.
        auto& go = world.CreateObject("Circuit");
        go.SetActive(false);
        auto& circuit = go.AddComponent<WaypointCircuit>();
        for (std::size_t k = 0; k < positions.size(); ++k) {
            auto& node = world.CreateObject("N" + std::to_string(k));
            node.GetTransform().SetParent(&go.GetTransform());
            node.GetTransform().SetPosition(positions[k]);
            circuit.waypointList.items.emplace_back(&node.GetTransform());
        }
        if (start >= 0) circuit.startNode = circuit.waypointList.items[static_cast<std::size_t>(start)].Get();
        if (finish >= 0) circuit.finishNode = circuit.waypointList.items[static_cast<std::size_t>(finish)].Get();
        circuit.loop = loop;
        circuit.smoothRoute = smooth;
        go.SetActive(true);
        return circuit;
    }
    const std::vector<Vector3> square{{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}};
    Engine::Testing::TestWorld world;
};

TEST_F(WaypointCircuitTest, CachesDistancesOnClosedAndOpenRoutes) {
    auto& closed = Make(square, true, false);
    EXPECT_EQ((std::vector<float>{0, 10, 20, 30, 40}), closed.distances);
    // The first waypoint is repeated at the end of the cached points, while `numPoints` still
    // counts the four real ones. Loops over the cache must not mix up the two sizes.
    EXPECT_EQ(5u, closed.points.size());
    ExpectNear(closed.points[4], square[0]);
    EXPECT_EQ(4, closed.numPoints);
    EXPECT_FLOAT_EQ(40.0f, closed.trackLength());
    // Without start and finish nodes the whole length counts. The open route below runs from
    // waypoint 1 at 10 to waypoint 3 at 30, so 20 are left.
    EXPECT_FLOAT_EQ(40.0f, closed.effectiveTrackLength());

    auto& open = Make(square, false, false, 1, 3);
    EXPECT_EQ((std::vector<float>{0, 10, 20, 30}), open.distances);
    EXPECT_FLOAT_EQ(20.0f, open.effectiveTrackLength());
    EXPECT_TRUE(world.Log().Has("[WaypointCircuit] Start: 1 -> 10.0m"));
    EXPECT_TRUE(world.Log().Has("[WaypointCircuit] Finish: 3 -> 30.0m"));
    EXPECT_TRUE(world.Log().Has("[WaypointCircuit] Effective Length: 20.0m"));
}

TEST_F(WaypointCircuitTest, StartAndFinishSwappedOrMissing) {
    auto& swapped = Make(square, false, false, 3, 1);
    // The start is at 30 and the finish at 10; the length must come out as 20 and not as -20.
    EXPECT_FLOAT_EQ(20.0f, swapped.effectiveTrackLength());
    // The first circuit logged its own lines, so the log is emptied to be sure the message below
    // belongs to the second one.
    world.Log().Clear();
    auto& missing = Make(square, true, false);
    EXPECT_FLOAT_EQ(0.0f, missing.startLineDistance);
    EXPECT_TRUE(world.Log().Has("[WaypointCircuit] Start: -1 -> 0.0m"));
}

TEST_F(WaypointCircuitTest, StraightRoutePositions) {
    auto& closed = Make(square, true, false);
    struct Case { float dist; Vector3 expected; };
    const Case cases[] = {
        {0, {0, 0, 0}}, {5, {0, 0, 5}}, {15, {5, 0, 10}}, {35, {5, 0, 0}},   // closing segment
        {45, {0, 0, 5}}, {-5, {5, 0, 0}}, {40, {0, 0, 0}},
    };
    // Distances outside 0..40 wrap on the closed route: 45 becomes 5, -5 becomes 35, and 40 is the
    // start again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dist);
        ExpectNear(closed.GetRoutePosition(c.dist), c.expected);
    }
    // The comma makes the call run first, and `i` is then read as that call left it.
    EXPECT_FLOAT_EQ(1.0f, (closed.GetRoutePosition(0), closed.i)); // segment ending at entry 0

    auto& open = Make(square, false, false);
    ExpectNear(open.GetRoutePosition(0), square[0]);
    ExpectNear(open.GetRoutePosition(25), {10, 0, 5});
    // 35 - 30 = 5. TrackLayout turns back at the end of an open route instead, so the two classes
    // give different positions for the same distance.
    ExpectNear(open.GetRoutePosition(35), {0, 0, 5}); // wraps to the start
}

TEST_F(WaypointCircuitTest, SmoothRoutePassesThroughWaypointsAndBends) {
    // Run for both kinds of route, since the curve needs neighbours on either side, and an open
    // route has none beyond its ends.
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop);
        auto& c = Make(square, loop, true);
        ExpectNear(c.GetRoutePosition(0), square[0]);
        ExpectNear(c.GetRoutePosition(10), square[1]);
        ExpectNear(c.GetRoutePosition(20), square[2]);
        // Between two corners the curve bulges outwards of the straight chord.
        EXPECT_GT(c.GetRoutePosition(15).z, 10.0f);
    }
    // At the middle of a segment Catmull-Rom weighs the points by -1, 9, 9 and -1 sixteenths: x =
    // (-10 - 10) / 16 = -1.25 and z = (90 - 10) / 16 = 5.
    auto& closed = Make(square, true, true);
    // Catmull-Rom of P0 (10,0,0), P1 (0,0,0), P2 (0,0,10), P3 (10,0,10) at i = 0.5.
    ExpectNear(closed.GetRoutePosition(5), {-1.25f, 0, 5});
}

TEST_F(WaypointCircuitTest, RoutePointDirection) {
    auto& c = Make(square, true, false);
    auto p = c.GetRoutePoint(5);
    ExpectNear(p.position, {0, 0, 5});
    ExpectNear(p.direction, {0, 0, 1});
    auto seam = c.GetRoutePoint(39.95f); // looks across the seam onto the first segment
    // Only the length is checked, because the look-ahead cuts across the corner at waypoint 0 and
    // the direction matches neither side.
    EXPECT_NEAR(1.0f, seam.direction.Magnitude(), 1e-3f);
}

TEST_F(WaypointCircuitTest, DoubledWaypointAddsNoLength) {
    auto& c = Make({{0, 0, 0}, {0, 0, 10}, {0, 0, 10}, {0, 0, 20}}, false, false);
    // The doubled waypoint makes a segment of length zero between the two 10s. Asking for exactly
    // 10 must not divide by that length, and the segment after it must still run from 10 to 20.
    EXPECT_EQ((std::vector<float>{0, 10, 10, 20}), c.distances);
    ExpectNear(c.GetRoutePosition(10), {0, 0, 10});
    ExpectNear(c.GetRoutePosition(15), {0, 0, 15});
}

TEST_F(WaypointCircuitTest, DistanceAtPosition) {
    auto& closed = Make(square, true, false);
    struct Case { Vector3 p; int prev; float expected; };
    const Case cases[] = {
        {{0, 0, 4}, 0, 4},      // ahead of waypoint 0
        {{2, 0, 10}, 1, 12},    // ahead of waypoint 1
        {{0, 0, 6}, 1, 6},      // behind waypoint 1
        {{4, 0, 0}, 3, 36},     // closing segment counts the length
        {{2, 0, -1}, 0, 38},    // behind waypoint 0: segment from the last one, plus Length
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The last argument is the waypoint the point is measured from. The distance is that
        // waypoint's own plus the way along the segment: from waypoint 1, (2, 0, 10) gives 10 + 2
        // = 12.
        EXPECT_NEAR(c.expected, closed.GetDistanceAtPosition(c.p, 0, c.prev), 1e-3f);
    }
    auto& open = Make(square, false, false);
    // An open route has no closing segment to measure on, so a point behind waypoint 0 gets the
    // full length of 30.
    EXPECT_NEAR(30.0f, open.GetDistanceAtPosition({0, 0, -3}, 0, 0), 1e-3f); // behind the start = Length
    EXPECT_NEAR(25.0f, open.GetDistanceAtPosition({10, 0, 5}, 0, 2), 1e-3f);
}

TEST_F(WaypointCircuitTest, NodeLookups) {
    auto& c = Make(square, true, false);
    EXPECT_EQ(2, c.GetNodeIndexAtDistance(15));
    EXPECT_EQ(0, c.GetNodeIndexAtDistance(35)); // never the last entry
    EXPECT_EQ(0, c.GetNodeIndexAtDistance(50));
    // At exactly 0 the answer is already the next waypoint, 1: the lookup wants an entry greater
    // than the distance.
    EXPECT_EQ(1, c.GetNodeIndexAtDistance(0));
    Transform* second = c.waypointList.items[1].Get();
    EXPECT_EQ(1, c.GetNodeIndex(second));
    EXPECT_EQ(-1, c.GetNodeIndex(nullptr));
    EXPECT_EQ(second, c.GetNearestNode({1, 0, 9}));
    EXPECT_EQ(square[0].x, c.GetNearestNode({0, 0, 5})->Position().x); // tie: the first one
    auto& probe = world.CreateObject("Probe");
    probe.GetTransform().SetPosition({9, 0, 9});
    // Gives the cached distance of the nearest waypoint, not of the nearest point on the route:
    // (9, 0, 9) is closest to waypoint 2, which lies at 20.
    EXPECT_FLOAT_EQ(20.0f, c.GetClosestDistanceToTransform(probe.GetTransform()));
    EXPECT_EQ(2, c.ClosestWaypointNum(probe.GetTransform()));
    EXPECT_EQ(2, c.NearestCachedNode({9, 0, 9}));
}

TEST_F(WaypointCircuitTest, DistanceBetweenNodesIsMemoised) {
    auto& closed = Make(square, true, false);
    EXPECT_FLOAT_EQ(0.0f, closed.GetDistanceBetweenNodes(2, 2));
    // Going forward from waypoint 1 at 10 to the end of the loop at 40 makes 30, although the two
    // are only 10 apart the other way.
    EXPECT_FLOAT_EQ(30.0f, closed.GetDistanceBetweenNodes(1, 0)); // forward round the loop
    auto& open = Make(square, false, false);
    // With no loop to go round, the result is the plain gap between the two: 30 - 10 = 20.
    EXPECT_FLOAT_EQ(20.0f, open.GetDistanceBetweenNodes(3, 1));
    EXPECT_FLOAT_EQ(20.0f, open.GetDistanceBetweenNodes(1, 9)); // stops at the last waypoint
    // The result is stored under the indices as they were asked for, so the key holds 9 even
    // though the walk ended at waypoint 3.
    ASSERT_EQ(1u, open.distanceCache.count({1, 9}));
    // Plants a wrong value on purpose. Getting 99 back shows that the second call reads the cache
    // and does not measure again; whoever moves waypoints has to keep that in mind.
    open.distanceCache[{1, 9}] = 99.0f;
    EXPECT_FLOAT_EQ(99.0f, open.GetDistanceBetweenNodes(1, 9));
}

TEST_F(WaypointCircuitTest, UnusableRoutesLogAndReturnSafeValues) {
    auto& single = Make({{3, 0, 3}}, true, true);
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Error, "[WaypointCircuit] The route needs at least two waypoints; it has 1."));
    EXPECT_FALSE(single.HasRoute());
    // The single waypoint is at (3, 0, 3), yet the result is the zero vector: without a route no
    // position is derived from it.
    ExpectNear(single.GetRoutePosition(5), Vector3::zero);
    EXPECT_FLOAT_EQ(0.0f, single.GetDistanceAtPosition({1, 0, 1}, 0, 0));
    EXPECT_EQ(0, single.GetNodeIndexAtDistance(1));

    auto& flat = Make({{1, 0, 1}, {1, 0, 1}}, true, false);
    // Two waypoints on one spot pass the count check but give a length of zero. The shared
    // position comes back and the error is logged by the query.
    ExpectNear(flat.GetRoutePosition(3), {1, 0, 1});
    ExpectNear(flat.GetRoutePoint(3).direction, Vector3::zero);
    EXPECT_TRUE(world.Log().Contains(Engine::LogType::Error, "GetRoutePosition on a route of 2 waypoints"));

    auto& c = Make(square, false, false);
    // Four open waypoints make three segments, so 0..2 are the valid indices. 7 becomes 2, and the
    // point lies 5 beyond waypoint 2: 20 + 5 = 25.
    EXPECT_NEAR(25.0f, c.GetDistanceAtPosition({10, 0, 5}, 0, 7), 1e-3f); // clamped to the last segment
    EXPECT_TRUE(world.Log().Contains(Engine::LogType::Error, "waypoint index 7 is outside 0..2"));
}

TEST_F(WaypointCircuitTest, EditorToolsNameTurnAndClean) {
    auto& c = Make({{0, 0, 0}, {0, 0, 0.2f}, {0, 0, 10}, {0, 0, 20}, {0, 0, 20.1f}, {0, 0, 30}}, false, false);
    // The close pairs are 0.2 and 0.1 apart. The log names the original indices 1 and 4, so the
    // first removal must not shift the second onto a neighbour; 0, 10, 20 and 30 remain. The call
    // also renames and turns the waypoints that stay.
    c.CheckForDuplicateNodes();
    EXPECT_TRUE(world.Log().Has("Duplicate node found! Removed Node: 1"));
    EXPECT_TRUE(world.Log().Has("Duplicate node found! Removed Node: 4"));
    ASSERT_EQ(4u, c.waypointList.items.size());
    EXPECT_NEAR(20.0f, c.waypointList.items[2]->Position().z, 1e-4f); // the right nodes went
    EXPECT_EQ("Node - 3", c.waypointList.items[3]->GetSceneObject().Name());
    ExpectNear(c.waypointList.items[3]->Forward(), {0, 0, 1}); // the last faces the travel direction

    // Reversing also turns the waypoints: the one at z = 30 is now first and faces back towards
    // the others.
    c.ReverseTrack();
    EXPECT_NEAR(30.0f, c.waypointList.items[0]->Position().z, 1e-4f);
    ExpectNear(c.waypointList.items[0]->Forward(), {0, 0, -1});

    // Rebuilds the list from the child objects and renames the circuit's object. Four entries, not
    // six, show that the two removed duplicates are no longer children, and that the list is
    // replaced rather than extended.
    c.AddWaypointsFromChildren();
    EXPECT_EQ("WaypointCircuit", c.GetSceneObject().Name());
    EXPECT_EQ(4u, c.waypointList.items.size());
}

} // namespace
