#pragma once
// The four sound volumes: exposed parameters of the game's mixer in decibels (-80 silent, 0 full),
// remembered in the preference store under the parameter's own name. Made by the session over its
// mixer; keeps no copy of the volumes. Main thread only.
#include <memory>
#include <string>

namespace Engine {
class AudioMixer;
}

enum class AudioType : int { Music = 0, Effect = 1, Radio = 2, VoiceChat = 3 };

class SettingsSystem {
public:
    static constexpr float OffSound = -80.0f;
    // What a volume never stored reads as, on start and on the sound page alike: full volume.
    static constexpr float DefaultVolume = 0.0f;
    // A volume stored at or below this counts as off; switching on then restores the last level
    // that was not off.
    static std::string LastAudibleKey(AudioType type) { return GetMixerKey(type) + "LastAudible"; }

    // Applies the stored volumes. The mixer may be null (nothing is applied).
    explicit SettingsSystem(std::shared_ptr<Engine::AudioMixer> mixer);

    void ApplyAllVolumes();
    // The stored value (DefaultVolume when none), applied to the mixer.
    float GetVolume(AudioType type);
    // Stores, applies and flushes; a level above OffSound is also kept as the last audible one.
    void SetVolume(AudioType type, float value);
    // The last level above OffSound stored for the type; DefaultVolume when none.
    float LastAudibleVolume(AudioType type) const;
    static std::string GetMixerKey(AudioType type);
    // The game's mixer: "Master" with the four volumes exposed at full volume.
    static std::shared_ptr<Engine::AudioMixer> MakeGameMixer();

    const std::shared_ptr<Engine::AudioMixer>& Mixer() const { return _mixer; }

private:
    std::shared_ptr<Engine::AudioMixer> _mixer;
};
