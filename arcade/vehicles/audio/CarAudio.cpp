/*
 * Plays and mixes a car's contact sounds from the state of the car, its wheels and its rigid body.
 * The init routine subscribes to collision and respawn events and keeps six sources muted until
 * the loading screen is gone; Update waits for its isInitDone. Update compares the ground type
 * with the previous frame's, and the skid and brake steps swap clips on a change. Fade routines
 * write audioFadeOffset, which the continuous sounds and the spring and impact thumps use as a
 * volume factor. Collision impacts arrive through an event instead of Update.
 */
#include "arcade/vehicles/audio/CarAudio.h"

#include <cmath>

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/LoadingCanvas.h"
#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/CarSide.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "arcade/vehicles/car/VehicleDamage.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/AudioSource.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

using Engine::Math;

namespace {
int Players() { return InfoRememberMainMenuSelection::Selection().HowManyPlayer; }
bool Respawning(const VehicleInfo* info) { return info && info->b_IsRespawn; }
} // namespace

void CarAudio::Start() {
    Engine::MethodRegistry::Register("BVehicleInitAudioCarOther", &CarAudio::BVehicleInitAudioCarOther);
    Engine::MethodRegistry::Register("CarSparks", &CarAudio::CarSparks);
    Engine::MethodRegistry::Register("RaceEndedFadeOutAudioEngine", &CarAudio::RaceEndedFadeOutAudioEngine);
    Engine::MethodRegistry::Register("RaceEndedFadeInAudioEngine", &CarAudio::RaceEndedFadeInAudioEngine);
    howManyWheels = carSide ? static_cast<int>(carSide->wheelsList.size()) : 0;
    // CarSparks uses one index for both lists, so they must keep the same length.
    sparksParticleStateList.assign(sparksParticleList.size(), false);
    // With AutoInit off, the car stays without these sounds until BVehicleInitAudioCarOther is
    // called, since Update waits for isInitDone.
    if (AutoInit) BVehicleInitAudioCarOther();
}

void CarAudio::OnDestroy() {
    // The handlers capture this, so they must be gone before the component is. A token of 0 means
    // nothing was subscribed.
    if (carOnTriggerFeedback && collisionToken_) carOnTriggerFeedback->CarOnCollisionEnterAction.Remove(collisionToken_);
    if (vehicleDamage) {
        if (part1Token_) vehicleDamage->VehicleRespawnPart1.Remove(part1Token_);
        if (part2Token_) vehicleDamage->VehicleRespawnPart2.Remove(part2Token_);
    }
    collisionToken_ = part1Token_ = part2Token_ = 0;
}

bool CarAudio::BVehicleInitAudioCarOther() {
    StartRoutine(InitRoutine());
    return true;
}

bool CarAudio::IsHuman() const { return carState && carState->carPlayerType == CarState::CarPlayerType::Human; }
float CarAudio::Speed() const { return rb ? rb->Velocity().Magnitude() : 0.0f; }

Engine::Routine CarAudio::InitRoutine() {
    if (carController && !carOnTriggerFeedback)
        carOnTriggerFeedback = Engine::Ref<OnTriggerFeedback>(carController->GetSceneObject().GetComponent<OnTriggerFeedback>());
    // The token check keeps a repeated init from subscribing twice, which would run the handler
    // twice for one collision.
    if (carOnTriggerFeedback && !collisionToken_)
        collisionToken_ = carOnTriggerFeedback->CarOnCollisionEnterAction.Add([this](const Engine::Collision& c) { CarCollisionEnterAction(c); });
    if (vehicleDamage && !part1Token_) {
        part1Token_ = vehicleDamage->VehicleRespawnPart1.Add([this] { VehicleOutOfLimitZone(); });
        part2Token_ = vehicleDamage->VehicleRespawnPart2.Add([this] { VehicleRespawn(); });
    }
    // spring and curb are not in this list, so the muting does not touch them.
    Engine::AudioSource* six[] = {Skid.Get(), impact.Get(), surface.Get(), sparks.Get(), brake.Get(), Inside.Get()};
    for (Engine::AudioSource* s : six)
        if (s) s->SetMute(true);
    // Read before Update starts writing this volume; CabinUpdate uses it as the upper limit.
    if (Inside) refInsideVolume = Inside->Volume();
    if (!VInfo && carController) VInfo = carController->vehicleInfo;
    const int number = VInfo ? VInfo->playerNumber : -1;
    const int players = Players();
    // Only player cars get their blend from SpatialBend; the others keep what their sources
    // already have.
    if ((players == 1 && number == 0) || (players == 2 && (number == 0 || number == 1))) {
        // Entry 0 serves a single player; with two players, player 0 takes entry 1 and player 1
        // takes entry 2. A list too short for that falls back to entry 0, and an empty one to 1.
        float blend = SpatialBend.empty() ? 1.0f : SpatialBend[0];
        const std::size_t which = number == 0 ? 1 : 2;
        if (players == 2 && which < SpatialBend.size()) blend = SpatialBend[which];
        for (Engine::AudioSource* s : six)
            if (s) s->SetSpatialBlend(blend);
        if (spring) spring->SetSpatialBlend(blend);
    }
    if (CanvasLoadingManager::instance) co_await Engine::Wait::Until([] { return !CanvasLoadingManager::Displayed(); });
    // The sources are fetched again instead of reusing six, because its raw pointers may have gone
    // stale during the wait.
    for (Engine::AudioSource* s : {Skid.Get(), impact.Get(), surface.Get(), sparks.Get(), brake.Get(), Inside.Get()})
        if (s) s->SetMute(false);
    // Cars not driven by a human have no rolling or cabin sound, so those objects are switched off
    // altogether.
    if (!IsHuman()) {
        if (surface) surface->GetSceneObject().SetActive(false);
        if (Inside) Inside->GetSceneObject().SetActive(false);
    }
    for (std::size_t i = 0; i < sparksParticleList.size(); ++i) {
        if (sparksParticleList[i]) sparksParticleList[i]->SetActive(false);
        if (i < sparksParticleStateList.size()) sparksParticleStateList[i] = false;
    }
    isInitDone = true;
}

