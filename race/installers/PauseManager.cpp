/*
 * Switches race state and game time together when the pause button goes down, with a static
 * pointer to the first manager created.
 */
#include "race/installers/PauseManager.h"

#include "engine/core/Time.h"
#include "race/RaceManager.h"
#include "race/scene/InputManager.h"

PauseManager* PauseManager::instance = nullptr;

void PauseManager::OnCreate() {
    if (!instance) instance = this;
}

void PauseManager::OnDestroy() {
    // A second manager that goes away must not unregister the first.
    if (instance == this) instance = nullptr;
}

void PauseManager::Start() {
    if (!inputManager) inputManager = InputManager::instance();
}

void PauseManager::Update() {
    RaceManager* race = RaceManager::instance;
    if (!race || !inputManager || !inputManager->GetButtonDown(0, InputAction::Pause)) return;
    // In states other than Pause and Race the button does nothing.
    if (race->raceState == RaceState::Pause) UnPauseGame();
    else if (race->raceState == RaceState::Race) PauseGame();
}

void PauseManager::PauseGame() {
    if (RaceManager* race = RaceManager::instance) race->ChangeRaceState(RaceState::Pause);
    Engine::Time::SetTimeScale(0.0f);
}

void PauseManager::UnPauseGame() {
    if (RaceManager* race = RaceManager::instance) race->ChangeRaceState(RaceState::Race);
    Engine::Time::SetTimeScale(1.0f);
}
