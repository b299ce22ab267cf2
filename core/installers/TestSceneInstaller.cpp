/*
 * Binds the car options and the car installer, then starts a coroutine that builds the car and
 * prepares it for the road. The hand-over has two parts: playerVehicle is set on the race manager,
 * then PlayerIsReady tells its listeners to use it. The bindings must come first, because the
 * coroutine resolves ICarInstaller from the same container. Errors during assembly end in the log
 * and do not reach the caller.
 */
#include "core/installers/TestSceneInstaller.h"

#include <exception>

#include "garage/CarInstaller.h"
#include "core/GameSession.h"
#include "engine/content/InjectionContainer.h"
#include "engine/core/LayerMask.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "garage/PlayerBehaviour.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"

// _defaultConfig, _assembly and _alive are left out on purpose. A shared _alive would still be
// held by the copy after the original is gone, and the original's coroutine would take itself for
// alive.
TestSceneInstaller::TestSceneInstaller(const TestSceneInstaller& other)
    : Engine::SceneInstaller(other), Engine::IInjectable(other), _config(other._config),
      _spawnPosition(other._spawnPosition), _raceManager(other._raceManager), _camera(other._camera),
      _gameSystem(other._gameSystem), _gameSession(other._gameSession) {}

void TestSceneInstaller::InstallBindings() {
    // A missing session counts as offline, here and in the coroutine.
    if (_gameSession && _gameSession->IsOnlineMode) return;

    auto& c = Container();
    if (_config) {
        c.BindObject(*_config);
    } else {
        // Held in a member and not a local, so the options outlive this call.
        _defaultConfig.emplace();
        c.BindObject(*_defaultConfig);
    }
    c.Bind<ICarInstaller, CarInstaller>().Shared();

    if (!_gameSession || !_gameSession->IsOnlineMode) _assembly = AssemblePlayerCar();
}

Engine::Task<void> TestSceneInstaller::AssemblePlayerCar() {
    // Taken before the first wait and kept in the coroutine itself, so it can be tested without
    // touching the installer.
    std::weak_ptr<bool> alive = _alive;
    std::string failure;
    try {
        auto& container = Container();
        auto& installer = container.Resolve<ICarInstaller>();
        const Engine::Vector3 position = _spawnPosition ? _spawnPosition->Position() : Engine::Vector3{};
        const Engine::Vector3 rotation = _config ? _config->DefaultSpawnRotation() : Engine::Vector3{0.0f, 90.0f, 0.0f};
        // Each missing setting has a fallback: no spawn point gives the origin, no configuration a
        // turn of 90 about y, and no session car 0.
        const int carIndex = _gameSession ? _gameSession->TestDriveCarIndex : 0;

        PlayerBehaviour* car = co_await installer.AssembleCarAsync(carIndex, position, rotation);
        // The installer may have gone while the car was being built. Every line after this uses
        // its members, so the check must stay directly behind the wait.
        if (alive.expired()) co_return;
        if (!car) {
            Engine::Debug::LogError("[GameInstaller] Failed to assemble car");
            co_return;
        }
        // Bound before the race manager is looked at, so the scene can resolve the car even
        // without one.
        container.BindObject(*car).Eager();

        RaceManager* raceManager = _raceManager.Get();
        if (!raceManager) {
            Engine::Debug::Log("Race manager is null!");
        } else {
            Engine::Debug::Log("Player index: " + std::to_string(car->CarIndex));
            // The car templates serve the garage too and carry no race parts: without them the race
            // manager would get no car to put on the road.
            Engine::SceneObject& carObject = car->GetSceneObject();
            RaceCompetitor* competitor = carObject.GetComponent<RaceCompetitor>();
            if (!competitor) competitor = &carObject.AddComponent<RaceCompetitor>();
            carObject.SetTag("Player");
            // A negative number means the project has no such layer, and the layers stay as they
            // are. Inactive children are included, and objects that carry only triggers keep their
            // layer.
            if (const int vehicle = Engine::LayerMask::NameToLayer("Vehicle"); vehicle >= 0)
                for (Engine::Collider* c : carObject.GetComponentsInChildren<Engine::Collider>(true))
                    if (!c->IsTrigger()) c->GetSceneObject().SetLayer(vehicle);
            car->isCarInGamemode = true;
            // Must be set before PlayerIsReady is raised: FreeRide::OnPlayerIsReady gives up with
            // an error when it is null.
            raceManager->playerVehicle = competitor;
        }
        // Outside parking mode the assembled car is switched off before the event, so listeners
        // meet it in its final state.
        if (!_gameSession || !_gameSession->IsParkingMode) {
            Engine::Debug::Log("Deactivate");
            car->GetSceneObject().SetActive(false);
        }
        if (raceManager && raceManager->PlayerIsReady.HasListeners()) raceManager->PlayerIsReady.Invoke();
        Engine::Debug::Log("[GameInstaller] Car assembly completed successfully");
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) Engine::Debug::LogError("[GameInstaller] Error during car assembly: " + failure);
}
