/*
 * Opens the stars page from either the tap or the delay, with BeginContinue deciding whether a
 * call may go ahead.
 */
#include "race/windows/LoseRaceWindowView.h"

#include "race/windows/RaceFlowServices.h"
#include "race/windows/ThirdPostRaceWindowView.h"
#include "ui/GameWindowsManager.h"

void LoseRaceWindowView::OnButtonClick() {
    if (!BeginContinue()) return;
    RaceFlowServices* services = Services();
    GameWindowsManager* stack = services != nullptr ? services->Windows() : GameWindowsManager::Instance();
    if (stack != nullptr) stack->OpenWindow<ThirdPostRaceWindowView>();
}
