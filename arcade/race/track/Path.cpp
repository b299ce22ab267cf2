/*
 * Turns a ring of checkpoints into a smooth closed curve that can be queried by distance, and
 * derives from it the alternative routes and a turn difficulty per surface. ModifyThePath stores
 * positions and running distances, and Segment evaluates the curve from such a pair of lists, for
 * the main path and for each stored route. StartInit builds the routes and then samples them, so
 * CreationCheck has to fill the distances beforehand. PathRef's GatherTriggers moves the fork
 * objects out from under their checkpoints, so it belongs after the routes are built.
 */
#include "arcade/race/track/Path.h"

#include <algorithm>
#include <cmath>

#include "arcade/vehicles/car/CarState.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/math/Math.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

using Engine::Vector3;

Engine::Ref<PathRef> PathRef::instance;

namespace {

// Compared with a squared distance, so two places count as the same when they are less than
// 0.00001 apart.
constexpr float kSame = 1e-10f;

bool SamePlace(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < kSame; }

// Points that nearly coincide give the zero vector instead of a division by almost nothing.
Vector3 Direction(Vector3 from, Vector3 to) {
    const Vector3 d = to - from;
    const float len = d.Magnitude();
    return len > 0.00001f ? d / len : Vector3::zero;
}

// The angle in degrees. A zero vector has no direction and gives 0, and the clamp keeps a cosine
// that rounding pushed just past 1 from making acos return NaN.
float AngleBetween(Vector3 a, Vector3 b) {
    const float lengths = a.Magnitude() * b.Magnitude();
    if (lengths < 1e-15f) return 0.0f;
    return std::acos(Engine::Math::Clamp(Vector3::Dot(a, b) / lengths, -1.0f, 1.0f)) * 57.29578f;
}

// Number of leading distances strictly below dist; the list is ascending.
int Below(const std::vector<float>& d, float dist) {
    // For distances 0, 10, 20, 30 a query of 15 gives 2, and a query of exactly 10 gives 1.
    return static_cast<int>(std::lower_bound(d.begin(), d.end(), dist) - d.begin());
}

} // namespace

// The curve passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the bend between
// them.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * (t * t) +
                   (-1.0f * p0 + 3.0f * p1 - 3.0f * p2 + p3) * (t * t * t));
}

Vector3 CatmullRomVelocity(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    return 0.5f * ((p2 - p0) + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t +
                   (-1.0f * p0 + 3.0f * p1 - 3.0f * p2 + p3) * (t * t));
}

// Gives one entry more than there are points, and the last is the length of the closed ring. Four
// corners of a square with side 10 give 0, 10, 20, 30, 40. No points give an empty list.
std::vector<float> ClosedDistances(const std::vector<Vector3>& points) {
    std::vector<float> d;
    const std::size_t n = points.size();
    if (n == 0) return d;
    d.reserve(n + 1);
    float s = 0.0f;
    for (std::size_t i = 0; i <= n; ++i) {
        d.push_back(s);
        s += Vector3::Distance(points[i % n], points[(i + 1) % n]);
    }
    return d;
}

// --- Path -----------------------------------------------------------------------------------

void Path::CreationCheck() {
    // The curve needs four different checkpoints around it, hence more than three. When the check
    // fails the stored lists are emptied, which makes position queries return the zero vector
    // instead of stale places.
    if (CheckpointAvailable() && checkpoints.size() > 3) {
        checkpointsRef = checkpoints;
        ModifyThePath();
    } else {
        checkpointsRef.clear();
        checkpointsPosition.clear();
        checkpointsDistanceFromPathStart.clear();
        pathLength = 0.0f;
        Engine::Debug::Log("Checkpoints are missing in this path: " + GetSceneObject().Name(), this);
    }
}

// An empty list passes this test; the size test in CreationCheck turns it away.
bool Path::CheckpointAvailable() const {
    for (const auto& c : checkpoints)
        if (!c) return false;
    return true;
}

