/*
 * Checks the track path itself: distances and points along it, the variants that alternative
 * routes add, and the profile telling drivers how hard each stretch is. Paths are made from lists
 * of checkpoints; the variants are then built from forks, and the profile from the variants and
 * the grip of each surface, so the calls have to come in that order. Cars hold their own copy of a
 * path, and taking a fork changes that copy while the scene's path stays as it was. A larger
 * fixture sets up one fork with its triggers and the chance that a computer driver takes it.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "arcade/menus/core/Data.h"
#include "arcade/race/track/Path.h"
#include "arcade/race/track/VehiclePathFollow.h"
#include "arcade/vehicles/car/CarState.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "tests/arcade/race/track/TrackFixture.h"

namespace Arcade::Testing {
namespace {

using Engine::Vector3;

// The track's surface table, as the cars drive on it: one entry of each grip.
void Surfaces(Path& p, std::initializer_list<float> grips) {
    // The order of the grips matters, since the profiles built later are found by the same index.
    // The table has to be in place before the path's profiles are generated.
    auto& table = p.GetSceneObject().AddComponent<SurfaceData>();
    for (float g : grips) table.surfaceList.emplace_back(RoadType::Asphalt, g, 1.0f);
    p.surfaceData = Engine::Ref<SurfaceData>(&table);
}

// Compares each axis on its own, within a thousandth by default; a wider margin is passed where a
// point or direction is only approximated.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Distances are measured along straight chords, while positions lie on the curve. Halfway from
// (100, 0) to (100, 100) the spline gives x = (9 × 100 + 9 × 100 - 0 - 0) / 16 = 112.5, so the
// curve bulges 12.5 m outside the square although the length stays 400.
TEST(TrackPath, SquareOfFourCheckpointsMeasuresChordsAndAnswersPointsOnTheCurve) {
    HandTrack t(Square());
    Path& p = *t.path;
    // Four checkpoints give five distances: the last is the way back to the first one and equals
    // the path's length.
    EXPECT_EQ(p.checkpointsDistanceFromPathStart, (std::vector<float>{0, 100, 200, 300, 400}));
    EXPECT_FLOAT_EQ(p.pathLength, 400.0f);
    EXPECT_EQ(p.checkpointsRef.size(), 4u);
    // Between checkpoints 1 and 2 at t = 0.5 of the uniform Catmull-Rom spline.
    ExpectNear(p.PositionOnPath(150), {112.5f, 0, 50});
    ExpectNear(p.PositionOnPath(400), {0, 0, 0});
    // Distance 0 is the start of the path, not the closing segment's start.
    ExpectNear(p.PositionOnPath(0), {0, 0, 0});
    // A distance before the start is held at the start and does not wrap round to the end of the
    // loop.
    ExpectNear(p.PositionOnPath(-20), {0, 0, 0});
    // Just behind the start the point must still be near it. A jump here would mean that the first
    // segment was mixed up with the closing one.
    ExpectNear(p.PositionOnPath(0.01f), {0.01f, 0, 0}, 0.05f);
    // The target lookup limits distances at both ends, so -5 is treated as 0 and 450 as 400.
    ExpectNear(p.TargetPositionOnPath(-5), p.PositionOnPath(0));
    ExpectNear(p.TargetPositionOnPath(450), p.PositionOnPath(400));
    EXPECT_EQ(p.checkpointsIDList, (std::vector<int>{2, 3, 4, 1}));
}

TEST(TrackPath, DirectionOfTravelForwardBackwardAndNoneAtTheEnd) {
    HandTrack t(Square());
    // The wide margin checks the heading, mainly along +z on this side of the square, and not an
    // exact tangent.
    ExpectNear(t.path->TargetRotationOnPath(150), Vector3(-0.1f, 0, 1).Normalized(), 0.15f);
    const Vector3 fwd = t.path->TargetRotationOnPath(40);
    const Vector3 back = t.path->TargetRotationOnPath(40, true);
    ExpectNear(back, -1.0f * fwd);
    EXPECT_GT(fwd.x, 0.9f);
    // At the very end there is no point further on to aim at, so the answer is the zero vector. It
    // has no direction, and a caller must not normalise it or turn towards it without checking.
    ExpectNear(t.path->TargetRotationOnPath(400), Vector3::zero);
}

TEST(TrackPath, APathTheCreationRefusesAnswersTheZeroVector) {
    struct Case {
        std::vector<Vector3> points;
        bool logged;
    };
    // Three checkpoints are one too few, because a spline segment needs four points. The square
    // with four is the smallest path that is accepted, and it must not log the message.
    for (const Case& c : {Case{{{0, 0, 0}, {100, 0, 0}, {100, 0, 100}}, true}, Case{Square(), false}}) {
        HandTrack t(c.points);
        EXPECT_EQ(t.ctx.Log().Has(Engine::LogType::Info, "Checkpoints are missing in this path: Track"), c.logged);
        if (c.logged) {
            EXPECT_FLOAT_EQ(t.path->pathLength, 0.0f);
            ExpectNear(t.path->PositionOnPath(10), Vector3::zero);
        } else {
            EXPECT_NE(t.path->PositionOnPath(10), Vector3::zero);
        }
    }
    // A missing checkpoint is refused as well.
    HandTrack t(Square());
    // The path was valid when it was built, so its positions are filled. Checking again after one
    // checkpoint is gone has to empty them and not leave the old ones in use.
    t.path->checkpoints[2] = nullptr;
    EXPECT_FALSE(t.path->CheckpointAvailable());
    t.path->CreationCheck();
    EXPECT_TRUE(t.path->checkpointsPosition.empty());
}

// A main route of six checkpoints; at checkpoint 1 a fork to an alternative of two checkpoints that
// rejoins at checkpoint 3, leaving out checkpoint 2.
struct ForkTrack : HandTrack {
    // The members below create their objects through the base's context, which is ready because a
    // base is constructed before the members of the derived struct.
    Engine::SceneObject& forkObj = ctx.CreateObject("Fork");
    TriggerAltPath& fork = forkObj.AddComponent<TriggerAltPath>();
    Engine::SceneObject& altObj = ctx.CreateObject("Alt");
    AltPath* alt = nullptr;
    Engine::SceneObject& entryObj = ctx.CreateObject("AltEntry");
    Engine::SceneObject& dataObj = ctx.CreateObject("Data");
    DataRef& data = dataObj.AddComponent<DataRef>();

    ForkTrack()
        : HandTrack({{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {300, 0, 0}, {300, 0, 100}, {0, 0, 100}}) {
        // The fork trigger hangs below a marker of its checkpoint, as a part of the path's own
        // tree. Gathering the triggers later moves it out of there.
        auto& marker = ctx.CreateObject("CP1_Marker");
        marker.GetTransform().SetParent(&Cp(1));
        forkObj.GetTransform().SetParent(&marker.GetTransform());
        forkObj.AddComponent<Engine::BoxCollider>().SetIsTrigger(true);
        fork.checkpointParent = Engine::Ref<Engine::Transform>(&Cp(1));
        // The best path is an index into the fork's list of alternatives, so 0 is the first
        // alternative.
        fork.bestPath = 0;
        // An alternative is a path too, and adding the component would start its creation before
        // it has any checkpoints. The switch is static and applies to all paths, so it is put back
        // right after this one is added.
        Path::deferCreation = true;
        alt = &altObj.AddComponent<AltPath>();
        Path::deferCreation = false;
        alt->checkpointStart = Engine::Ref<Engine::Transform>(&Cp(1));
        alt->checkpointEnd = Engine::Ref<Engine::Transform>(&Cp(3));
        for (Vector3 at : {Vector3(150, 0, -50), Vector3(250, 0, -50)}) {
            auto& a = ctx.CreateObject("A");
            a.GetTransform().SetParent(&altObj.GetTransform());
            a.GetTransform().SetPosition(at);
            // These are the alternative's own checkpoints without the fork and the rejoin, which
            // are kept separately in its start and end.
            alt->tmpCheckpoints.emplace_back(&a.GetTransform());
        }
        alt->triggerAltPath = Engine::Ref<TriggerAltPath>(&fork);
        // The full sequence is put together from the start, the end and the two own checkpoints,
        // so all of them must be set before this call.
        alt->checkpoints = alt->ReturnCheckPointsList();
        fork.AltPathList.emplace_back(alt);
        entryObj.AddComponent<AltPathPlayerTrigger>().altPath = Engine::Ref<AltPath>(alt);
        entryObj.AddComponent<Engine::BoxCollider>().SetIsTrigger(true);
        // The surfaces come before StartInit, which also builds the grip profiles, and the
        // alternative has to be in the fork's list by then to get its variant.
        Surfaces(*path, {1.0f});
        path->StartInit();
        // The triggers leave the path's tree before the cars copy it.
        auto& group = ctx.CreateObject("Triggers");
        ref.Grp_AltPathTigger = Engine::Ref<Engine::SceneObject>(&group);
        ref.GatherTriggers();
        // The computer drivers take the best route with certainty unless a test changes the
        // chance.
        Chance(100);
    }
    // Replaces the difficulty data with one level holding one set of driver values. The third
    // value is the chance, in percent, of taking the best route.
    void Chance(float chance) {
        data.difficultyManagerData.difficultyParamsList = {{}};
        data.difficultyManagerData.difficultyParamsList[0].aICarParams = {{0, 1, chance, 100}};
    }
    VehiclePathFollow& Follow(FakeCar& car) { return *car.GetSceneObject().GetComponent<VehiclePathFollow>(); }
};

TEST(AlternativePaths, TheVariantSplicesTheAlternativeInAndIsRecognisedByItsLength) {
    ForkTrack t;
    Path& p = *t.path;
    ASSERT_TRUE(p.IsInitDone);
    // Entry 0 is the main route and entry 1 the variant through the fork.
    ASSERT_EQ(p.allPathList.size(), 2u);
    const TrackPathList& v = p.allPathList[1];
    EXPECT_EQ(v.checkpointId, 1);
    EXPECT_EQ(v.altPathId, 1);
    // Six checkpoints lose one and gain two. The order is 0, 1, the two of the alternative, 3, 4,
    // 5, so the alternative begins at index 2 and the rejoin checkpoint is at index 4.
    ASSERT_EQ(v.spotList.size(), 7u);
    EXPECT_EQ(v.spotList[2], t.alt->tmpCheckpoints[0]);
    EXPECT_EQ(v.spotList[4].Get(), &t.Cp(3));
    EXPECT_EQ(v.indexOfLastAltPathSpotInList, 4);
    EXPECT_EQ(p.allPathList[0].indexOfLastAltPathSpotInList, 6);
    // The sum is about 841.42 m against 800 m for the main route. The two slanted links of about
    // 70.71 m each make the difference, and this is the length by which a variant is told apart.
    const float alternative = 100 + std::hypot(50.f, 50.f) + 100 + std::hypot(50.f, 50.f) + 100 + 300 + 100;
    EXPECT_NEAR(v.pathLength, alternative, 1e-3f);
    // The alternative's own sequence, as the editor draws it.
    EXPECT_EQ(t.alt->checkpoints.size(), 7u);
    // The fork trigger left the checkpoint for the group.
    EXPECT_EQ(t.forkObj.GetTransform().Parent(), &t.ref.Grp_AltPathTigger->GetTransform());
    // There is one set of profiles per route, the main one included.
    EXPECT_EQ(p.speedRatioDependingGripList.size(), 2u);
}

TEST(AlternativePaths, EachCarSwitchesItsOwnCopyAndComesBackAtTheRejoinCheckpoint) {
    ForkTrack t;
    FakeCar& one = t.AddCar(1, {90, 0, 0});
    FakeCar& two = t.AddCar(2, {90, 0, 0});
    VehiclePathFollow& f1 = t.Follow(one);
    VehiclePathFollow& f2 = t.Follow(two);
    ASSERT_TRUE(f1.b_InitDone);
    // Each car must hold a copy of its own. With a shared path, one car taking the fork would
    // change the route under all the others.
    ASSERT_NE(f1.Track.Get(), t.path);
    ASSERT_NE(f1.Track.Get(), f2.Track.Get());
    // The look-ahead is fixed by hand so that the expected progress is known: 100 m for the fork
    // checkpoint plus 5 m.
    f1.nextPointDistance = 5.0f;
    f1.CheckAltPath(t.forkObj, -1, false);
    EXPECT_EQ(f1.Track->selectedId, 1);
    EXPECT_EQ(f1.Track->checkpoints.size(), 7u);
    EXPECT_FLOAT_EQ(f1.progressDistance, 105.0f) << "the fork checkpoint's distance plus the look-ahead";
    EXPECT_EQ(t.path->checkpoints.size(), 6u);
    EXPECT_EQ(t.path->selectedId, 0);
    EXPECT_EQ(f2.Track->checkpoints.size(), 6u);
    EXPECT_EQ(f2.Track->selectedId, 0);
    // A second pass through the same trigger within the wait changes nothing.
    f1.CheckAltPath(t.forkObj, -1, false);
    EXPECT_EQ(f1.Track->checkpoints.size(), 7u);

    // The switch is marked as in use after a wait, which these 70 steps cover. Until then, a
    // return to the main route cannot be tested.
    for (int i = 0; i < 70; ++i) t.ctx.SimulateSingleStep();
    ASSERT_TRUE(f1.Track->isUsingAltPath);
    // Past the rejoin spot of the variant: back on the main route at checkpoint 3 itself, which is
    // index 3 on the main route but index 4 on the variant.
    f1.progressDistance = f1.Track->allPathList[1].distanceFromPathList[4] + 1.0f;
    // The rejoin lies at about 341.42 m on the variant but at 300 m on the main route. Keeping the
    // old number would put the car some 42 m too far on, so the progress is set anew from the
    // checkpoint's distance on the main route.
    f1.CheckIfCarIsUsingAnAltPath();
    EXPECT_EQ(f1.Track->checkpoints.size(), 6u);
    EXPECT_FALSE(f1.Track->isUsingAltPath);
    EXPECT_FLOAT_EQ(f1.progressDistance, 300.0f + f1.nextPointDistance);
}

TEST(AlternativePaths, TheChanceDecidesWhetherAComputerDriverTakesTheBestRoute) {
    struct Case {
        float chance;
        int bestPath;
        int before;
        std::size_t checkpoints;
    };
    // With chance 100 the best route is taken; a best route of -1 is the main route: no splice.
    // With chance 0 a driver already set on the best route draws another one, even when only the
    // main route is left to draw.
    for (const Case& c : {Case{100, 0, 0, 7}, Case{100, -1, 0, 6}, Case{0, 0, 1, 6}}) {
        // The outcome must not depend on the draw, so each case is repeated with five fixed seeds,
        // each on a fresh track.
        for (std::uint32_t seed = 1; seed <= 5; ++seed) {
            Engine::Random::InitState(seed);
            ForkTrack t;
            t.Chance(c.chance);
            // The fixture has already chosen its own best route, so this has to come after it and
            // before the car reaches the fork.
            t.fork.bestPath = c.bestPath;
            FakeCar& car = t.AddCar(3, {90, 0, 0});
            VehiclePathFollow& f = t.Follow(car);
            // The route the driver is on before the fork is part of the case, since with chance 0
            // it decides what may be drawn.
            f.currentAltPath = c.before;
            f.CheckAltPath(t.forkObj, -1, false);
            EXPECT_EQ(f.Track->checkpoints.size(), c.checkpoints) << "chance " << c.chance << " seed " << seed;
        }
    }
}

// Standings in which every car has finished. Eight records are enough for the slots used here.
class FinishedStandings : public StandingsView {
public:
    int Records() const override { return 8; }
    float LastPathDistance(int) const override { return 0; }
    bool IsRaceComplete(int) const override { return true; }
    void SetLapsInTheRace(int) override {}
};

// Human cars choose a route by driving through its entry trigger, and the fork trigger brings them
// back to the main route. For computer drivers the fork trigger makes the draw.
TEST(AlternativePaths, HumansSwitchThroughTheirTriggersAndFinishedCarsIgnoreForks) {
    ForkTrack t;
    FakeCar& human = t.AddCar(0, {90, 0, 0}, true);
    VehiclePathFollow& f = t.Follow(human);
    f.howManyPlayer = 1;
    auto* entry = t.entryObj.GetComponent<Engine::Collider>();
    auto* forkCollider = t.forkObj.GetComponent<Engine::Collider>();
    // The chance is 100 here, so a computer driver would be switched by this trigger; the human
    // car stays on its six checkpoints.
    f.OnEnterTrigger(*forkCollider);
    EXPECT_EQ(f.Track->checkpoints.size(), 6u) << "a human car never draws at the fork";
    f.OnEnterTrigger(*entry);
    EXPECT_EQ(f.Track->selectedId, 1);
    f.OnEnterTrigger(*forkCollider);
    EXPECT_EQ(f.Track->selectedId, 0) << "the fork trigger puts it back on the main route";

    // A computer driver whose sensor sees a car is handled as a human car.
    FakeCar& blocked = t.AddCar(1, {90, 0, 0});
    blocked.sensorBlocked = true;
    // The sensor takes the draw away from this driver, so even a certain chance leaves it on the
    // main route.
    t.Follow(blocked).OnEnterTrigger(*forkCollider);
    EXPECT_EQ(t.Follow(blocked).Track->checkpoints.size(), 6u);

    FinishedStandings finished;
    StandingsView* before = StandingsView::current;
    StandingsView::current = &finished;
    FakeCar& done = t.AddCar(2, {90, 0, 0});
    // With the race complete the fork is ignored, although the chance is still 100.
    t.Follow(done).CheckAltPath(t.forkObj, -1, false);
    EXPECT_EQ(t.Follow(done).Track->checkpoints.size(), 6u);
    StandingsView::current = before;
}

TEST(TurnDifficulty, CornersReachOneAndLowGripAddsARunUpBeforeEachCheckpoint) {
    // A side of 200 m with a checkpoint every 10 m gives 80 checkpoints and 800 m. One value for
    // every 2 m makes the 400 values checked below.
    HandTrack t(DenseSquare(200, 10));
    Path& p = *t.path;
    Surfaces(p, {1.0f, 0.25f});
    // The variants have to exist before the profiles are asked for, as index 0 in the calls below
    // picks the first of them.
    p.CreateAllTrackPathList();
    const std::vector<float> forward = p.ReturnDifficultyOfTheTurnInTheDirectionOfThePath(0);
    const std::vector<float> backward = p.ReturnDifficultyOfTheTurnInTheOppositeDirectionOfThePath(0);
    ASSERT_EQ(forward.size(), 400u);
    p.GeneratePathsInfo();
    ASSERT_EQ(p.speedRatioDependingGripList.size(), 1u);
    const auto& asphalt = p.speedRatioDependingGripList[0].speedGridList[0].speedRatio;
    const auto& ice = p.speedRatioDependingGripList[0].speedGridList[1].speedRatio;
    ASSERT_EQ(asphalt.size(), forward.size());
    float hardest = 0;
    for (std::size_t i = 0; i < asphalt.size(); ++i) {
        // With full grip the profile is the larger of the two directions, where the backward one
        // is read 10 samples, or 20 m, further on. The remainder wraps that lookup at the end of
        // the loop.
        EXPECT_FLOAT_EQ(asphalt[i], std::max(forward[i], backward[(i + 10) % backward.size()])) << i;
        hardest = std::max(hardest, asphalt[i]);
        // Lower grip may raise the difficulty of a sample but must not lower it.
        EXPECT_GE(ice[i], asphalt[i]);
    }
    EXPECT_FLOAT_EQ(hardest, 1.0f);
    // Grip 0.25: a run-up of 100 samples, falling 0.007 a sample, before each checkpoint.
    EXPECT_EQ(p.smoothDifficultyDependingGripSurface, 100);
    const int count = static_cast<int>(ice.size());
    // The 80 checkpoints are spread over 400 samples, one every five, so checkpoint c is at sample
    // 5c.
    for (int c = 0; c < 80; ++c) {
        const int f = (c * count / 80) % count;
        // Walks back from the checkpoint and may pass the start of the loop. The double remainder
        // keeps the index positive: sample 0 less 3 becomes 397. Fifty samples before a value of
        // 1, the profile must be at least 1 - 0.35 = 0.65.
        for (int i = 1; i < 100; ++i)
            EXPECT_GE(ice[static_cast<std::size_t>(((f - i) % count + count) % count)], ice[static_cast<std::size_t>(f)] - 0.007f * i - 1e-5f);
    }

    // ratioForward 0: the profile follows the backward values only.
    p.ratioForward = 0.0f;
    // The forward values are scaled by the ratio, so all of them become 0 and the backward ones
    // alone decide the profile.
    for (float v : p.ReturnDifficultyOfTheTurnInTheDirectionOfThePath(0)) EXPECT_EQ(v, 0.0f);
}

TEST(TurnDifficulty, AVariantWithoutLengthHasNoProfileAndTheLookupStaysInTheList) {
    HandTrack t({{5, 0, 5}, {5, 0, 5}, {5, 0, 5}, {5, 0, 5}});
    Path& p = *t.path;
    Surfaces(p, {0.5f});
    p.CreateAllTrackPathList();
    p.GeneratePathsInfo();
    // The entry for the route still exists, so the indices hold, but its list of samples is empty.
    // A reader has to expect that before it indexes into it.
    ASSERT_EQ(p.speedRatioDependingGripList.size(), 1u);
    EXPECT_TRUE(p.speedRatioDependingGripList[0].speedGridList[0].speedRatio.empty());

    HandTrack square(Square());
    Path& q = *square.path;
    Surfaces(q, {1.0f});
    // Each pair is a distance and the offset that applies from there on. The sign is turned round
    // when it is read: 0.2 from the start gives -0.2 at 10 m, and -0.1 from 100 m gives 0.1 near
    // the end.
    q.difficultyOffset = {{0, 0.2f}, {100, -0.1f}};
    q.CreateAllTrackPathList();
    q.GeneratePathsInfo();
    FakeCar& car = square.AddCar(1, {0, 0, 0}, false, false);
    auto& follow = *car.GetSceneObject().GetComponent<VehiclePathFollow>();
    // The path is assigned by hand, so the lookup works on exactly the profile generated above.
    follow.Track = Engine::Ref<Path>(&q);
    follow.mostUseSurface = 7; // beyond the surface table: the last surface
    follow.progressDistance = 399.9f;
    follow.FindClosestDifficultyPos();
    // 399.9 m divided by 2 m is 199.95, which is cut to 199, the last of 200 samples. Rounding up
    // would give 200, one past the end.
    EXPECT_EQ(follow.closestDifficultyPos, 199);
    EXPECT_FLOAT_EQ(follow.currentDiffOffset, 0.1f);
    follow.progressDistance = 10.0f;
    follow.FindClosestDifficultyPos();
    EXPECT_FLOAT_EQ(follow.currentDiffOffset, -0.2f);
}

} // namespace
} // namespace Arcade::Testing

namespace Arcade::Testing {
namespace {

// The trigger shifts the child point that the car aims at, not the marker that moves along the
// path.
TEST(AlternativePaths, AnOverrideTriggerMovesAComputerDriversTargetPointOnce) {
    HandTrack t(Square());
    auto& zone = t.ctx.CreateObject("Override");
    auto& over = zone.AddComponent<TriggerPathOverride>();
    over.OverrideTargetPosition = {3, 0, 0};
    auto& collider = zone.AddComponent<Engine::BoxCollider>();
    collider.SetIsTrigger(true);
    FakeCar& car = t.AddCar(1, {0, 0, 0});
    auto& f = *car.GetSceneObject().GetComponent<VehiclePathFollow>();
    Engine::Transform& point = *f.target->GetChild(0);
    f.OnEnterTrigger(collider);
    EXPECT_EQ(point.LocalPosition(), Vector3(3, 0, 0));
    // The point is put back by hand, so a second effect of the same trigger would show as another
    // move to x 3.
    point.SetLocalPosition({});
    f.OnEnterTrigger(collider);
    EXPECT_EQ(point.LocalPosition(), Vector3::zero) << "the same trigger twice in a row counts once";
    over.refPosition = true;
    // A second trigger is needed because the car ignores the one it met last. With the reference
    // flag set, the point returns to its stored place and no offset is used.
    auto& other = t.ctx.CreateObject("Override2");
    auto& over2 = other.AddComponent<TriggerPathOverride>();
    over2.refPosition = true;
    auto& collider2 = other.AddComponent<Engine::BoxCollider>();
    collider2.SetIsTrigger(true);
    // A position far from any expected one proves that the trigger really writes the point.
    point.SetLocalPosition({9, 9, 9});
    f.OnEnterTrigger(collider2);
    EXPECT_EQ(point.LocalPosition(), f.refOverridePositionToPath);
}

} // namespace
} // namespace Arcade::Testing
