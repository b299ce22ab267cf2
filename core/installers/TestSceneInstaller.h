#pragma once
// The test-drive scene's installer: binds the car installer and its options for the scene and, for
// an offline session, assembles the test-drive car at the spawn point and hands it to the race
// manager. The assembly is started from InstallBindings and not awaited (see Assembly()).
#include <optional>

#include "core/CarInstallerConfig.h"
#include "core/GameSession.h"
#include "core/GameSystem.h"
#include "engine/content/InjectionContainer.h"
#include "engine/content/SceneInstaller.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

class GameSession;
class GameSystem;
class RaceManager;
namespace Engine {
class Transform;
}

class TestSceneInstaller : public Engine::SceneInstaller, public Engine::IInjectable {
public:
    TestSceneInstaller() = default;
    // Copies the settings; the running assembly stays with the original.
    TestSceneInstaller(const TestSceneInstaller& other);

    // --- set on the scene object (each may be empty) ---
    CarInstallerConfig* _config = nullptr; // not owned; a data asset kept by the content system
    Engine::Ref<Engine::Transform> _spawnPosition;
    Engine::Ref<RaceManager> _raceManager;
    Engine::Ref<Engine::Component> _camera; // the vehicle kit's camera; not used here

    // --- injected ---
    GameSystem* _gameSystem = nullptr;
    GameSession* _gameSession = nullptr;
    VANTOR_INJECT_FIELDS(_gameSystem, _gameSession)

    void InstallBindings() override;
    void Initialize() {}

    Engine::Task<void>& Assembly() { return _assembly; }

private:
    Engine::Task<void> AssemblePlayerCar();

    std::optional<CarInstallerConfig> _defaultConfig; // bound when no configuration is set
    Engine::Task<void> _assembly;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
