#pragma once
// A computer car's own gravity: the body's built-in gravity is switched off and this acceleration
// (m/s^2 along world up, negative = down) is applied every physics step instead.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Rigidbody;
}

namespace Dorvex {

class GravityCustom : public Engine::Component {
public:
    GravityCustom() = default;
    GravityCustom(const GravityCustom&) = default;

    Engine::Ref<Engine::Rigidbody> rb;
    float gravity = -30.0f;

protected:
    void Start() override;
    void PhysicsStep() override;
};

} // namespace Dorvex
