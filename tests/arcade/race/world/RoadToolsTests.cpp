/*
 * Feeds small hand-made inputs to the road-building helpers and compares the results with values
 * that can be worked out on paper. The curve, texture and cross-section checks need no scene. The
 * road tag and the Bezier component act on objects and their children, so their test builds a
 * world first. Points supplies the curve functions and the component with positions that carry no
 * rotation. The last test holds the starting values of the tool data, so a changed default has to
 * be changed here too.
 */
#include <gtest/gtest.h>

#include "arcade/race/world/RoadTools.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/support/TestWorld.h"

namespace Arcade {
namespace {

using Engine::Vector3;

std::vector<PointDescription> Points(std::initializer_list<Vector3> ps) {
    std::vector<PointDescription> out;
    for (Vector3 p : ps) out.emplace_back(p, Engine::Quaternion::identity);
    return out;
}

TEST(RoadTools, BezierPointsVelocityAndWrappedIndices) {
    // The points are start, two handles and end. At t = 0.5 their weights are 1/8, 3/8, 3/8 and
    // 1/8, so x = 3.75 + 1.25 = 5 and z = 3.75 + 3.75 = 7.5.
    const auto pts = Points({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}});
    EXPECT_EQ(RoadCreation::GetPointPosition(0, 1, 2, 3, 0, pts), Vector3(0, 0, 0));
    EXPECT_EQ(RoadCreation::GetPointPosition(0, 1, 2, 3, 1, pts), Vector3(10, 0, 0));
    const Vector3 mid = RoadCreation::GetPointPosition(0, 1, 2, 3, 0.5f, pts);
    EXPECT_FLOAT_EQ(mid.x, 5.0f);
    EXPECT_FLOAT_EQ(mid.z, 7.5f);
    // The velocity at the start is three times the step to the first handle: 3 × 10 = 30 along z.
    // In the middle the z parts of the outer steps cancel, leaving 3 × 0.5 × 10 = 15 along x.
    EXPECT_EQ(RoadCreation::GetVelocity(0, 1, 2, 3, 0, pts), Vector3(0, 0, 30));
    EXPECT_EQ(RoadCreation::GetVelocity(0, 1, 2, 3, 0.5f, pts), Vector3(15, 0, 0));
    // Indices wrap both ways in a list of four: -1 is the last point, 4 the first and 9 the
    // second.
    EXPECT_EQ(RoadCreation::SListPoint(-1, pts), Vector3(10, 0, 0));
    EXPECT_EQ(RoadCreation::SListPoint(4, pts), Vector3(0, 0, 0));
    EXPECT_EQ(RoadCreation::SListPoint(9, pts), Vector3(0, 0, 10));
    // An empty list has nothing to wrap into and gives the zero vector.
    EXPECT_EQ(RoadCreation::SListPoint(0, {}), Vector3::zero);
}

TEST(RoadTools, ShapeTextureCoordinatesAndTheCrossSection) {
    MeshGen mesh;
    mesh.shapePosList = {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}};
    mesh.uvOffset = {2, 1, 0};
    EXPECT_FALSE(mesh.AllowUvModification()) << "one path point";
    mesh.pathPosList = {{0, 0, 0}, {0, 0, 10}};
    EXPECT_TRUE(mesh.AllowUvModification());
    // With this offset the shape's origin lands on (0.7, 0.4). Ten units along x add 1 and five
    // along y add 0.5, so one unit of shape is a tenth in the texture.
    const auto uv = mesh.ReturnVerticesPositionInUV();
    ASSERT_EQ(uv.size(), 3u);
    EXPECT_FLOAT_EQ(uv[0].x, 0.7f);
    EXPECT_FLOAT_EQ(uv[0].y, 0.4f);
    EXPECT_FLOAT_EQ(uv[1].x, 1.7f);
    EXPECT_FLOAT_EQ(uv[2].y, 0.9f);
    // The same coordinates are also kept in the mesh, one for each shape point.
    EXPECT_EQ(mesh.uvPos.size(), 3u);

