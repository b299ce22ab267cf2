/*
 * Plays a whoosh when the player's car passes a trigger fast enough, and speaker commentary when
 * the race countdown begins. The whoosh takes two steps: the trigger stores the collider and runs
 * a configured call, and PlayWhoosh, reached by name, judges what entered. The speaker polls the
 * countdown each frame and reacts to the change from stopped to running.
 */
#include "arcade/vehicles/audio/TrackSounds.h"

#include "arcade/vehicles/audio/MusicPlayers.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "arcade/vehicles/car/VehicleDamage.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/AudioClip.h"
#include "engine/render/AudioSource.h"

namespace Arcade {

void AudioWhoosh::OnCreate() { Engine::MethodRegistry::Register("PlayWhoosh", &AudioWhoosh::PlayWhoosh); }

void AudioWhoosh::OnEnterTrigger(Engine::Collider& other) {
    // Stored before the call, because PlayWhoosh takes no argument and reads the collider from
    // here.
    col = Engine::Ref<Engine::Collider>(&other);
    CallMethods_Pc().Call_A_Method(OnTriggerEnterDoSomething);
}

void AudioWhoosh::PlayWhoosh() {
    const Engine::Collider* entered = col.Get();
    if (!entered || !entered->GetComponent<VehicleTriggerTag>()) return;
    // The trigger collider lies three levels below the car's root.
    const Engine::Transform* root = &entered->GetTransform();
    // Stops early on a shallower hierarchy; the null root then fails the checks below and nothing
    // plays.
    for (int i = 0; i < 3 && root; ++i) root = root->Parent();
    const VehicleInfo* info = root ? root->GetSceneObject().GetComponent<VehicleInfo>() : nullptr;
    const Engine::Rigidbody* body = root ? root->GetSceneObject().GetComponent<Engine::Rigidbody>() : nullptr;
    if (!info || info->playerNumber != 0 || !body || body->Velocity().Magnitude() < minSpeed) return;
    if (SoundFxManager* fx = SoundFxManager::instance.Get()) fx->Play(acWhoosh, volume);
}

void SpeakerCommentary::OnCreate() {
    Engine::MethodRegistry::Register("InitSPeakerCommentary", &SpeakerCommentary::InitSPeakerCommentary);
    aSource = Engine::Ref<Engine::AudioSource>(GetComponent<Engine::AudioSource>());
}

void SpeakerCommentary::OnEnable() {
    if (OnEnabledPlayAudio) InitSPeakerCommentary();
}

// The countdown is seen through the race's link: the speaker starts in the frame it begins.
void SpeakerCommentary::Start() {
    const auto& running = RaceLinks::Current().countdownRunning;
    listening_ = static_cast<bool>(running);
    // A countdown already running at Start is recorded as seen, so it does not count as a new
    // beginning.
    countdownWasRunning_ = listening_ && running();
}

void SpeakerCommentary::Update() {
    // The link is looked for once, in Start; if it was empty then, this speaker does not follow
    // the countdown.
    if (!listening_) return;
    const auto& running = RaceLinks::Current().countdownRunning;
    const bool now = running && running();
    if (now && !countdownWasRunning_) InitSPeakerCommentary();
    countdownWasRunning_ = now;
}

void SpeakerCommentary::InitSPeakerCommentary() {
    Engine::AudioSource* source = aSource.Get();
    // A speaker that is still talking is not restarted.
    if (!source || source->IsPlaying()) return;
    // Play starts from the clip's beginning, so the position comes after it.
    source->Play();
    if (randomStartPosition)
        if (const auto& clip = source->Clip(); clip && clip->Length() > 0.0f) source->SetTime(Engine::Random::Range(0.0f, clip->Length()));
}

} // namespace Arcade
