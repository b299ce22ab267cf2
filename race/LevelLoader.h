#pragma once
// Runs once in every race scene: shows the level object of the level being played and points the
// vehicle kit's player camera at the player's car. The race scene installer hands it the player's
// car controller once the car is assembled.
#include <functional>
#include <vector>

#include "engine/content/IInjectable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LevelSystem;
namespace Platform::VehicleKit {
class CarController;
}

class LevelLoader : public Engine::Component, public Engine::IInjectable {
public:
    LevelLoader() = default;
    LevelLoader(const LevelLoader&) = default;

    // Level objects of the scene, indexed by level id.
    std::vector<Engine::Ref<Engine::SceneObject>> Levels;
    // Online: whether a kit car belongs to this client (its networked view is ours). Unset: none does.
    std::function<bool(const Platform::VehicleKit::CarController&)> _isLocalCar;

    // Optional: without a level system the first level is shown.
    void Constructor(LevelSystem* levelSystem) { _levelSystem = levelSystem; }
    void InjectDependencies(Engine::InjectionContainer& container) override;

    Platform::VehicleKit::CarController* CarController() const;
    void SetCarController(Platform::VehicleKit::CarController* car);

    // The level index shown by OnCreate; -1 when none was.
    int ShownLevel() const { return _shownLevel; }

protected:
    void OnCreate() override;

private:
    void BindCamera();

    LevelSystem* _levelSystem = nullptr; // project service; outlives the scene
    Engine::Ref<Platform::VehicleKit::CarController> _carController;
    int _shownLevel = -1;
};
