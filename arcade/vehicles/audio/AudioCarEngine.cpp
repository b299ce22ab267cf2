/*
 * Turns a car's speed into a gear and an engine-speed share, and from these sets the volume and
 * pitch of looping sources. Update runs once InitRoutine has finished: it refreshes rpm, passes it
 * to VolumeUpdate, which picks idle or moving sound, and then lets UpdateGear choose the gear for
 * the next share. During the countdown the throttle moves rpm instead of the speed. Race-end fades
 * work through audioFadeOffset, a shared factor in the volume targets. VehicleInitAudio is
 * separate: it ramps the volumes of its own list of sources and switches their group object on and
 * off.
 */
#include "arcade/vehicles/audio/AudioCarEngine.h"

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/LoadingCanvas.h"
#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/CarState.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "arcade/vehicles/input/CarInputs.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/AudioSource.h"
#include "engine/render/LowPassFilter.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

using Engine::Math;

namespace {

// Moves a source's volume toward `target` at `rate` per second.
void Toward(Engine::AudioSource& s, float target, float rate) {
    // Scaling by the frame time makes the rate independent of the frame rate: at rate 5 and a 0.02
    // s frame the volume moves by at most 0.1, so a full fade from 1 takes about 0.2 s.
    s.SetVolume(Math::MoveTowards(s.Volume(), target, rate * Engine::Time::deltaTime()));
}

// The curve lists may be shorter than the source list; a layer without a curve evaluates to 0.
float Curve(const std::vector<Engine::AnimationCurve>& curves, std::size_t i, float x) {
    return i < curves.size() ? curves[i].Evaluate(x) : 0.0f;
}

int Players() { return InfoRememberMainMenuSelection::Selection().HowManyPlayer; }

} // namespace

void AudioCarEngine::OnCreate() {
    // These methods are looked up by name, so each string must stay the same as the one used by
    // whatever calls or binds it.
    Engine::MethodRegistry::Register("BVehicleInitAudioCarEngine", &AudioCarEngine::BVehicleInitAudioCarEngine);
    // Bound to the car's finish event.
    Engine::MethodRegistry::Register("RaceEndedFadeOutAudioEngine", &AudioCarEngine::RaceEndedFadeOutAudioEngine);
    Engine::MethodRegistry::Register("RaceEndedFadeInAudioEngine", &AudioCarEngine::RaceEndedFadeInAudioEngine);
    Engine::MethodRegistry::Register("LowPassFilter", &AudioCarEngine::LowPassFilter);
}

void AudioCarEngine::Start() {
    if (AutoInit) BVehicleInitAudioCarEngine();
}

// Returns true at once although the routine may still be waiting; IsInitDone tells when the sound
// is really running.
bool AudioCarEngine::BVehicleInitAudioCarEngine() {
    StartRoutine(InitRoutine());
    return true;
}

// The link is an optional callback; while it is unset, no countdown is taken to be running.
bool AudioCarEngine::CountdownRunning() const {
    const auto& running = RaceLinks::Current().countdownRunning;
    return running && running();
}

// True for number 0 in a one-player game and for 0 or 1 with two players. An unknown number counts
// as -1 and is not a player, nor is any car under another player count.
bool AudioCarEngine::IsPlayerCar() const {
    const int players = Players();
    const int number = carController && carController->vehicleInfo ? carController->vehicleInfo->playerNumber : -1;
    if (number < 0) return false;
    if (players == 1) return number == 0;
    if (players == 2) return number == 0 || number == 1;
    return false;
}

