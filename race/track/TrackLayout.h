#pragma once
// One route through the track as ordered node transforms, for the sensor-based computer driver, the
// track cameras and the racing-line recorder. Piecewise-linear queries over positions and cumulative
// distances cached at creation (moving nodes later does not refresh them). Lap progress is measured
// on the waypoint circuit, not here. Also the maintenance operations of the track editing tools.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "race/track/RoutePoint.h"

class TrackNodeProfile;

class TrackLayout : public Engine::Component {
public:
    TrackLayout() = default;
    TrackLayout(const TrackLayout&) = default;

    // --- settings ---
    std::vector<Engine::Ref<Engine::Transform>> nodes; // driving order
    TrackNodeProfile* profile = nullptr;               // asset; does not own, must outlive the layout
    bool loop = true;
    float trackLength = 0.0f; // metres; 0 until the first route query
    float trackWidth = 10.0f;
    float minTargetDistance = 10.0f, maxTargetDistance = 50.0f;
    float minAiSpeed = 50.0f, maxAiSpeed = 100.0f; // km/h
    float angleOfCaution = 45.0f;                  // degrees
    Engine::Ref<Engine::Transform> startNode;
    Engine::Ref<Engine::Transform> finishNode;
    bool drawTrack = true, drawRacingLine = true;
    Engine::Color trackColor{0.0f, 1.0f, 0.0f, 1.0f};
    Engine::Color racingLineColor{1.0f, 0.0f, 0.0f, 1.0f};
    bool showTargetSpeeds = false;
    bool recordNextSession = false;

    // --- run-time cache ---
    int numPoints = 0;
    std::vector<Engine::Vector3> points;
    std::vector<float> distances;
    float startLineDistance = 0.0f, finishLineDistance = 0.0f;

    // What creation does: cache (with two nodes or more), numPoints, start and finish distances.
    void Initialise();
    void CachePositionsAndDistances();

    RoutePoint GetRoutePoint(float dist);
    Engine::Vector3 GetRoutePosition(float dist);
    int GetNodeIndexAtDistance(float dist) const;
    float GetClosestDistanceToTransform(const Engine::Transform& t) const;
    float GetDistanceAtPosition(Engine::Vector3 position, int crntNearestNodeID, int prevNearestNodeID);
    static Engine::Vector3 CatmullRom(Engine::Vector3 p0, Engine::Vector3 p1, Engine::Vector3 p2, Engine::Vector3 p3,
                                      float i);

    // --- maintenance operations of the editing tools ---
    void AddChildNodes();
    void UpdateNodeNames();
    void FixNodeRotation();
    void CalulateNodeSpeeds();
    void ReverseTrack();
    void UpdateNodeDataFromProfile();
    void CheckForDuplicateNodes();

protected:
    void OnCreate() override { Initialise(); }

private:
    bool CheckRoute(const char* query);
    bool reportedBadRoute_ = false;
};
