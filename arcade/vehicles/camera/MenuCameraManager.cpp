#include "arcade/vehicles/camera/MenuCameraManager.h"

#include "arcade/menus/core/Data.h"

namespace Arcade {

Engine::Ref<MenuCameraManager> MenuCameraManager::instance;

void MenuCameraManager::OnCreate() { ClaimOrRemove(instance, *this); }
void MenuCameraManager::OnDestroy() {
    if (instance.Get() == this) instance = {};
}

} // namespace Arcade
