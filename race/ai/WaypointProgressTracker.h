#pragma once
// Carries a computer car's target point ahead of it along the waypoint circuit: smoothly along the
// route at a speed-dependent look-ahead, or from waypoint to waypoint. Must sit beside the car's
// waypoint driver, whose local velocity it reads.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "race/track/WaypointCircuit.h"

namespace Dorvex {

class AiCarContrtoller;

enum class ProgressStyle { SmoothAlongRoute = 0, PointToPoint = 1 };

class WaypointProgressTracker : public Engine::Component {
public:
    WaypointProgressTracker() = default;
    WaypointProgressTracker(const WaypointProgressTracker&) = default;

    Engine::Ref<WaypointCircuit> circuit;
    float lookAheadForTargetOffset = 5.0f;
    float lookAheadForTargetFactor = 0.1f;
    float lookAheadForSpeedOffset = 50.0f;
    float lookAheadForSpeedFactor = 0.2f;
    ProgressStyle progressStyle = ProgressStyle::SmoothAlongRoute;
    float pointToPointThreshold = 4.0f;
    WaypointCircuit::RoutePoint progressPoint;
    Engine::Ref<Engine::Transform> target;
    float progressDistance = 0.0f;
    int progressNum = 0;
    float speed = 0.0f;

    void Reset();

protected:
    void OnCreate() override;
    void Start() override;
    void Update() override;

private:
    Engine::Ref<AiCarContrtoller> driver_;
};

} // namespace Dorvex
