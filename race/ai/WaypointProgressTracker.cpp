/*
 * Advances progressDistance along the route as the car passes the progress point, and places the
 * target from it or from the current waypoint. Reset sets the starting state, and Update then
 * moves the target once per frame according to progressStyle. Without a circuit, a target or a
 * route, Update changes nothing.
 */
#include "race/ai/WaypointProgressTracker.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "race/ai/AiCarContrtoller.h"

namespace Dorvex {

void WaypointProgressTracker::OnCreate() {
    if (!circuit) circuit = GetSceneObject().GetWorld().FindInScene<WaypointCircuit>();
}

void WaypointProgressTracker::Start() {
    if (!target) {
        Engine::SceneObject& go = GetSceneObject().GetWorld().CreateSceneObject(GetSceneObject().Name() + " Waypoint Target");
        // Has to exist before Reset, which may place it on a waypoint.
        target = &go.GetTransform();
    }
    Reset();
}

void WaypointProgressTracker::Reset() {
    progressDistance = 0.0f;
    WaypointCircuit* c = circuit.Get();
    if (!c) return;
    // The waypoint number starts at the closest one, while the distance starts at 0 and catches up
    // in Update.
    progressNum = c->ClosestWaypointNum(GetTransform());
    if (progressStyle == ProgressStyle::PointToPoint && target && progressNum >= 0 &&
        progressNum < static_cast<int>(c->Waypoints().size())) {
        if (Engine::Transform* wp = c->Waypoints()[static_cast<std::size_t>(progressNum)].Get())
            target->SetPositionAndRotation(wp->Position(), wp->Rotation());
    }
}

void WaypointProgressTracker::Update() {
    WaypointCircuit* c = circuit.Get();
    Engine::Transform* t = target.Get();
    if (!c || !t || !c->HasRoute()) return;
    const Engine::Vector3 carPosition = GetTransform().Position();
    if (progressStyle == ProgressStyle::SmoothAlongRoute) {
        // A frame without elapsed time keeps the last speed.
        if (Engine::Time::deltaTime() > 0.0f) {
            // The driver is looked up once and held: a search of the object's components every frame.
            if (!driver_) driver_ = GetComponent<AiCarContrtoller>();
            if (AiCarContrtoller* driver = driver_.Get()) speed = driver->carVelocity.z;
        }
        // Only the position: the direction would cost a second route sample.
        t->SetPosition(c->GetRoutePosition(progressDistance + lookAheadForTargetOffset + lookAheadForTargetFactor * speed));
        // With the default values and a speed of 20, the target sits 5 + 0.1 * 20 = 7 ahead, but
        // takes its direction from 50 + 0.2 * 20 = 54 ahead.
        Engine::Vector3 dir =
            c->GetRoutePoint(progressDistance + lookAheadForSpeedOffset + lookAheadForSpeedFactor * speed).direction;
        // A zero direction defines no rotation, so the old one stays.
        if (dir.SqrMagnitude() > 0.0f) t->SetRotation(Engine::Quaternion::LookRotation(dir));
        progressPoint = c->GetRoutePoint(progressDistance);
        Engine::Vector3 d = progressPoint.position - carPosition;
        // A negative dot product means the car is past the progress point. Half the gap is added,
        // so 4 past moves it by 2; the distance never goes back.
        if (Engine::Vector3::Dot(d, progressPoint.direction) < 0.0f) progressDistance += d.Magnitude() * 0.5f;
    } else {
        const int count = static_cast<int>(c->Waypoints().size());
        if (count == 0) return;
        // The remainder leads from the last waypoint back to the first.
        if ((t->Position() - carPosition).Magnitude() < pointToPointThreshold) progressNum = (progressNum + 1) % count;
        if (progressNum < 0 || progressNum >= count) progressNum = 0;
        if (Engine::Transform* wp = c->Waypoints()[static_cast<std::size_t>(progressNum)].Get())
            t->SetPositionAndRotation(wp->Position(), wp->Rotation());
        progressPoint = c->GetRoutePoint(progressDistance);
        Engine::Vector3 d = progressPoint.position - carPosition;
        if (Engine::Vector3::Dot(d, progressPoint.direction) < 0.0f) progressDistance += d.Magnitude();
    }
}

} // namespace Dorvex