// Stores n + 1 positions and distances: checkpoint 0 comes again at the end, at the full length of
// the ring. Segment relies on that extra entry for the closing stretch. CreationCheck has ruled
// out missing checkpoints, which keeps list indices equal to checkpoint indices.
void Path::ModifyThePath() {
    isModifiedPathDone = false;
    checkpointsPosition.clear();
    checkpointsDistanceFromPathStart.clear();
    const std::size_t n = checkpoints.size();
    float s = 0.0f;
    // The test for n > 0 stops an empty list from reaching the remainder by zero.
    for (std::size_t i = 0; i <= n && n > 0; ++i) {
        Engine::Transform* a = checkpoints[i % n].Get();
        Engine::Transform* b = checkpoints[(i + 1) % n].Get();
        if (!a || !b) continue;
        checkpointsPosition.push_back(a->Position());
        checkpointsDistanceFromPathStart.push_back(s);
        s += Vector3::Distance(a->Position(), b->Position());
    }
    pathLength = checkpointsDistanceFromPathStart.empty() ? 0.0f : checkpointsDistanceFromPathStart.back();
    // Matches routes by length, so pathLength must be set first.
    selectedId = FindTheCurrentAltPathList();
    isModifiedPathDone = true;
}

// Finds the stretch that holds dist and blends its four surrounding points. With n = 4 and
// distances 0, 10, 20, 30, 40, a dist of 15 gives p = 2: the stretch from checkpoint 1 to 2 with t
// = 0.5. A positive offset moves that many stretches ahead, and dist is then clamped into the
// stretch reached. The list d must be ascending, and both lists need the closing entry.
Vector3 Path::Segment(const std::vector<float>& d, const std::vector<Vector3>& P, int n, float dist, int offset,
                      int* ids, bool velocity) {
    if (n <= 0 || d.size() <= 4) return Vector3::zero;
    // Distance 0 and below is the start of the path: checkpoint 0, not the closing segment's start.
    int p = offset + (dist <= 0.0f ? 1 : Below(d, dist));
    const int i0 = ((p + n - 2) % n + n) % n;
    const int i1 = ((p + n - 1) % n + n) % n;
    // Left unwrapped for now. For a dist of 35 in the example p is 4, and d[4] = 40 is the end of
    // the closing stretch; wrapping to 0 would read distance 0 and make the span negative.
    int i2 = p;
    const int i3 = ((p + 1) % n + n) % n;
    // The third index is stored before wrapping, so it can equal n on the closing stretch.
    if (ids) {
        ids[0] = i0;
        ids[1] = i1;
        ids[2] = i2;
        ids[3] = i3;
    }
    const int stored = static_cast<int>(P.size());
    // A dist beyond the last entry, or a negative offset, can lead outside the lists; the answer
    // is then the zero vector, so callers that want the end of the path clamp first.
    if (i2 < 0 || i0 >= stored || i1 >= stored || i2 >= stored || i3 >= stored) return Vector3::zero;
    if (i1 >= static_cast<int>(d.size()) || i2 >= static_cast<int>(d.size())) return Vector3::zero;
    const float span = d[static_cast<std::size_t>(i2)] - d[static_cast<std::size_t>(i1)];
    // Two checkpoints at the same place give a span of 0, and t stays 0 instead of dividing by it.
    const float t = span > 0.0f
                        ? (Engine::Math::Clamp(dist, d[static_cast<std::size_t>(i1)], d[static_cast<std::size_t>(i2)]) -
                           d[static_cast<std::size_t>(i1)]) / span
                        : 0.0f;
    i2 %= n;
    const auto at = [&](int i) { return P[static_cast<std::size_t>(i)]; };
    return velocity ? CatmullRomVelocity(at(i0), at(i1), at(i2), at(i3), t) : CatmullRom(at(i0), at(i1), at(i2), at(i3), t);
}

// Also leaves the four point indices in checkpointsIDList, so that list describes the latest
// successful query, not a fixed place.
Vector3 Path::PositionOnPath(float dist, int _checkpoint) {
    return Segment(checkpointsDistanceFromPathStart, checkpointsPosition, static_cast<int>(checkpoints.size()), dist,
                   _checkpoint, checkpointsIDList.data(), false);
}

Vector3 Path::VelocityOnPath(float dist, int _checkpoint) {
    return Segment(checkpointsDistanceFromPathStart, checkpointsPosition, static_cast<int>(checkpoints.size()), dist,
                   _checkpoint, checkpointsIDList.data(), true);
}

