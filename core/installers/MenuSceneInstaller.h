#pragma once
// The garage scene's installer: the scene uses the project bindings only.
#include "engine/content/SceneInstaller.h"

class MenuSceneInstaller : public Engine::SceneInstaller {
public:
    void InstallBindings() override {}
};
