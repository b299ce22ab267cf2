/*
 * Answers race state and camera events by moving the mixer between snapshots, and plays interface
 * sounds through a source it creates. The first instance registers itself and lends its mixer
 * lookup to Helper through a function pointer. A camera event picks a snapshot and remembers it;
 * pausing leaves that memory alone, so returning to the race restores the last camera's mix. Start
 * and OnEnable rely on OnCreate having decided whether this instance was refused.
 */
#include "race/windows/AudioManager.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/render/AudioMixer.h"
#include "engine/render/AudioMixerSnapshot.h"
#include "engine/render/AudioSource.h"
#include "race/Helper.h"
#include "race/RaceManager.h"
#include "race/scene/CameraManager.h"

AudioManager* AudioManager::instance = nullptr;

// Listener ids, the refused flag and the UI source are left out, so a copy subscribes for itself
// and never unsubscribes the original's listeners.
AudioManager::AudioManager(const AudioManager& other)
    : Engine::Component(other), dontDestroyOnLoad(other.dontDestroyOnLoad),
      audioMixerResource(other.audioMixerResource), builtInMixer(other.builtInMixer),
      defaultSnapshot(other.defaultSnapshot), gamePausedSnapshot(other.gamePausedSnapshot),
      lastVehicleCameraSnapshot(other.lastVehicleCameraSnapshot) {}

AudioManager::~AudioManager() {
    // The listeners capture this, so any still subscribed must go before the object does.
    if (cameraListener_ != 0) CameraManager::OnCameraChange.Unsubscribe(cameraListener_);
    if (stateListener_ != 0) RaceManager::OnRaceStateChanged.Unsubscribe(stateListener_);
    if (instance == this) {
        instance = nullptr;
        // Cleared only while it still points here; a source installed by someone else stays.
        if (Helper::audioMixerSource == &AudioManager::ServeBuiltInMixer) Helper::audioMixerSource = nullptr;
    }
}

std::shared_ptr<Engine::AudioMixer> AudioManager::ServeBuiltInMixer(std::string_view name) {
    if (!instance) return nullptr;
    auto mixer = instance->audioMixer();
    return mixer && mixer->Name() == name ? mixer : nullptr;
}

std::shared_ptr<Engine::AudioMixer> AudioManager::audioMixer() const {
    if (builtInMixer && builtInMixer->Name() == audioMixerResource) return builtInMixer;
    return nullptr;
}

void AudioManager::OnCreate() {
    if (instance != nullptr && instance != this) {
        // Start and OnEnable return early on this flag, so a refused duplicate creates no source
        // and subscribes to nothing.
        refused_ = true;
        Engine::Object::Destroy(&GetSceneObject());
        return;
    }
    instance = this;
    Helper::audioMixerSource = &AudioManager::ServeBuiltInMixer;
    if (dontDestroyOnLoad) {
        // Detached first, so the object kept across scenes hangs under no scene parent.
        GetTransform().SetParent(nullptr);
        Engine::Object::KeepAcrossScenes(&GetSceneObject());
    }
    TransitionToDefaultSnapshot();
}

void AudioManager::Start() {
    if (refused_) return;
    Engine::AudioSource& source = Helper::CreateAudioSource(nullptr, 1.0f, false, false, &GetTransform(), AudioGroup::UI);
    source.SetSpatialBlend(0.0f);
    uiAudioSource = &source;
}

void AudioManager::OnEnable() {
    if (refused_) return;
    // Id 0 means not subscribed, which keeps a repeated enable from subscribing twice.
    if (cameraListener_ == 0)
        cameraListener_ = CameraManager::OnCameraChange.Subscribe(
            [this](const CameraTarget::CameraSettings& camera) { UpdateMixerSnapshotFromCamera(camera); });
    if (stateListener_ == 0)
        stateListener_ = RaceManager::OnRaceStateChanged.Subscribe([this](RaceState s) { UpdateMixerSnapshotFromRaceState(s); });
}

void AudioManager::OnDisable() {
    // The exchange zeroes the id, so the destructor does not unsubscribe again and the next enable
    // can subscribe.
    if (cameraListener_ != 0) CameraManager::OnCameraChange.Unsubscribe(std::exchange(cameraListener_, 0));
    if (stateListener_ != 0) RaceManager::OnRaceStateChanged.Unsubscribe(std::exchange(stateListener_, 0));
}

void AudioManager::PlayUISound(std::shared_ptr<const Engine::AudioClip> sound) {
    if (Engine::AudioSource* source = uiAudioSource.Get()) source->PlayOneShot(std::move(sound));
}

void AudioManager::TransitionToDefaultSnapshot() {
    if (!defaultSnapshot) return;
    defaultSnapshot->TransitionTo(kTransitionSeconds);
    lastVehicleCameraSnapshot = defaultSnapshot;
}

void AudioManager::TransitionToGamePausedSnapshot() {
    if (gamePausedSnapshot) gamePausedSnapshot->TransitionTo(kTransitionSeconds);
}

void AudioManager::TransitionToLastCameraSnapshot() {
    if (lastVehicleCameraSnapshot) lastVehicleCameraSnapshot->TransitionTo(kTransitionSeconds);
}

void AudioManager::UpdateMixerSnapshotFromRaceState(RaceState state) {
    if (state == RaceState::Race) TransitionToLastCameraSnapshot();
    else if (state == RaceState::Pause) TransitionToGamePausedSnapshot();
}

void AudioManager::UpdateMixerSnapshotFromCamera(const CameraTarget::CameraSettings& camera) {
    std::shared_ptr<Engine::AudioMixerSnapshot> snapshot;
    if (!camera.snapshot.empty()) {
        // The default snapshot's mixer is asked only when there is no configured mixer, not when
        // that mixer lacks the snapshot.
        if (auto mixer = audioMixer()) snapshot = mixer->FindSnapshot(camera.snapshot);
        else if (defaultSnapshot) {
            if (auto owner = defaultSnapshot->Mixer()) snapshot = owner->FindSnapshot(camera.snapshot);
        }
    }
    if (snapshot) {
        snapshot->TransitionTo(kTransitionSeconds);
        lastVehicleCameraSnapshot = snapshot;
    } else {
        // An empty or unknown name also resets the remembered snapshot to the default; with no
        // default, both mix and memory stay.
        TransitionToDefaultSnapshot();
    }
}
