/*
 * Switches on the level object chosen by the level system's current id, then aims the kit camera
 * at a car. Injection has to come before OnCreate, since an unset level system counts as level 0.
 * The camera search goes through the scene itself and does not use the stored car controller.
 */
#include "race/LevelLoader.h"

#include <string>

#include "core/GameSession.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Object.h"
#include "engine/log/Debug.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/KitCamera.h"
#include "race/career/LevelSystem.h"

using Engine::Debug;
#include "engine/content/InjectionContainer.h"

namespace Kit = Platform::VehicleKit;

void LevelLoader::InjectDependencies(Engine::InjectionContainer& container) {
    container.CallWithResolved(*this, &LevelLoader::Constructor);
}

Kit::CarController* LevelLoader::CarController() const { return _carController.Get(); }

void LevelLoader::SetCarController(Kit::CarController* car) { _carController = car; }

void LevelLoader::OnCreate() {
    const int requested = _levelSystem ? _levelSystem->CurrentLevelId() : 0;
    Debug::Log(std::to_string(requested), this);
    int k = requested;
    if (k < 0 || k >= static_cast<int>(Levels.size())) {
        // A level id the scene does not cover (a stale save, a shorter scene): play its first level.
        Debug::LogWarning("[LevelLoader] Level " + std::to_string(requested) + " is not in this scene (" +
                              std::to_string(Levels.size()) + " levels); showing the first one",
                          this);
        k = 0;
    }
    // Tested again because the fallback index 0 is still out of range for an empty list. In that
    // case, or when the reference is empty, ShownLevel stays -1.
    if (k < static_cast<int>(Levels.size())) {
        if (Engine::SceneObject* level = Levels[static_cast<std::size_t>(k)].Get()) {
            level->SetActive(true);
            _shownLevel = k;
        }
    }
    BindCamera();
}

void LevelLoader::BindCamera() {
    Kit::KitCamera* camera = Engine::Object::FindInScene<Kit::KitCamera>();
    if (!camera) return;
    const GameSession* session = GameSession::Instance();
    // Without a session the scene counts as offline, and the car controller found first gets the
    // camera.
    if (!session || !session->IsOnlineMode) {
        if (Kit::CarController* car = Engine::Object::FindInScene<Kit::CarController>()) {
            camera->SetTarget(car);
            Debug::Log("[Camera] Привязали камеру в оффлайне", this);
        }
        return;
    }
    // Online, without this test no car can be told to be ours, so the camera's target is left as
    // it is.
    if (!_isLocalCar) return;
    for (Kit::CarController* car : Engine::Object::FindAllInScene<Kit::CarController>()) {
        if (!_isLocalCar(*car)) continue;
        camera->SetTarget(car);
        Debug::Log("[Camera] Привязали камеру к своей машине", this);
        return;
    }
}
