#pragma once
// The track path: a closed Catmull-Rom curve through the checkpoints, on which every distance of
// the race is measured; its route variants (one per alternative path) and their turn-difficulty
// profiles. PathRef is the scene's handle; each car works on its own copy of the whole PathRef.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Arcade {

class AltPath;
class SurfaceData;
class TriggerAltPath;

// One route of the track: the main one, or the main one with an alternative spliced in.
struct TrackPathList {
    std::vector<Engine::Ref<Engine::Transform>> spotList;
    std::vector<Engine::Vector3> spotpositionList;
    std::vector<float> distanceFromPathList;
    float pathLength = 0.0f;
    int checkpointId = 0;
    int altPathId = 0;
    int indexOfLastAltPathSpotInList = 0;
};

struct SpeedGrip {
    std::vector<float> speedRatio;
};

struct SpeedRatioDependingGrip {
    int checkpointID = 0;
    int altPathID = -1;
    std::vector<SpeedGrip> speedGridList;
};

struct DiffOffsetParam {
    DiffOffsetParam() = default;
    DiffOffsetParam(int id, float offset) : spotID(id), difficultyOffset(offset) {}
    int spotID = 0;
    float difficultyOffset = 0.0f;
};

// An offset line of the editor drawing.
struct AdditionalPath {
    Engine::Vector3 offset;
    Engine::Color color{1, 0, 0, 1};
    bool b_Show = true;
};

// The spline maths the path and its alternatives share.
Engine::Vector3 CatmullRom(Engine::Vector3 p0, Engine::Vector3 p1, Engine::Vector3 p2, Engine::Vector3 p3, float t);
Engine::Vector3 CatmullRomVelocity(Engine::Vector3 p0, Engine::Vector3 p1, Engine::Vector3 p2, Engine::Vector3 p3,
                                   float t);
// Cumulative chord distances over the closed sequence: n + 1 entries for n points.
std::vector<float> ClosedDistances(const std::vector<Engine::Vector3>& points);

class Path : public Engine::Component {
public:
    bool IsInitDone = false;
    std::vector<Engine::Ref<Engine::Transform>> checkpointsRef;
    std::vector<Engine::Ref<Engine::Transform>> checkpoints;
    std::vector<Engine::Vector3> checkpointsPosition;
    std::vector<float> checkpointsDistanceFromPathStart;
    float pathLength = 0.0f;
    std::vector<int> checkpointsIDList = {0, 0, 0, 0};
    int curveSmoothness = 100;
    std::vector<Engine::Ref<AltPath>> AltPathList;
    bool TrackIsLooped = false;
    std::vector<AdditionalPath> additionalPathsList;

    // Turn difficulty.
    float thresholdAngle = 80.41f;
    float decreaseDifficultyDamping = 0.02f;
    int howManyPositionCheck = 10;
    float spotDifficultyDistance = 2.0f;
    float ratioForward = 1.0f;
    float ratioRevers = 1.0f;
    bool updateCurve = true;
    int smoothDifficultyDependingGripSurface = 60;
    bool difficultyGizmoCurve = true;
    std::vector<SpeedRatioDependingGrip> speedRatioDependingGripList;
    // The scene's surface table, the one its cars drive on: one profile per entry, in its order, so a
    // car's most used surface indexes both. Unset, the start takes the scene's table.
    Engine::Ref<SurfaceData> surfaceData;
    int currentGizmoSurface = 0;

    int currentCheckpointID = 0;
    int currentAltPathID = 0;
    int selectedId = 0;

    bool improveAIPathLoopMode = false;
    int improveAIPathStartID = 0;
    int improveAIPathEndID = 0;
    float improveAITimer = 0.0f;
    float lastLap = 0.0f;
    std::string improveLastTwoLaps = "Last and Penultimate Laps:";

    std::vector<TrackPathList> allPathList;
    bool isUsingAltPath = false;
    std::vector<DiffOffsetParam> difficultyOffset;
    float minDifficultyOffset = -1.0f;
    float maxDifficultyOffset = 1.0f;
    int selectedIDOffsetDifficulty = -1;
    bool isModifiedPathDone = true;

    int gizmoCheckpointSize = 10;
    bool gizmoShowPath = true;

    // Set while a scene reader creates the components and fills them afterwards.
    static inline bool deferCreation = false;
    void OnCreate() override {
        if (!deferCreation) CreationCheck();
    }
    // The creation rule: with every checkpoint present and more than three, keep the main route
    // and build the distances; otherwise log and leave the lists empty. A scene reader that fills
    // the checkpoints after creation calls it again.
    void CreationCheck();

