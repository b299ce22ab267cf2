#pragma once
// Menu buttons of the first scenes: load a scene by name behind a loading screen, or quit.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class MainMenum : public Engine::Component {
public:
    MainMenum() = default;
    MainMenum(const MainMenum&) = default;

    Engine::Ref<Engine::SceneObject> Loading; // shown while the scene loads

    // Loads `name` as the only scene.
    void LoadLevel(const std::string& name);
    void Exit();
};
