#pragma once
// The sounds of a VehicleController car: the engine (one clip following the engine speed, or four
// clips cross-faded by engine speed and throttle), the driving wind, backfires, impacts and scrapes.
// Each sound is an audio source of its own under the car, on the race mixer's "Engine", "Vehicle"
// or "Collision" group.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/RandomSource.h"
#include "engine/math/Vector3.h"
#include "engine/render/AudioSource.h"
#include "race/vehicle/SurfaceTypes.h"

namespace Client {

class VehicleController;

class VehicleSound : public Engine::Component {
public:
    enum class EngineSoundMode { Simple = 0, Advanced = 1 };

    struct SimpleEngineSoundMode {
        std::string engineSound;
        float minEngineVolume = 0.5f;
        float maxEngineVolume = 1.0f;
        float minEnginePitch = 0.8f;
        float maxEnginePitch = 2.0f;
        bool autoCreateCurve = true;
        Engine::AnimationCurve engineAudioCurve; // engine speed / rev limit -> blend
    };

    struct AdvancedEngineSoundMode {
        std::string lowAcceleration, lowDeceleration, highAcceleration, highDeceleration;
        float lowPitchMin = 1.0f;
        float lowPitchMax = 2.0f;
        float pitchMultiplier = 1.0f;
        float highPitchMultiplier = 0.5f;
    };

    VehicleSound() = default;
    VehicleSound(const VehicleSound&) = default;

    // The car's sources, created under it at start and routed to the race mixer's groups.
    Engine::Ref<Engine::AudioSource> engineSimpleAudioSource;
    Engine::Ref<Engine::AudioSource> engineLowAccelAudioSource, engineLowDecelAudioSource, engineHighAccelAudioSource,
        engineHighDecelAudioSource;
    Engine::Ref<Engine::AudioSource> backfireAudioSource, windAudioSource, collisionImpactAudioSource,
        collisionScrapeAudioSource;
    EngineSoundMode engineSoundMode = EngineSoundMode::Simple;
    SimpleEngineSoundMode simpleEngineSound;
    AdvancedEngineSoundMode advancedEngineSound;
    std::vector<std::string> backfireSounds;
    float backfireVolume = 0.5f;
    float minBackfirePitch = 1.0f;
    float maxBackfirePitch = 1.0f;
    WindSettings windSettings;
    Engine::Ref<VehicleController> vehicleController;
    std::uint32_t randomSeed = 0;

    void BackfireSound();
    void PlayCollisionImpact(const SurfaceCollision& entry, Engine::Vector3 point, float volume);
    void PlayCollisionScrape(const SurfaceCollision& entry, Engine::Vector3 point, float volume);
    void KillCollisionSounds();
    void SimpleEngineSound();
    void AdvancedEngineSound();

protected:
    void Start() override;
    void Update() override;

private:
    void Wind();
    Engine::RandomSource random_;
};

} // namespace Client
