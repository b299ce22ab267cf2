/*
 * Carries one corner of the car on a damped spring. OnCreate measures the rest length from the
 * wheel's authored place, and each physics step casts a sphere over that length, pushes the body
 * up at the mount and moves the wheel to match.
 */
#include "race/ai/DorvexSuspension.h"

#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace Dorvex {

using Engine::Vector3;

void DorvexSuspension::OnCreate() {
    if (!carRigidBody) carRigidBody = GetComponentInParent<Engine::Rigidbody>(true);
    Engine::Transform* w = wheel.Get();
    if (!w) return;
    Engine::Transform& t = GetTransform();
    t.SetPosition(w->Position());
    Vector3 local = t.LocalPosition();
    // Lifts the mount to its parent's origin level, straight above the wheel, so the distance
    // measured next is the spring's length.
    t.SetLocalPosition({local.x, 0.0f, local.z});
    suspensionRestDist = Vector3::Distance(t.Position(), w->Position());
    wheelRestDistance = suspensionRestDist;
    Engine::SceneObject& wheelObject = w->GetSceneObject();
    if (auto* sphere = wheelObject.GetComponent<Engine::SphereCollider>()) {
        wheelRadius = sphere->Radius();
        Engine::Object::DestroyImmediate(sphere);
    }
    // The car's own body is spared, since the spring pushes on it.
    if (auto* body = wheelObject.GetComponent<Engine::Rigidbody>(); body && body != carRigidBody.Get())
        Engine::Object::DestroyImmediate(body);
}

void DorvexSuspension::PhysicsStep() {
    Engine::Rigidbody* body = carRigidBody.Get();
    if (!body) return;
    Engine::Transform& t = GetTransform();
    const Vector3 origin = t.Position();
    const Vector3 up = t.Up();
    rayDidHit = false;
    Engine::RaycastHit nearest;
    if (Engine::Physics::SphereCast(origin, wheelRadius, -up, nearest, suspensionRestDist,
                                    Engine::Physics::DefaultRaycastLayers, Engine::TriggerQuery::Ignore)) {
        if (nearest.rigidbody != body) {
            hit = nearest;
            rayDidHit = true;
        } else {
            // The car's own body is in the way (an odd template): look past it.
            for (const Engine::RaycastHit& h : Engine::Physics::SphereCastAll(
                     origin, wheelRadius, -up, suspensionRestDist, Engine::Physics::DefaultRaycastLayers,
                     Engine::TriggerQuery::Ignore)) {
                if (h.rigidbody == body) continue;
                // Keeps the nearest foreign hit whatever order the list comes in.
                if (!rayDidHit || h.distance < hit.distance) hit = h;
                rayDidHit = true;
            }
        }
    }
    Engine::Transform* w = wheel.Get();
    if (rayDidHit) {
        // Compression times strength, less damping: 0.1 m gives 4000. Four springs under 1000 kg
        // at 30 m/s² carry 7500 each and settle at 0.1875 m. A mount rising fast enough makes the
        // force negative.
        float force = (suspensionRestDist - hit.distance) * springStrength -
                      Vector3::Dot(up, body->GetPointVelocity(origin)) * springDamper;
        body->AddForceAtPosition(up * force, origin);
        // The hit distance is how far the sphere's centre travelled, so a tyre of that radius just
        // touches the road.
        if (w) w->SetPosition(origin - up * hit.distance);
    } else if (w) {
        // In the air the wheel covers a tenth of the way to full droop each step instead of
        // snapping.
        w->SetPosition(Vector3::Lerp(w->Position(), origin - up * wheelRestDistance, 0.1f));
    }
}

} // namespace Dorvex
