/*
 * Pushes a car forward while it follows another one fast enough. Start builds a trigger box on a
 * child object, and every physics step queries the space of that box directly instead of waiting
 * for trigger events. The nearest car found there is the leader, and its speed and this car's own
 * decide whether the push applies.
 */
#include "race/vehicle/Slipstream.h"

#include <limits>

#include "engine/core/LayerMask.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "race/RaceManager.h"
#include "race/vehicle/VehicleController.h"

namespace Client {

void Slipstream::Start() {
    rigid = GetComponent<Engine::Rigidbody>();
    vehicle = GetComponent<VehicleController>();
    Engine::SceneObject& child = GetSceneObject().GetWorld().CreateSceneObject("Slipstream Sesnor");
    child.GetTransform().SetParent(&GetTransform(), false);
    // With a zero local pose the child shares the car's origin and axes, so the box settings below
    // are in car space.
    child.GetTransform().SetLocalPositionAndRotation(Engine::Vector3::zero, Engine::Quaternion::identity);
    auto& box = child.AddComponent<Engine::BoxCollider>();
    box.SetIsTrigger(true);
    // Half the length plus 0.5 starts the box 0.5 m ahead of the car's origin: a length of 30 puts
    // the centre at 15.5 and the box from 0.5 to 30.5.
    box.SetCenter(Engine::Vector3(slipstreamSensorOffset.x, slipstreamSensorOffset.y, slipstreamSensorSize.z * 0.5f + 0.5f));
    box.SetSize(slipstreamSensorSize);
    sensor = &box;
    // The race sets one slipstream for every car; without a race the template's values stay.
    if (const RaceManager* race = RaceManager::instance) {
        minSpeed = race->minSipstreamSpeed;
        strength = race->slipstreamStrength;
    }
}

Engine::Collider* Slipstream::ClosestCollider() const {
    const Engine::BoxCollider* box = sensor.Get();
    const Engine::Rigidbody* own = rigid.Get();
    if (!box) return nullptr;
    const int layer = Engine::LayerMask::NameToLayer("Vehicle");
    // An unknown layer is negative, and shifting by a negative count below would be undefined.
    if (layer < 0) return nullptr;
    const Engine::Transform& t = box->GetTransform();
    const Engine::Vector3 center = t.TransformPoint(box->Center());
    // The query takes a world-space centre and half extents. Triggers are ignored, so the sensor
    // boxes of other cars are not taken for cars.
    const std::vector<Engine::Collider*> inside = Engine::Physics::OverlapBox(
        center, box->Size() * 0.5f, t.Rotation(), 1 << layer, Engine::TriggerQuery::Ignore);
    const Engine::Vector3 from = GetTransform().Position();
    Engine::Collider* closest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Engine::Collider* c : inside) {
        // Compared by body, because a car may carry several colliders on different objects.
        if (c->AttachedRigidbody() == own) continue;
        // Measured between origins, not surfaces; the square is enough for comparing.
        const float d = (c->GetTransform().Position() - from).SqrMagnitude();
        if (d < best) {
            best = d;
            closest = c;
        }
    }
    return closest;
}

void Slipstream::PhysicsStep() {
    Engine::Rigidbody* body = rigid.Get();
    const VehicleController* car = vehicle.Get();
    if (!body || !car) return;
    const Engine::Collider* leader = ClosestCollider();
    const Engine::Rigidbody* leaderBody = leader ? leader->AttachedRigidbody() : nullptr;
    // From m/s to km/h, the unit of minSpeed: 25 m/s is 90. Only the amount counts, not the
    // direction of travel.
    const float leaderSpeed = leaderBody ? leaderBody->Velocity().Magnitude() * 3.6f : 0.0f;
    // The body test matters when minSpeed is 0: without a leader the speed is 0, which would pass
    // the first test.
    if (leaderSpeed >= minSpeed && leaderBody) {
        // The flag depends on speed alone, so it stays on with the throttle released, when the
        // push is 0. At strength 4 and half throttle the push is 2 m/s², whatever the car's mass.
        slipstreamActive = car->CurrentSpeed() >= minSpeed;
        if (slipstreamActive)
            body->AddForce(GetTransform().Forward() * (strength * car->throttleInput()), Engine::ForceMode::Acceleration);
    } else {
        slipstreamActive = false;
    }
}

} // namespace Client
