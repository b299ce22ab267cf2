#pragma once
// A trailer hitched to a car: its wheel meshes follow its wheels, and while active its wheels roll
// with a light drive so it does not drag, its lights signal and it collides with the car it hangs on.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Rigidbody;
class WheelCollider;
} // namespace Engine

// The trailer's hitch: the body it hangs on and whether the two collide. Our physics has no joints:
// the hitch is kept as the trailer's settings, and the flag is not read by the simulation yet.
class TrailerHitch : public Engine::Component {
public:
    TrailerHitch() = default;
    TrailerHitch(const TrailerHitch&) = default;

    Engine::Ref<Engine::Rigidbody> connectedBody;
    bool enableCollision = false;
};

class Trailer : public Engine::Component {
public:
    Trailer() = default;
    Trailer(const Trailer&) = default;

    static constexpr float kDriveTorque = 0.5f; // N·m on each grounded wheel while active

    std::vector<Engine::Ref<Engine::WheelCollider>> Wheel_Colliders;
    std::vector<Engine::Ref<Engine::Transform>> Wheel_Transforms; // same order and count
    Engine::Ref<Engine::Rigidbody> rigid;
    Engine::Vector3 centerOfMass;
    bool isActive = false;

    void SetActive(bool state);

protected:
    void Start() override;
    void Update() override;
};
