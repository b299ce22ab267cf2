/*
 * Passes arrow presses on to the car stand, and disables two buttons while a CarUpgradeView is
 * enabled; unset references are skipped.
 */
#include "garage/screens/CarShopView.h"

#include "engine/ui/Button.h"
#include "garage/CarStand.h"
#include "garage/PlayerBehaviour.h"

void CarShopView::OnCreate() {
    if (::CarStand* stand = _carStand.Get()) {
        // Read once, at creation: the stand must be set by then, or both pointers stay null.
        _gameSession = stand->GameSession();
        _gameSystem = stand->GameSystem();
    }
}

void CarShopView::NextCar() {
    if (::CarStand* stand = _carStand.Get()) stand->NextCar();
}

void CarShopView::PreviousCar() {
    if (::CarStand* stand = _carStand.Get()) stand->PreviousCar();
}

void CarUpgradeView::SetCurrentCar(PlayerBehaviour* car) { _currentCar = car; }

PlayerBehaviour* CarUpgradeView::CurrentCar() const { return _currentCar.Get(); }

void CarUpgradeView::SetInteractable(bool interactable) {
    for (Engine::Button* button : {_nextButton.Get(), _previousButton.Get()})
        if (button != nullptr) button->SetInteractable(interactable);
}

void CarUpgradeView::OnEnable() { SetInteractable(false); }

// Switches both buttons on, whatever their state was before OnEnable.
void CarUpgradeView::OnDisable() { SetInteractable(true); }
