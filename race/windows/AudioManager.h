#pragma once
// The race scene's sound mix: switches the audio mixer between snapshots when the race pauses and
// resumes and when the camera changes (each car camera may bring its own mix), and plays interface
// sounds through a 2D source of its own.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "race/RaceEvent.h"
#include "race/RaceTypes.h"
#include "race/scene/CameraTarget.h"
#include "race/scene/ReplaySeams.h"

namespace Engine {
class AudioClip;
class AudioMixer;
class AudioMixerSnapshot;
class AudioSource;
}

class AudioManager : public Engine::Component, public IRaceAudio {
public:
    static constexpr float kTransitionSeconds = 0.01f;

    AudioManager() = default;
    AudioManager(const AudioManager& other);
    ~AudioManager() override;

    // The first one created; a later one destroys its own object. Null when none.
    static AudioManager* instance;

    bool dontDestroyOnLoad = false;
    std::string audioMixerResource = "AudioMixer";
    // The built-in mixer asset the scene provides; taken when its name is audioMixerResource.
    std::shared_ptr<Engine::AudioMixer> builtInMixer;
    std::shared_ptr<Engine::AudioMixerSnapshot> defaultSnapshot, gamePausedSnapshot; // each may be empty
    std::shared_ptr<Engine::AudioMixerSnapshot> lastVehicleCameraSnapshot;
    Engine::Ref<Engine::AudioSource> uiAudioSource;

    std::shared_ptr<Engine::AudioMixer> audioMixer() const;
    // The built-in mixer of that name while a manager lives (Helper's audio sources are routed by it).
    static std::shared_ptr<Engine::AudioMixer> ServeBuiltInMixer(std::string_view name);

    void PlayUISound(std::shared_ptr<const Engine::AudioClip> sound);
    void TransitionToDefaultSnapshot() override;
    void TransitionToGamePausedSnapshot() override;
    void TransitionToLastCameraSnapshot() override;
    void UpdateMixerSnapshotFromRaceState(RaceState state);
    void UpdateMixerSnapshotFromCamera(const CameraTarget::CameraSettings& camera);

    void OnCreate() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RaceEvent<const CameraTarget::CameraSettings&>::Id cameraListener_ = 0;
    RaceEvent<RaceState>::Id stateListener_ = 0;
    bool refused_ = false;
};
