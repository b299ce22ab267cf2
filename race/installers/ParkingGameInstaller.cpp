/*
 * Gets the player's car into the parking scene through one chained task. InstallBindings starts
 * it, PlaceAfterOneFrame waits a frame, and BindPlayerComponents picks a spot, looks up the
 * selected car, instantiates its prefab and injects it. A missing spot, catalogue entry, content
 * system or instance is logged and ends the task with no car placed. Both coroutines check the
 * _alive token after waiting, before they use any member again.
 */
#include "race/installers/ParkingGameInstaller.h"

#include <string>

#include "core/GameSession.h"
#include "core/GameSystem.h"
#include "core/catalog/CarShopData.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/InjectionContainer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/tasks/Waits.h"
#include "garage/PlayerBehaviour.h"
#include "race/career/LevelSystem.h"

using Engine::Debug;

// _playerCar, _placement and _alive are left to their defaults, so the copy has its own lifetime
// token and the end of one installer does not stop the other's task.
ParkingGameInstaller::ParkingGameInstaller(const ParkingGameInstaller& other)
    : Engine::SceneInstaller(other), Engine::IInjectable(other), _spawnPositions(other._spawnPositions),
      _levelSystem(other._levelSystem), _gameSystem(other._gameSystem), _gameSession(other._gameSession) {}

void ParkingGameInstaller::InjectDependencies(Engine::InjectionContainer& container) {
    _levelSystem = container.TryResolve<LevelSystem>();
    _gameSystem = container.TryResolve<GameSystem>();
    _gameSession = container.TryResolve<GameSession>();
}

PlayerBehaviour* ParkingGameInstaller::PlayerCar() const { return _playerCar.Get(); }

// Keeping the task in _placement lets callers wait for the car through Placement().
void ParkingGameInstaller::InstallBindings() { _placement = PlaceAfterOneFrame(); }

Engine::Task<void> ParkingGameInstaller::PlaceAfterOneFrame() {
    // The weak pointer lives in the coroutine's frame, so it can still be tested when the
    // installer is gone.
    std::weak_ptr<bool> alive = _alive;
    co_await Engine::Wait::NextFrame();
    if (alive.expired()) co_return;
    co_await BindPlayerComponents();
}

int ParkingGameInstaller::SpawnIndex() const {
    const int count = static_cast<int>(_spawnPositions.size());
    if (count == 0) return -1;
    // With a single spot the level id is not consulted. With three spots, level 2 gives index 2,
    // while level 3 or -1 gives 0.
    if (count == 1 || !_levelSystem) return 0;
    const int level = _levelSystem->CurrentLevelId();
    // A level without its own spot parks at the first one rather than reading past the list.
    return level >= 0 && level < count ? level : 0;
}

Engine::Task<void> ParkingGameInstaller::BindPlayerComponents() {
    std::weak_ptr<bool> alive = _alive;
    const int spawnIndex = SpawnIndex();
    const Engine::Transform* spawn = spawnIndex >= 0 ? _spawnPositions[static_cast<std::size_t>(spawnIndex)].Get() : nullptr;
    if (!spawn) {
        Debug::LogError("[GameInstaller] Failed to spawn player car: no spawn position in the parking scene", this);
        co_return;
    }
    const CarShopData* catalogue = _gameSystem ? _gameSystem->CarData : nullptr;
    // Without a session the first car of the catalogue is used.
    const int carIndex = _gameSession ? _gameSession->SelectedCarIndex() : 0;
    if (!catalogue || carIndex < 0 || carIndex >= static_cast<int>(catalogue->CarItems.size())) {
        Debug::LogError("[GameInstaller] Failed to spawn player car: car " + std::to_string(carIndex) +
                            " is not in the catalogue",
                        this);
        co_return;
    }
    const std::string key = catalogue->CarItems[static_cast<std::size_t>(carIndex)].Prefab;
    Engine::ContentSystem* content = Engine::ContentSystem::Current();
    if (!content) {
        Debug::LogError("[GameInstaller] Failed to spawn player car: " + key, this);
        co_return;
    }
    // The spawn transform is read here, before the wait, and not touched afterwards.
    auto handle = content->InstantiateAsync(key, spawn->Position(), Engine::Quaternion::Euler(SpawnRotation));
    co_await handle.Task();
    if (alive.expired()) co_return;
    Engine::SceneObject* car = handle.Status() == Engine::OperationStatus::Succeeded ? handle.Result() : nullptr;
    if (!car) {
        Debug::LogError("[GameInstaller] Failed to spawn player car: " + key, this);
        co_return;
    }
    // Injection comes before the car is published in _playerCar, so PlayerCar() does not hand out
    // a car that has not been injected.
    Container().InjectSceneObject(*car);
    _playerCar = car->GetComponent<PlayerBehaviour>();
}