// Silences the sources, applies the local player's mix, then holds Update back until the loading
// screen is gone.
Engine::Routine AudioCarEngine::InitRoutine() {
    for (Engine::AudioSource* s : {aSourceIdle.Get(), aSourceMaxRpm.Get()})
        if (s) s->SetVolume(0.0f);
    for (auto& s : aSourceList)
        if (s) s->SetVolume(0.0f);
    if (!VInfo && carController) VInfo = carController->vehicleInfo;
    const int players = Players();
    const int number = VInfo ? VInfo->playerNumber : -1;
    // Cars that fail this test keep the AIOffsetVolume and spatial blend they were set up with.
    if (VInfo && (number == 0 || (number == 1 && players == 2))) {
        float blend = SpatialBend.empty() ? 1.0f : SpatialBend[0];
        AIOffsetVolume = 0.0f;
        if (players == 2) {
            // Entry 0 of SpatialBend serves a single player, entry 1 the first of two players and
            // entry 2 the second. If the entry is missing, the value from entry 0 (or 1) stays.
            const std::size_t which = number == 0 ? 1 : 2;
            if (which < SpatialBend.size()) blend = SpatialBend[which];
            AIOffsetVolume = -0.25f;
        }
        for (auto& s : aSourceList)
            if (s) s->SetSpatialBlend(blend);
        for (Engine::AudioSource* s : {aSourceIdle.Get(), aSourceMaxRpm.Get(), aExhaustPipe.Get()})
            if (s) s->SetSpatialBlend(blend);
        // The slight pitch shift keeps the idle loops of two players from sounding identical.
        if (number == 1 && aSourceIdle) aSourceIdle->SetPitch(aSourceIdle->Pitch() + 0.05f);
    }
    if (carController) playerInputs = Engine::Ref<CarPlayerInputs>(carController->GetSceneObject().GetComponent<CarPlayerInputs>());
    if (CanvasLoadingManager::instance) co_await Engine::Wait::Until([] { return !CanvasLoadingManager::Displayed(); });
    // Both flags gate Update, so they change only after the wait; earlier, the engine would be
    // heard behind the loading screen.
    muteAudio = false;
    IsInitDone = true;
}

// Velocity is in metres per second, and 3.6 converts it to the km/h used by gearSpeed: 20 m/s is
// 72 km/h.
float AudioCarEngine::SpeedKmh() const { return rb ? rb->Velocity().Magnitude() * 3.6f : 0.0f; }

float AudioCarEngine::ComputeShare() {
    // Keeps rpm as it is where something else drives it: the throttle ramp during the countdown,
    // or an outside value in test mode.
    if (CountdownRunning() || !rb || isTestModeEnabled) return rpm;
    // A car without gears has no engine speed to show.
    if (gearSpeed.empty()) return 0.0f;
    // Gears count from 1 and the table from 0. With gearSpeed {40, 80, 120}, gear 2 and 60 km/h,
    // the top is 80 and the share 0.75. At 90 km/h it is 1.125 until UpdateGear shifts up, so the
    // result is not capped at 1.
    const int index = Math::Clamp(currentGear - 1, 0, static_cast<int>(gearSpeed.size()) - 1);
    const float top = gearSpeed[static_cast<std::size_t>(index)];
    // Guards the division below against a zero or negative table entry.
    if (top <= 0.0f) return 0.0f;
    const bool inAir = carState && carState->carTouchedSurface == CarState::CarTouchedSurface::InAir;
    // In the air the share jumps between 75 and 100 percent of its value at each computation,
    // which makes the engine note flutter.
    const float factor = inAir ? Engine::Random::Range(0.75f, 1.0f) : 1.0f;
    return factor * SpeedKmh() / top;
}

void AudioCarEngine::UpdateGear() {
    if (!rb) return;
    const int count = static_cast<int>(gearSpeed.size());
    const float speed = SpeedKmh();
    int gear = 1;
    // Searches from the fastest gear down for the first limit already passed. With {40, 80, 120},
    // 90 km/h passes 80 at index 1 and gives gear 3; 130 km/h would give 4 and is clamped to 3; 30
    // km/h passes none and stays in gear 1. The table must ascend for this to work.
    for (int i = count - 1; i >= 0; --i)
        if (speed > gearSpeed[static_cast<std::size_t>(i)]) {
            gear = Math::Clamp(i + 2, 0, count);
            break;
        }
    if (carState && carState->carDirection == CarState::CarDirection::Backward) gear = 1;
    if (gear < 1) gear = 1;
    currentGear = gear;
    // Plays on upshifts and downshifts alike. Comparing with lastGear, which is updated just
    // below, gives one pop per change instead of one per frame.
    if (gear != lastGear && !useExternalAudioEngine && aExhaustPipe && !sExhaustPipeList.empty())
        aExhaustPipe->PlayOneShot(sExhaustPipeList[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(sExhaustPipeList.size())))]);
    lastGear = gear;
}

