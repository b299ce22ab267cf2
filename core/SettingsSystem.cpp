/*
 * Keeps four volumes in the preference store and pushes them to the mixer. GetMixerKey ties it
 * together: the same string names the stored value and the mixer parameter, so renaming one loses
 * the players' saved level. The store is the source of truth, and the mixer is written on
 * construction and on each get or set.
 */
#include "core/SettingsSystem.h"

#include <stdexcept>

#include "engine/format/StringFormat.h"
#include "engine/io/Preferences.h"
#include "engine/log/Debug.h"
#include "engine/render/AudioMixer.h"

SettingsSystem::SettingsSystem(std::shared_ptr<Engine::AudioMixer> mixer) : _mixer(std::move(mixer)) {
    ApplyAllVolumes();
}

std::string SettingsSystem::GetMixerKey(AudioType type) {
    switch (type) {
    case AudioType::Music: return "MusicVolume";
    case AudioType::Effect: return "EffectVolume";
    case AudioType::Radio: return "RadioVolume";
    case AudioType::VoiceChat: return "VoiceChatVolume";
    }
    // Reached only by a number cast to AudioType outside 0 to 3.
    throw std::out_of_range("AudioType " + std::to_string(static_cast<int>(type)));
}

void SettingsSystem::ApplyAllVolumes() {
    for (AudioType type : {AudioType::Music, AudioType::Effect, AudioType::Radio, AudioType::VoiceChat}) {
        const std::string key = GetMixerKey(type);
        if (_mixer) _mixer->SetFloat(key, Engine::Preferences::GetFloat(key, DefaultVolume));
    }
}

float SettingsSystem::GetVolume(AudioType type) {
    const std::string key = GetMixerKey(type);
    const float value = Engine::Preferences::GetFloat(key, DefaultVolume);
    // Reading also writes the mixer, which brings it back in line with the store.
    if (_mixer) _mixer->SetFloat(key, value);
    Engine::Debug::Log(Engine::StringFormat::Format("[Settings] Volume get to {0}, with value {1}]", key, value));
    return value;
}

void SettingsSystem::SetVolume(AudioType type, float value) {
    const std::string key = GetMixerKey(type);
    Engine::Preferences::SetFloat(key, value);
    // Setting -12 and then -80 leaves -80 under the main key and -12 under the last audible one,
    // so the level before muting is still known.
    if (value > OffSound) Engine::Preferences::SetFloat(LastAudibleKey(type), value);
    if (_mixer) _mixer->SetFloat(key, value);
    Engine::Debug::Log(Engine::StringFormat::Format("[Settings] Volume set to {0}, with value {1}]", key, value));
    Engine::Preferences::Save();
}

float SettingsSystem::LastAudibleVolume(AudioType type) const {
    return Engine::Preferences::GetFloat(LastAudibleKey(type), DefaultVolume);
}

std::shared_ptr<Engine::AudioMixer> SettingsSystem::MakeGameMixer() {
    auto mixer = Engine::AudioMixer::Create("AudioMixer");
    // Exposed under the same keys that SetFloat uses later.
    for (AudioType type : {AudioType::Music, AudioType::Effect, AudioType::Radio, AudioType::VoiceChat})
        mixer->ExposeParameter(GetMixerKey(type), DefaultVolume);
    return mixer;
}