const SurfaceData::SurfaceParams* CarAudio::CurrentSurface() const {
    const SurfaceData* table = carController ? carController->surfaceData.Get() : nullptr;
    if (!table || table->surfaceList.empty()) return nullptr;
    const auto type = static_cast<RoadType>(carController->averageSurface);
    const SurfaceData::SurfaceParams* entry = table->Find(type);
    return entry ? entry : &table->surfaceList.front();
}

void CarAudio::Update() {
    if (!isInitDone || !carController) return;
    const auto average = static_cast<RoadType>(carController->averageSurface);
    const bool changed = average != lastAverageSurface;
    SkidUpdate(changed);
    BrakeUpdate(changed);
    // For other cars these steps run only while a fade is in progress.
    if (IsHuman() || !isFadeProcessDone) {
        CabinUpdate();
        SurfaceUpdate();
        CurbUpdate();
    }
    if (sparksEachFrame) CarSparks();
    // Stored after both steps have used the comparison. The first frame compares with
    // RoadType::Default, so a car starting on that type keeps the clips its sources came with
    // until the ground changes.
    lastAverageSurface = average;
}

void CarAudio::SkidUpdate(bool surfaceChanged) {
    Engine::AudioSource* s = Skid.Get();
    if (!s || !carState) return;
    if (surfaceChanged)
        if (const auto* entry = CurrentSurface()) {
            s->SetClip(entry->aSkidmark);
            s->SetPitch(entry->skidmarkPitch);
        }
    // A car can still be in the Skid state while airborne: the sound stops there and starts again
    // on landing if the state holds.
    const bool inAir = carState->carTouchedSurface == CarState::CarTouchedSurface::InAir;
    if (carState->carSkid == CarState::CarSkid::Skid) {
        if (!s->IsPlaying() && !inAir) s->Play();
        else if (s->IsPlaying() && inAir) s->Stop();
    } else if (s->IsPlaying()) {
        s->Stop();
    }
    if (carState->carSkid == CarState::CarSkid::Skid && s->IsPlaying() && rb) {
        // Speed along the car's right axis, which is sideways slip; the sign is dropped so both
        // directions sound alike.
        const float lateral = std::fabs(Engine::Vector3::Dot(carController->GetTransform().Right(), rb->Velocity()));
        // Slip up to 7 adds nothing and 40 adds the full maxSkidVolume. With the default volumes,
        // a slip of 23.5 gives 0.7 * 0.5 + 0.15 = 0.5, and 0.3 for a car without a human driver.
        s->SetVolume(audioFadeOffset * (maxSkidVolume * Math::Clamp01((lateral - 7.0f) / 33.0f) + defaultSkidVol) * (IsHuman() ? 1.0f : 0.6f));
    }
}

