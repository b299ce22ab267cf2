/*
 * Checks a route built from track nodes: the cached distances, the position and direction at a
 * distance, the way back from a position to a distance, and the tools that edit the nodes. Make()
 * builds a layout while its object is switched off and then activates it, so the distances are
 * ready when a test gets it. The tests then query the layout or call an editing method and look at
 * the nodes through their TrackNode components. Many of them share a square with sides of 10, so
 * the expected numbers can be worked out by hand.
 */
#include "race/track/TrackLayout.h"

#include <gtest/gtest.h>

#include <vector>

#include "race/track/TrackNode.h"
#include "race/track/TrackNodeProfile.h"
#include "tests/support/TestWorld.h"

using Engine::Vector3;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TrackLayoutTest : public ::testing::Test {
protected:
    // The object stays inactive until the nodes and `loop` are set, because activation works on
    // what is there at that moment. A change to `nodes` or `loop` after the return is not covered
    // by that first pass.
    TrackLayout& Make(const std::vector<Vector3>& positions, bool loop) {
        auto& go = world.CreateObject("Layout");
        go.SetActive(false);
        auto& layout = go.AddComponent<TrackLayout>();
        for (std::size_t k = 0; k < positions.size(); ++k) {
            auto& node = world.CreateObject("N" + std::to_string(k));
            node.GetTransform().SetParent(&go.GetTransform());
            node.GetTransform().SetPosition(positions[k]);
            node.AddComponent<TrackNode>();
            layout.nodes.emplace_back(&node.GetTransform());
        }
        layout.loop = loop;
        go.SetActive(true);
        return layout;
    }
    // Runs up +z, across +x and back down -z. The three sides add up to 30, and the closing side
    // of a loop makes it 40.
    const std::vector<Vector3> square{{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}};
    Engine::Testing::TestWorld world;
};

TEST_F(TrackLayoutTest, LoopRouteWrapsBothWays) {
    auto& t = Make(square, true);
    // Four nodes give five entries on a loop: the last is the way back to node 0. So 45 is the
    // same place as 5, and -5 the same as 35, halfway along the closing side.
    EXPECT_EQ((std::vector<float>{0, 10, 20, 30, 40}), t.distances);
    ExpectNear(t.GetRoutePosition(45), t.GetRoutePosition(5));
    ExpectNear(t.GetRoutePosition(-5), t.GetRoutePosition(35));
    ExpectNear(t.GetRoutePosition(35), {5, 0, 0});
    ExpectNear(t.GetRoutePosition(0), square[0]);
    // The answer is the node at the end of the segment: 15 lies between 10 and 20, so node 2. On
    // the closing side that is node 0, and 50, beyond the last entry, gives 0 too.
    EXPECT_EQ(2, t.GetNodeIndexAtDistance(15));
    EXPECT_EQ(0, t.GetNodeIndexAtDistance(35));
    EXPECT_EQ(0, t.GetNodeIndexAtDistance(50));
}

TEST_F(TrackLayoutTest, OpenRoutePingPongs) {
    auto& t = Make(square, false);
    EXPECT_EQ((std::vector<float>{0, 10, 20, 30}), t.distances);
    // Past the end an open route runs back: 35 is 5 beyond 30 and so lands on 25, and 60 is back
    // at the start.
    ExpectNear(t.GetRoutePosition(35), t.GetRoutePosition(25));
    ExpectNear(t.GetRoutePosition(60), square[0]);
    ExpectNear(t.GetRoutePosition(0), square[0]);
    // The direction points to a spot slightly further on, and the numbers fit a step of 0.1: 30.05
    // folds back to 29.95, the same spot, so there is no direction. From 29.99 the spot folds to
    // 29.91, which lies behind.
    ExpectNear(t.GetRoutePoint(29.95f).direction, Vector3::zero);
    ExpectNear(t.GetRoutePoint(29.99f).direction, {0, 0, 1}); // back along the last segment
    ExpectNear(t.GetRoutePoint(5).direction, {0, 0, 1});
}

TEST_F(TrackLayoutTest, DistanceAtPositionAndClosestNode) {
    auto& t = Make(square, true);
    EXPECT_NEAR(12.0f, t.GetDistanceAtPosition({2, 0, 10}, 0, 1), 1e-3f);
    // The point is behind node 0, so it is measured along the closing side: 30 up to node 3 plus 8
    // gives 38. The sideways offset of 1 does not count.
    EXPECT_NEAR(38.0f, t.GetDistanceAtPosition({2, 0, -1}, 0, 0), 1e-3f);
    EXPECT_NEAR(36.0f, t.GetDistanceAtPosition({4, 0, 0}, 0, 3), 1e-3f);
    auto& probe = world.CreateObject("Probe");
    probe.GetTransform().SetPosition({0, 0, 5}); // equally near nodes 0 and 1
    // On a tie the first node wins; node 1 would give 10.
    EXPECT_FLOAT_EQ(0.0f, t.GetClosestDistanceToTransform(probe.GetTransform()));
}

TEST_F(TrackLayoutTest, CatmullRomEnds) {
    const Vector3 p0{0, 0, 0}, p1{1, 2, 3}, p2{4, 5, 6}, p3{9, 9, 9};
    ExpectNear(TrackLayout::CatmullRom(p0, p1, p2, p3, 0), p1);
    ExpectNear(TrackLayout::CatmullRom(p0, p1, p2, p3, 1), p2);
}

