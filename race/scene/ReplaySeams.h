#pragma once
// What the replay needs from race services that live elsewhere: the race audio mix and the pause
// manager. Each is optional (null = not there); none is owned and each must outlive its user.

class IRaceAudio {
public:
    virtual ~IRaceAudio() = default;
    virtual void TransitionToDefaultSnapshot() = 0;
    virtual void TransitionToLastCameraSnapshot() = 0;
    virtual void TransitionToGamePausedSnapshot() = 0;
};

class IRacePause {
public:
    virtual ~IRacePause() = default;
    virtual void PauseGame() = 0;
};