void AudioCarEngine::Update() {
    if (!IsInitDone || muteAudio) return;
    const bool player = IsPlayerCar();
    const int number = carController && carController->vehicleInfo ? carController->vehicleInfo->playerNumber : 0;
    // Cars that are not local players take turns over four frames to spread the cost: car 6 is due
    // when the frame count modulo 4 is 2. Player cars are due every frame.
    const bool ownFrame = player || Engine::Time::frameCount() % 4 == number % 4;
    if (ownFrame) rpm = ComputeShare();
    if (!CountdownRunning()) {
        if (!player && !ownFrame) return;
        // The volumes use the share just computed with the old gear; the gear is updated
        // afterwards, so a shift affects rpm from the next computation on.
        if (!useExternalAudioEngine) VolumeUpdate();
        if (isTestModeEnabled) return;
        UpdateGear();
        return;
    }
    // With SpeedStopState at 1.5, rpm goes from 0 to 1 in about 0.67 s of held throttle, and back
    // in the same time.
    const float step = Engine::Time::deltaTime() * SpeedStopState;
    if (player && playerInputs && playerInputs->ReturnUpInputValue() > 0.0f) {
        rpm = Math::MoveTowards(rpm, 1.0f, step);
        MovingEngineUpdate();
    } else {
        VolumeUpdate();
        rpm = Math::MoveTowards(rpm, 0.0f, step);
    }
    if (!useExternalAudioEngine) UpdateGear();
}

// Chooses between idling and moving sound. Idle applies when the car is stopped, or, in test mode,
// when rpm is exactly 0; with isIdleUsed off, the moving sound handles standstill too.
void AudioCarEngine::VolumeUpdate() {
    const bool stopped = carState && carState->carDirection == CarState::CarDirection::Stop;
    if (!(isIdleUsed && ((stopped && !isTestModeEnabled) || (rpm == 0.0f && isTestModeEnabled)))) {
        MovingEngineUpdate();
        return;
    }
    if (Engine::AudioSource* max = aSourceMaxRpm.Get(); max && max->IsPlaying()) {
        Toward(*max, 0.0f, 2.0f);
        // Stopped only once silent, since cutting the loop earlier would be audible.
        if (max->Volume() <= 0.0f) max->Stop();
    }
    if (Engine::AudioSource* idle = aSourceIdle.Get()) {
        if (!idle->IsPlaying()) idle->Play();
        Toward(*idle, (AIOffsetVolume + 0.8f) * audioFadeOffset, 10.0f);
    }
    for (std::size_t i = 0; i < aSourceList.size(); ++i) {
        Engine::AudioSource* s = aSourceList[i].Get();
        if (!s) continue;
        // The layers are faded but not stopped, and their pitch keeps following rpm, so they are
        // in tune when the car moves off again.
        Toward(*s, 0.0f, 5.0f);
        s->SetPitch(Curve(aSourcePitchCuveList, i, rpm));
    }
}

