/*
 * Forwards the displays' calls to the level system, audio manager and replay manager, looking each
 * target up at the moment of the call. When the target is absent, a call does nothing or returns
 * 0, so the displays need no checks of their own.
 */
#include "race/windows/HudServiceAdapters.h"

#include "race/career/LevelSystem.h"
#include "race/windows/AudioManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Object.h"
#include "race/RaceManager.h"
#include "race/hud/ReplayPanel.h"
#include "race/scene/ReplayManager.h"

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

void ReplayManagerRaceReplay::StartReplay() {
    // Starting may leave the race state unchanged, which is why OpenReplayPanel tests the state
    // instead of assuming a replay runs.
    if (ReplayManager* replay = ReplayManager::instance) replay->StartReplay();
}

void ReplayManagerRaceReplay::OpenReplayPanel() {
    // The panel manager shows the panel on the replay state; a scene without one shows it here.
    RaceManager* race = RaceManager::instance;
    // Without this test the panel would open over a race that has no replay running.
    if (race == nullptr || race->raceState != RaceState::Replay) return;
    if (ReplayPanel* panel = Engine::Object::FindInScene<ReplayPanel>(true))
        if (!panel->GetSceneObject().ActiveSelf()) panel->GetSceneObject().SetActive(true);
}
