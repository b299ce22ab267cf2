#pragma once
// The race scene's installer. Offline it has the car installer assemble the player's car at the
// spawn point; online the networked car of this client hands its car over instead. Either way the
// car enters the race through OnPlayerCarAssembled, which binds it in the scene container, gives it
// to the nitro system, the level loader and the race manager, and raises the race manager's
// PlayerIsReady. Only the first car is taken: a second call is logged and ignored, so the race is
// never set up twice.
#include <cstdint>
#include <memory>

#include "engine/content/IInjectable.h"
#include "engine/content/SceneInstaller.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/Task.h"

class CarInstallerConfig;
class GameSession;
class GameSystem;
class LevelLoader;
class NitroSystem;
class PlayerBehaviour;
class RaceCompetitor;
class RaceManager;
namespace Engine {
class Transform;
}
namespace Platform {
class MultiplayerClient;
}

class GameInstaller : public Engine::SceneInstaller, public Engine::IInjectable {
public:
    GameInstaller() = default;
    // A copy starts with no car taken and no assembly running.
    GameInstaller(const GameInstaller& other);
    ~GameInstaller() override;

    // The installer of the current race scene; null when none is loaded. Does not own.
    static GameInstaller* Instance() { return instance_; }

    // --- set on the scene object (each may be empty) ---
    Engine::Ref<Engine::Transform> _spawnPosition;
    Engine::Ref<RaceManager> _raceManager;
    Engine::Ref<LevelLoader> _levelLoader;
    Engine::Ref<NitroSystem> _nitroSystem;
    const CarInstallerConfig* _config = nullptr;     // a data asset; not owned
    Platform::MultiplayerClient* _network = nullptr; // the room client; not owned, may be null

    // --- injected (optional) ---
    GameSystem* _gameSystem = nullptr;
    GameSession* _gameSession = nullptr;
    void InjectDependencies(Engine::InjectionContainer& container) override;

    void InstallBindings() override;
    void Initialize() {}

    // The single entry of the player's car into the race (see the class comment).
    void OnPlayerCarAssembled(PlayerBehaviour* player);
    Engine::Vector3 GetSpawnPosition() const;
    // Euler degrees: the configuration's, (0, 90, 0) without one.
    Engine::Vector3 GetSpawnRotation() const;
    void DeactivatePlayer(PlayerBehaviour& playerBehaviour);

    // The car taken by OnPlayerCarAssembled; null before.
    PlayerBehaviour* PlayerCar() const;
    // The offline assembly started by InstallBindings (an empty task online).
    Engine::Task<void>& Assembly() { return _assembly; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Engine::Task<void> AssemblePlayerCar();
    // Offline the race drives a copy of the assembled car: nitro and the level loader follow it.
    void OnPlayerSpawned(RaceCompetitor& spawned);
    void StopFollowingSpawn();

    static GameInstaller* instance_;
    Engine::Ref<PlayerBehaviour> _playerCar;
    bool _carTaken = false;
    std::uint64_t _spawnListener = 0; // on RaceManager::PlayerSpawned
    Engine::Task<void> _assembly;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
