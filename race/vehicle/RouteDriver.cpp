/*
 * Drives a car round a closed loop of waypoints by writing its inputs each frame. Start picks the
 * waypoint to begin with; Update moves that index on, steers at the waypoint it names, and chooses
 * throttle or brake by comparing the car's speed with one lowered for the coming bend.
 */
#include "race/vehicle/RouteDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/log/Debug.h"
#include "engine/math/Math.h"
#include "race/vehicle/VehicleController.h"

namespace Client {

void RouteDriver::Start() {
    if (!vehicle) vehicle = GetComponent<VehicleController>();
    // Begin at the waypoint nearest the car.
    float best = 1e30f;
    const Engine::Vector3 p = GetTransform().Position();
    for (std::size_t i = 0; i < route.size(); ++i) {
        // Squared distances order the same way as real ones, so no root is needed. Of equally near
        // waypoints the first wins.
        const float d = (route[i] - p).SqrMagnitude();
        if (d < best) {
            best = d;
            next_ = static_cast<int>(i);
        }
    }
}

void RouteDriver::Update() {
    VehicleController* car = vehicle.Get();
    if (!car) return;
    if (route.size() < 2) {
        // A route without length gives nothing to follow: stand still instead of dividing by it.
        if (!reportedEmpty_) Engine::Debug::LogWarning("RouteDriver has no route to follow; holding the car", this);
        // The warning is written once, while the braking input goes out every frame.
        reportedEmpty_ = true;
        car->SetInputValues(0.0f, 0.0f, 1.0f, 0.0f);
        return;
    }
    const Engine::Transform& t = GetTransform();
    const Engine::Vector3 position = t.Position();
    const std::size_t n = route.size();

    // Advance past the waypoints that are reached or behind.
    for (std::size_t guard = 0; guard < n; ++guard) {
        const Engine::Vector3 to = route[static_cast<std::size_t>(next_)] - position;
        const Engine::Vector3 seg = route[(static_cast<std::size_t>(next_) + 1) % n] - route[static_cast<std::size_t>(next_)];
        // Stays on a waypoint that is beyond lookAhead over the ground and still lies in the
        // direction of its outgoing segment. The guard ends the search after one round, as with
        // every waypoint inside lookAhead this test would never stop it.
        if (Engine::Vector3(to.x, 0.0f, to.z).Magnitude() > lookAhead && Engine::Vector3::Dot(to, seg) > 0.0f) break;
        next_ = (next_ + 1) % static_cast<int>(n);
        if (next_ == 0) ++laps_;
    }
    const Engine::Vector3 target = route[static_cast<std::size_t>(next_)];
    const Engine::Vector3 local = t.InverseTransformPoint(target);
    // The floor on z keeps a target beside or behind the car on its own side: x = 5, z = -3 gives
    // about 89 degrees, so full lock to the right.
    const float angle = std::atan2(local.x, std::max(local.z, 0.1f)) * 57.29578f; // degrees, right positive
    // Full lock from 30 degrees on; 15 degrees gives half.
    const float steer = Engine::Math::Clamp(angle / 30.0f, -1.0f, 1.0f);

    // Slow down for the bend ahead: the turn between the next two segments.
    const Engine::Vector3 a = route[(static_cast<std::size_t>(next_) + 1) % n] - target;
    // Spans two segments, so a bend that begins one waypoint later already counts. On a route of
    // two points it is zero and the bend stays 0.
    const Engine::Vector3 b = route[(static_cast<std::size_t>(next_) + 3) % n] - route[(static_cast<std::size_t>(next_) + 1) % n];
    float bend = 0.0f;
    if (a.SqrMagnitude() > 0.0f && b.SqrMagnitude() > 0.0f)
        bend = std::acos(Engine::Math::Clamp(Engine::Vector3::Dot(a.Normalized(), b.Normalized()), -1.0f, 1.0f));
    // The bend is in radians: 0.2 gives a factor of 0.7, so 63 of 90 km/h. The floor of 0.45 is
    // reached at about 0.37.
    const float wanted = targetSpeed * Engine::Math::Clamp(1.0f - bend * 1.5f, 0.45f, 1.0f);
    const float speed = car->CurrentSpeed();
    const float throttle = speed < wanted ? 1.0f : 0.0f;
    // Up to 10 km/h above the wanted speed the car coasts, so it does not flip between throttle
    // and brake.
    const float brake = speed > wanted + 10.0f ? 0.5f : 0.0f;
    car->SetInputValues(throttle, steer, brake, 0.0f);
}

} // namespace Client
