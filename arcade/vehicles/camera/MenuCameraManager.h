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
    void OnCreate() override;
    void OnDestroy() override;
};

} // namespace Arcade