void CarAudio::BrakeUpdate(bool surfaceChanged) {
    Engine::AudioSource* s = brake.Get();
    if (!s || !carState) return;
    if (surfaceChanged)
        if (const auto* entry = CurrentSurface()) s->SetClip(entry->aBrake);
    const float a = IsHuman() ? 1.0f : 0.6f;
    const float dt = Engine::Time::deltaTime();
    // A drift sounds the brake as well, even without the brake applied.
    const bool braking = carState->carForceApply == CarState::CarForceApply::Brake || carState->carDrift == CarState::CarDrift::Drift;
    if (braking) {
        if (s->IsPlaying()) {
            // brakeVol is a level from 0 to 25, not a volume: at 40 per second it takes about 0.6
            // s to fill.
            brakeVol = Math::MoveTowards(brakeVol, 25.0f, 40.0f * dt);
            // The lower limit holds until the level passes 18.75; from there it rises to 0.2 at
            // 25, before the other factors.
            s->SetVolume(a * Math::Clamp(brakeVol / 25.0f * 0.2f, 0.15f, 0.25f) * audioFadeOffset * brakeVolMultiplier);
        } else {
            brakeVol = 0.15f;
            s->SetVolume(a * brakeVolMultiplier * audioFadeOffset * 0.15f);
            s->Play();
        }
        return;
    }
    // Releasing lets the sound die away instead of cutting it: a full level is gone in half a
    // second.
    brakeVol = Math::MoveTowards(brakeVol, 0.0f, 50.0f * dt);
    if (s->IsPlaying()) {
        const float v = a * audioFadeOffset * (brakeVol / 25.0f * 0.25f) * brakeVolMultiplier;
        s->SetVolume(v);
        // MoveTowards lands exactly on 0, so the source does stop. A finished fade-out, with
        // audioFadeOffset at 0, stops it too.
        if (v <= 0.0f) s->Stop();
    }
}

void CarAudio::CabinUpdate() {
    // refInsideVolume cuts the value off instead of scaling it: with a limit of 0.4, a speed of 15
    // gives 0.25 and a speed of 30 gives 0.4, not 0.5.
    if (Inside) Inside->SetVolume(audioFadeOffset * std::min(std::min(Speed() / 60.0f, 1.0f), refInsideVolume));
}

void CarAudio::SurfaceUpdate() {
    Engine::AudioSource* s = surface.Get();
    if (!s || !carController) return;
    const auto* entry = CurrentSurface();
    // Compares the clip itself instead of the change flag, so the right clip is also set on the
    // first frame, and a source that has stopped is started again.
    if (entry && (s->Clip() != entry->aSurface || !s->IsPlaying())) {
        if (s->Clip() != entry->aSurface) s->SetClip(entry->aSurface);
        s->Play();
    }
    // A maxSpeed of 0 counts as standing still, which avoids the division. With the default
    // curves, half of maxSpeed gives volume 0.25 and pitch 1.
    const float t = carController->maxSpeed > 0.0f ? Speed() / carController->maxSpeed : 0.0f;
    s->SetVolume(surfaceVolumeCurve.Evaluate(t) * audioFadeOffset);
    s->SetPitch(surfacePitchCurve.Evaluate(t));
}

void CarAudio::CurbUpdate() {
    Engine::AudioSource* s = curb.Get();
    if (!s || !carController) return;
    if (carController->isCurbDetected) {
        if (!s->IsPlaying()) s->Play();
    } else if (s->IsPlaying()) {
        s->Stop();
    }
    const float t = carController->maxSpeed > 0.0f ? Speed() / carController->maxSpeed : 0.0f;
    // With the default curve and curbMinVolume, half of maxSpeed gives 0.5 + 0.25 = 0.75 when
    // nothing is faded.
    s->SetVolume(curbMinVolume + surfaceVolumeCurve.Evaluate(t) * audioFadeOffset);
}

void CarAudio::CarSparks() {
    if (!carSide) return;
    // Nothing touches, nothing shows and nothing sounds: the usual frame has nothing to change.
    bool touching = false, shown = false;
    for (const auto& w : carSide->wheelsList) touching = touching || w.isObstacle;
    for (bool on : sparksParticleStateList) shown = shown || on;
    if (!touching && !shown && !(sparks && sparks->IsPlaying())) return;
    const float speed = Speed();
    bool contact = false;
    for (int i = 0; i < howManyWheels && i < static_cast<int>(carSide->wheelsList.size()); ++i) {
        const auto& w = carSide->wheelsList[static_cast<std::size_t>(i)];
        // One touching wheel is enough for the sound, but the car must also be moving, so it falls
        // silent when resting against a wall.
        contact = contact || (w.isObstacle && w.lastDistance < 1.2f && speed > 1.0f);
    }
    for (std::size_t i = 0; i < sparksParticleList.size() && i < carSide->wheelsList.size(); ++i) {
        Engine::SceneObject* spark = sparksParticleList[i].Get();
        if (!spark) continue;
        const auto& w = carSide->wheelsList[i];
        // Showing needs the obstacle within 1.2, while hiding waits until isObstacle clears. A
        // distance wavering around 1.2 therefore does not make the sparks flicker.
        if (w.isObstacle && w.lastDistance < 1.2f && !sparksParticleStateList[i]) {
            spark->SetActive(true);
            sparksParticleStateList[i] = true;
        } else if (!w.isObstacle && sparksParticleStateList[i]) {
            spark->SetActive(false);
            sparksParticleStateList[i] = false;
        }
        if (sparksParticleStateList[i]) {
            // Sparks grow with speed: 20 gives scale 1, 60 and above give 3, and a standing car
            // gives 0, which hides them although the object stays active.
            const float k = 3.0f * std::min(speed / 60.0f, 1.0f);
            spark->GetTransform().SetLocalScale({k, k, k});
        }
    }
    if (Engine::AudioSource* s = sparks.Get()) {
        if (contact && !s->IsPlaying()) s->Play();
        else if (!contact && s->IsPlaying()) s->Stop();
    }
}

