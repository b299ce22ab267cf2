/*
 * Switches the engine's time scale between 0 and 1; flag and scale change before the event, so
 * listeners see the new state.
 */
#include "core/GlobalTimeSystem.h"

#include "engine/core/Time.h"

void GlobalTimeSystem::PauseGame() {
    if (_isPaused) return;
    _isPaused = true;
    Engine::Time::SetTimeScale(0.0f);
    GamePaused.Invoke();
}

void GlobalTimeSystem::ResumeGame() {
    if (!_isPaused) return;
    _isPaused = false;
    Engine::Time::SetTimeScale(1.0f);
    GameResumed.Invoke();
}
