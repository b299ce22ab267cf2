#pragma once
// The showroom spot of the garage: shows one drivable car at a time, loaded as content by the
// catalogue's key, held still with its engine off. It records the shown car in the session, tells
// the garage screens about changes, and hands the shown car and the session services to the
// screens and the car's own stands.
//
// Switches may overlap; the newest one wins. A superseded switch never touches the stand, and a car
// that arrives for it is released at once. A switch to an index outside the catalogue changes
// nothing and leaves a pending valid switch running.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/IInjectable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UiEvent.h"

class GameSession;
class GameSystem;
class LoadingScreen;
class LobbySystem;
class MonetizationSystem;
class PaintingSystem;
class PlayerBehaviour;
namespace Engine {
class InjectionContainer;
}

class CarStand : public Engine::Component, public Engine::IInjectable {
public:
    CarStand() = default;
    CarStand(const CarStand& other);
    ~CarStand() override;

    // Every car is placed with this world rotation (Euler degrees).
    static const Engine::Vector3 SpawnRotation;

    Engine::Ref<Engine::Transform> _carStandPosition; // where cars go and what they are parented to
    Engine::Ref<LoadingScreen> _loadingScreen;

    Engine::UiEvent<int> CarStandChanged;                        // the index of the car now shown
    Engine::UiEvent<PlayerBehaviour*> CarPerformanceUpdated;     // the car now shown
    Engine::UiEvent<std::vector<Engine::Transform*>> RearBumperChanged; // exhaust points of the bumper
    Engine::UiEvent<std::vector<Engine::Transform*>> ExhaustChanged;

    // Injection. None owned: the project's services live for the run. The last two may be null.
    void Constructor(GameSession& gameSession, GameSystem& gameSystem, MonetizationSystem* monetizationSystem,
                     LobbySystem* lobbySystem);
    void InjectDependencies(Engine::InjectionContainer& container) override;

    PlayerBehaviour* CurrentCar() const;
    ::GameSession* GameSession() const { return _gameSession; }
    ::GameSystem* GameSystem() const { return _gameSystem; }
    ::MonetizationSystem* MonetizationSystem() const { return _monetizationSystem; }
    ::LobbySystem* LobbySystem() const { return _lobbySystem; }
    ::PaintingSystem* PaintingSystem() const { return _paintingSystem; }
    int Index() const { return _index; }
    int CatalogueLength() const;

    void SelectCar();
    void NextCar();
    void PreviousCar();
    void SelectCarByIndex(int index);
    void TestCar();
    void ReturnToCurrentCar();
    // The catalogue name, "Unknown" outside the catalogue.
    std::string GetCarName(int index) const;
    void SetBumper(Engine::SceneObject* bumper);
    void SetExhaust(Engine::SceneObject* exhaust);
    void ChangeCar();
    void ApplyZarvekUpgradesOnCarLoad();

    // Switches started and not finished (a superseded one finishes when its load ends).
    int PendingSwitches() const { return _pendingSwitches; }

    // Instantiates the car template of `key` under `parent`; null (logged) when it fails or has no
    // PlayerBehaviour. A cancelled wait releases whatever arrived and ends with cancellation.
    static Engine::Task<PlayerBehaviour*> InstantiatePlayerCar(std::string key, Engine::Transform* spawn,
                                                              Engine::Quaternion rotation, Engine::Transform* parent,
                                                              Engine::CancellationToken token);

protected:
    void OnCreate() override;
    void Start() override;

private:
    // Fire-and-forget; see the class comment.
    void StartSwitch(int index, bool isTestDrive);
    static Engine::Task<void> SwitchCar(Engine::Ref<CarStand> self, int index, bool isTestDrive,
                                        Engine::CancellationToken token);
    void ShowLoading(bool show);
    void ReleaseCurrentCar();

    ::GameSession* _gameSession = nullptr;               // not owned
    ::GameSystem* _gameSystem = nullptr;                 // not owned
    ::MonetizationSystem* _monetizationSystem = nullptr; // not owned
    ::LobbySystem* _lobbySystem = nullptr;               // not owned
    ::PaintingSystem* _paintingSystem = nullptr;         // not owned
    Engine::Ref<PlayerBehaviour> _currentCar;
    int _index = 0;
    int _pendingSwitches = 0;
    // The latest switch's source; cancelled by the next switch and when the stand goes away.
    std::unique_ptr<Engine::CancellationTokenSource> _carSwitchCTS;
};
