#pragma once
// Toggles the race between Race and Pause from the pause input; the replay and the pause panel use
// the same two operations. Pausing stops game time (time scale 0); resuming restores it to 1.
#include "engine/core/Component.h"
#include "race/hud/HudSeams.h"
#include "race/scene/ReplaySeams.h"

class IInputManager;

class PauseManager : public Engine::Component, public IRacePause, public IHudPause {
public:
    PauseManager() = default;
    PauseManager(const PauseManager&) = default;

    // The scene's pause manager; null when there is none. Does not own.
    static PauseManager* instance;

    // The race input; taken from the global input service on the first frame when not set.
    // Not owned; must outlive this component.
    IInputManager* inputManager = nullptr;

    void PauseGame() override;
    void UnPauseGame() override;

protected:
    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