    Engine::Vector3 PositionOnPath(float dist, int _checkpoint = 0);
    Engine::Vector3 TargetPositionOnPath(float dist);
    Engine::Vector3 TargetRotationOnPath(float dist, bool invertY = false);
    // Both at once: the position is the direction's first sample, read once.
    Engine::Vector3 TargetPositionAndRotationOnPath(float dist, Engine::Vector3& direction);
    Engine::Vector3 VelocityOnPath(float dist, int _checkpoint = 0);
    Engine::Vector3 PositionOnSpecificPath(float dist, int _checkpoint, int pathIndex) const;
    float DistanceFromCheckpointToStart(int checkpointID) const;
    float ReturnPathLength(int index) const;
    bool CheckpointAvailable() const;
    void ModifyThePath();
    int FindTheCurrentAltPathList() const;
    static bool IsAltPathEnabled(const Engine::Transform* checkpoint);
    static TriggerAltPath* AltPathTriggerOf(const Engine::Transform* checkpoint);
    int IndexOfCheckpoint(const Engine::Transform* checkpoint, bool inRef) const;
    // Distance along the usable part of the path: the whole loop, or up to the last checkpoint.
    float UsableLength() const;

    // Alternative paths.
    bool CreateAllTrackPathList();
    std::vector<int> CheckpointBetweenAltPathStartAndEnd(const TriggerAltPath& trigger, int altPathID) const;
    static bool AddThisCheckpointAllowed(int spotIDToCheck, const std::vector<int>& mainPathCheckpointToRemove);
    static std::vector<float> CreateListDistanceFromPath(const std::vector<Engine::Ref<Engine::Transform>>& spot);

    // Turn difficulty.
    void GeneratePathsInfo();
    std::vector<float> ReturnDifficultyOfTheTurnInTheDirectionOfThePath(int pathIndex) const;
    std::vector<float> ReturnDifficultyOfTheTurnInTheOppositeDirectionOfThePath(int pathIndex) const;

    // The start routine: variants, then profiles; `IsInitDone` at the end.
    Engine::Routine InitRoutine();
    void StartInit();

private:
    static Engine::Vector3 Segment(const std::vector<float>& d, const std::vector<Engine::Vector3>& P, int n,
                                   float dist, int offset, int* ids, bool velocity);
};

class PathRef : public Engine::Component {
public:
    static Engine::Ref<PathRef> instance;
    Engine::Ref<Engine::Transform> BonusSpot;
    Engine::Ref<Path> Track;
    Engine::Ref<Engine::SceneObject> Grp_AltPathTigger;

    void OnCreate() override {
        if (!instance) instance = Engine::Ref<PathRef>(this);
    }
    void OnDestroy() override {
        if (instance.Get() == this) instance = nullptr;
    }
    // At race start the fork triggers and the alternatives' entry triggers leave the path's tree
    // for `Grp_AltPathTigger`, keeping their placement, so the cars' copies of the path carry none.
    void GatherTriggers();
};

// An alternative route between two checkpoints of the main one.
class AltPath : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> checkpointStart;
    Engine::Ref<Engine::Transform> checkpointEnd;
    std::vector<Engine::Ref<Engine::Transform>> tmpCheckpoints;
    std::vector<Engine::Ref<Engine::Transform>> checkpoints;
    float distanceToRemove = 200.0f;
    Engine::Ref<TriggerAltPath> triggerAltPath;

    void OnCreate() override {
        if (!Path::deferCreation) checkpoints = ReturnCheckPointsList();
    }
    std::vector<Engine::Ref<Engine::Transform>> ReturnCheckPointsList();
};

// The fork trigger: the alternatives offered at a checkpoint of the main route.
class TriggerAltPath : public Engine::Component {
public:
    std::vector<Engine::Ref<AltPath>> AltPathList;
    Engine::Ref<Engine::Transform> checkpointParent;
    Engine::Ref<Engine::SceneObject> GrpAltPath;
    int bestPath = -1;
};

// Entering it puts a car on its alternative.
class AltPathPlayerTrigger : public Engine::Component {
public:
    Engine::Ref<AltPath> altPath;
};

// Entering it moves the driving target sideways.
class TriggerPathOverride : public Engine::Component {
public:
    bool refPosition = false;
    Engine::Vector3 OverrideTargetPosition;
};

} // namespace Arcade
