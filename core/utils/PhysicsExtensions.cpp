#include "core/utils/PhysicsExtensions.h"

#include <algorithm>

#include "core/utils/VectorExtensions.h"
#include "engine/physics/Physics.h"

namespace HelvarExtensions {

std::vector<Engine::RaycastHit> PhysicsExtensions::ConeCastAll(Engine::Vector3 origin, float maxRadius,
                                                               Engine::Vector3 direction, float maxDistance,
                                                               float coneAngle,
                                                               std::span<Engine::RaycastHit> sphereCastHits) {
    // Stepping back along the world z axis whatever the direction would shift the sweep sideways and
    // miss half of the cone for any direction but forward; step back along the direction instead.
    const Engine::Vector3 start = origin - direction.Normalized() * maxRadius;
    const std::vector<Engine::RaycastHit> all =
        Engine::Physics::SphereCastAll(start, maxRadius, direction, maxDistance, Engine::Physics::DefaultRaycastLayers);
    const std::size_t filled = std::min(all.size(), sphereCastHits.size());
    std::copy_n(all.begin(), filled, sphereCastHits.begin());

    std::vector<Engine::RaycastHit> inCone;
    for (std::size_t i = 0; i < filled; ++i) {
        const Engine::RaycastHit& hit = sphereCastHits[i];
        if (Vector3Extensions::Angle(direction, hit.point - origin) < coneAngle) inCone.push_back(hit);
    }
    return inCone;
}

} // namespace HelvarExtensions
