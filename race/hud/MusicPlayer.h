#pragma once
// Plays the race's playlist through one non-positional source on the music group, in list order or
// at random without repeating the last track, and pauses with the race.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/RandomSource.h"
#include "engine/tasks/RoutineHandle.h"
#include "race/RaceTypes.h"
#include "race/hud/RaceSubscription.h"

namespace Engine {
class AudioClip;
class AudioSource;
class Routine;
} // namespace Engine

class MusicPlayer : public Engine::Component {
public:
    MusicPlayer() = default;
    MusicPlayer(const MusicPlayer&) = default;

    std::vector<std::shared_ptr<const Engine::AudioClip>> musicTracks;
    bool randomize = false;
    bool playOnAwake = false;
    bool pauseOnGamePaused = true;
    Engine::Ref<Engine::AudioSource> musicAudioSource; // created on the first frame
    int index = 0;
    int lastIndex = -1;
    Engine::RandomSource random{0};

    void StartMusic();
    void PlayRandomTrack();
    void PlayTrack(int i);
    void PlayNextTrack();
    void TogglePause(bool pause);
    void UpdateAudioSourceFromRaceState(RaceState state);
    // Held by the race's pause (or TogglePause); the playlist's clock stands still meanwhile.
    bool IsPaused() const { return paused_; }

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    Engine::Routine WatchTrackEnd(float duration);

    RaceSubscription<RaceState> stateListener_;
    Engine::RoutineHandle watch_;
    bool paused_ = false;
};
