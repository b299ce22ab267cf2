/*
 * Drains a tank into forward push during physics steps, and refills it and blends sound and
 * particles during frame updates. Both sides ask IsBoosting afresh, so once a physics step empties
 * the tank, the next frame starts fading the sound and stops the effects.
 */
#include "race/vehicle/Nitro.h"

#include <algorithm>

#include "engine/core/MethodRegistry.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "race/vehicle/VehicleController.h"

namespace Client {

void Nitro::Start() {
    carController = GetComponent<VehicleController>();
    rigid = GetComponent<Engine::Rigidbody>();
    // The sound counts as playing from the start and is silent only through its volume of 0;
    // Update then moves volume and pitch.
    nitroAudioSource = SoundState{};
    nitroAudioSource.clip = nitroSound;
    nitroAudioSource.playing = true;
}

bool Nitro::IsBoosting() const {
    const VehicleController* car = carController.Get();
    return nitroActive && car && car->throttleInput() > 0.0f && capacity > 0.0f;
}

void Nitro::PhysicsStep() {
    Engine::Rigidbody* body = rigid.Get();
    if (!body || !IsBoosting()) return;
    const float dt = Engine::Time::fixedDeltaTime();
    const float rate = std::max(0.0f, depletionRate);
    // The last drop of the tank gives its share of a step's push, not a whole one.
    float share = 1.0f;
    // Must be worked out before the tank is lowered. At a rate of 0.25 and a step of 0.02 s a full
    // step costs 0.005; with 0.002 left the share is 0.4. A rate of 0 keeps the share at 1 and the
    // tank level.
    if (rate > 0.0f && dt > 0.0f) share = std::min(1.0f, capacity / (rate * dt));
    capacity = Engine::Math::MoveTowards(capacity, 0.0f, rate * dt);
    body->AddRelativeForce(Engine::Vector3(0.0f, 0.0f, force * share), Engine::ForceMode::Acceleration);
}

void Nitro::Update() {
    const float dt = Engine::Time::deltaTime();
    if (IsBoosting()) {
        // Volume moves by 2 per second and pitch by 1, so silence to a volume of 1 takes half a
        // second.
        nitroAudioSource.volume = Engine::Math::MoveTowards(nitroAudioSource.volume, maxVolume, 2.0f * dt);
        nitroAudioSource.pitch = Engine::Math::MoveTowards(nitroAudioSource.pitch, maxPitch, dt);
        // The flag limits the message to the change of state, instead of sending it every frame.
        if (!particlesEmitting) PlayParticleSystems();
        return;
    }
    // Tests the switch, not the boost: with the switch held on and the throttle released, or the
    // tank empty, the level stays where it is.
    if (!nitroActive) capacity = Engine::Math::MoveTowards(capacity, 1.0f, std::max(0.0f, regenerationRate) * dt);
    nitroAudioSource.volume = Engine::Math::MoveTowards(nitroAudioSource.volume, 0.0f, 2.0f * dt);
    nitroAudioSource.pitch = Engine::Math::MoveTowards(nitroAudioSource.pitch, minPitch, dt);
    if (particlesEmitting) StopParticleSystems();
}

void Nitro::PlayParticleSystems() {
    for (const auto& effect : nitroParticleEffects)
        if (effect) effect->SendMessage("Play", Engine::MethodValue(), Engine::SendMessageOptions::DontRequireReceiver);
    particlesEmitting = true;
}

void Nitro::StopParticleSystems() {
    for (const auto& effect : nitroParticleEffects)
        if (effect) effect->SendMessage("Stop", Engine::MethodValue(), Engine::SendMessageOptions::DontRequireReceiver);
    particlesEmitting = false;
}

} // namespace Client
