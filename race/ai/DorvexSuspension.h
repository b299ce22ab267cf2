#pragma once
// One wheel's spring of a computer car: a sphere cast down from the mount holds the body up with a
// spring-damper and places the wheel mesh on the road. It replaces the wheel's own physics (joint,
// sphere collider, rigid body), which are removed at creation.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {
class Rigidbody;
}

namespace Dorvex {

class DorvexSuspension : public Engine::Component {
public:
    DorvexSuspension() = default;
    DorvexSuspension(const DorvexSuspension&) = default;

    float suspensionRestDist = 0.0f;
    float wheelRadius = 0.34f;
    float springStrength = 40000.0f;
    float springDamper = 2000.0f;
    bool rayDidHit = false;
    Engine::RaycastHit hit;
    Engine::Ref<Engine::Rigidbody> carRigidBody;
    Engine::Ref<Engine::Transform> wheel;
    float wheelRestDistance = 0.0f;

protected:
    void OnCreate() override;
    void PhysicsStep() override;
};

} // namespace Dorvex