void AudioCarEngine::MovingEngineUpdate() {
    // The first layer stands for the whole stack: if it is not playing, all are started together,
    // which keeps the loops in step.
    if (!aSourceList.empty() && aSourceList[0] && !aSourceList[0]->IsPlaying())
        for (auto& s : aSourceList)
            if (s) s->Play();
    if (Engine::AudioSource* idle = aSourceIdle.Get(); idle && isIdleUsed) {
        Toward(*idle, 0.0f, 3.0f);
        if (idle->IsPlaying() && idle->Volume() <= 0.0f) idle->Stop();
    }
    Engine::AudioSource* max = aSourceMaxRpm.Get();
    // An exact comparison, met when the countdown ramp reaches its target of 1. Shares just below
    // or above 1 use the curves further down.
    if (rpm == 1.0f && isMaxRpmUsed) {
        if (max) {
            if (!max->IsPlaying()) max->Play();
            Toward(*max, refMaxRpmVolume + AIOffsetVolume * audioFadeOffset, 10.0f);
        }
        if (!aSourceList.empty() && aSourceList.back())
            Toward(*aSourceList.back(), (engineVolDuringMaxRpm + AIOffsetVolume) * audioFadeOffset, 10.0f);
        // Leaves the other layers at their last volume and pitch, with the last one held under the
        // maximum-revs loop.
        return;
    }
    if (max) {
        Toward(*max, 0.0f, 2.0f);
        if (max->IsPlaying() && max->Volume() <= 0.0f) max->Stop();
    }
    for (std::size_t i = 0; i < aSourceList.size(); ++i) {
        Engine::AudioSource* s = aSourceList[i].Get();
        if (!s) continue;
        // With randomMin at 1 the sound is steady. At 0.9 and rpm 0.5, each layer reads its curves
        // at a random point between 0.45 and 0.5.
        const float r = randomMin < 1.0f ? Engine::Random::Range(randomMin, 1.0f) : 1.0f;
        const float x = r * rpm;
        // The fade factor scales the curve value and the offset together: a curve value of 0.6, an
        // offset of -0.25 and a fade of 0.5 give a target of 0.175.
        Toward(*s, (Curve(aSourceCuveList, i, x) + AIOffsetVolume) * audioFadeOffset, 20.0f);
        s->SetPitch(Curve(aSourcePitchCuveList, i, x) + Engine::Random::Range(-0.02f, 0.02f));
    }
}

void AudioCarEngine::LowPassFilter(bool isEnable) { StartRoutine(LowPassRoutine(isEnable)); }

Engine::Routine AudioCarEngine::LowPassRoutine(bool enable) {
    float t = 0.0f;
    while (true) {
        // Sweeps over 0.1 s. Halfway between 22000 and 3000 the cutoff is 12500, in either
        // direction.
        t = Math::Clamp01(t + Engine::Time::deltaTime() / 0.1f);
        const float cut = enable ? CutOffFrequencyMax + (CutOffFrequencyMin - CutOffFrequencyMax) * t
                                 : CutOffFrequencyMin + (CutOffFrequencyMax - CutOffFrequencyMin) * t;
        for (auto& f : LowPassFilterList)
            if (f) {
                f->SetResonance(0.0f);
                f->SetCutOffFrequency(cut);
            }
        // Tested after the filters are set, so the end frequency is applied before the loop ends.
        if (t >= 1.0f) break;
        co_await Engine::Wait::NextFrame();
    }
    co_await Engine::Wait::NextFrame();
}

void AudioCarEngine::RaceEndedFadeOutAudioEngine() {
    const auto& looped = RaceLinks::Current().trackLooped;
    // The fade runs only if the link is set and reports a track that does not loop.
    if (looped && !looped()) StartRoutine(FadeRoutine(0.0f));
}

void AudioCarEngine::RaceEndedFadeInAudioEngine() {
    const auto& looped = RaceLinks::Current().trackLooped;
    if (looped && !looped()) StartRoutine(FadeRoutine(1.0f));
}

Engine::Routine AudioCarEngine::FadeRoutine(float target) {
    // Starting from the current factor avoids a jump if it is not at 0 or 1. The fade takes half a
    // second and is heard through the targets in VolumeUpdate and MovingEngineUpdate.
    const float from = audioFadeOffset;
    float t = 0.0f;
    while (t < 1.0f) {
        t = Math::Clamp01(t + Engine::Time::deltaTime() / 0.5f);
        audioFadeOffset = Math::Lerp(from, target, t);
        co_await Engine::Wait::NextFrame();
    }
}

