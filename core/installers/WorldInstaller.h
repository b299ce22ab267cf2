#pragma once
// The world scene's installer: the scene uses the project bindings only.
#include "engine/content/SceneInstaller.h"

class WorldInstaller : public Engine::SceneInstaller {
public:
    void InstallBindings() override {}
};
