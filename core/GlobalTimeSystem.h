#pragma once
// Pauses and resumes the whole game through the engine's time scale. Made from the object
// template "TimeSystem" by the project container. It does not remember an earlier time scale:
// resuming always sets 1, and time scale changes made by other code are not tracked.
#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

class GlobalTimeSystem : public Engine::Component {
public:
    // Raised after the change; nothing is raised for a call in the same state.
    Engine::UiEvent<> GamePaused;
    Engine::UiEvent<> GameResumed;

    void PauseGame();
    void ResumeGame();
    bool IsPaused() const { return _isPaused; }

private:
    bool _isPaused = false;
};
