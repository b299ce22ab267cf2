/*
 * Shows and hides the menu's camera groups as pages switch on and off. The page component passes
 * its camIndex to the shared manager, which records it in selectedCam; without a manager nothing
 * happens.
 */
#include "arcade/vehicles/camera/MenuCameraManager.h"

#include "arcade/menus/core/Data.h"
#include "engine/core/SceneObject.h"

namespace Arcade {

Engine::Ref<MenuCameraManager> MenuCameraManager::instance;

void MenuCameraManager::OnCreate() { ClaimOrRemove(instance, *this); }
void MenuCameraManager::OnDestroy() {
    // The destruction of another manager must not clear the reference to the current one.
    if (instance.Get() == this) instance = {};
}

namespace {
Engine::SceneObject* Group(std::vector<Engine::Ref<Engine::SceneObject>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].Get() : nullptr;
}
} // namespace

void MenuCameraManager::EnableCamera(int index) {
    if (Engine::SceneObject* group = Group(grpCamList, index)) group->SetActive(true);
    selectedCam = index;
}

void MenuCameraManager::DisableCamera(int index) {
    // With 2 enabled last, disabling 1 hides group 1, while disabling 2 hides nothing.
    if (Engine::SceneObject* group = Group(grpCamList, index); group && index != selectedCam) group->SetActive(false);
    selectedCam = index;
}

void DoSomethingEnableDisable::OnEnable() {
    if (MenuCameraManager* manager = MenuCameraManager::instance.Get()) manager->EnableCamera(camIndex);
}

void DoSomethingEnableDisable::OnDisable() {
    if (MenuCameraManager* manager = MenuCameraManager::instance.Get()) manager->DisableCamera(camIndex);
}

} // namespace Arcade
