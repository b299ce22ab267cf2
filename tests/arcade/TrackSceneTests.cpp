// The tracks as the scene reader builds them: the path with its fork, the grid, the lap
// lines, the markers and the race interface.
#include <gtest/gtest.h>

#include <cmath>

#include "arcade/SceneDescription.h"
#include "arcade/race/hud/LapCounter.h"
#include "arcade/race/hud/RaceInterface.h"
#include "arcade/race/track/Path.h"
#include "arcade/race/track/StartLine.h"
#include "arcade/race/track/TrackMarkers.h"
#include "arcade/race/world/LightOpti.h"
#include "arcade/race/world/OptiGrid.h"
#include "arcade/race/world/RoadTools.h"
#include "arcade/vehicles/car/CarState.h"
#include "engine/core/SceneObject.h"
#include "tests/support/PhysicsTestContext.h"

namespace Arcade {
namespace {

// What the description sets directly, such as the checkpoints and the length, is checked before
// StartInit. The path variants and speed profiles are checked after it.
TEST(TrackScenes, TheCircuitHasItsForkGridLinesMarkersAndSurfaces) {
    Engine::Testing::PhysicsTestContext ctx;
    const SceneBuildResult built = BuildSceneFromFile(VANTOR_SOURCE_DIR "/content/arcade/ArcadeCircuit.json", ctx.GetWorld());
    ASSERT_TRUE(built.ok) << built.error;
    // A successful build is not enough here: an info line with the word "missing" fails the test
    // too.
    EXPECT_FALSE(ctx.Log().Contains(Engine::LogType::Info, "missing"));
    ASSERT_TRUE(PathRef::instance);
    Path& path = *PathRef::instance->Track;
    EXPECT_TRUE(path.TrackIsLooped);
    EXPECT_EQ(path.checkpointsRef.size(), 12u);
    EXPECT_FLOAT_EQ(path.pathLength, 1800.0f);
    // StartInit is called directly, and the surface table, the path variants and the speed lists
    // are read only once IsInitDone confirms it finished.
    path.StartInit();
    ASSERT_TRUE(path.IsInitDone);
    ASSERT_TRUE(path.surfaceData);
    EXPECT_EQ(path.surfaceData->surfaceList.size(), 2u);
    ASSERT_EQ(path.allPathList.size(), 2u);
    // The second entry is the fork's variant of the road. It takes the 12 checkpoints, drops one
    // and puts two in its place: 12 - 1 + 2 = 13.
    EXPECT_EQ(path.allPathList[1].checkpointId, 2);
    EXPECT_EQ(path.allPathList[1].spotList.size(), 13u) << "two checkpoints in place of one";
    // There is one speed profile for each path variant, and the fork's profile has one entry for
    // each of the two surfaces.
    ASSERT_EQ(path.speedRatioDependingGripList.size(), 2u);
    EXPECT_EQ(path.speedRatioDependingGripList[1].speedGridList.size(), 2u);

    ASSERT_TRUE(StartLine::instance);
    EXPECT_EQ(StartLine::instance->LineType, StartLineType::FollowPath);
    EXPECT_EQ(StartLine::instance->listOffsetOnGrid.size(), 2u);
    Engine::Transform& line = StartLine::instance->GetSceneObject().GetTransform();
    // The lap lines are reached by child index, so a start line without children must end the test
    // here.
    ASSERT_GE(line.ChildCount(), 1);
    EXPECT_EQ(line.GetChild(0)->GetSceneObject().GetComponent<LapCounterStartLine>()->State, 0);
    // The line with state 1 hangs below the line with state 0, not beside it, hence the two steps
    // down.
    EXPECT_EQ(line.GetChild(0)->GetChild(0)->GetSceneObject().GetComponent<LapCounterStartLine>()->State, 1);
    EXPECT_NEAR(line.GetChild(0)->Forward().x, 1.0f, 1e-4f) << "the racing direction";

    EXPECT_EQ(Engine::Object::FindAllInScene<RoadTag>(true).size(), 2u);
    EXPECT_EQ(Engine::Object::FindAllInScene<ObstaclePosition>().size(), 1u);
    // Exactly one trigger is required before the next line looks it up and reads it through the
    // pointer.
    ASSERT_EQ(Engine::Object::FindAllInScene<OvertakeTrigger>().size(), 1u);
    EXPECT_EQ(Engine::Object::FindInScene<OvertakeTrigger>()->allowOvertake, Overtake::Right);
    EXPECT_EQ(Engine::Object::FindAllInScene<OverrideAISpeed>().size(), 1u);
    ASSERT_TRUE(CanvasInGameUIRef::instance);
    EXPECT_EQ(CanvasInGameUIRef::instance->listPlayerUIElements.size(), 2u);
    EXPECT_EQ(CanvasInGameUIRef::instance->listPlayerUIElements[1].listTexts.size(), 3u);
    ASSERT_TRUE(InitUIDependingGameMode::instance);
    EXPECT_EQ(InitUIDependingGameMode::instance->listInitGameMode.size(), 2u);
    EXPECT_EQ(LapCounterAndPosition::instance->howManyLapsInTheCurrentRace, 2);
}

// The menu's own tracks: each a road of its own on the race ground, a fork at its own checkpoint
// onto a road of its own surface, the grid behind the line and its lap lines.
TEST(TrackScenes, TheMenuTracksHaveTheirOwnRoadForkAndSurface) {
    // One row for each track. The last two fields describe the same surface, once as the enum
    // value and once as the name RoadTypeName must give for it.
    struct Case {
        const char* track;
        bool looped;
        std::size_t checkpoints;
        int forkAt;
        RoadType altRoad;
        const char* altSurface;
    };
    // Both tracks have 12 checkpoints and fork at checkpoint 5. They differ in whether they loop
    // and in the surface of the side road.
    for (const Case& c : {Case{"DesertLoop", true, 12u, 5, RoadType::Sand, "Sand"}, Case{"HarbourRun", false, 12u, 5, RoadType::Gravel, "Gravel"}}) {
        // Names the track in any failure message below, which would otherwise look the same for
        // both passes.
        SCOPED_TRACE(c.track);
        // A new context in each pass gives the track a world of its own, so the object counts
        // below don't add up over the two tracks.
        Engine::Testing::PhysicsTestContext ctx;
        const SceneBuildResult built = BuildSceneFromFile(std::string(VANTOR_SOURCE_DIR "/content/arcade/") + c.track + ".json", ctx.GetWorld());
        ASSERT_TRUE(built.ok) << built.error;
        EXPECT_FALSE(ctx.Log().Contains(Engine::LogType::Info, "missing"));
        ASSERT_TRUE(PathRef::instance);
        Path& path = *PathRef::instance->Track;
        EXPECT_EQ(path.TrackIsLooped, c.looped);
        // A failed ASSERT leaves the whole test, not just this pass, so a fault in the first track
        // also skips the second.
        ASSERT_EQ(path.checkpointsRef.size(), c.checkpoints);
        // Not the circuit's or the sprint's road again.
        EXPECT_NE(path.pathLength, 1800.0f);
        EXPECT_GT(path.pathLength, 800.0f);
        EXPECT_LT(path.pathLength, 2500.0f);
        // On the race ground's floor (1 600 m square round 150, 150).
        for (const auto& cp : path.checkpointsRef) {
            // The floor reaches 800 m from its middle, so 780 keeps each checkpoint at least 20 m
            // inside the edge: x must lie between -630 and 930.
            EXPECT_LT(std::abs(cp->Position().x - 150.0f), 780.0f);
            EXPECT_LT(std::abs(cp->Position().z - 150.0f), 780.0f);
        }
        path.StartInit();
        ASSERT_TRUE(path.IsInitDone);
        ASSERT_TRUE(path.surfaceData);
        ASSERT_EQ(path.surfaceData->surfaceList.size(), 2u);
        // The second entry of the track's table is the side road's surface.
        EXPECT_EQ(path.surfaceData->surfaceList[1].roadType, c.altRoad);
        EXPECT_STREQ(RoadTypeName(c.altRoad), c.altSurface);
        ASSERT_EQ(path.allPathList.size(), 2u);
        EXPECT_EQ(path.allPathList[1].checkpointId, c.forkAt);
        int altRoads = 0;
        // The comparison adds 1 for a matching tag and 0 for another, so the sum is the number of
        // roads with the side surface.
        for (auto* tag : Engine::Object::FindAllInScene<RoadTag>(true)) altRoads += tag->roadType == c.altRoad;
        EXPECT_EQ(altRoads, 1);
        ASSERT_TRUE(StartLine::instance);
        EXPECT_EQ(StartLine::instance->listOffsetOnGrid.size(), 2u);
        int lines = 0;
        for (auto* line : Engine::Object::FindAllInScene<LapCounterStartLine>()) lines += line != nullptr;
        EXPECT_EQ(lines, c.looped ? 2 : 3) << "the start line, its buffer line and a point-to-point road's end line";
        EXPECT_FALSE(Engine::Object::FindAllInScene<KQLightOpti>().empty()) << "lamps";
        // The scenery groups stand inside the world grid that switches them round the cars.
        ASSERT_TRUE(KQOptiGrid::instance);
        const auto groups = Engine::Object::FindAllInScene<KQStreamGridTag>(true);
        EXPECT_GE(groups.size(), 3u);
        // A cell number of 0 or more counts as inside the grid. The group's name is added to the
        // message because several groups go through the same check.
        for (auto* group : groups)
            EXPECT_GE(KQOptiGrid::instance->CellOf(group->GetTransform().Position()), 0) << group->GetSceneObject().Name();
    }
}

// With two scenes in one world there are two surface tables, and this test pins down which of them
// the path picks.
TEST(TrackScenes, ThePathProfilesTheSurfaceTableTheCarsDriveOn) {
    // As the drive loads them: the test ground (with its own table) before the track.
    Engine::Testing::PhysicsTestContext ctx;
    // Both files are built into the same world, and their order matters because the table is
    // chosen by which one the scene finds first.
    for (const char* file : {"ArcadeTestGround", "ArcadeCircuit"}) {
        const SceneBuildResult built = BuildSceneFromFile(std::string(VANTOR_SOURCE_DIR "/content/arcade/") + file + ".json", ctx.GetWorld());
        ASSERT_TRUE(built.ok) << built.error;
    }
    ASSERT_EQ(Engine::Object::FindAllInScene<SurfaceData>().size(), 2u);
    Path& path = *PathRef::instance->Track;
    path.StartInit();
    ASSERT_TRUE(path.IsInitDone);
    // A car without a table of its own takes the scene's first; the path takes the same one.
    SurfaceData* cars = Engine::Object::FindInScene<SurfaceData>();
    // Compares addresses, not contents, so a second table with equal values would not pass.
    EXPECT_EQ(path.surfaceData.Get(), cars);
    // The speed entries must match the table in number for each variant. A path set up from a
    // table of another length would leave surfaces without a speed, or speeds without a surface.
    for (const auto& variant : path.speedRatioDependingGripList) EXPECT_EQ(variant.speedGridList.size(), cars->surfaceList.size());
}

// Finds the end line by its flag, then measures where along the road it stands by sampling the
// path.
TEST(TrackScenes, EachPointToPointTrackEndsAtItsEndLine) {
    for (const char* track : {"ArcadeSprint", "HarbourRun"}) {
    SCOPED_TRACE(track);
    Engine::Testing::PhysicsTestContext ctx;
    const SceneBuildResult built = BuildSceneFromFile(std::string(VANTOR_SOURCE_DIR "/content/arcade/") + track + ".json", ctx.GetWorld());
    ASSERT_TRUE(built.ok) << built.error;
    Path& path = *PathRef::instance->Track;
    EXPECT_FALSE(path.TrackIsLooped);
    // On these tracks the part that can be raced is shorter than the full path, so positions below
    // are measured against UsableLength.
    EXPECT_LT(path.UsableLength(), path.pathLength);
    LapCounterStartLine* end = nullptr;
    for (auto* line : Engine::Object::FindAllInScene<LapCounterStartLine>())
        if (line->TriggerCheckTheEndOfAnonLoopedTrack) {
            // This fails as soon as a second flagged line turns up. The loop still goes on and
            // keeps the last one found.
            EXPECT_EQ(end, nullptr) << "one end line";
            end = line;
        }
    ASSERT_NE(end, nullptr);
    // Where the end line stands on the road: the road is raced to its end, and a finished car
    // (hidden 20 m short of the last checkpoint) still crosses the line first.
    float at = 0.0f, nearest = 1e9f;
    // Walks the road in steps of one metre and keeps the sample closest to the end line. The huge
    // starting value makes the first sample count, and the strict comparison keeps the earlier of
    // two equal ones. On the road itself the best sample is about half a metre off at most, well
    // within the 2 m allowed.
    for (float s = 0.0f; s <= path.UsableLength(); s += 1.0f) {
        const float e = (path.TargetPositionOnPath(s) - end->GetTransform().Position()).Magnitude();
        if (e < nearest) nearest = e, at = s;
    }
    EXPECT_LT(nearest, 2.0f) << "the line stands on the road";
    // The finish must lie between 100 m and 20 m before the end of the usable road: for 1000 m of
    // road, between 900 and 980.
    EXPECT_LT(at, path.UsableLength() - 20.0f);
    EXPECT_GT(at, path.UsableLength() - 100.0f) << "the finish at " << at << " m of a road of " << path.UsableLength() << " m";
    // Point-to-point tracks use another kind of start line than the circuit, whose type is
    // FollowPath.
    EXPECT_EQ(StartLine::instance->LineType, StartLineType::MoveForward);
    }
}

TEST(TrackScenes, AComponentNamingAnUnknownObjectFailsTheBuild) {
    Engine::Testing::PhysicsTestContext ctx;
    // The only object in this scene is T, so the checkpoint name can't be resolved. The build has
    // to report that name instead of leaving a gap in the path.
    const SceneBuildResult built = BuildSceneFromText(
        R"({"objects":[{"name":"T","components":[{"type":"Path","checkpoints":["Nowhere"]}]}]})", ctx.GetWorld());
    EXPECT_FALSE(built.ok);
    EXPECT_EQ(built.error, "no object named Nowhere");
}

} // namespace
} // namespace Arcade
