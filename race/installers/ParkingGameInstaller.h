#pragma once
// The parking scene's installer: one frame after the scene container is built it places the plain
// template of the player's last active car on the spawn position of the current parking level and
// injects it with the scene container. The parking play itself is the scene's own components'.
#include <memory>
#include <vector>

#include "engine/content/IInjectable.h"
#include "engine/content/SceneInstaller.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/Task.h"

class GameSession;
class GameSystem;
class LevelSystem;
class PlayerBehaviour;
namespace Engine {
class Transform;
}

class ParkingGameInstaller : public Engine::SceneInstaller, public Engine::IInjectable {
public:
    // Euler degrees.
    static constexpr Engine::Vector3 SpawnRotation{0.0f, 90.0f, 0.0f};

    ParkingGameInstaller() = default;
    // A copy has placed no car and runs nothing.
    ParkingGameInstaller(const ParkingGameInstaller& other);

    // One per parking level when there are several (set on the scene object).
    std::vector<Engine::Ref<Engine::Transform>> _spawnPositions;

    // --- injected (optional) ---
    LevelSystem* _levelSystem = nullptr;
    GameSystem* _gameSystem = nullptr;
    GameSession* _gameSession = nullptr;
    void InjectDependencies(Engine::InjectionContainer& container) override;

    void InstallBindings() override;
    Engine::Task<void> BindPlayerComponents();

    // The spawn position used for the current level: the level id's entry when there are several,
    // the first entry for an id the list does not cover; -1 without any.
    int SpawnIndex() const;
    // The placed car; null until it is there.
    PlayerBehaviour* PlayerCar() const;
    Engine::Task<void>& Placement() { return _placement; }

private:
    Engine::Task<void> PlaceAfterOneFrame();

    Engine::Ref<PlayerBehaviour> _playerCar;
    Engine::Task<void> _placement;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
