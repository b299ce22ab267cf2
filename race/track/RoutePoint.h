#pragma once
// A point of a track route: where it is and which way the route runs there.
#include "engine/math/Vector3.h"

struct RoutePoint {
    Engine::Vector3 position;
    Engine::Vector3 direction; // unit, or zero where the route does not advance
};
