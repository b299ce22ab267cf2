#pragma once
// Slipstream: a long trigger box ahead of the car watches the cars on the "Vehicle" layer; while the
// closest one in it and this car both go at least `minSpeed`, this car is pushed forward in
// proportion to its throttle.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Engine {
class BoxCollider;
class Collider;
class Rigidbody;
} // namespace Engine

namespace Client {

class VehicleController;

class Slipstream : public Engine::Component {
public:
    Slipstream() = default;
    Slipstream(const Slipstream&) = default;

    Engine::Vector3 slipstreamSensorSize{1.0f, 1.0f, 30.0f};
    Engine::Vector3 slipstreamSensorOffset;
    Engine::Ref<Engine::Rigidbody> rigid;
    Engine::Ref<VehicleController> vehicle;
    Engine::Ref<Engine::BoxCollider> sensor; // the trigger box on the child "Slipstream Sesnor"
    float minSpeed = 0.0f;  // km/h
    float strength = 0.0f;  // m/s² at full throttle
    bool slipstreamActive = false;

    // The closest car collider inside the box (not this car's own), null when none.
    Engine::Collider* ClosestCollider() const;

protected:
    void Start() override;
    void PhysicsStep() override;
};

} // namespace Client
