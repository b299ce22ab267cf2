/*
 * Declares mostly plain data holders, with behaviour in two classes and a few free functions.
 * Bezier keeps control points and samples that point into them, and FrameAt turns a sample into a
 * position with axes. RoadCrossSection gives the sideways positions to lay along the frame's right
 * vector, and MeshGen works out texture coordinates from its shape.
 */
#pragma once
// What the run time keeps of the road, mesh, terrain and wire tools: their data with its defaults,
// the curve formulas, a shape's texture coordinates, and the road tag the cars read their surface
// from. The generators themselves are editor tools and not part of the game.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// `RoadType` and the `RoadTag` marker are the car's: one definition, which the car reads under its wheels.
#include "arcade/vehicles/car/CarState.h"

namespace Arcade {

// RoadCross keeps up to four anchors coloured in this order, so the numbers should stay as they
// are.
enum class CrossDirection { Blue = 0, Yellow = 1, Green = 2, Majenta = 3 };
enum class MirrorType { None, BarrierAndWall, Concrete, InstantiatedOnly };
enum class ColliderType { SameAsMesh = 0, Special = 1, NoCollider = 2 };

// One control point of a curve; despite its plural name, points is a single position. The curve
// formulas read only that position and ignore the rotation.
struct PointDescription {
    // Declaring the two-argument constructor removes the implicit default one, so it is asked for
    // again here; the same holds for SubPoint and DetailParams.
    PointDescription() = default;
    PointDescription(Engine::Vector3 p, Engine::Quaternion r) : points(p), rotation(r) {}
    Engine::Vector3 points;
    Engine::Quaternion rotation = Engine::Quaternion::identity;
};

// A place on a curve, stored as a segment and a parameter. firstSpot is the index of the first of
// four consecutive control points.
struct SubPoint {
    SubPoint() = default;
    SubPoint(Engine::Vector3 pos, int first, float t) : spotPos(pos), firstSpot(first), distanceFromSpot(t) {}
    // FrameAt does not read this; it computes the position again from the control points, so the
    // two differ if a point moves after sampling.
    Engine::Vector3 spotPos;
    int firstSpot = 0;
    // Used as the curve parameter t, running from 0 to 1 along the segment, and not as a length.
    float distanceFromSpot = 0.0f;
    // The constructor with arguments leaves this at 0, so whoever needs it must fill it in
    // separately.
    float segLength = 0.0f;
};

// Start and stop are measured outwards from the road edge, which lies at 0.5, and the slope size
// is measured from the stop. All are in road widths: with a road size of 12, a stop of 0.5 lies 6
// units beyond the edge.
struct BorderInfo {
    float borderLeftStart = 0.0f, borderLeftStop = 0.5f, borderLeftSlopeSize = 1.0f;
    float borderRightStart = 0.0f, borderRightStop = 0.5f, borderRightSlopeSize = 1.0f;
    // RoadCrossSection ignores these flags and returns the border and slope positions even when
    // they are off.
    bool bShowRoad = true, bShowBorder = true, bShowSlope = true;
};

// Lateral positions of the road's cross-section along its right vector, in units of the road width.
struct CrossSection {
    // RoadCrossSection fills these by position, not by name, so a change of order here needs the
    // same change there. With non-negative border values the left side is negative or zero and the
    // right side positive.
    float roadLeft, roadRight, leftBorderIn, leftBorderOut, leftSlopeOut, rightBorderIn, rightBorderOut, rightSlopeOut;
};
CrossSection RoadCrossSection(const BorderInfo& b);

struct RoadData {
    float groundOffset = 0.03f;
    bool isGizmosDisplayed = true;
    std::vector<PointDescription> pointsList;
    int howManyPointToCopy = 0;
};

namespace RoadCreation {
Engine::Vector3 SListPoint(int index, const std::vector<PointDescription>& points);
// The parameter t is not clamped; values outside 0 to 1 continue the curve beyond its end points.
// Ids past the end of the list wrap round.
Engine::Vector3 GetPointPosition(int id0, int id1, int id2, int id3, float t, const std::vector<PointDescription>& points);
// The derivative with respect to t, not a unit vector: FrameAt normalises it to get the tangent.
Engine::Vector3 GetVelocity(int id0, int id1, int id2, int id3, float t, const std::vector<PointDescription>& points);
} // namespace RoadCreation

// Samples refer to control points by index, so inserting or removing a point makes the existing
// samples mean other points until distVecList is built again.
class Bezier : public Engine::Component {
public:
    int roadID = 0;
    std::vector<PointDescription> pointsList;
    bool diaplayBezierPath = true, drawCurvePointsAndTangents = true, linkControlPoints = true;
    // The point lookup does not consult this flag: indices wrap round the list whether or not the
    // road is a loop.
    bool loop = false;
    float tileSize = 1.0f;
    // Reset does not return to these defaults: it sets a road size of 12, a tile size of 20 and a
    // total distance of 10.
    float roadSize = 8.0f;
    float totalDistance = 0.0f;
    std::vector<SubPoint> distVecList;
    // The first tilts the road's up vector over the opening samples, the second over the closing
    // ones. When one is empty, that end keeps the world's up.
    Engine::Ref<Engine::Transform> crossRoadpoint, crossRoadpointIn;
    CrossDirection crossDirection = CrossDirection::Blue, crossDirectionIn = CrossDirection::Blue;
    float lastAnchorDist = 30.0f;
    float anchorDistWhenNewPointCreated = 10.0f;
    bool isChangeDone = true;
    // Counted in samples, not in distance, so denser sampling shortens the blend. Zero or less
    // turns it off.
    int smoothRotSteps = 15;
    bool autoDisableColliderBorders = true;
    bool bSelection = true;
    int selectStart = 0, selectStop = 20;
    BorderInfo selectBorderInfo;
    // Reset refills this with at most five children of the object's second child.
    std::vector<Engine::Ref<Engine::Transform>> selectBorderTrans;
    bool isRoadMeshUpdated = true;
    int roadSubdivisionWhenGenerated = 3;
    float toolbarScaleHandle_Lenght = 0.5f, toolbarRotation_Y = 0.2f, toolbarRotation_Z = 0.2f;
    float toolbarTransform_X = 0.2f, toolbarTransform_Y = 0.2f, toolbarTransform_Z = 0.2f, sliderMaxValue = 5.0f;

