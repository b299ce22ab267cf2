#pragma once
// The menu's camera groups: a page shows one of them at a time.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Arcade {

class MenuCameraManager : public Engine::Component {
public:
    static Engine::Ref<MenuCameraManager> instance;
    std::vector<Engine::Ref<Engine::SceneObject>> grpCamList;
    int selectedCam = 0;
    void OnCreate() override;
    void OnDestroy() override;
    void EnableCamera(int index);
    // Leaves the group shown when it is the one last enabled.
    void DisableCamera(int index);
};

// On a menu page: its camera group follows the page's object on and off.
class DoSomethingEnableDisable : public Engine::Component {
public:
    int camIndex = 0;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Arcade
