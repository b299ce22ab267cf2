#pragma once
// The race route as an ordered list of waypoint transforms. Positions and cumulative distances are
// cached once at creation, so the per-frame queries of every competitor read arrays, not transforms.
// Answers: where the route is at a distance (straight or Catmull-Rom), how far along the route a
// world position lies, and where the start and finish lines are. Main thread only: a route query
// writes the scratch members below.
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "race/track/RoutePoint.h"

namespace Dorvex {

class WaypointCircuit : public Engine::Component {
public:
    struct WaypointList {
        WaypointCircuit* circuit = nullptr; // back reference, does not own
        std::vector<Engine::Ref<Engine::Transform>> items; // in route order
    };

    // The same point type as the track layout's.
    using RoutePoint = ::RoutePoint;

    WaypointCircuit() = default;
    WaypointCircuit(const WaypointCircuit&) = default;

    WaypointList waypointList;
    bool smoothRoute = true;
    int numPoints = 0;
    std::vector<Engine::Vector3> points;
    std::vector<float> distances;
    float editorVisualisationSubsteps = 100.0f;
    bool loop = true;
    Engine::Ref<Engine::Transform> startNode;
    Engine::Ref<Engine::Transform> finishNode;
    float startLineDistance = 0.0f;
    float finishLineDistance = 0.0f;
    // Scratch state of the last route-position query.
    int p0n = 0, p1n = 0, p2n = 0, p3n = 0;
    float i = 0.0f;
    Engine::Vector3 P0, P1, P2, P3;
    std::map<std::pair<int, int>, float> distanceCache;
    Engine::Quaternion startDirection;

    // 0 = not yet known; taken from the last cached distance on first use.
    float Length() const { return length_; }
    void SetLength(float length) { length_ = length; }

    // Caches positions and distances, sets numPoints and the start and finish distances, and logs them.
    // Runs at creation; call again after the waypoint list changed.
    void Initialise();
    // Rebuilds points and distances from the current waypoint list (Initialise without the logs).
    void CachePositionsAndDistances();

    // --- queries ---
    std::vector<Engine::Transform*> nodes() const;
    const std::vector<Engine::Ref<Engine::Transform>>& Waypoints() const { return waypointList.items; }
    const std::vector<float>& publicDistances() const { return distances; }
    float trackLength() { return EnsureLength(); }
    // One lap: the whole loop on a closed route, the start-to-finish distance on an open one.
    float effectiveTrackLength() const;
    // True when the route has the cached arrays the route and distance queries need.
    bool HasRoute() const { return numPoints >= 2 && distances.size() >= 2; }

    float GetDistanceAtPosition(Engine::Vector3 position, int crntNearestNodeID, int prevNearestNodeID);
    RoutePoint GetRoutePoint(float dist);
    Engine::Vector3 GetRoutePosition(float dist);
    int GetNodeIndex(const Engine::Transform* node) const;
    int GetNodeIndexAtDistance(float dist) const;
    Engine::Transform* GetNearestNode(Engine::Vector3 position) const;
    float GetClosestDistanceToTransform(const Engine::Transform& t) const;
    int ClosestWaypointNum(const Engine::Transform& from) const;
    float GetDistanceBetweenNodes(int from, int to);
    void SetStartDirectionFromNode();

    // Nearest waypoint by the cached positions (first on ties), -1 without waypoints; the same answer
    // as GetNearestNode while the waypoints stay where they were cached.
    int NearestCachedNode(Engine::Vector3 position, float* sqrDistance = nullptr) const;
    // Forward axis of waypoint `index` as cached; zero when out of range.
    Engine::Vector3 CachedForward(int index) const;

    // --- editor tools ---
    void AddWaypointsFromChildren();
    void AddChildNodes();
    void UpdateNodeNames();
    void ReverseTrack();
    void FixNodeRotation();
    void CheckForDuplicateNodes();

protected:
    void OnCreate() override { Initialise(); }

private:
    float EnsureLength();
    // Reports an unusable route once per circuit; true when the route can be queried.
    bool CheckRoute(const char* query);

    float length_ = 0.0f;
    std::vector<Engine::Vector3> forwards_; // waypoint forward axes, cached with the positions
    // Waypoint indexes ordered by x, with their x values: the nearest-waypoint search sweeps outwards
    // from the query's x and stops once the x gap alone exceeds the best distance (exact, ties first).
    std::vector<int> byX_;
    std::vector<float> sortedX_;
    bool monotone_ = true; // distances never decrease, so the searches may bisect
    bool reportedBadRoute_ = false;
};

} // namespace Dorvex