    void Reset();
    // The road's frame at a sample: position, tangent, up and right.
    struct Frame {
        // The right vector is the normalised cross product of up and tangent. The up vector is not
        // made perpendicular to the tangent, so on a slope the three are not a strict orthogonal
        // set.
        Engine::Vector3 position, tangent, up, right;
    };
    // A sample outside distVecList gives back a Frame that was never filled in, with no error, so
    // the caller has to check the range.
    Frame FrameAt(int sample) const;
};

class MeshGen : public Engine::Component {
public:
    // The first entry is the reference for the texture coordinates: all the others are placed by
    // their x and y distance from it.
    std::vector<Engine::Vector3> shapePosList;
    std::vector<Engine::Vector3> pathPosList;
    int interval = 10;
    bool flipTexture = false, flipMesh = false;
    bool flatFront = false, flatBack = false;
    float smoothFlatFront = 1.0f, smoothFlatBack = 1.0f;
    bool enableUVPosition = true;
    // Only x and y are used for the texture coordinates, and y counts downwards: a larger value
    // lowers the result.
    Engine::Vector3 uvOffset;
    // The length in shape units that spans the whole texture: at 10, a vertex 5 units from the
    // first lies half a texture away. At 0 no coordinates are produced.
    float atlasFaceSize = 10.0f;
    Engine::Vector2 flipFaceUVFront{1.0f, 1.0f}, flipFaceUVBack{-1.0f, 1.0f};
    // Overwritten by each ReturnVerticesPositionInUV call, and emptied when there is no shape or
    // the face size is 0.
    std::vector<Engine::Vector2> uvPos;
    float tileSizeZ = 3.0f;
    ColliderType colliderType = ColliderType::NoCollider;

    // ReturnVerticesPositionInUV does not make this check itself, so a caller that cares about the
    // switch or the path must ask first.
    bool AllowUvModification() const;
    std::vector<Engine::Vector2> ReturnVerticesPositionInUV();
};

enum class Direction { Start = 0, End = 1 };

struct RoadList {
    Engine::Ref<Bezier> road;
    Direction roadStartPoint = Direction::Start;
};

class RoadCross : public Engine::Component {
public:
    int roadID = 0;
    std::vector<Engine::Ref<Engine::Transform>> anchorList; // up to four, coloured like CrossDirection
    std::vector<RoadList> roadList;
    std::vector<Engine::Ref<Engine::Transform>> crossRoadBorders;
    float borderWidth = 6, borderSize = 2, borderSlopeSize = 6, coverOffset = 3;
    float anchorDistWhenNewPointCreated = 10;
    int roadSubdivisionWhenGenerated = 3;
};

struct CrossRoadPreset {
    std::vector<Engine::Vector3> anchorPosList;
    Engine::Vector3 colliderTransformScale;
    int roadTypeCreatedByDefault = 0;
    float anchorDistWhenNewPointCreated = 10;
};

class ResetPath : public Engine::Component {
public:
    bool resetTransform = true, resetBezierScript = true, resetMesh = true, resetCollider = true;
    bool mirror = false;
    MirrorType mirrorType = MirrorType::None;
};

struct RandomizedObjectParams {
    int proba = 1;
    Engine::Ref<Engine::SceneObject> obj;
};

enum class PlacementRotation { Vertical, FollowPathRotation, FaceTheNextObject };

class InstantiateObjectUsingBezierCurve : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::SceneObject>> objsList;
    int percentageProba = 20;
    std::vector<RandomizedObjectParams> objsRandomList;
    Engine::Vector3 objExtraOffset, objExtraRotation;
    // A list of its own, not a reference to a road's: later changes to a Bezier do not reach it
    // until they are copied over.
    std::vector<PointDescription> pointsList;
    float totalDistance = 0;
    std::vector<SubPoint> distVecList;
    float distanceBetweenDistVec = 0.5f;
    float distVecOffset = 6;
    std::vector<SubPoint> distVecListPlusOffsetFinal;
    int interval = 10;
    bool showGizmo = false;
    PlacementRotation rotation = PlacementRotation::Vertical;
    bool createFolderInside = false;
};

