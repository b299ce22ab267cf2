#pragma once
// Beside the car selection screen: moves the car stand one car along the catalogue either way
// (the screen's arrow buttons are bound to it).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CarStand;
class GameSession;
class GameSystem;
class PlayerBehaviour;
namespace Engine {
class Button;
}

class CarShopView : public Engine::Component {
public:
    Engine::Ref<::CarStand> _carStand;

    ::GameSession* GameSession() const { return _gameSession; }
    ::GameSystem* GameSystem() const { return _gameSystem; }

    void NextCar();
    void PreviousCar();

    void OnCreate() override;

private:
    ::GameSession* _gameSession = nullptr; // not owned; the stand's
    ::GameSystem* _gameSystem = nullptr;   // not owned; the stand's
};

// Keeps a next and a previous button from being pressed while it is enabled.
class CarUpgradeView : public Engine::Component {
public:
    Engine::Ref<Engine::Button> _nextButton;
    Engine::Ref<Engine::Button> _previousButton;

    void SetCurrentCar(PlayerBehaviour* car);
    PlayerBehaviour* CurrentCar() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void SetInteractable(bool interactable);

    Engine::Ref<PlayerBehaviour> _currentCar;
};
