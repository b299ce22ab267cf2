#pragma once
// The race replay: records every competitor from the race start and plays the recording back in a
// loop, paused, rewound, fast-forwarded or scrubbed. Leaving it during the race puts every car back
// where it was and resumes recording. One per race scene, reached through `instance`.
#include "race/RaceEvent.h"
#include "race/scene/Recorder.h"

class IRaceAudio;
class IRacePause;

class ReplayManager : public Recorder {
public:
    ReplayManager() = default;
    ReplayManager(const ReplayManager&) = default;

    // The scene's replay manager; null when there is none. Does not own.
    static ReplayManager* instance;
    static RaceEvent<> OnReplayStart;
    static RaceEvent<> OnReplayExit;
    static RaceEvent<> OnReplayPan;
    static RaceEvent<int> OnAdjustPlaybackSpeed;

    int maximumReplayTime = 0; // seconds kept per car; below 1 keeps the whole race
    // Collaborators (not owned; null = not there).
    IRaceAudio* audio = nullptr;
    IRacePause* pause = nullptr;

    void StartReplay();
    void ExitReplay();
    void RestartReplay();
    void PlayPauseReplay();
    void AdjustPlaybackSpeed(int speed);
    // Clamped to the recording (0 ... totalFrames).
    void GoToFrame(int frame);
    void AddVehicles();
    // The vehicle-physics kit's damage model is not part of this game's cars; kept for callers.
    void FixPlayerCar() {}

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void PhysicsStep() override;

private:
    bool isInstance_ = false;
    RaceEvent<>::Id raceStartListener_ = 0, playerFinishListener_ = 0;
};
