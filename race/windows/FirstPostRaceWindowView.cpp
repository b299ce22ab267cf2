#include "race/windows/FirstPostRaceWindowView.h"

#include "engine/log/Debug.h"
#include "race/RaceManager.h"
#include "race/windows/RaceFlowServices.h"
#include "race/windows/SecondPostRaceWindowView.h"
#include "race/windows/ThirdPostRaceWindowView.h"
#include "ui/GameWindowsManager.h"

void FirstPostRaceWindowView::OnContinueButtonClick() {
    if (!BeginContinue()) return;
    RaceFlowServices* services = Services();
    RaceManager* manager = services != nullptr ? services->Manager() : RaceManager::instance;
    if (manager == nullptr) {
        Engine::Debug::LogError("[PostRace] No race manager in the scene", this);
        return;
    }
    GameWindowsManager* stack = services != nullptr ? services->Windows() : GameWindowsManager::Instance();
    switch (manager->raceType) {
    case RaceType::Circuit:
    case RaceType::LapKnockout:
    case RaceType::Duel:
    // These have no award page of their own, but the player must still see the result and get back
    // to the garage: the stars page leads on to the standings.
    case RaceType::Endurance:
    case RaceType::SpeedTrap:
    case RaceType::TimeTrial:
    case RaceType::TimeAttack:
        if (stack != nullptr) stack->OpenWindow<ThirdPostRaceWindowView>();
        break;
    case RaceType::PointToPoint:
    case RaceType::Checkpoint:
    case RaceType::Elimination:
    case RaceType::Drift:
        if (stack != nullptr) stack->OpenWindow<SecondPostRaceWindowView>();
        break;
    case RaceType::Free:
        // A free drive has no level and no result pages: back to the garage.
        if (services != nullptr && services->scenes != nullptr) services->scenes->LoadMenuScene();
        break;
    }
    manager->InvokeEvent();
}
