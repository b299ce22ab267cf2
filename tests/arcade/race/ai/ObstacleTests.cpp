/*
 * Checks how obstacles raise left and right danger ratios on path samples, and how a driver car
 * reads them back. The first test feeds ApplyObstacle hand-made lists, so each ratio can be worked
 * out by index. The second builds the map from a real track with two rocks, then puts a car one
 * sample before them and calls its obstacle methods directly. The build runs over simulation
 * steps, so the map may be read only once isProcessDone is set.
 */
#include <gtest/gtest.h>

#include "arcade/menus/core/GameMode.h"
#include "arcade/race/ai/PathObstacle.h"
#include "arcade/race/track/TrackMarkers.h"
#include "tests/arcade/race/ai/DriverFixture.h"

namespace Arcade::Testing {
namespace {

using Engine::Vector3;

// 100 samples 5 apart along +z.
std::vector<PathObstacle::DangerParam> Straight() {
    // Sample i lies at z = 5i, so an obstacle's z divided by 5 is its expected index: 250 gives
    // 50.
    std::vector<PathObstacle::DangerParam> list(100);
    for (std::size_t i = 0; i < list.size(); ++i) list[i].Pos = {0, 0, 5.0f * static_cast<float>(i)};
    return list;
}

TEST(DangerMap, ALeftObstacleRampsUpBeforeItAndDownAfterIt) {
    Engine::Testing::PhysicsTestContext ctx;
    PathObstacle& map = ctx.CreateObject("Map").AddComponent<PathObstacle>();
    auto list = Straight();
    PathObstacle::ObstacleParam record;
    map.ApplyObstacle(list, {-3, 0, 250}, record); // sample 50, 3 to the left
    EXPECT_EQ(record.closestCheckPoint, 50);
    EXPECT_EQ(record.dir, 1);
    EXPECT_FLOAT_EQ(record.distToPath, 3.0f);
    EXPECT_FLOAT_EQ(list[50].DangerRatioLeft, 1.0f);
    EXPECT_FLOAT_EQ(list[30].DangerRatioLeft, 0.0f);
    // Each sample before the obstacle loses 0.05: sample 49 holds 0.95, sample 31 holds 0.05 and
    // sample 30 reaches zero.
    for (int m = 1; m <= 19; ++m) EXPECT_NEAR(list[static_cast<std::size_t>(50 - m)].DangerRatioLeft, 1.0f - 0.05f * static_cast<float>(m), 1e-5f) << m;
    // The far side has the same slope but is cut short: sample 59 still holds 0.55, then sample 60
    // drops straight to 0.
    for (int m = 1; m <= 9; ++m) EXPECT_NEAR(list[static_cast<std::size_t>(50 + m)].DangerRatioLeft, 1.0f - 0.05f * static_cast<float>(m), 1e-5f) << m;
    EXPECT_FLOAT_EQ(list[60].DangerRatioLeft, 0.0f);
    for (const auto& s : list) EXPECT_FLOAT_EQ(s.DangerRatioRight, 0.0f);

    // Nine units off: the nearest sample is not marked, and what it already had spreads.
    auto far = Straight();
    PathObstacle::ObstacleParam r2;
    map.ApplyObstacle(far, {9, 0, 100}, r2);
    EXPECT_EQ(r2.dir, -1);
    for (const auto& s : far) EXPECT_FLOAT_EQ(s.DangerRatioRight, 0.0f);
    // An empty list and a ramp that wraps past the start.
    std::vector<PathObstacle::DangerParam> none;
    map.ApplyObstacle(none, {0, 0, 0}, r2);
    auto wrap = Straight();
    map.ApplyObstacle(wrap, {3, 0, 5}, r2);
    EXPECT_FLOAT_EQ(wrap[1].DangerRatioRight, 1.0f);
    // Sample 99 is two steps before sample 1 on the closed loop (1, 0, 99), hence 1 − 2 × 0.05 =
    // 0.9.
    EXPECT_NEAR(wrap[99].DangerRatioRight, 0.9f, 1e-5f);
}

TEST(DangerMap, BuiltFromTheTrackAndReadByTheDriverBetweenTwoObstacles) {
    HandTrack t(DenseSquare(400, 20));
    InfoRememberMainMenuSelection::Selection().HowManyPlayer = 1;
    // This straight runs along +x, so the offsets go into z and put one rock on each side of the
    // path at x = 200.
    for (float x : {-3.0f, 3.0f}) {
        auto& rock = t.ctx.CreateObject("Rock");
        rock.GetTransform().SetPosition({200, 0, x});
        rock.AddComponent<ObstaclePosition>();
    }
    auto& mapObj = t.ctx.CreateObject("PathObstacle");
    PathObstacle& map = mapObj.AddComponent<PathObstacle>();
    map.path = Engine::Ref<Path>(t.path);
    t.path->StartInit();
    for (int i = 0; i < 200 && !map.isProcessDone; ++i) t.ctx.SimulateSingleStep();
    ASSERT_TRUE(map.isProcessDone);
    // Stops the test before the indexing below if the map has no list for the path.
    ASSERT_EQ(map.dangerListByPath.size(), t.path->allPathList.size());
    EXPECT_EQ(map.dangerListByPath[0].DangerList.size(), 320u); // 1600 / 5

    DriverCar d = AddDriverCar(t, 1, {195, 0, 0});
    t.ctx.SimulateSingleStep();
    d.state->carPlayerType = CarState::CarPlayerType::Human; // passes by hand
    d.ai->closestSpotOnObstaclePath = d.ai->CloseFromPathObstaclePosition();
    // 195 / 5 = 39, one sample before the rocks at 40, so both ratios are 0.95 there.
    EXPECT_EQ(d.ai->closestSpotOnObstaclePath, 39);
    EXPECT_EQ(d.ai->ReturnObstacleState(), CarAI::ObstacleState::NoFreeWay);
    // Between them the speed limit falls toward (50 − 40 × avg) × grip without a marker ahead.
    d.rb->SetVelocity({30, 0, 0});
    d.ai->currentspeedObstacle = 90.0f;
    for (int i = 0; i < 600; ++i) {
        t.ctx.SimulateSingleStep();
        d.ai->TakeCareOfObstacles();
    }
    // With 0.95 on both sides the limit settles at 50 − 40 × 0.95 = 12, far below the starting 90,
    // which is why so many passes are run.
    const float avg = (map.dangerListByPath[0].DangerList[39].DangerRatioLeft + map.dangerListByPath[0].DangerList[39].DangerRatioRight) / 2.0f;
    EXPECT_NEAR(d.car->maxSpeed, 50.0f - 40.0f * avg, 1e-3f);
    // Both sides dangerous at speed: the throttle is cut by 1.5 × the smaller ratio.
    EXPECT_NEAR(d.ai->DesiredAccelerationDependingObstacleOnTrack(0.5f), 0.5f - 1.5f * 0.95f, 1e-3f);
}

} // namespace
} // namespace Arcade::Testing
