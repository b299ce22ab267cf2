/*
 * Declares a front without state of its own: the class has only static functions and constants,
 * and the settings live in the physics world. Casts move a ray or a sphere along a direction and
 * return hits, while overlaps list the colliders touching a volume at one place. The mask and
 * distance constants supply the default arguments.
 */
#pragma once
// The static physics queries and settings game code calls, on the current world's physics.
// Without installed physics every query misses and a setting is logged and dropped.
//
// Triggers: queries hit trigger colliders unless told otherwise (queriesHitTriggers starts true);
// TriggerQuery::UseGlobal follows that setting.
#include <cstdint>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsCommon.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

// A forward declaration is enough, since only pointers to it appear here.
class Collider;

class Physics {
public:
    // A mask, not a layer number: 1 << 2 is 4, bit 2 alone.
    static constexpr std::int32_t IgnoreRaycastLayer = 1 << 2;
    // All bits but that one: ~4 is -5, or 0xFFFFFFFB when read as unsigned.
    static constexpr std::int32_t DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr std::int32_t AllLayers = -1;
    // The largest finite float rather than a true infinity, so std::isfinite holds for it and
    // multiplying it by zero gives 0, not NaN.
    static constexpr float Infinity = 3.40282347e+38f;

    static Vector3 gravity();
    static void SetGravity(Vector3 gravity);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    // False when no physics is installed, the same answer as for a pair that is not ignored.
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                        std::int32_t layerMask = DefaultRaycastLayers,
                        TriggerQuery query = TriggerQuery::UseGlobal);
    // A RaycastHit variable as the third argument picks this overload, a float the one above.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance = Infinity,
                        std::int32_t layerMask = DefaultRaycastLayers,
                        TriggerQuery query = TriggerQuery::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance = Infinity,
                        std::int32_t layerMask = DefaultRaycastLayers,
                        TriggerQuery query = TriggerQuery::UseGlobal);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                                              std::int32_t layerMask = DefaultRaycastLayers,
                                              TriggerQuery query = TriggerQuery::UseGlobal);
    // The end point bounds the cast, so there is no maxDistance; start equal to end returns false.
    static bool Linecast(Vector3 start, Vector3 end, std::int32_t layerMask = DefaultRaycastLayers,
                         TriggerQuery query = TriggerQuery::UseGlobal);
    static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hitInfo, std::int32_t layerMask = DefaultRaycastLayers,
                         TriggerQuery query = TriggerQuery::UseGlobal);
    // Colliders the sphere already touches at `origin` are not reported.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hitInfo,
                           float maxDistance = Infinity, std::int32_t layerMask = DefaultRaycastLayers,
                           TriggerQuery query = TriggerQuery::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                                 float maxDistance = Infinity,
                                                 std::int32_t layerMask = DefaultRaycastLayers,
                                                 TriggerQuery query = TriggerQuery::UseGlobal);
    // The default mask is AllLayers, unlike that of the casts, so colliders on the bit
    // DefaultRaycastLayers leaves out are reported too.
    static std::vector<Collider*> OverlapSphere(Vector3 position, float radius, std::int32_t layerMask = AllLayers,
                                                TriggerQuery query = TriggerQuery::UseGlobal);
    // Half extents run from the centre to each face: (1, 1, 1) is a box 2 units wide. The
    // orientation need not have unit length.
    static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                             Quaternion orientation = Quaternion::identity,
                                             std::int32_t layerMask = AllLayers,
                                             TriggerQuery query = TriggerQuery::UseGlobal);
    // Defaults to DefaultRaycastLayers, so it can return false where OverlapSphere with its own
    // default finds a collider on bit 2.
    static bool CheckSphere(Vector3 position, float radius, std::int32_t layerMask = DefaultRaycastLayers,
                            TriggerQuery query = TriggerQuery::UseGlobal);
};

} // namespace Engine