class RoadBumpPathGen : public Engine::Component {
public:
    std::vector<Engine::Vector3> shapePosList, extrudePathPosList;
    float totalDistance = 0;
    std::vector<SubPoint> distVecList;
    float distanceBetweenDistVec = 0.5f;
    std::vector<SubPoint> distVecListPlusOffsetFinal;
    bool showGizmos = false;
};

// Scene drawings of the track (nothing at run time) and the track-limit meshes' data.
class GizmoSphere : public Engine::Component {
public:
    float radius = 10;
    Engine::Color gizmoColor{1, 0.092f, 0.016f, 0.5f};
};

class gizmosCP : public Engine::Component {
public:
    Engine::ObjectRef path;
    Engine::Color gizmoColor{1, 0.092f, 0.016f, 0.5f};
};

class LimitCollider : public Engine::Component {
public:
    struct MeshInfo {
        std::string name;
        Engine::Ref<Engine::SceneObject> objMesh;
        bool bShow = true;
        bool bGenerate = false;
        float distanceToPath = 100;
    };
    std::vector<Engine::Ref<Engine::Transform>> spots;
    float height = 3;
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector3> posList;
    bool b_EditMode = false;
    int editorTab = 0;
    std::vector<MeshInfo> meshList;
    int Subdivision = 2;
    int Version = 0;
};

// The terrain, wire and scene presets: data holders with their defaults.
struct TerrainSettings {
    float windSpeed = 0, windSize = 0, windBending = 0;
    Engine::Color windGrassTint{1, 1, 1, 1};
    float detailObjectDistance = 150;
    float terrainWidth = 300, terrainLength = 300, terrainHeight = 250;
    int detailResolutionPatch = 64, detailResolution = 512, heightmapResolution = 513, controlTextureResolution = 512,
        baseTextureResolution = 1024;
    float scaleInLightmap = 0.01f, basemapDistance = 400, heightmapPixelError = 5, treeBillboardDistance = 500,
          treeCrossFadeLength = 5;
};

struct SpawnObjParams {
    bool show = true;
    std::string name;
    int probabilityToSpawn = 100;
    Engine::Vector3 offsetPosition, randRotation;
    float randomScaleMin = 0, randomScaleMax = 0, safeZone = 5, safeHeight = 0.005f;
};

struct DetailParams {
    DetailParams() = default;
    // Sets the two colours only; everything else keeps the defaults below.
    DetailParams(Engine::Color healthy, Engine::Color dry) : healthyColor(healthy), dryColor(dry) {}
    bool isShown = false;
    std::string name;
    int probability = 0;
    float threshold = 1, detailIntensity = 1;
    float minWidth = 1, maxWidth = 2, minHeight = 1, maxHeight = 2, noiseSpread = 0.1f, holeEdgePadding = 0;
    Engine::Color healthyColor, dryColor;
};

struct LayerParams {
    std::string name;
    std::vector<DetailParams> detailList;
};

struct TreeSettings {
    bool isShown = false;
    std::string name;
    Engine::Ref<Engine::SceneObject> objTree;
    float bendFactor = 0;
};

class TerrainStarter : public Engine::Component {
public:
    std::vector<LayerParams> layerParamsList;
    std::vector<DetailParams> detailListRef;
    std::vector<TreeSettings> treeSettings;
    float heightOffset = 0.001f;
    std::vector<SpawnObjParams> spawnObjList;
    int gridSize = 10;
    TerrainSettings terrainSettings;
};

class TerrainModif : public Engine::Component {
public:
    float roadOffsetHeight = 0.03f;
};

// Layers and details are nested one list per entry, while heights and alphas are single flat runs
// whose row length is not stored with them.
struct TPresetData {
    struct TerrainLayerParams {
        std::vector<float> layerTextureList;
    };
    struct TerrainDetailParams {
        std::vector<int> layerDetailIntensityList;
    };
    std::vector<TerrainLayerParams> terrainLayer;
    std::vector<TerrainDetailParams> terrainDetail;
    std::vector<float> heightmapsList, alphamapsList;
    Engine::Vector2 selectionSize, selectionSizeAlphamap;
    int howManyFadeStepHeight = 12, howManyFadeStepLayertexture = 12;
};

class Wire : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::SceneObject>> wireList;
};

// Two levels of references: the group points to Wire components, and each of those points to its
// scene objects.
class WireGroup : public Engine::Component {
public:
    std::vector<Engine::Ref<Wire>> listWire;
    float offsetForward = 2.0f, offsetDown = 0.5f, precision = 0.75f;
};

struct ThumbnailData {
    std::string path = "Assets/";
    std::string screenshotName = "Thumbnail_01";
};

// Carries no data, so its presence on an object is all it can tell.
class FocusTagCommand : public Engine::Component {};

} // namespace Arcade
