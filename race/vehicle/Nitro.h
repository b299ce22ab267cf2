#pragma once
// A rechargeable nitro tank. While the switch is on and the driver is on the throttle the car is
// pushed forward and the tank drains; with the switch off it refills. The push and the drain happen
// together in the physics step, so a boost gives the same push at any frame rate and no charge is
// spent without pushing; the sound and the flames follow every frame.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Rigidbody;
}

namespace Client {

class VehicleController;

class Nitro : public Engine::Component {
public:
    struct SoundState {
        std::string clip;
        float volume = 0.0f;
        float pitch = 1.0f;
        bool loop = true;
        bool playing = false;
    };

    Nitro() = default;
    Nitro(const Nitro&) = default;

    float force = 2.0f;            // m/s² while boosting
    float capacity = 1.0f;         // tank level 0..1
    float depletionRate = 0.25f;   // per second of boost
    float regenerationRate = 0.1f; // per second with the switch off
    std::string nitroSound;
    float maxVolume = 1.0f;
    float minPitch = 0.5f;
    float maxPitch = 1.5f;
    std::vector<Engine::Ref<Engine::SceneObject>> nitroParticleEffects; // told "Play"/"Stop" by name
    bool particlesEmitting = false;
    Engine::Ref<VehicleController> carController;
    Engine::Ref<Engine::Rigidbody> rigid;
    SoundState nitroAudioSource;
    bool nitroActive = false;

    // Switch on, throttle applied and fuel left.
    bool IsBoosting() const;
    void PlayParticleSystems();
    void StopParticleSystems();

protected:
    void Start() override;
    void Update() override;
    void PhysicsStep() override;
};

} // namespace Client
