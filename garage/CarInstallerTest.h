#pragma once
// A by-hand check of the car installer on a test scene: its four operations are started from a
// debug button, never by the game's own code, and only write log lines.
#include "engine/content/IInjectable.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/Task.h"

class GameSession;
class GameSystem;
class ICarInstaller;

class CarInstallerTest : public Engine::Component, public Engine::IInjectable {
public:
    void InjectDependencies(Engine::InjectionContainer& container) override;

    Engine::Task<void> TestCarAssembly();
    void TestCarIndexValidation() const;
    void TestBodyPartsValidation() const;
    Engine::Task<void> TestExhaustInstallation();

    // Not owned; filled by injection.
    ICarInstaller* _carInstaller = nullptr;
    GameSystem* _gameSystem = nullptr;
    GameSession* _gameSession = nullptr;
    Engine::Vector3 _testSpawnPosition{0.0f, 0.0f, 0.0f};
    Engine::Vector3 _testSpawnRotation{0.0f, 90.0f, 0.0f};
    int _testCarIndex = 0;
};
