/*
 * Checks how a car follows the track: where its progress starts, how the markers it drives towards
 * are placed ahead, and what makes it leave or rejoin the path. The tests build a track by hand,
 * add cars and set the progress or the car's position directly, then run single physics steps.
 * Cars read the start line and the menu selection while they are added, so those objects have to
 * exist first. Some tests swap the global standings for a stub and put the old one back at the
 * end.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "arcade/menus/core/GameMode.h"
#include "arcade/race/track/StartLine.h"
#include "arcade/race/track/VehiclePathFollow.h"
#include "arcade/vehicles/car/VehicleDamage.h"
#include "tests/arcade/race/track/TrackFixture.h"

namespace Arcade::Testing {
namespace {

using Engine::Vector3;

// The distance is 5 m plus 0.3 m for each m/s, up to 20 m. At 25 m/s that is 5 + 7.5 = 12.5; at 50
// it reaches the cap, and 80 changes nothing more.
TEST(PathFollowing, LookAheadGrowsWithSpeed) {
    struct Case {
        float speed, ahead;
    };
    for (const Case& c : {Case{0, 5}, Case{25, 12.5f}, Case{50, 20}, Case{80, 20}})
        EXPECT_FLOAT_EQ(VehiclePathFollow::LookAhead(c.speed), c.ahead) << c.speed;
    // In the running car: a car without a driver looks 20 m ahead at any speed.
    HandTrack t(Square(400));
    // Slot 1 is a computer driver; the last argument of the other call makes slot 0 a human car.
    // Both stand at the same place, so the difference comes from the driver and the speed.
    FakeCar& driven = t.AddCar(1, {0, 0, 0});
    driven.velocity = {25, 0, 0};
    FakeCar& human = t.AddCar(0, {0, 0, 0}, true);
    t.ctx.SimulateSingleStep();
    EXPECT_FLOAT_EQ(driven.GetSceneObject().GetComponent<VehiclePathFollow>()->nextPointDistance, 12.5f);
    EXPECT_FLOAT_EQ(human.GetSceneObject().GetComponent<VehiclePathFollow>()->nextPointDistance, 20.0f);
}

TEST(PathFollowing, StartProgressBySlotOnALoopedTrack) {
    HandTrack t(Square(400));
    // The line and its values must be set before a car is added, because the car takes its
    // starting progress from them at that moment.
    auto& lineObj = t.ctx.CreateObject("StartLine");
    StartLine& line = lineObj.AddComponent<StartLine>();
    line.spawnedVehicles = 4;
    line.ForwardDistanceFromOtherOneVehicle = 50;
    line.StartPosDistanceFromSTart = 250;
    const float L = t.path->pathLength;
    // The first and the last of four slots are tried on a path of 1600 m. Slot 0 starts three gaps
    // further back, at 1600 - 250 - 150 = 1200, and slot 3 at 1350.
    for (int slot : {0, 3}) {
        FakeCar& car = t.AddCar(slot, {0, 0, 0});
        EXPECT_FLOAT_EQ(car.GetSceneObject().GetComponent<VehiclePathFollow>()->progressDistance,
                        std::fmod(L - 250.0f - 50.0f * static_cast<float>(4 - slot - 1), L));
    }
}

// A track without a loop has no stretch before its start to wrap into. The grid is therefore
// measured back from the checkpoint with index 2, here at 200 m: less 100 for the line and 50 for
// one car gap, the first slot starts at 50.
TEST(PathFollowing, StartProgressOnAPointToPointTrackCountsFromCheckpointTwo) {
    HandTrack p2p({{0, 0, 0}, {0, 0, 100}, {0, 0, 200}, {0, 0, 300}, {0, 0, 400}}, false);
    auto& line2 = p2p.ctx.CreateObject("StartLine").AddComponent<StartLine>();
    line2.spawnedVehicles = 2;
    line2.StartPosDistanceFromSTart = 100;
    FakeCar& car = p2p.AddCar(0, {0, 0, 0});
    EXPECT_FLOAT_EQ(car.GetSceneObject().GetComponent<VehiclePathFollow>()->progressDistance, 200.0f - 100.0f - 50.0f);
    EXPECT_FALSE(p2p.ctx.Log().Contains(Engine::LogType::Info, "[WARNING] (No Loop Track)"));
    // With 300 m the grid would begin 100 m before the path, as 200 - 300 is negative, and on a
    // track without a loop that gives the warning. The check before it shows that a fitting
    // distance gives none.
    line2.StartPosDistanceFromSTart = 300;
    p2p.AddCar(1, {0, 0, 0});
    EXPECT_TRUE(p2p.ctx.Log().Contains(Engine::LogType::Info, "[WARNING] (No Loop Track). Stop Play."));
}

TEST(PathFollowing, MarkersLeadTheCarAndTheProgressCatchesUpAndWraps) {
    HandTrack t(DenseSquare(400, 100));
    FakeCar& car = t.AddCar(1, {0, 0, 0});
    auto& f = *car.GetSceneObject().GetComponent<VehiclePathFollow>();
    // The progress is set by hand 200 m behind the car, so that each step can be followed as a
    // halving of the gap.
    f.progressDistance = 100.0f;
    car.GetSceneObject().GetTransform().SetPosition({300, 0, 0});
    t.ctx.SimulateSingleStep();
    // The progress point was 200 m behind the car: half the gap, then half again.
    EXPECT_NEAR(f.progressDistance, 200.0f, 1e-3f);
    // The remaining gap of 100 m is halved to 50, so the progress goes from 200 to 250.
    t.ctx.SimulateSingleStep();
    EXPECT_NEAR(f.progressDistance, 250.0f, 1e-3f);
    // The first marker stood 5 m (a stopped car's look-ahead) ahead of the progress of its frame.
    EXPECT_NEAR((f.target->Position() - Vector3(205, 0, 0)).Magnitude(), 0.0f, 1e-3f);
    // The markers are placed before the progress moves on, so after the second step they still
    // belong to 200 and not to 250. The turn check stands 20 m ahead of it, and the fourth part
    // marker 7.5 m.
    EXPECT_NEAR((f.targetNextPointTurnCheckPos->Position() - Vector3(220, 0, 0)).Magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR((f.targetPart4->Position() - Vector3(207.5f, 0, 0)).Magnitude(), 0.0f, 1e-3f);
    // A progress of exactly the length does not wrap; beyond it, it does.
    car.GetSceneObject().GetTransform().SetPosition({0, 0, -500});
    // The car now stands far off the path behind the start, which keeps the catching up from
    // adding to the values set below.
    const float L = t.path->pathLength;
    f.progressDistance = L;
    t.ctx.SimulateSingleStep();
    EXPECT_EQ(f.lapCounter, 0);
    // Ten metres beyond the length become a progress of 10 in the next lap; the surplus is kept
    // and not cut to zero.
    f.progressDistance = L + 10.0f;
    t.ctx.SimulateSingleStep();
    EXPECT_EQ(f.lapCounter, 1);
    EXPECT_NEAR(f.progressDistance, 10.0f, 1e-3f);
}

// Standings that report 300 m for every car and no finished race. Two records cover slots 0 and 1,
// and the number of laps is kept so that a test can read what the path follower asked for.
class SnapStandings : public StandingsView {
public:
    int Records() const override { return 2; }
    float LastPathDistance(int) const override { return 300.0f; }
    bool IsRaceComplete(int) const override { return false; }
    void SetLapsInTheRace(int laps) override { this->laps = laps; }
    int laps = 0;
};

TEST(PathFollowing, AHumanCarFarFromItsStandingsDistanceIsSnappedToIt) {
    HandTrack t(Square(400));
    SnapStandings standings;
    // The current standings are a global pointer, and the stub lives on this test's stack. The old
    // pointer has to be put back before the test ends, or later tests would read a destroyed
    // object.
    StandingsView* before = StandingsView::current;
    StandingsView::current = &standings;
    // The car is placed far from the track, so its own position does not pull the progress forward
    // and any change comes from the standings.
    FakeCar& human = t.AddCar(0, {0, 0, -900}, true);
    auto& f = *human.GetSceneObject().GetComponent<VehiclePathFollow>();
    f.progressDistance = 100.0f;
    t.ctx.SimulateSingleStep();
    EXPECT_FLOAT_EQ(f.progressDistance, 300.0f);
    // A gap of 200 m to the reported 300 was closed in one go above, whereas this gap of 100 m is
    // tolerated.
    f.progressDistance = 200.0f;
    t.ctx.SimulateSingleStep();
    EXPECT_FLOAT_EQ(f.progressDistance, 200.0f) << "100 m off stays";
    StandingsView::current = before;
}

TEST(PathFollowing, APathWithoutLengthLeavesTheProgressAlone) {
    // Four checkpoints are enough for a path to be created, but all lie on one point and its
    // length is 0. Dividing by that length or taking a remainder with it would give NaN, which
    // would then stay in the progress for good.
    HandTrack t({{5, 0, 5}, {5, 0, 5}, {5, 0, 5}, {5, 0, 5}});
    FakeCar& car = t.AddCar(1, {0, 0, 0});
    auto& f = *car.GetSceneObject().GetComponent<VehiclePathFollow>();
    for (int i = 0; i < 8; ++i) t.ctx.SimulateSingleStep();
    EXPECT_FALSE(std::isnan(f.progressDistance));
    EXPECT_FALSE(std::isnan(f.lapProgression));
}

TEST(PathFollowing, TheCarsExplosionSendsItBackToThePathAndItsPartsTurnTowardTheTarget) {
    HandTrack t(DenseSquare(400, 100));
    FakeCar& car = t.AddCar(1, {200, 0, 10});
    // The damage component is added after AddCar has returned, so the follower can pick up its
    // explosion event no earlier than that.
    auto& damage = car.GetSceneObject().AddComponent<VehicleDamage>();
    auto& f = *car.GetSceneObject().GetComponent<VehiclePathFollow>();
    auto& turret = t.ctx.CreateObject("Turret");
    turret.GetTransform().SetParent(&car.GetSceneObject().GetTransform(), false);
    f.objLookAtTargetY = Engine::Ref<Engine::Transform>(&turret.GetTransform());
    t.ctx.SimulateSingleStep();
    t.ctx.SimulateSingleStep();
    // The turned part keeps its yaw only, facing the target's point.
    const Vector3 euler = turret.GetTransform().LocalEulerAngles();
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
    // The part looks at the first child of the target and not at the target itself. The height is
    // dropped because the part turns about the vertical axis alone; a product above 0.99 means it
    // is within about 8 degrees.
    Vector3 to = f.target->GetChild(0)->Position() - turret.GetTransform().Position();
    to.y = 0.0f;
    EXPECT_GT(Vector3::Dot(turret.GetTransform().Forward(), to.Normalized()), 0.99f);

    auto& spot = t.ctx.CreateObject("Bonus");
    spot.GetTransform().SetPosition({400, 0, 200});
    f.ForcedFollowSpecificTarget(spot.GetTransform(), t.Cp(1));
    ASSERT_TRUE(f.b_IsForcedTargetEnabled);
    // The explosion has to cancel the forced target as well, or the respawned car would still head
    // for the bonus and not for the path.
    damage.VehicleExplosionAction.Invoke();
    EXPECT_FALSE(f.b_IsForcedTargetEnabled);
    EXPECT_EQ(f.target, f.refPathTarget);
}

TEST(PathFollowing, OffsetsSideOfThePathAndForcedTargets) {
    HandTrack t(DenseSquare(400, 100));
    FakeCar& car = t.AddCar(1, {200, 0, 10});
    auto& f = *car.GetSceneObject().GetComponent<VehiclePathFollow>();
    t.ctx.SimulateSingleStep();
    // The random share is fixed so that the sum is known: an offset of 2 plus 0.25 gives 2.25.
    f.randomize = 0.25f;
    f.UpdateOffsetPathPosition(2.0f, 1.0f);
    EXPECT_FLOAT_EQ(f.offsetAIPos.x, 2.25f);
    f.NewOffsetTarget({-4.0f, 0.0f}, false);
    t.ctx.SimulateSingleStep();
    // 8 m/s toward the target offset.
    EXPECT_NEAR(f.currentOffsetAIPos.x, 2.25f - 8.0f * 0.02f, 0.02f);
    // With the flag set, the vector passed in is ignored and the target goes back to the car's own
    // offset of 2.25.
    f.NewOffsetTarget({}, true);
    EXPECT_FLOAT_EQ(f.currentTargetOffsetAIPos.x, 2.25f);

    // Travel along +x at progress 200: +z is the left side.
    f.progressDistance = 200.0f;
    // The side is judged at the current progress, so that has to match the car's place along the
    // path, here x 200.
    f.WhichSideOfTheRoadIsTheCarOn();
    EXPECT_EQ(f.whichSideOfThePath, WhichSideOfThePath::LeftSide);
    EXPECT_NEAR(f.distanceToPath, 10.0f, 0.5f);
    car.GetSceneObject().GetTransform().SetPosition({200, 0, -10});
    f.WhichSideOfTheRoadIsTheCarOn();
    EXPECT_EQ(f.whichSideOfThePath, WhichSideOfThePath::RightSide);
    EXPECT_EQ(VehiclePathFollow::IsTheObstacleOnRightOrLeftOfThePath({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), -1);
    // The input is in milliseconds: 65250 is one minute, 5 seconds and 250.
    EXPECT_EQ(VehiclePathFollow::FormatTimer(65250), "01:05.250");

    // A forced target is spliced in after the checkpoint it names, and left again on request.
    auto& spot = t.ctx.CreateObject("Bonus");
    spot.GetTransform().SetPosition({400, 0, 200});
    f.ForcedFollowSpecificTarget(spot.GetTransform(), t.Cp(1));
    // Sixteen checkpoints and the inserted one make 17. It stands at index 2, right behind
    // checkpoint 1, and only in the path held by this car.
    ASSERT_EQ(f.Track->checkpoints.size(), 17u);
    EXPECT_EQ(f.Track->checkpoints[2]->Position(), Vector3(400, 0, 200));
    EXPECT_TRUE(f.b_IsForcedTargetEnabled);
    f.ForcedFollowThePath();
    EXPECT_FALSE(f.b_IsForcedTargetEnabled);
    EXPECT_EQ(f.target, f.refPathTarget);
    EXPECT_EQ(t.path->checkpoints.size(), 16u) << "the scene's path is untouched";
}

} // namespace
} // namespace Arcade::Testing

namespace Arcade::Testing {
namespace {

// In this mode the car drives one section again and again: beyond the end of the section it
// respawns at the beginning and the lap time is noted on the path.
TEST(PathFollowing, TheTuningRunLoopsOneSectionOfTheScenesOwnPath) {
    HandTrack t(DenseSquare(400, 100));
    SnapStandings standings;
    StandingsView* before = StandingsView::current;
    StandingsView::current = &standings;
    PlayerMainMenuSelection selection;
    // Game mode 3 with no human and a single vehicle, together with the loop flag on the path, is
    // what switches the tuning run on. The selection has to be in the scene before the car is
    // added.
    selection.currentGameMode = 3;
    selection.HowManyPlayer = 0;
    selection.howManyVehicleInSelectedGameMode = 1;
    t.ctx.CreateObject("Selection").AddComponent<InfoRememberMainMenuSelection>().playerMainMenuSelection = &selection;
    t.path->improveAIPathLoopMode = true;
    // The section is given in samples of 2 m, so 10 and 100 stand for 20 m and 200 m.
    t.path->improveAIPathStartID = 10; // 20 m
    t.path->improveAIPathEndID = 100;  // 200 m
    FakeCar& car = t.AddCar(1, {150, 0, 0});
    auto& f = *car.GetSceneObject().GetComponent<VehiclePathFollow>();
    EXPECT_TRUE(f.isImproveAIModeEnable);
    EXPECT_EQ(f.Track.Get(), t.path) << "no copy: the scene's own path";
    EXPECT_EQ(standings.laps, 999);
    // At 150 m the progress is inside the section from 20 to 200, so this step must not respawn
    // the car.
    f.progressDistance = 150.0f;
    t.ctx.SimulateSingleStep();
    EXPECT_EQ(car.respawns, 0);
    car.GetSceneObject().GetTransform().SetPosition({210, 0, 0});
    // At 205 m the end at 200 is passed: one respawn, and the progress returns to the section's
    // start at 20.
    f.progressDistance = 205.0f;
    t.ctx.SimulateSingleStep();
    EXPECT_EQ(car.respawns, 1);
    EXPECT_FLOAT_EQ(f.progressDistance, 20.0f);
    // A result of 0 from rfind with position 0 means that the text starts with this. Just two
    // steps have run, so the lap is shorter than a tenth of a second; the digits after that are
    // left open.
    EXPECT_EQ(t.path->improveLastTwoLaps.rfind("Last lap: 00:00.0", 0), 0u);
    EXPECT_TRUE(t.ctx.Log().Has(Engine::LogType::Info, "False | 800"));
    StandingsView::current = before;
}

} // namespace
} // namespace Arcade::Testing