Vector3 Path::TargetPositionOnPath(float dist) { return PositionOnPath(Engine::Math::Clamp(dist, 0.0f, pathLength), 0); }

// The direction comes from two samples 0.1 apart, the second clamped to the path. At pathLength
// both samples are the same point and the result is the zero vector.
Vector3 Path::TargetRotationOnPath(float dist, bool invertY) {
    const Vector3 a = PositionOnPath(Engine::Math::Clamp(dist, 0.0f, pathLength), 0);
    const Vector3 b = PositionOnPath(Engine::Math::Clamp(dist + 0.1f, 0.0f, pathLength), 0);
    return invertY ? Direction(b, a) : Direction(a, b);
}

Vector3 Path::TargetPositionAndRotationOnPath(float dist, Vector3& direction) {
    const Vector3 a = PositionOnPath(Engine::Math::Clamp(dist, 0.0f, pathLength), 0);
    const Vector3 b = PositionOnPath(Engine::Math::Clamp(dist + 0.1f, 0.0f, pathLength), 0);
    direction = Direction(a, b);
    return a;
}

// The same query on a stored route. It passes no index list, so checkpointsIDList keeps what the
// last main path query left there.
Vector3 Path::PositionOnSpecificPath(float dist, int _checkpoint, int pathIndex) const {
    if (pathIndex < 0 || pathIndex >= static_cast<int>(allPathList.size())) return Vector3::zero;
    const TrackPathList& v = allPathList[static_cast<std::size_t>(pathIndex)];
    return Segment(v.distanceFromPathList, v.spotpositionList, static_cast<int>(v.spotList.size()), dist, _checkpoint,
                   nullptr, false);
}

// An index outside the list gives the full path length, which is also the value of the closing
// entry.
float Path::DistanceFromCheckpointToStart(int checkpointID) const {
    if (checkpointID < 0 || checkpointID >= static_cast<int>(checkpointsDistanceFromPathStart.size())) return pathLength;
    return checkpointsDistanceFromPathStart[static_cast<std::size_t>(checkpointID)];
}

float Path::ReturnPathLength(int index) const {
    if (index < 0 || index >= static_cast<int>(allPathList.size())) return 0.0f;
    const auto& d = allPathList[static_cast<std::size_t>(index)].distanceFromPathList;
    return d.empty() ? 0.0f : d.back();
}

// An open track ends at its last checkpoint, so the closing stretch is left out: 0, 10, 20, 30, 40
// gives 30 instead of 40.
float Path::UsableLength() const {
    if (TrackIsLooped || checkpointsDistanceFromPathStart.size() < 2) return pathLength;
    return checkpointsDistanceFromPathStart[checkpointsDistanceFromPathStart.size() - 2];
}

// Takes the first route whose length rounds to the same whole number as this path's. Without a
// match, or before the routes exist, it gives 0, the main route.
int Path::FindTheCurrentAltPathList() const {
    const int mine = Engine::Math::RoundToInt(pathLength);
    for (std::size_t i = 0; i < allPathList.size(); ++i)
        if (Engine::Math::RoundToInt(allPathList[i].pathLength) == mine) return static_cast<int>(i);
    return 0;
}

// The fork is expected as the first child of the checkpoint's first child. Any missing level gives
// null, so this scene hierarchy must be kept.
TriggerAltPath* Path::AltPathTriggerOf(const Engine::Transform* checkpoint) {
    if (!checkpoint || checkpoint->ChildCount() == 0) return nullptr;
    const Engine::Transform* first = checkpoint->GetChild(0);
    if (!first || first->ChildCount() == 0) return nullptr;
    return first->GetChild(0)->GetSceneObject().GetComponent<TriggerAltPath>();
}

// Reads the active flag of the same object that AltPathTriggerOf looks at. A fork switched off in
// this way adds no routes.
bool Path::IsAltPathEnabled(const Engine::Transform* checkpoint) {
    if (!checkpoint || checkpoint->ChildCount() == 0) return false;
    const Engine::Transform* first = checkpoint->GetChild(0);
    if (!first || first->ChildCount() == 0) return false;
    return first->GetChild(0)->GetSceneObject().ActiveSelf();
}

