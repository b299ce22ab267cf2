#pragma once
// The race displays' services over the game's own: the level progression for the race panel's
// drift targets, and the race audio manager for the button clicks and the replay's mix. The race
// scene's services own them and hand them to the displays.
#include <memory>

#include "engine/core/Ref.h"
#include "race/hud/HudSeams.h"
#include "race/scene/ReplaySeams.h"
#include "race/windows/RaceWindowSeams.h"

class LevelSystem;

class LevelSystemHudLevels : public IHudLevelSystem {
public:
    // `levels` is held by handle; a level system that is gone reads as no target (0).
    explicit LevelSystemHudLevels(LevelSystem& levels);
    int GetRecommendedScore() const override;

private:
    Engine::Ref<LevelSystem> levels_;
};

// AudioManager::instance at each call: the scene's own manager may have refused itself for one
// that came first, or be gone before its users. Nothing plays or changes without one.
class AudioManagerChannel : public IHudAudio, public IRaceAudio {
public:
    void PlayUISound(const std::shared_ptr<const Engine::AudioClip>& clip) override;
    void TransitionToDefaultSnapshot() override;
    void TransitionToLastCameraSnapshot() override;
    void TransitionToGamePausedSnapshot() override;
};

// The result window's "watch replay" over ReplayManager::instance: nothing happens without a
// manager or without recorded frames. The replay panel shows itself with the replay state.
class ReplayManagerRaceReplay : public IRaceReplay {
public:
    void StartReplay() override;
    void OpenReplayPanel() override;
};
