#include "race/windows/HudServiceAdapters.h"

#include "race/career/LevelSystem.h"
#include "race/windows/AudioManager.h"

LevelSystemHudLevels::LevelSystemHudLevels(LevelSystem& levels) : levels_(&levels) {}

int LevelSystemHudLevels::GetRecommendedScore() const {
    LevelSystem* levels = levels_.Get();
    return levels != nullptr ? levels->GetRecommendedScore() : 0;
}

void AudioManagerChannel::PlayUISound(const std::shared_ptr<const Engine::AudioClip>& clip) {
    if (AudioManager* audio = AudioManager::instance) audio->PlayUISound(clip);
}

void AudioManagerChannel::TransitionToDefaultSnapshot() {
    if (AudioManager* audio = AudioManager::instance) audio->TransitionToDefaultSnapshot();
}

void AudioManagerChannel::TransitionToLastCameraSnapshot() {
    if (AudioManager* audio = AudioManager::instance) audio->TransitionToLastCameraSnapshot();
}

void AudioManagerChannel::TransitionToGamePausedSnapshot() {
    if (AudioManager* audio = AudioManager::instance) audio->TransitionToGamePausedSnapshot();
}
