#pragma once
// Each car's progress along its own copy of the track path: the chain of target markers ahead of
// it, shifted by a smoothly changing offset, the turn difficulty at the car, the side of the path
// it is on, and the switching onto and off the alternative paths.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Collider;
}

namespace Arcade {

class Path;
class PathRef;
class RaceVehicle;

// What path following reads of the standings, so that the track does not depend on the lap counter.
class StandingsView {
public:
    virtual ~StandingsView() = default;
    virtual int Records() const = 0;
    virtual float LastPathDistance(int vehicle) const = 0;
    virtual bool IsRaceComplete(int vehicle) const = 0;
    virtual void SetLapsInTheRace(int laps) = 0;
    static inline StandingsView* current = nullptr;
};

// Declared with the path follower; nothing uses it.
struct PathInfo {
    Engine::Ref<Path> objPath;
    int ID = 0;
};

enum class WhichSideOfThePath { LeftSide = 0, RightSide = 1 };

class VehiclePathFollow : public Engine::Component {
public:
    bool b_InitDone = false;
    bool b_InitInProgress = false;
    Engine::Ref<RaceVehicle> vehicle;
    Engine::Ref<Engine::Transform> target;
    Engine::Ref<Engine::Transform> refPathTarget;
    float progressDistance = 0.0f;
    int lapCounter = 0;
    float lapProgression = 0.0f;
    float nextPointDistance = 1.45f;
    Engine::Ref<Engine::Transform> targetNextPointTurnCheckPos;
    float targetPart3Distance = 4.0f;
    Engine::Ref<Engine::Transform> targetPart4;
    float targetPart4Distance = 1.5f;
    Engine::Vector3 refOverridePositionToPath;
    Engine::Ref<Path> Track;
    Engine::Ref<PathRef> pathCopy;
    bool pathExist = false;
    Engine::Ref<Engine::Transform> objColliderForcedFollowTHePath;
    bool b_IsForcedTargetEnabled = false;
    Engine::ObjectRef lastTriggerPathOverride;
    Engine::ObjectRef lastTriggerUpdatePath;
    Engine::Vector2 offsetAIPos;
    Engine::Vector2 currentOffsetAIPos;
    Engine::Vector2 currentTargetOffsetAIPos;
    float reachOffsetTargetSpeed = 8.0f;
    int currentAltPath = 0;
    float distPPath = 0.0f;
    bool isAutoInit = false;
    int closestDifficultyPos = 0;
    float currentDiffOffset = 0.0f;
    float difficultyValue = 0.0f;
    Engine::ObjectRef lastTriggerTriggerPath;
    WhichSideOfThePath whichSideOfThePath = WhichSideOfThePath::LeftSide;
    float distanceToPath = 0.0f;
    bool isImproveAIModeEnable = false;
    float randomize = 0.0f;
    int howManyPlayer = 0;
    // The surface the car drives on most, and its grip, as the car reports them.
    int mostUseSurface = 0;
    float gripAmountDependingSurface = 1.0f;
    // Optional parts turned toward the target: yaw only, pitch only.
    Engine::Ref<Engine::Transform> objLookAtTargetX, objLookAtTargetY;

    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void OnEnterTrigger(Engine::Collider& other) override;

    bool bInitVehiclePathFollow();
    void UpdateOffsetPathPosition(float xOffset, float yOffset);
    void NewOffsetTarget(Engine::Vector2 newOffset, bool b_DefaultOffset);
    void ForcedFollowSpecificTarget(Engine::Transform& newTarget, const Engine::Transform& objInsertAfter);
    void ForcedFollowThePath();
    static int IsTheObstacleOnRightOrLeftOfThePath(Engine::Vector3 fwd, Engine::Vector3 targetDir, Engine::Vector3 up);
    PathRef* ReturnPathRef();
    static std::string FormatTimer(int newTime);

    void CheckAltPath(Engine::SceneObject& other, int whichAltPath, bool forceUpdate);
    void CheckIfCarIsUsingAnAltPath();
    void FindClosestDifficultyPos();
    void SmoothPathValueDependingGripSurface();
    void WhichSideOfTheRoadIsTheCarOn();
    // The tuning run on one section of the path: back to its start each time the car passes its end.
    void UpdateImproveAIMode(bool forceRespawn);
    // The computer driver's chance (0..100) of taking the best alternative at a fork.
    float ChooseBestAltPathChance() const;

    // The look-ahead for a speed in metres per second: 5 m at rest, 20 m at 50 m/s and above.
    static float LookAhead(float speed);

private:
    Engine::Routine InitRoutine();
    Engine::Routine WaitBeforeTheEndOfThePath();
    void PlaceMarker(Engine::Transform& marker, float dist);
    bool IsHuman() const;
    void LookAtTarget();
    // The car's explosion (on its damage component) sends it back to the path.
    int explosionToken_ = 0;
};

} // namespace Arcade
