/*
 * Creates the car's audio sources at start, then sets the pitch and volume of the engine and wind
 * loops each frame from the state of the VehicleController. Backfires, impacts and scrapes are
 * driven by calls instead: each picks its clip, level and pitch at that moment on a source that
 * was created without a clip. Start has to run first, because the source references are filled
 * there, and the playing methods do nothing while theirs is null. Wind, backfires and collisions
 * draw from one seeded random source, so the order of calls decides which number each one gets.
 */
#include "race/vehicle/VehicleSound.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/core/Transform.h"
#include "race/Helper.h"
#include "race/vehicle/AudioClips.h"
#include "race/vehicle/SurfaceManager.h"
#include "race/vehicle/VehicleController.h"

namespace Client {

namespace {

Engine::AudioSource& MakeSource(const std::string& clip, bool loop, bool play, Engine::Transform& car, AudioGroup group) {
    return Helper::CreateAudioSource(AudioClips::Named(clip), 0.0f, loop, play, &car, group);
}

// The sound's clip becomes `clip` when it is another one.
void UseClip(Engine::AudioSource& source, const std::string& clip) {
    // The second test retries a clip whose name already matches but which is not loaded. An empty
    // name is left out, since there is nothing to load for it.
    if (source.ClipName() != clip || (!clip.empty() && !source.Clip())) source.SetClip(AudioClips::Named(clip));
}

} // namespace

void VehicleSound::Start() {
    random_.InitState(randomSeed);
    vehicleController = GetComponent<VehicleController>();
    // Must come before the wind source is created, which takes its clip from these settings.
    // Without a surface manager the component keeps its own.
    if (SurfaceManager* manager = GetSceneObject().GetWorld().FindInScene<SurfaceManager>())
        windSettings = manager->wind();

    Engine::Transform& car = GetTransform();
    engineSimpleAudioSource = &MakeSource(simpleEngineSound.engineSound, true, true, car, AudioGroup::Engine);
    engineLowAccelAudioSource = &MakeSource(advancedEngineSound.lowAcceleration, true, true, car, AudioGroup::Engine);
    engineLowDecelAudioSource = &MakeSource(advancedEngineSound.lowDeceleration, true, true, car, AudioGroup::Engine);
    engineHighAccelAudioSource = &MakeSource(advancedEngineSound.highAcceleration, true, true, car, AudioGroup::Engine);
    engineHighDecelAudioSource = &MakeSource(advancedEngineSound.highDeceleration, true, true, car, AudioGroup::Engine);
    backfireAudioSource = &MakeSource({}, false, false, car, AudioGroup::Engine);
    windAudioSource = &MakeSource(windSettings.windSound, true, true, car, AudioGroup::Vehicle);
    collisionImpactAudioSource = &MakeSource({}, false, false, car, AudioGroup::Collision);
    // Loops but does not start yet; PlayCollisionScrape starts it and KillCollisionSounds ends it.
    collisionScrapeAudioSource = &MakeSource({}, true, false, car, AudioGroup::Collision);

    // Replaces any curve set beforehand. The new one runs from 0 at standstill to 1 at the rev
    // limit.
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
    Engine::AudioSource* source = engineSimpleAudioSource.Get();
    if (!car || !source) return;
    const float ratio = car->maxEngineRPM != 0.0f ? car->engineRPM / car->maxEngineRPM : 0.0f;
    // Clamped so that neither the curve nor an engine speed past the limit can push pitch or
    // volume outside the configured range. With the default settings, t = 0.25 gives pitch 1.1 and
    // volume 0.625.
    const float t = Engine::Math::Clamp(simpleEngineSound.engineAudioCurve.Evaluate(ratio), 0.0f, 1.0f);
    const SimpleEngineSoundMode& m = simpleEngineSound;
    source->SetPitch(m.minEnginePitch + t * (m.maxEnginePitch - m.minEnginePitch));
    source->SetVolume(m.minEngineVolume + t * (m.maxEngineVolume - m.minEngineVolume));
}

void VehicleSound::AdvancedEngineSound() {
    const VehicleController* car = vehicleController.Get();
    if (!car) return;
    const AdvancedEngineSoundMode& m = advancedEngineSound;
    const float a = std::fabs(car->DriveThrottle());
    const float ratio = car->maxEngineRPM != 0.0f ? car->engineRPM / car->maxEngineRPM : 0.0f;
    const float r = Engine::Math::Clamp(ratio, 0.0f, 1.0f);
    // Uses the unclamped ratio, so the cap is what holds the pitch once the engine passes its
    // limit. With the defaults, half the limit gives 1.5 for the low clips and 0.75 for the high
    // ones.
    const float p = std::min(m.lowPitchMin + (m.lowPitchMax - m.lowPitchMin) * ratio, m.lowPitchMax);
    // Each pair of weights bulges above a straight cross-fade, so the sound does not thin out
    // midway: at half throttle accel and decel are both 0.75, not 0.5. The engine speed pair, low
    // and high, works the same way. At half of both, each of the four clips plays at 0.5625; at
    // full throttle and zero engine speed only the low acceleration clip is heard.
    const float accel = 1.0f - (1.0f - a) * (1.0f - a);
    const float decel = 1.0f - a * a;
    const float low = 1.0f - r * r;
    const float high = 1.0f - (1.0f - r) * (1.0f - r);
    const float lowPitch = p * m.pitchMultiplier;
    const float highPitch = p * m.highPitchMultiplier * m.pitchMultiplier;
    const auto set = [](const Engine::Ref<Engine::AudioSource>& ref, float pitch, float volume) {
        if (Engine::AudioSource* source = ref.Get()) {
            source->SetPitch(pitch);
            source->SetVolume(volume);
        }
    };
    set(engineLowAccelAudioSource, lowPitch, accel * low);
    set(engineLowDecelAudioSource, lowPitch, decel * low);
    set(engineHighAccelAudioSource, highPitch, accel * high);
    set(engineHighDecelAudioSource, highPitch, decel * high);
}

void VehicleSound::Wind() {
    const VehicleController* car = vehicleController.Get();
    Engine::AudioSource* wind = windAudioSource.Get();
    if (!car || !wind || !wind->Clip()) return;
    const float span = windSettings.maxSpeed - windSettings.minSpeed;
    float volume = span != 0.0f ? Engine::Math::Clamp((car->CurrentSpeed() - windSettings.minSpeed) / span, 0.0f, 1.0f) : 0.0f;
    // maxVolume cuts the volume off rather than scaling it. For a range of 20 to 120, speed 70
    // gives 0.5, which a maximum of 0.4 lowers to 0.4.
    wind->SetVolume(std::min(volume, windSettings.maxVolume));
    // A new pitch each frame makes the wind flutter.
    wind->SetPitch(random_.Range(0.9f, 1.0f));
}

void VehicleSound::BackfireSound() {
    Engine::AudioSource* source = backfireAudioSource.Get();
    if (!source || backfireSounds.empty()) return;
    // The list size is the upper bound, so the index relies on the integer Range leaving that
    // bound out. The empty list has already returned.
    UseClip(*source, backfireSounds[static_cast<std::size_t>(random_.Range(0, static_cast<int>(backfireSounds.size())))]);
    source->SetVolume(backfireVolume);
    source->SetPitch(random_.Range(minBackfirePitch, maxBackfirePitch));
    source->Play();
}

void VehicleSound::PlayCollisionImpact(const SurfaceCollision& entry, Engine::Vector3 point, float volume) {
    Engine::AudioSource* source = collisionImpactAudioSource.Get();
    if (!source) return;
    // The source sits under the car, so the world contact point is converted to the car's space;
    // the sound then travels with the car.
    source->GetTransform().SetLocalPosition(GetTransform().InverseTransformPoint(point));
    UseClip(*source, entry.collisionSound);
    source->SetVolume(volume);
    source->SetPitch(random_.Range(0.9f, 1.1f));
    source->Play();
}

void VehicleSound::PlayCollisionScrape(const SurfaceCollision& entry, Engine::Vector3 point, float volume) {
    Engine::AudioSource* source = collisionScrapeAudioSource.Get();
    if (!source) return;
    source->GetTransform().SetLocalPosition(GetTransform().InverseTransformPoint(point));
    UseClip(*source, entry.collisionScrapeSound);
    source->SetVolume(volume);
    source->SetPitch(random_.Range(0.9f, 1.1f));
    // Calls repeated during one long contact move and re-level the running loop instead of
    // restarting it.
    if (!source->IsPlaying()) source->Play();
}

// Only the scrape loops and needs stopping; an impact runs out by itself.
void VehicleSound::KillCollisionSounds() {
    if (Engine::AudioSource* source = collisionScrapeAudioSource.Get()) source->Stop();
}

} // namespace Client
