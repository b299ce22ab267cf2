/*
 * Turns the obstacle markers of a scene into left and right danger ratios on sample points along
 * each route. Start launches a routine that gathers the markers, waits for the path and stores
 * samples with no danger yet. A second routine then marks the obstacles in a scratch list, route
 * by route. IsInitDone tells that the lists exist, isProcessDone that the marking pass has ended.
 */
#include "arcade/race/ai/PathObstacle.h"

#include <cmath>

#include "arcade/race/track/Path.h"
#include "arcade/race/track/TrackMarkers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

using Engine::Vector3;

Engine::Ref<PathObstacle> PathObstacle::instance;

// The first map takes the shared slot and a later one leaves it alone; on destruction only the
// holder clears it.
void PathObstacle::OnCreate() {
    if (!instance) instance = Engine::Ref<PathObstacle>(this);
}

void PathObstacle::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void PathObstacle::Start() { StartRoutine(InitRoutine()); }

std::vector<PathObstacle::DangerParam> PathObstacle::Samples(Path& track, int pathIndex) const {
    std::vector<DangerParam> out;
    if (pathIndex < 0 || pathIndex >= static_cast<int>(track.allPathList.size())) return out;
    const float length = track.allPathList[static_cast<std::size_t>(pathIndex)].pathLength;
    const int n = Engine::Math::RoundToInt(length / 5.0f);
    // The spacing stretches to fit whole steps: a length of 52 gives 10 samples 5.2 apart, the
    // last at 46.8. The end gets no sample, as ApplyObstacle wraps from the last to the first.
    for (int i = 0; i < n; ++i) {
        DangerParam p;
        p.Pos = track.PositionOnSpecificPath(length / static_cast<float>(n) * static_cast<float>(i), 0, pathIndex);
        out.push_back(p);
    }
    return out;
}

void PathObstacle::ApplyObstacle(std::vector<DangerParam>& list, Vector3 at, ObstacleParam& record) const {
    const int c = static_cast<int>(list.size());
    if (c == 0) return;
    int k = 0;
    float best = (list[0].Pos - at).SqrMagnitude();
    for (int i = 1; i < c; ++i) {
        const float d = (list[static_cast<std::size_t>(i)].Pos - at).SqrMagnitude();
        if (d < best) {
            best = d;
            k = i;
        }
    }
    record.closestCheckPoint = k;
    const auto unit = [](Vector3 v) { return v.Magnitude() > 1e-5f ? v.Normalized() : Vector3::zero; };
    DangerParam& hit = list[static_cast<std::size_t>(k)];
    const Vector3 f = unit(list[static_cast<std::size_t>((k + 1) % c)].Pos - hit.Pos);
    const Vector3 t = unit(at - hit.Pos);
    // The sign gives the side: with the route along +z and the obstacle toward +x, s is 1 and dir
    // -1. An obstacle exactly on the sample has a zero t, hence dir 0 and no ramps.
    const float s = Vector3::Dot(Vector3::Cross(f, t), Vector3::up);
    const int dir = s > 0.0f ? -1 : s < 0.0f ? 1 : 0;
    record.dir = dir;
    if (record.obstaclePos) record.obstaclePos->dir = dir;
    const float dx = at.x - hit.Pos.x, dz = at.z - hit.Pos.z;
    record.distToPath = std::sqrt(dx * dx + dz * dz);
    // True up to 8.4 units (0.7 of 12), measured flat from the sample.
    if (Engine::Math::Clamp01(record.distToPath / 12.0f) <= 0.7f) {
        if (dir == 1) hit.DangerRatioLeft = 1.0f;
        else hit.DangerRatioRight = 1.0f;
    }
    const float left = hit.DangerRatioLeft, right = hit.DangerRatioRight;
    const auto ramp = [&](int m, float u, float value) {
        // The second remainder keeps the index positive: k = 3, m = -20 and c = 50 give -17, then
        // 33.
        DangerParam& p = list[static_cast<std::size_t>(((k + m) % c + c) % c)];
        if (dir == 1 && p.DangerRatioLeft < u) p.DangerRatioLeft = left * value;
        if (dir == -1 && p.DangerRatioRight < u) p.DangerRatioRight = right * value;
    };
    // On a fresh list with the linear curve and a marked sample, the ratio is 0.5 ten samples
    // before the obstacle and 0.95 one before.
    for (int m = -20; m <= -1; ++m) {
        const float u = static_cast<float>(m + 20) / 20.0f;
        ramp(m, u, dangerRatioCurve.Evaluate(u));
    }
    // Past the obstacle it fades from 0.95 to 0.55 at the ninth sample. At m = 0, u is 0, so the
    // marked sample stays unchanged.
    for (int m = 0; m <= 9; ++m) {
        const float u = static_cast<float>(m) / 10.0f;
        ramp(m, u, 1.0f - 0.5f * dangerRatioCurve.Evaluate(u));
    }
}

Engine::Routine PathObstacle::InitRoutine() {
    IsInitDone = false;
    ObstacleList.clear();
    if (Engine::World* world = Engine::World::Current())
        for (ObstaclePosition* marker : world->FindAllInScene<ObstaclePosition>()) {
            ObstacleParam p;
            p.obstaclePos = Engine::Ref<ObstaclePosition>(marker);
            ObstacleList.push_back(p);
        }
    // Placed with the scene, the map takes the scene's track once it stands.
    while (!path || !path->IsInitDone) {
        if (!path && PathRef::instance) path = PathRef::instance->Track;
        if (path && path->IsInitDone) break;
        co_await Engine::Wait::NextFrame();
    }
    dangerListByPath.clear();
    for (int j = 0; j < static_cast<int>(path->allPathList.size()); ++j) dangerListByPath.push_back({Samples(*path, j)});
    StartRoutine(ObstaclePass());
    IsInitDone = true;
}

// Handles one obstacle per frame: 3 routes with 10 markers take 30 frames. ObstacleList must not
// change size meanwhile, and its records end up holding the last route's result.
Engine::Routine PathObstacle::ObstaclePass() {
    isProcessDone = false;
    for (int j = 0; path && j < static_cast<int>(path->allPathList.size()); ++j) {
        tmpDangerList = Samples(*path, j);
        for (ObstacleParam& o : ObstacleList) {
            if (o.obstaclePos) ApplyObstacle(tmpDangerList, o.obstaclePos->GetTransform().Position(), o);
            co_await Engine::Wait::NextFrame();
        }
        // Published whole, so readers never see a half-marked route.
        if (j < static_cast<int>(dangerListByPath.size())) dangerListByPath[static_cast<std::size_t>(j)].DangerList = tmpDangerList;
    }
    isProcessDone = true;
}

} // namespace Arcade