// --- the car's audio group ---

void VehicleInitAudio::OnCreate() {
    Engine::MethodRegistry::Register("bInitAudioSource", &VehicleInitAudio::bInitAudioSource);
    Engine::MethodRegistry::Register("FadeOut", &VehicleInitAudio::FadeOut);
}

float VehicleInitAudio::VolumeOffset(int playerNumber, int players) {
    if (players == 1) return playerNumber == 0 ? 0.0f : -0.1f;
    if (players == 2) return playerNumber <= 1 ? -0.2f : 0.0f;
    return 0.0f;
}

bool VehicleInitAudio::bInitAudioSource() {
    // The first call starts the fade and returns false without looking at b_InitDone, which may
    // still be true from an earlier fade.
    if (!b_InitInProgress) {
        b_InitInProgress = true;
        StartRoutine(FadeInRoutine());
        return false;
    }
    if (!b_InitDone) return false;
    // Clearing the flag re-arms the method: another call after the true result would start a new
    // fade-in, so the caller should stop polling there.
    b_InitInProgress = false;
    return true;
}

void VehicleInitAudio::FadeOut() { StartRoutine(FadeOutRoutine()); }

Engine::Routine VehicleInitAudio::FadeInRoutine() {
    b_InitDone = false;
    if (!vehicleInfo) vehicleInfo = Engine::Ref<VehicleInfo>(GetSceneObject().GetComponentInParent<VehicleInfo>());
    volumes.clear();
    const int number = vehicleInfo ? vehicleInfo->playerNumber : 0;
    const int players = Players();
    // The set volumes must be read before the loop below zeroes them. Null sources still get an
    // entry so that indices match listAudioSources. For player 1 of two, a source at 0.7 gets the
    // target 0.5.
    for (auto& s : listAudioSources) volumes.push_back((s ? s->Volume() : 0.0f) + VolumeOffset(number, players));
    for (std::size_t i = 0; i < listAudioSources.size(); ++i) {
        Engine::AudioSource* s = listAudioSources[i].Get();
        if (!s) continue;
        s->SetVolume(0.0f);
        if (i == 0 && number != 0) s->SetPitch(s->Pitch() + Engine::Random::Range(-0.01f, 0.01f));
        if (number == 1 && players > 1) s->SetSpatialBlend(i == 2 ? 0.6f : 0.0f);
    }
    // Switched on after the sources are at zero, so the group starts silent.
    if (Grp_Audio) Grp_Audio->SetActive(true);
    float t = 0.0f;
    while (t < 1.0f) {
        // The ramp lasts two seconds; a target of 0.5 is at 0.25 after one.
        t = Math::Clamp01(t + Engine::Time::deltaTime() / 2.0f);
        for (std::size_t i = 0; i < listAudioSources.size(); ++i)
            if (listAudioSources[i]) listAudioSources[i]->SetVolume(volumes[i] * t);
        co_await Engine::Wait::NextFrame();
    }
    b_InitDone = true;
}

Engine::Routine VehicleInitAudio::FadeOutRoutine() {
    b_InitDone = false;
    std::vector<float> from;
    // Fades from the volumes at this moment, not from the stored targets, so a fade-out that
    // starts early does not jump up first.
    for (auto& s : listAudioSources) from.push_back(s ? s->Volume() : 0.0f);
    float t = 0.0f;
    while (t < 1.0f) {
        t = Math::Clamp01(t + Engine::Time::deltaTime() / 1.0f);
        for (std::size_t i = 0; i < listAudioSources.size(); ++i)
            if (listAudioSources[i]) listAudioSources[i]->SetVolume(from[i] * (1.0f - t));
        co_await Engine::Wait::NextFrame();
    }
    // The group is switched off only after the one-second fade has reached zero. b_InitDone then
    // marks the end of this fade as well.
    if (Grp_Audio) Grp_Audio->SetActive(false);
    b_InitDone = true;
}

} // namespace Arcade
