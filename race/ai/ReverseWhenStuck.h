#pragma once
// Backs a computer car out when it has stood nearly still for `reverseStartTime` seconds: the driver
// is switched off for `reverseTime` seconds of frames while this pushes the car backwards, then
// switched on again. Enabled by the driver's start_Vehicle, disabled while the car is held.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Rigidbody;
}

namespace Dorvex {

class AiCarContrtoller;

class ReverseWhenStuck : public Engine::Component {
public:
    ReverseWhenStuck() = default;
    ReverseWhenStuck(const ReverseWhenStuck&) = default;

    Engine::Ref<AiCarContrtoller> aiCarController;
    Engine::Ref<Engine::Rigidbody> rb;
    float minVelocityToReverse = 1.0f; // m/s
    Engine::Ref<Engine::Transform> groundCheck;
    float speedValue = 0.0f;
    float reverseTime = 1.5f;          // seconds
    float velocity = 0.0f;
    float timeToStartReverse = 0.0f;
    float reverseStartTime = 3.0f;
    bool TakingReverse = false;

protected:
    void OnCreate() override;
    void PhysicsStep() override;
    // The reverse run advances once per frame by the frame's duration.
    void Update() override;

private:
    bool runActive_ = false;
    float runElapsed_ = 0.0f;
};

} // namespace Dorvex
