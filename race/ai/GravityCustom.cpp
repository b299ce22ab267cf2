/*
 * Replaces built-in gravity with a force of acceleration times mass, so heavy and light cars fall
 * alike.
 */
#include "race/ai/GravityCustom.h"

#include "engine/physics/Rigidbody.h"

namespace Dorvex {

void GravityCustom::Start() {
    if (!rb) rb = GetComponent<Engine::Rigidbody>();
    if (rb) rb->SetUseGravity(false);
}

void GravityCustom::PhysicsStep() {
    if (Engine::Rigidbody* body = rb.Get()) body->AddForce(Engine::Vector3::up * (gravity * body->Mass()));
}

} // namespace Dorvex
