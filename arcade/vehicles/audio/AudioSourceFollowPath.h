#pragma once
// A long sound beside a track (a crowd along a straight, a river): one source that slides along a
// line to the point nearest the first player's car, found by a windowed search around the last
// result with a full search as the fallback.
#include <vector>

#include "arcade/menus/core/CharacterTag.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/Routine.h"

namespace Engine {
class AudioSource;
class Rigidbody;
class Transform;
} // namespace Engine

namespace Arcade {

class AudioSourceFollowPath : public Engine::Component {
public:
    struct SpotInfo {
        Engine::Vector3 pos;
        Engine::Vector3 dir;
    };
    bool isInitDone = false;
    // Offsets from this object's world position.
    std::vector<Engine::Vector3> spotPosList;
    std::vector<SpotInfo> spotInfoList;
    Engine::Ref<Engine::Transform> aSourceRefPos;
    Engine::Ref<Engine::AudioSource> aSource;
    std::vector<Engine::Ref<Engine::Transform>> targetList;
    std::vector<Engine::Ref<Engine::Rigidbody>> targetRbList;
    int closestTargetID = 0;
    float dist = 0.0f;
    float distanceBetweenTwoSpots = 2.0f;
    int closestPoint = 0;
    float closestSqrDist = 1000000.0f;
    int howManyPositionChecked = 10;
    float groundOffset = 0.1f;
    Engine::Vector3 gizmoASourceRefPosSize{1.0f, 1.0f, 1.0f};
    float spatialBlend2P = 0.25f;

    void OnCreate() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    bool FindTargets();
    bool GenerateSpotPosList();
    bool FindClosestPoint();
    float PathLength() const;
    bool CheckIfCurrentGameModeUseVehicleRefInit() const;
    void ResetClosestPosition();
    void OnDisableSetSpatialBlend(float value);

private:
    Engine::Routine InitRoutine();
    void TakeVehicles();
    void PlayFromRandomPosition();
};

} // namespace Arcade
