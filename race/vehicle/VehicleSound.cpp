#include "race/vehicle/VehicleSound.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "race/vehicle/SurfaceManager.h"
#include "race/vehicle/VehicleController.h"

namespace Client {

namespace {

VehicleSound::Channel MakeChannel(std::string clip, bool loop, bool play, std::string group) {
    VehicleSound::Channel c;
    c.clip = std::move(clip);
    c.group = std::move(group);
    c.loop = loop;
    c.playing = play;
    c.created = true;
    return c;
}

} // namespace

void VehicleSound::Start() {
    random_.InitState(randomSeed);
    vehicleController = GetComponent<VehicleController>();
    if (SurfaceManager* manager = GetSceneObject().GetWorld().FindInScene<SurfaceManager>())
        windSettings = manager->wind();

    engineSimpleAudioSource = MakeChannel(simpleEngineSound.engineSound, true, true, "Engine");
    engineLowAccelAudioSource = MakeChannel(advancedEngineSound.lowAcceleration, true, true, "Engine");
    engineLowDecelAudioSource = MakeChannel(advancedEngineSound.lowDeceleration, true, true, "Engine");
    engineHighAccelAudioSource = MakeChannel(advancedEngineSound.highAcceleration, true, true, "Engine");
    engineHighDecelAudioSource = MakeChannel(advancedEngineSound.highDeceleration, true, true, "Engine");
    backfireAudioSource = MakeChannel({}, false, false, "Engine");
    windAudioSource = MakeChannel(windSettings.windSound, true, true, "Vehicle");
    collisionImpactAudioSource = MakeChannel({}, false, false, "Collision");
    collisionScrapeAudioSource = MakeChannel({}, true, false, "Collision");

    if (simpleEngineSound.autoCreateCurve)
        simpleEngineSound.engineAudioCurve =
            Engine::AnimationCurve({Engine::Keyframe(0.0f, 0.0f, 0.0f, 0.0f), Engine::Keyframe(1.0f, 1.0f, 2.0f, 2.0f)});
}

void VehicleSound::Update() {
    if (!vehicleController) return;
    if (engineSoundMode == EngineSoundMode::Simple) SimpleEngineSound();
    else AdvancedEngineSound();
    Wind();
}

void VehicleSound::SimpleEngineSound() {
    const VehicleController* car = vehicleController.Get();
    if (!car || !engineSimpleAudioSource.created) return;
    const float ratio = car->maxEngineRPM != 0.0f ? car->engineRPM / car->maxEngineRPM : 0.0f;
    const float t = Engine::Math::Clamp(simpleEngineSound.engineAudioCurve.Evaluate(ratio), 0.0f, 1.0f);
    const SimpleEngineSoundMode& m = simpleEngineSound;
    engineSimpleAudioSource.pitch = m.minEnginePitch + t * (m.maxEnginePitch - m.minEnginePitch);
    engineSimpleAudioSource.volume = m.minEngineVolume + t * (m.maxEngineVolume - m.minEngineVolume);
}

void VehicleSound::AdvancedEngineSound() {
    const VehicleController* car = vehicleController.Get();
    if (!car) return;
    const AdvancedEngineSoundMode& m = advancedEngineSound;
    const float a = std::fabs(car->DriveThrottle());
    const float ratio = car->maxEngineRPM != 0.0f ? car->engineRPM / car->maxEngineRPM : 0.0f;
    const float r = Engine::Math::Clamp(ratio, 0.0f, 1.0f);
    const float p = std::min(m.lowPitchMin + (m.lowPitchMax - m.lowPitchMin) * ratio, m.lowPitchMax);
    engineLowAccelAudioSource.pitch = engineLowDecelAudioSource.pitch = p * m.pitchMultiplier;
    engineHighAccelAudioSource.pitch = engineHighDecelAudioSource.pitch = p * m.highPitchMultiplier * m.pitchMultiplier;
    const float accel = 1.0f - (1.0f - a) * (1.0f - a);
    const float decel = 1.0f - a * a;
    const float low = 1.0f - r * r;
    const float high = 1.0f - (1.0f - r) * (1.0f - r);
    engineLowAccelAudioSource.volume = accel * low;
    engineLowDecelAudioSource.volume = decel * low;
    engineHighAccelAudioSource.volume = accel * high;
    engineHighDecelAudioSource.volume = decel * high;
}

void VehicleSound::Wind() {
    const VehicleController* car = vehicleController.Get();
    if (!car || windAudioSource.clip.empty()) return;
    const float span = windSettings.maxSpeed - windSettings.minSpeed;
    float volume = span != 0.0f ? Engine::Math::Clamp((car->CurrentSpeed() - windSettings.minSpeed) / span, 0.0f, 1.0f) : 0.0f;
    windAudioSource.volume = std::min(volume, windSettings.maxVolume);
    windAudioSource.pitch = random_.Range(0.9f, 1.0f);
}

void VehicleSound::BackfireSound() {
    if (!backfireAudioSource.created || backfireSounds.empty()) return;
    backfireAudioSource.clip = backfireSounds[static_cast<std::size_t>(random_.Range(0, static_cast<int>(backfireSounds.size())))];
    backfireAudioSource.volume = backfireVolume;
    backfireAudioSource.pitch = random_.Range(minBackfirePitch, maxBackfirePitch);
    backfireAudioSource.playing = true;
    ++backfireAudioSource.plays;
}

void VehicleSound::PlayCollisionImpact(const SurfaceCollision& entry, Engine::Vector3 point, float volume) {
    if (!collisionImpactAudioSource.created) return;
    Channel& c = collisionImpactAudioSource;
    c.localPosition = GetTransform().InverseTransformPoint(point);
    if (c.clip != entry.collisionSound) c.clip = entry.collisionSound;
    c.volume = volume;
    c.pitch = random_.Range(0.9f, 1.1f);
    c.playing = true;
    ++c.plays;
}

void VehicleSound::PlayCollisionScrape(const SurfaceCollision& entry, Engine::Vector3 point, float volume) {
    if (!collisionScrapeAudioSource.created) return;
    Channel& c = collisionScrapeAudioSource;
    c.localPosition = GetTransform().InverseTransformPoint(point);
    if (c.clip != entry.collisionScrapeSound) c.clip = entry.collisionScrapeSound;
    c.volume = volume;
    c.pitch = random_.Range(0.9f, 1.1f);
    if (!c.playing) {
        c.playing = true;
        ++c.plays;
    }
}

void VehicleSound::KillCollisionSounds() { collisionScrapeAudioSource.playing = false; }

} // namespace Client