// Compares places, not objects, so another transform standing on a checkpoint finds it too. The
// size of the list means not found; test for it before using the result as an index.
int Path::IndexOfCheckpoint(const Engine::Transform* checkpoint, bool inRef) const {
    const auto& list = inRef ? checkpointsRef : checkpoints;
    if (!checkpoint) return static_cast<int>(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] && SamePlace(list[i]->Position(), checkpoint->Position())) return static_cast<int>(i);
    return static_cast<int>(list.size());
}

// --- Alternative paths ----------------------------------------------------------------------

std::vector<float> Path::CreateListDistanceFromPath(const std::vector<Engine::Ref<Engine::Transform>>& spot) {
    std::vector<Vector3> points;
    points.reserve(spot.size());
    for (const auto& s : spot)
        if (s) points.push_back(s->Position());
    return ClosedDistances(points);
}

// Lists the main checkpoints strictly between the two ends of an alternative: start 3 and end 6
// give 4 and 5. An end at or before the start gives an empty list.
std::vector<int> Path::CheckpointBetweenAltPathStartAndEnd(const TriggerAltPath& trigger, int altPathID) const {
    std::vector<int> inside;
    if (altPathID < 0 || altPathID >= static_cast<int>(trigger.AltPathList.size())) return inside;
    const AltPath* alt = trigger.AltPathList[static_cast<std::size_t>(altPathID)].Get();
    if (!alt) return inside;
    int s = 0;
    int e = 0;
    for (std::size_t i = 0; i < checkpoints.size(); ++i) {
        if (checkpoints[i] == alt->checkpointStart) s = static_cast<int>(i);
        if (checkpoints[i] == alt->checkpointEnd) e = static_cast<int>(i);
    }
    for (int i = s + 1; i < e; ++i) inside.push_back(i);
    return inside;
}

bool Path::AddThisCheckpointAllowed(int spotIDToCheck, const std::vector<int>& mainPathCheckpointToRemove) {
    return std::find(mainPathCheckpointToRemove.begin(), mainPathCheckpointToRemove.end(), spotIDToCheck) ==
           mainPathCheckpointToRemove.end();
}

// Entry 0 is the main route, followed by one entry per alternative of each active fork. With six
// checkpoints, a fork on 2 and an alternative t0, t1 that rejoins at 4, the route is 0, 1, 2, t0,
// t1, 4, 5.
bool Path::CreateAllTrackPathList() {
    allPathList.clear();
    const int n = static_cast<int>(checkpoints.size());
    TrackPathList main;
    for (const auto& c : checkpoints) {
        main.spotList.push_back(c);
        main.spotpositionList.push_back(c ? c->Position() : Vector3::zero);
    }
    // Repeats the starting place after the last checkpoint, as Segment needs on the closing
    // stretch.
    if (n > 0 && checkpoints[0]) main.spotpositionList.push_back(checkpoints[0]->Position());
    if (main.indexOfLastAltPathSpotInList == 0) main.indexOfLastAltPathSpotInList = static_cast<int>(main.spotpositionList.size()) - 1;
    allPathList.push_back(std::move(main));
    for (int c = 0; c < n; ++c) {
        if (!IsAltPathEnabled(checkpoints[static_cast<std::size_t>(c)].Get())) continue;
        const TriggerAltPath* trigger = AltPathTriggerOf(checkpoints[static_cast<std::size_t>(c)].Get());
        if (!trigger) continue;
        for (std::size_t a = 0; a < trigger->AltPathList.size(); ++a) {
            const AltPath* alt = trigger->AltPathList[a].Get();
            if (!alt) continue;
            TrackPathList v;
            v.checkpointId = c;
            v.altPathId = static_cast<int>(a) + 1;
            const std::vector<int> removed = CheckpointBetweenAltPathStartAndEnd(*trigger, static_cast<int>(a));
            for (int j = 0; j < n; ++j) {
                const auto& cp = checkpoints[static_cast<std::size_t>(j)];
                if (AddThisCheckpointAllowed(j, removed) && cp) {
                    v.spotList.push_back(cp);
                    v.spotpositionList.push_back(cp->Position());
                }
                // The alternative's own points go in right after the checkpoint that carries the
                // fork, which keeps the route in driving order.
                if (j == c) {
                    for (const auto& t : alt->tmpCheckpoints) {
                        if (!t) continue;
                        v.spotList.push_back(t);
                        v.spotpositionList.push_back(t->Position());
                    }
                    // In the example above this is 2 + 2 + 1 = 5, the place of checkpoint 4, where
                    // the route is back on the main path.
                    v.indexOfLastAltPathSpotInList = c + static_cast<int>(alt->tmpCheckpoints.size()) + 1;
                }
            }
            if (checkpoints[0]) v.spotpositionList.push_back(checkpoints[0]->Position());
            allPathList.push_back(std::move(v));
        }
    }
    // Distances are measured from the finished spot lists, so this pass has to come last.
    for (auto& v : allPathList) {
        v.distanceFromPathList = CreateListDistanceFromPath(v.spotList);
        v.pathLength = v.distanceFromPathList.empty() ? 0.0f : v.distanceFromPathList.back();
    }
    return true;
}

