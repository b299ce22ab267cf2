#pragma once
// Physics queries shaped for gameplay: a cone made of a sphere cast and an angle filter.
#include <span>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace HelvarExtensions {

class PhysicsExtensions {
public:
    // The hits of a sphere of `maxRadius` swept along `direction` for `maxDistance` (default layers)
    // whose point lies less than `coneAngle` degrees off `direction`, seen from `origin`. The sweep
    // starts `maxRadius` behind `origin` along `direction`, so that what touches the origin is found
    // too. `sphereCastHits` is the caller's reusable buffer: the cast fills at most its size, nearest
    // first, and only the entries filled by this cast are considered.
    static std::vector<Engine::RaycastHit> ConeCastAll(Engine::Vector3 origin, float maxRadius,
                                                       Engine::Vector3 direction, float maxDistance, float coneAngle,
                                                       std::span<Engine::RaycastHit> sphereCastHits);
};

} // namespace HelvarExtensions