// Plays nothing during a respawn. DetectVelocityVariation calls this when the wheel length jumps.
void CarAudio::CarSpring(float volume) {
    if (Respawning(VInfo.Get()) || !spring) return;
    spring->SetVolume(audioFadeOffset * volume);
    spring->Play();
}

// Makes no check for a respawn or a sound already playing; IsImpactAudioAllowed answers those.
void CarAudio::CarImpact(float volume) {
    if (!impact) return;
    impact->SetVolume(audioFadeOffset * volume);
    impact->Play();
}

bool CarAudio::IsImpactAudioAllowed() const {
    return impact && impact->GetSceneObject().ActiveInHierarchy() && !impact->IsPlaying() && !Respawning(VInfo.Get());
}

bool CarAudio::IsAllowedToPlayImpactSFX(const Engine::SceneObject& obj) {
    return obj.GetComponentInChildren<TagDontUseCarImpactSfx>(true) == nullptr;
}

void CarAudio::CarCollisionEnterAction(const Engine::Collision& collision) {
    // A running impact sound is left to finish, so a burst of collisions gives one sound instead
    // of constant restarts.
    if (!IsHuman() || !impact || impact->IsPlaying() || !audioImpactSfx || audioImpactSfx->acImpactList.empty()) return;
    // The collision's own object comes first, then the collider's. With neither, the tag check is
    // skipped and the impact still sounds.
    const Engine::SceneObject* other = collision.gameObject ? collision.gameObject
                                       : collision.collider ? &collision.collider->GetSceneObject()
                                                            : nullptr;
    if (other && !IsAllowedToPlayImpactSFX(*other)) return;
    const float v = collision.relativeVelocity.Magnitude();
    const auto& clips = audioImpactSfx->acImpactList;
    impact->SetClip(clips[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(clips.size())))]);
    impact->SetPitch(Engine::Random::Range(1.0f - impactPitchRange, 1.0f + impactPitchRange));
    // With the default limits, a relative speed of 6 gives 0.1 + 0.4 = 0.5, and from 12 upwards
    // the volume stays at 0.6.
    impact->SetVolume(Math::Clamp(std::min(v / 60.0f, 1.0f) + impactVolumeMin, 0.0f, impactVolumeMax));
    impact->Play();
}

void CarAudio::RaceEndedFadeOutAudioEngine() {
    const auto& looped = RaceLinks::Current().trackLooped;
    // Fades only when the trackLooped link is set and reports false; without the link the sound is
    // left as it is.
    if (looped && !looped()) StartRoutine(FadeRoutine(0.0f));
}

void CarAudio::RaceEndedFadeInAudioEngine() {
    const auto& looped = RaceLinks::Current().trackLooped;
    if (looped && !looped()) StartRoutine(FadeRoutine(1.0f));
}

void CarAudio::VehicleOutOfLimitZone() { StartRoutine(FadeRoutine(0.0f)); }
void CarAudio::VehicleRespawn() { StartRoutine(FadeRoutine(1.0f)); }

// Takes half a second, starting from the current audioFadeOffset, so a fade that begins partway
// through the range makes no jump.
Engine::Routine CarAudio::FadeRoutine(float target) {
    isFadeProcessDone = false;
    const float from = audioFadeOffset;
    float t = 0.0f;
    while (t < 1.0f) {
        t = Math::Clamp01(t + Engine::Time::deltaTime() / 0.5f);
        audioFadeOffset = Math::Lerp(from, target, t);
        co_await Engine::Wait::NextFrame();
    }
    // Update skips the cabin, surface and curb steps for non-human cars once the flag is set, so
    // the extra frame lets them apply the final offset first.
    co_await Engine::Wait::NextFrame();
    isFadeProcessDone = true;
}

} // namespace Arcade