// --- Turn difficulty ------------------------------------------------------------------------

std::vector<float> Path::ReturnDifficultyOfTheTurnInTheDirectionOfThePath(int pathIndex) const {
    // Samples the route at about equal steps, measures how sharply the direction changes at each
    // sample, and turns the sum over the next few samples into a value from 0 (straight) to 1. An
    // invalid index or a route with too few points gives an empty list.
    std::vector<float> values;
    if (pathIndex < 0 || pathIndex >= static_cast<int>(allPathList.size())) return values;
    const TrackPathList& v = allPathList[static_cast<std::size_t>(pathIndex)];
    const auto& d = v.distanceFromPathList;
    if (d.size() < 2 || v.spotpositionList.empty()) return values;
    const float A = TrackIsLooped ? v.pathLength : d[d.size() - 2];
    const int n = Engine::Math::RoundToInt(A / spotDifficultyDistance);
    // A route of no length, or shorter than half a sample, has no profile.
    if (!(A > 0.0f) || n <= 0) return values;
    // Stretches the step so that n of them cover the route exactly: a length of 103 sampled every
    // 10 gives n = 10 and a step of 10.3.
    const float step = A / static_cast<float>(n);
    const auto pos = [&](float s) { return PositionOnSpecificPath(Engine::Math::Clamp(s, 0.0f, A), 0, pathIndex); };
    std::vector<float> angles;
    Vector3 prev = v.spotpositionList.front();
    float s = 0.0f;
    // Adding the step up repeatedly can end just short of A and cause one more turn. The size test
    // bounds the loop at n + 2 samples whatever the rounding does.
    do {
        const Vector3 x = pos(s + 1.0f);
        s += step;
        const Vector3 y = pos(s + 1.0f);
        // The angle at x between the leg that arrives and the leg that leaves. x then becomes
        // prev, so the legs stay joined.
        angles.push_back(0.9f * AngleBetween(Direction(prev, x), Direction(x, y)));
        prev = x;
    } while (s < A && angles.size() <= static_cast<std::size_t>(n) + 1);
    const std::size_t count = angles.size();
    for (std::size_t k = 0; k < count; ++k) {
        float sum = 0.0f;
        // The window looks ahead from sample k, so a turn already raises the values in front of
        // it. Past the end it wraps to the first samples.
        for (int i = 0; i < howManyPositionCheck; ++i) sum += angles[(k + static_cast<std::size_t>(i)) % count];
        // With a ratio of 1 and a threshold of 90, a window sum of 45 gives 0.5; a sum of 90 or
        // more gives 1.
        values.push_back(Engine::Math::Clamp(ratioForward * sum / thresholdAngle, 0.0f, 1.0f));
    }
    return values;
}

