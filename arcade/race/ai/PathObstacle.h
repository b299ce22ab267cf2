#pragma once
// The danger map of a track: each route of the path sampled about every 5 units, each sample with a
// left and a right danger ratio that rise toward the obstacle markers near the path. Built once
// when the track starts; the computer drivers read it to steer around and slow for obstacles.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

namespace Arcade {

class Path;
class ObstaclePosition;

class PathObstacle : public Engine::Component {
public:
    struct DangerParam {
        Engine::Vector3 Pos;
        float DangerRatioLeft = 0.0f;
        float DangerRatioRight = 0.0f;
        float DistanceToPath = 0.0f;
    };
    struct DangerListByPath {
        std::vector<DangerParam> DangerList;
    };
    struct ObstacleParam {
        Engine::Ref<ObstaclePosition> obstaclePos;
        int closestCheckPoint = -1;
        int lastClosestCheckPoint = 0;
        int dir = 1;
        float distToPath = 0.0f;
        Engine::Vector3 lastPos;
    };

    static Engine::Ref<PathObstacle> instance;
    bool ShowGizmo = false;
    Engine::Ref<Path> path;
    bool IsInitDone = false;
    bool isProcessDone = false;
    std::vector<DangerParam> tmpDangerList;
    std::vector<DangerListByPath> dangerListByPath;
    std::vector<ObstacleParam> ObstacleList;
    int showSpecificPath = 0;
    Engine::AnimationCurve dangerRatioCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    void OnCreate() override;
    void OnDestroy() override;
    void Start() override;

    // The samples of route `pathIndex` (ratios 0); none when the route is 2.5 units or shorter.
    std::vector<DangerParam> Samples(Path& track, int pathIndex) const;
    // Marks one obstacle at `at` on a sample list; its side and distance go to `record`.
    void ApplyObstacle(std::vector<DangerParam>& list, Engine::Vector3 at, ObstacleParam& record) const;

private:
    Engine::Routine InitRoutine();
    Engine::Routine ObstaclePass();
};

} // namespace Arcade