TEST_F(TrackLayoutTest, TooFewNodesOrZeroLengthAreSafe) {
    auto& one = Make({{1, 0, 1}}, true);
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Error, "[TrackLayout] The route needs at least two nodes; it has 1."));
    // With a single node the answer is the zero vector, not that node's own position.
    ExpectNear(one.GetRoutePosition(3), Vector3::zero);
    EXPECT_FLOAT_EQ(0.0f, one.GetDistanceAtPosition({0, 0, 0}, 0, 0));
    // Both nodes share one spot, so the route has no length to divide by. The shared position and
    // a zero direction are expected.
    auto& flat = Make({{2, 0, 2}, {2, 0, 2}}, false);
    ExpectNear(flat.GetRoutePoint(1).position, {2, 0, 2});
    ExpectNear(flat.GetRoutePoint(1).direction, Vector3::zero);
}

TEST_F(TrackLayoutTest, NodeSpeedsFromCurvature) {
    // A right-angle corner at node 2; the nodes face along the route.
    auto& t = Make({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {10, 0, 20}, {20, 0, 20}}, false);
    // Must come before the speeds, which are worked out from the way the nodes face. Node 1 faces
    // +z and node 2 faces +x, a turn of 90 degrees, so node 1 drops to 50.
    t.FixNodeRotation();
    t.CalulateNodeSpeeds();
    auto speed = [&t](int k) { return t.nodes[static_cast<std::size_t>(k)]->GetSceneObject().GetComponent<TrackNode>()->targetSpeed; };
    EXPECT_FLOAT_EQ(100.0f, speed(0));
    EXPECT_FLOAT_EQ(50.0f, speed(1)); // the node before the turn slows down (node 2 looks at node 3)
    EXPECT_FLOAT_EQ(100.0f, speed(3));
    EXPECT_FLOAT_EQ(speed(3), speed(4));

    t.angleOfCaution = 0.0f;
    t.CalulateNodeSpeeds();
    // Node 1 had 50 from the first run, so this also shows that a new run overwrites old speeds.
    for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(100.0f, speed(k));
}

TEST_F(TrackLayoutTest, ReverseTwiceRestores) {
    auto& t = Make(square, true);
    // Looks the node up by its current index. After one reversal of four nodes, the former node 1
    // is found at 3 - 1 = 2, with the sign of its offset turned round.
    auto node = [&t](int k) { return t.nodes[static_cast<std::size_t>(k)]->GetSceneObject().GetComponent<TrackNode>(); };
    node(1)->racingLineOffset = 2.5f;
    auto* first = t.nodes[0].Get();
    t.ReverseTrack();
    EXPECT_FLOAT_EQ(-2.5f, node(2)->racingLineOffset);
    t.ReverseTrack();
    EXPECT_EQ(first, t.nodes[0].Get());
    EXPECT_FLOAT_EQ(2.5f, node(1)->racingLineOffset);
}

TEST_F(TrackLayoutTest, DuplicatesRemovedWithoutShiftingOntoOtherNodes) {
    // Two doubled nodes: the second comparison must still be made on the node it belongs to.
    auto& t = Make({{0, 0, 0}, {0, 0, 0.2f}, {0, 0, 10}, {0, 0, 10.2f}, {0, 0, 20}, {0, 0, 20.3f}}, false);
    // The gaps are 0.2, 0.2 and 0.3, and only the first two count as duplicates. The log names the
    // original indices 1 and 3, while the nodes that stay are renamed by their new place.
    t.CheckForDuplicateNodes();
    EXPECT_TRUE(world.Log().Has("Duplicate node found! Removed Node: 1"));
    EXPECT_TRUE(world.Log().Has("Duplicate node found! Removed Node: 3"));
    ASSERT_EQ(4u, t.nodes.size());
    EXPECT_NEAR(20.0f, t.nodes[2]->Position().z, 1e-4f);
    EXPECT_NEAR(20.3f, t.nodes[3]->Position().z, 1e-4f); // 0.3 apart: kept
    EXPECT_EQ("Node - 3", t.nodes[3]->GetSceneObject().Name());
}

TEST_F(TrackLayoutTest, AddChildNodesAndProfile) {
    auto& t = Make(square, true);
    t.trackWidth = 8.0f;
    // Takes the nodes from the children again; the count stays at four, so they are not added a
    // second time. Half of the width of 8 goes to the left side.
    t.AddChildNodes();
    ASSERT_EQ(4u, t.nodes.size());
    auto* n2 = t.nodes[2]->GetSceneObject().GetComponent<TrackNode>();
    EXPECT_FLOAT_EQ(4.0f, n2->leftWidth);
    EXPECT_EQ("Node - 2", t.nodes[2]->GetSceneObject().Name());

    TrackNodeProfile profile;
    // Entries are found by their stored index, not by their place in the list: 3 is found though
    // the list has only three entries, and 1 is not. Index 9 has no node and must do no harm.
    profile.nodeData = {{2, 1.5f, 70.0f}, {3, -1.0f, 80.0f}, {9, 0.0f, 10.0f}};
    profile.SetTargetSpeedForIndex(2, 75.0f);
    EXPECT_TRUE(profile.HasIndex(3));
    EXPECT_FALSE(profile.HasIndex(1));
    t.profile = &profile;
    t.recordNextSession = true;
    t.UpdateNodeDataFromProfile();
    EXPECT_FLOAT_EQ(1.5f, n2->racingLineOffset);
    EXPECT_FLOAT_EQ(75.0f, n2->targetSpeed);
    EXPECT_FALSE(t.recordNextSession);
}

} // namespace