std::vector<float> Path::ReturnDifficultyOfTheTurnInTheOppositeDirectionOfThePath(int pathIndex) const {
    std::vector<float> values;
    if (pathIndex < 0 || pathIndex >= static_cast<int>(allPathList.size())) return values;
    const TrackPathList& v = allPathList[static_cast<std::size_t>(pathIndex)];
    if (v.spotpositionList.empty()) return values;
    const float A = v.pathLength;
    const int n = Engine::Math::RoundToInt(A / spotDifficultyDistance);
    if (!(A > 0.0f) || n <= 0) return values;
    const float step = A / static_cast<float>(n);
    const auto pos = [&](float s) { return PositionOnSpecificPath(Engine::Math::Clamp(s, 0.0f, A), 0, pathIndex); };
    std::vector<float> angles;
    // The closed route ends where it begins, so the first point is also the right start for
    // walking backwards.
    Vector3 prev = v.spotpositionList.front();
    float h = A;
    do {
        const Vector3 x = pos(h - 1.0f);
        h -= step;
        const Vector3 y = pos(h - 1.0f);
        angles.push_back(0.9f * AngleBetween(Direction(prev, x), Direction(x, y)));
        prev = x;
    } while (h >= 0.0f && angles.size() <= static_cast<std::size_t>(n) + 2);
    const std::size_t count = angles.size();
    for (std::size_t k = 0; k < count; ++k) {
        float sum = 0.0f;
        for (int i = 0; i < howManyPositionCheck; ++i) sum += angles[(k + static_cast<std::size_t>(i)) % count];
        values.push_back(Engine::Math::Clamp(ratioRevers * sum / thresholdAngle, 0.0f, 1.0f));
    }
    // The samples were taken from the end to the start; reversing them makes the index run along
    // the route again, as in the forward list.
    std::reverse(values.begin(), values.end());
    return values;
}

// Builds one entry per route, in the order of allPathList, and in it one list of values per
// surface. It reads the routes, so CreateAllTrackPathList must have run. Without surface data the
// entries are still made, with no surface lists inside.
void Path::GeneratePathsInfo() {
    speedRatioDependingGripList.clear();
    if (!surfaceData) surfaceData = Engine::Ref<SurfaceData>(Engine::Object::FindInScene<SurfaceData>());
    static const std::vector<SurfaceData::SurfaceParams> none;
    const std::vector<SurfaceData::SurfaceParams>& surfaces = surfaceData ? surfaceData->surfaceList : none;
    for (std::size_t v = 0; v < allPathList.size(); ++v) {
        const std::vector<float> F = ReturnDifficultyOfTheTurnInTheDirectionOfThePath(static_cast<int>(v));
        const std::vector<float> B = ReturnDifficultyOfTheTurnInTheOppositeDirectionOfThePath(static_cast<int>(v));
        SpeedRatioDependingGrip entry;
        entry.checkpointID = allPathList[v].checkpointId;
        entry.altPathID = allPathList[v].altPathId;
        for (const auto& surface : surfaces) {
            SpeedGrip grip;
            const std::size_t count = F.size();
            for (std::size_t i = 0; i < count; ++i) {
                // The backward list can differ in length from the forward one, so the shifted
                // index wraps on its own size.
                const float back = B.empty() ? 0.0f : B[(i + 10) % B.size()];
                grip.speedRatio.push_back(F[i] > back ? F[i] : back);
            }
            // Less grip gives a longer run-up: a grip of 1 gives 0, 0.625 gives 50, and 0.25 or
            // less gives 100 samples.
            const int r = Engine::Math::RoundToInt(Engine::Math::Clamp01((surface.gripAmount - 0.25f) / -0.75f + 1.0f) * 100.0f);
            smoothDifficultyDependingGripSurface = r;
            // Below 2 the loop over i has no turns to make, and a path length of 0 could not be
            // divided by.
            if (r > 1 && count > 0 && pathLength > 0.0f) {
                const int c = static_cast<int>(count);
                for (std::size_t cp = 0; cp < checkpoints.size() && cp < checkpointsDistanceFromPathStart.size(); ++cp) {
                    // A checkpoint within half a sample of the end rounds to the list's length.
                    const int f = Engine::Math::Clamp(
                        Engine::Math::RoundToInt(checkpointsDistanceFromPathStart[cp] / pathLength * static_cast<float>(c)), 0,
                        c - 1);
                    for (int i = 1; i < r; ++i) {
                        // Steps back from the checkpoint and wraps over the start: with c = 20 and
                        // f = 2, i = 5 gives 17.
                        const int j = ((f - i) % c + c) % c;
                        // Fades the checkpoint's value backwards by 0.007 per sample. From 0.8,
                        // ten samples earlier the candidate is 0.73: a stored 0.5 is raised to it,
                        // while a stored 0.9 stays.
                        const float candidate = grip.speedRatio[static_cast<std::size_t>(f)] - 0.007f * static_cast<float>(i);
                        if (grip.speedRatio[static_cast<std::size_t>(j)] < candidate)
                            grip.speedRatio[static_cast<std::size_t>(j)] = Engine::Math::Clamp(candidate, 0.0f, 1.0f);
                    }
                }
            }
            entry.speedGridList.push_back(std::move(grip));
        }
        speedRatioDependingGripList.push_back(std::move(entry));
    }
}