    BorderInfo b;
    // Left positions are negative and right ones positive. The shifted left start leaves the outer
    // slope edges even, at -2 and 2.
    b.borderLeftStart = 0.1f;
    const CrossSection x = RoadCrossSection(b);
    EXPECT_FLOAT_EQ(x.leftBorderIn, -0.6f);
    EXPECT_FLOAT_EQ(x.leftSlopeOut, -2.0f);
    EXPECT_FLOAT_EQ(x.rightSlopeOut, 2.0f);
}

TEST(RoadTools, RoadTagResetAndTheRoadFrame) {
    Engine::Testing::TestWorld world;
    auto& hidden = world.CreateObject("Road2");
    hidden.AddComponent<RoadTag>();
    auto& tag = *hidden.GetComponent<RoadTag>();
    EXPECT_EQ(tag.roadType, RoadType::Asphalt);
    tag.ID = 2;
    // Called by hand once the number is set, because hiding the road depends on it.
    tag.OnCreate();
    EXPECT_FALSE(hidden.ActiveSelf()) << "a numbered tag not active on awake hides its road";

    auto& road = world.CreateObject("Road");
    world.CreateObject("Mesh").GetTransform().SetParent(&road.GetTransform());
    auto& borders = world.CreateObject("Borders");
    borders.GetTransform().SetParent(&road.GetTransform());
    for (int i = 0; i < 6; ++i) world.CreateObject("Border").GetTransform().SetParent(&borders.GetTransform());
    auto& bezier = road.AddComponent<Bezier>();
    // Set to the opposite of the expected value, so that the check shows Reset really writes it.
    bezier.loop = true;
    bezier.Reset();
    EXPECT_FALSE(bezier.loop);
    EXPECT_FLOAT_EQ(bezier.roadSize, 12.0f);
    EXPECT_FLOAT_EQ(bezier.tileSize, 20.0f);
    // Five entries are expected although Borders has six children.
    EXPECT_EQ(bezier.selectBorderTrans.size(), 5u);

    // The points lie on a straight line along z, so the tangent is +z wherever the sample falls.
    // The right side is then up × tangent = +x.
    bezier.pointsList = Points({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}});
    bezier.distVecList = {SubPoint({0, 0, 0}, 0, 0.5f)};
    const Bezier::Frame f = bezier.FrameAt(0);
    EXPECT_NEAR(f.tangent.z, 1.0f, 1e-5f);
    EXPECT_NEAR(f.right.x, 1.0f, 1e-5f);
    EXPECT_EQ(f.up, Vector3::up);
}

} // namespace
} // namespace Arcade

namespace Arcade {
namespace {

TEST(RoadTools, PresetsAndToolDataKeepTheirDefaults) {
    // Nothing is set on these objects, so the figures read are the initial values of their
    // members.
    const TerrainSettings terrain;
    EXPECT_FLOAT_EQ(terrain.terrainWidth, 300);
    EXPECT_EQ(terrain.heightmapResolution, 513);
    EXPECT_EQ(ThumbnailData().screenshotName, "Thumbnail_01");
    EXPECT_EQ(TPresetData().howManyFadeStepHeight, 12);
    EXPECT_FLOAT_EQ(WireGroup().precision, 0.75f);
    EXPECT_FLOAT_EQ(TerrainModif().roadOffsetHeight, 0.03f);
    EXPECT_FLOAT_EQ(RoadData().groundOffset, 0.03f);
    EXPECT_EQ(SpawnObjParams().probabilityToSpawn, 100);
    EXPECT_FLOAT_EQ(DetailParams().noiseSpread, 0.1f);
    EXPECT_EQ(LimitCollider().Subdivision, 2);
    EXPECT_EQ(InstantiateObjectUsingBezierCurve().percentageProba, 20);
    EXPECT_FLOAT_EQ(RoadCross().borderSlopeSize, 6);
}

} // namespace
} // namespace Arcade
