#pragma once
// A plain driver that follows a closed waypoint route: it steers at a point ahead on the route and
// holds a target speed, slowing for bends. It writes the car's inputs every frame like any other
// driver, so tests and benchmarks can drive cars around the test tracks.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Client {

class VehicleController;

class RouteDriver : public Engine::Component {
public:
    RouteDriver() = default;
    RouteDriver(const RouteDriver&) = default;

    std::vector<Engine::Vector3> route; // closed loop, in driving order
    float targetSpeed = 90.0f;          // km/h on the straights
    float lookAhead = 12.0f;            // metres
    Engine::Ref<VehicleController> vehicle; // found on the object when not set

    int NextWaypoint() const { return next_; }
    // Laps completed (each time the route index wraps).
    int Laps() const { return laps_; }

protected:
    void Start() override;
    void Update() override;

private:
    int next_ = 0;
    int laps_ = 0;
    bool reportedEmpty_ = false;
};

} // namespace Client
