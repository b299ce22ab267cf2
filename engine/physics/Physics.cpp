/*
 * Forwards static queries and settings to the physics of the current World, looked up anew on each
 * call. Arguments are converted to Bullet types on the way in, and results come back as engine
 * vectors and Collider pointers resolved from shape handles. Without physics, getters and queries
 * quietly give a default or a miss, while setters log a warning. The shorter Raycast and Linecast
 * overloads funnel into the full Raycast, so a change there reaches them too.
 */
#include "engine/physics/Physics.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

using namespace PhysicsConvert;

namespace {

PhysicsWorld* CurrentWorld() {
    PhysicsScene* s = PhysicsScene::Current();
    return s ? &s->GetPhysicsWorld() : nullptr;
}

// Setters use this in place of CurrentWorld so that a dropped setting leaves a trace in the log.
// It still returns null, which the caller must test.
PhysicsWorld* WorldForSetting(const char* what) {
    PhysicsWorld* w = CurrentWorld();
    if (!w) Debug::LogWarning(std::string("[Physics] ") + what + ": no physics is installed on the current world");
    return w;
}

RaycastHit ToHit(const PhysicsWorld& w, const PhysicsHit& h) {
    RaycastHit hit;
    hit.point = ToVector3(h.point);
    hit.normal = ToVector3(h.normal);
    hit.distance = h.distance;
    // PhysicsScene::AttachCollider stores the Collider itself as the shape's user pointer; the
    // cast holds only as long as shapes carry nothing else there.
    hit.collider = static_cast<Collider*>(w.ShapeUser(h.shape));
    hit.rigidbody = hit.collider ? hit.collider->AttachedRigidbody() : nullptr;
    // The body's transform wins over the collider's, so a hit on a child collider reports the
    // object that moves as a whole. It stays null when the handle resolves to no collider.
    hit.transform = hit.rigidbody ? &hit.rigidbody->GetTransform() : (hit.collider ? &hit.collider->GetTransform() : nullptr);
    return hit;
}

std::vector<Collider*> ToColliders(const PhysicsWorld& w, const std::vector<PhysicsShapeId>& shapes) {
    std::vector<Collider*> out;
    // Handles that resolve to no collider are left out, so the result can be shorter than the
    // input.
    for (auto id : shapes)
        if (auto* c = static_cast<Collider*>(w.ShapeUser(id))) out.push_back(c);
    return out;
}

// Keeps the bit pattern: -1 becomes 0xFFFFFFFF, with all layer bits set.
std::uint32_t Mask(std::int32_t layerMask) { return static_cast<std::uint32_t>(layerMask); }

} // namespace

Vector3 Physics::gravity() {
    PhysicsWorld* w = CurrentWorld();
    // The fallback is a fixed value, not one remembered from an earlier SetGravity.
    return w ? ToVector3(w->Gravity()) : Vector3(0.0f, -9.81f, 0.0f);
}
void Physics::SetGravity(Vector3 g) {
    if (PhysicsWorld* w = WorldForSetting("SetGravity")) w->SetGravity(ToBt(g));
}
bool Physics::queriesHitTriggers() {
    PhysicsWorld* w = CurrentWorld();
    return w ? w->QueriesHitTriggers() : true;
}
void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* w = WorldForSetting("SetQueriesHitTriggers")) w->SetQueriesHitTriggers(hit);
}
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (PhysicsWorld* w = WorldForSetting("IgnoreLayerCollision")) w->IgnoreLayerCollision(layer1, layer2, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    PhysicsWorld* w = CurrentWorld();
    return w && w->GetIgnoreLayerCollision(layer1, layer2);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::int32_t layerMask,
                      TriggerQuery query) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask, query);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance,
                      std::int32_t layerMask, TriggerQuery query) {
    PhysicsWorld* w = CurrentWorld();
    if (!w) return false;
    auto hit = w->Raycast(ToBt(origin), ToBt(direction), maxDistance, Mask(layerMask), query);
    if (!hit) return false;
    // Written only on a hit; after a miss the caller's hitInfo keeps its old contents.
    hitInfo = ToHit(*w, *hit);
    return true;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, std::int32_t layerMask,
                      TriggerQuery query) {
    return Raycast(ray.origin, ray.direction, hitInfo, maxDistance, layerMask, query);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            std::int32_t layerMask, TriggerQuery query) {
    std::vector<RaycastHit> out;
    PhysicsWorld* w = CurrentWorld();
    if (!w) return out;
    for (const auto& h : w->RaycastAll(ToBt(origin), ToBt(direction), maxDistance, Mask(layerMask), query))
        out.push_back(ToHit(*w, h));
    return out;
}

bool Physics::Linecast(Vector3 start, Vector3 end, std::int32_t layerMask, TriggerQuery query) {
    RaycastHit ignored;
    return Linecast(start, end, ignored, layerMask, query);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hitInfo, std::int32_t layerMask,
                       TriggerQuery query) {
    const Vector3 d = end - start;
    const float length = d.Magnitude();
    // Equal points give no direction, and dividing by a zero length would spoil the ray, so this
    // counts as a miss.
    if (length <= 0.0f) return false;
    // From (0, 0, 0) to (0, 0, 5) this casts along (0, 0, 1) for at most 5, so nothing beyond the
    // end point counts.
    return Raycast(start, d / length, hitInfo, length, layerMask, query);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hitInfo, float maxDistance,
                         std::int32_t layerMask, TriggerQuery query) {
    PhysicsWorld* w = CurrentWorld();
    if (!w) return false;
    auto hit = w->SphereCast(ToBt(origin), radius, ToBt(direction), maxDistance, Mask(layerMask), query);
    if (!hit) return false;
    hitInfo = ToHit(*w, *hit);
    return true;
}

std::vector<RaycastHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                               std::int32_t layerMask, TriggerQuery query) {
    std::vector<RaycastHit> out;
    PhysicsWorld* w = CurrentWorld();
    if (!w) return out;
    for (const auto& h : w->SphereCastAll(ToBt(origin), radius, ToBt(direction), maxDistance, Mask(layerMask), query))
        out.push_back(ToHit(*w, h));
    return out;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, std::int32_t layerMask,
                                              TriggerQuery query) {
    PhysicsWorld* w = CurrentWorld();
    if (!w) return {};
    return ToColliders(*w, w->OverlapSphere(ToBt(position), radius, Mask(layerMask), query));
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                           std::int32_t layerMask, TriggerQuery query) {
    PhysicsWorld* w = CurrentWorld();
    if (!w) return {};
    // The rotation is normalized here because ToBt for a bare quaternion copies the components as
    // they are.
    return ToColliders(*w, w->OverlapBox(ToBt(center), ToBt(halfExtents), ToBt(Quaternion::Normalize(orientation)),
                                         Mask(layerMask), query));
}

bool Physics::CheckSphere(Vector3 position, float radius, std::int32_t layerMask, TriggerQuery query) {
    // Builds the whole overlap list just to see whether it is empty, so it costs as much as
    // OverlapSphere.
    return !OverlapSphere(position, radius, layerMask, query).empty();
}

} // namespace Engine
