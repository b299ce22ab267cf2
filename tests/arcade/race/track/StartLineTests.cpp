/*
 * Puts cars on a start grid and compares where they stand, which way they face and how many the
 * grid counts with values worked out by hand. GridTrack builds a five-corner track whose start
 * lies in the middle of a straight, and Place adds a car, hands it to the start line and returns
 * the position read back from the car's transform. Tests change the line's settings after
 * construction but before Place, because that call is what positions the car. The last test uses
 * the plain HandTrack, since it needs a track with no usable path.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "arcade/menus/core/Data.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/race/track/StartLine.h"
#include "tests/arcade/race/track/TrackFixture.h"

namespace Arcade::Testing {
namespace {

using Engine::Vector3;

// A straight track along +x (or +z) with a start line of six cars, two a line, 50 m apart.
struct GridTrack : HandTrack {
    Engine::SceneObject& lineObj = ctx.CreateObject("StartLine");
    StartLine& line = lineObj.AddComponent<StartLine>();
    // With the default axis the corners are (0,0,0), (500,0,0), (500,0,300), (-300,0,300) and
    // (-300,0,0). Closing the loop runs from x = -300 back to 0, so there are 300 m of straight
    // behind the start and the deepest line tested, at 225 m, still stands on it. With axis +z, x
    // and z swap roles.
    explicit GridTrack(Vector3 axis = {1, 0, 0}, bool looped = true)
        : HandTrack({axis * 0, axis * 500, axis * 500 + Vector3(axis.z, 0, axis.x) * 300,
                     axis * -300 + Vector3(axis.z, 0, axis.x) * 300, axis * -300},
                    looped) {
        line.pathRef = Engine::Ref<PathRef>(&ref);
        line.spawnedVehicles = 6;
        line.HowManyVehicleByGridLine = 2;
        line.ForwardDistanceFromOtherOneVehicle = 50;
        line.InvertMultiplierForARC = 1;
        // Offsets are reused in turn by slot, so one zero entry keeps all six cars on the centre
        // line.
        line.listOffsetOnGrid = {{0, 0, 0}};
    }
    // Each call adds a new car at the origin, without initialising its path follower, so a
    // position away from the origin comes from ReturnGridPosition.
    Vector3 Place(int slot) {
        FakeCar& car = AddCar(slot, {0, 0, 0}, false, false);
        line.ReturnGridPosition(slot, car.GetSceneObject());
        return car.GetSceneObject().GetTransform().Position();
    }
};

TEST(StartingGrid, StraightGridLinesBehindTheStartWithAndWithoutTheRollingStart) {
    struct Case {
        CountdownState countdown;
        float behind[3]; // metres behind the start of lines 1, 2, 3
    };
    for (const Case& c : {Case{CountdownState::CountdownDistance, {225, 175, 125}}, Case{CountdownState::NoCountdownDistance, {100, 50, 0}}}) {
        GridTrack t;
        t.line.CountdownType = c.countdown;
        for (int slot = 0; slot < 6; ++slot) {
            const Vector3 at = t.Place(slot);
            EXPECT_NEAR(at.x, -c.behind[slot / 2], 1e-3f) << "slot " << slot;
            EXPECT_NEAR(at.z, 0.0f, 1e-3f);
        }
        EXPECT_EQ(t.line.HowManyVehicleGridPos, 6);
    }
}

TEST(StartingGrid, OffsetsCycleBySlotAndFacingFollowsTheMultiplier) {
    GridTrack t;
    t.line.CountdownType = CountdownState::NoCountdownDistance;
    t.line.listOffsetOnGrid = {{4, 0, 0}, {-4, 0, 2}};
    const Vector3 even = t.Place(0);
    const Vector3 odd = t.Place(1);
    // Travel along +x: positive x offsets lie to the left of travel, z offsets lie backward.
    EXPECT_NEAR(even.z - odd.z, 8.0f, 1e-3f);
    EXPECT_NEAR(odd.x - even.x, -2.0f, 1e-3f);
    // Two cars exist here. The -4 expected below is the negated offset of slot 0, so the lookup
    // has to return the car that was placed first.
    auto* placed = Engine::Object::FindInScene<FakeCar>();
    ASSERT_NE(placed, nullptr);
    const Vector3 facing = placed->GetSceneObject().GetTransform().Forward();
    EXPECT_NEAR(facing.x, 1.0f, 1e-3f);
    // The slot's sideways offset reaches the computer driver's path follower, negated.
    EXPECT_FLOAT_EQ(placed->GetSceneObject().GetComponent<VehiclePathFollow>()->offsetAIPos.x, -4.0f);
}

TEST(StartingGrid, TravelAlongWorldZKeepsTheCarsUpright) {
    GridTrack t({0, 0, 1});
    t.line.CountdownType = CountdownState::NoCountdownDistance;
    t.Place(0);
    const Engine::Transform& car = Engine::Object::FindInScene<FakeCar>()->GetSceneObject().GetTransform();
    EXPECT_NEAR(car.Up().y, 1.0f, 1e-3f);
    EXPECT_NEAR(car.Forward().z, 1.0f, 1e-3f);
    // A direction parallel to world up leaves the usual up vector without a sideways part, which
    // is why this case is checked on its own.
    EXPECT_NEAR(StartLine::UpOf({0, 1, 0}).y, 1.0f, 1e-3f) << "even straight up there is an up hint";
}

TEST(StartingGrid, GridAlongThePathAndThePointToPointReference) {
    // Along the path of a circuit, rolling start: line k at L + S k - (S + T V) from the start.
    GridTrack t;
    t.line.LineType = StartLineType::FollowPath;
    const float L = t.path->pathLength;
    const Vector3 first = t.Place(0);
    const Vector3 expected = t.path->PositionOnPath(std::fmod(L + 50.0f - 275.0f, L));
    EXPECT_NEAR((first - expected).Magnitude(), 0.0f, 1e-3f);

    // A point-to-point track measures from checkpoints 2 and 3 on the straight grid.
    GridTrack p2p({1, 0, 0}, false);
    p2p.line.CountdownType = CountdownState::NoCountdownDistance;
    p2p.Place(4);
    // Indexes count from zero, so these are the corners (500,0,300) and (-300,0,300), not the
    // start at index 0.
    EXPECT_EQ(p2p.line.origin, p2p.Cp(2).Position());
    EXPECT_EQ(p2p.line.origin2, p2p.Cp(3).Position());
}

TEST(StartingGrid, TheRaceCountComesFromTheModeUnlessTheSpawnedCountIsKnown) {
    GridTrack t;
    auto& data = t.ctx.CreateObject("Data").AddComponent<DataRef>();
    data.arcadeModeData.howManyVehicleByRace = 8;
    data.arcadeModeData.removeVehiclesInVersusMode = 2;
    auto& sel = t.ctx.CreateObject("Selection").AddComponent<InfoRememberMainMenuSelection>();
    PlayerMainMenuSelection selection;
    sel.playerMainMenuSelection = &selection;
    // A negative count stands for "not known" and lets the mode decide. The steps below build on
    // each other: 8 from the data, 8 - 2 = 6 with two players, then 1 in mode 1 although two
    // players are still set, and finally 5, because a known spawned count overrides them all.
    t.line.spawnedVehicles = -1;
    EXPECT_EQ(t.line.ReturnHowManyVehicleDependingCurrentGameMode(), 8);
    selection.HowManyPlayer = 2;
    EXPECT_EQ(t.line.ReturnHowManyVehicleDependingCurrentGameMode(), 6);
    selection.currentGameMode = 1;
    EXPECT_EQ(t.line.ReturnHowManyVehicleDependingCurrentGameMode(), 1);
    t.line.spawnedVehicles = 5;
    EXPECT_EQ(t.line.ReturnHowManyVehicleDependingCurrentGameMode(), 5);
    // No path: nothing placed, still done.
    t.line.pathRef = nullptr;
    FakeCar& car = t.AddCar(9, {1, 2, 3}, false, false);
    // The return value reports that the step is finished, not that the car was moved.
    EXPECT_TRUE(t.line.ReturnGridPosition(0, car.GetSceneObject()));
    EXPECT_EQ(car.GetSceneObject().GetTransform().Position(), Vector3(1, 2, 3));
}

} // namespace
} // namespace Arcade::Testing

namespace Arcade::Testing {
namespace {

TEST(StartingGrid, ATrackThePathRefusedSpawnsAtTheStartLineColliders) {
    HandTrack t({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}});
    auto& line = t.ctx.CreateObject("StartLine").AddComponent<StartLine>();
    line.pathRef = Engine::Ref<PathRef>(&t.ref);
    line.listOffsetOnGrid = {{0, 0, 0}};
    auto& colliders = t.ctx.CreateObject("Colliders");
    colliders.GetTransform().SetPosition({7, 0, 9});
    colliders.GetTransform().SetEulerAngles({0, 90, 0});
    line.Grp_StartLineColliders = Engine::Ref<Engine::Transform>(&colliders.GetTransform());
    // The car starts 50 m up, so the exact match with (7,0,9) shows that its height is replaced as
    // well. The 90 degree yaw turns forward from +z to +x, which shows the rotation is taken over
    // too.
    FakeCar& car = t.AddCar(0, {0, 50, 0}, false, false);
    EXPECT_TRUE(line.ReturnGridPosition(0, car.GetSceneObject()));
    EXPECT_EQ(car.GetSceneObject().GetTransform().Position(), Vector3(7, 0, 9));
    EXPECT_NEAR(car.GetSceneObject().GetTransform().Forward().x, 1.0f, 1e-4f);
}

} // namespace
} // namespace Arcade::Testing