Engine::Routine Path::InitRoutine() {
    // Lowered while the lists are rebuilt, so a reader that waits for the flag does not see
    // half-built routes.
    IsInitDone = false;
    while (!CreateAllTrackPathList()) co_await Engine::Wait::NextFrame();
    GeneratePathsInfo();
    IsInitDone = true;
}

// Can be called again, since both building steps clear their lists first.
void Path::StartInit() { StartRoutine(InitRoutine()); }

// --- PathRef ------------------------------------------------------------------------------

void PathRef::GatherTriggers() {
    Engine::SceneObject* group = Grp_AltPathTigger.Get();
    Path* path = Track.Get();
    if (!group || !path) return;
    // The objects are collected first and moved afterwards. Moving them during the search would
    // change the child hierarchy that AltPathTriggerOf and the child search still have to read.
    std::vector<Engine::SceneObject*> moving;
    for (const auto& c : path->checkpointsRef) {
        TriggerAltPath* fork = Path::AltPathTriggerOf(c.Get());
        if (!fork) continue;
        moving.push_back(&fork->GetSceneObject());
        for (const auto& alt : fork->AltPathList) {
            if (!alt) continue;
            for (auto* entry : alt->GetSceneObject().GetComponentsInChildren<AltPathPlayerTrigger>(true))
                moving.push_back(&entry->GetSceneObject());
        }
    }
    for (Engine::SceneObject* o : moving) o->GetTransform().SetParent(&group->GetTransform(), true);
}

// --- AltPath --------------------------------------------------------------------------------

std::vector<Engine::Ref<Engine::Transform>> AltPath::ReturnCheckPointsList() {
    // Gives the main path's checkpoints with the part between this alternative's ends replaced by
    // its own points. With checkpoints 0 to 5, start 1, end 4 and points a, b, the result is 0, 1,
    // a, b, 4, 5. The member list is emptied here; the result goes to the caller alone.
    checkpoints.clear();
    std::vector<Engine::Ref<Engine::Transform>> list;
    if (!checkpointStart) {
        Engine::Debug::Log("checkpointStart is missing. Check object " + GetSceneObject().Name() + " to solve the problem.", this);
        return list;
    }
    // The main path is recognised as the parent of the start checkpoint. If that parent has no
    // Path, the list comes back empty.
    Engine::Transform* parent = checkpointStart->Parent();
    const Path* main = parent ? parent->GetSceneObject().GetComponent<Path>() : nullptr;
    if (!main) return list;
    list = main->checkpoints;
    for (const auto& c : list)
        if (!c) {
            Engine::Debug::Log("A checkpoint is missing. Check the main path to solve the problem.", this);
            return {};
        }
    auto start = std::find(list.begin(), list.end(), checkpointStart);
    // A start that is not on the main path leaves the main list unchanged.
    if (start == list.end()) return list;
    auto from = start + 1;
    // The search begins after the start, so an end that is not found there means that all later
    // checkpoints are replaced.
    auto to = std::find(from, list.end(), checkpointEnd);
    // Kept as an offset because erasing invalidates the iterators from that point on.
    const auto at = from - list.begin();
    list.erase(from, to);
    list.insert(list.begin() + at, tmpCheckpoints.begin(), tmpCheckpoints.end());
    return list;
}

} // namespace Arcade
