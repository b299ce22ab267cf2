#pragma once
// The garage scene's installer: the scene uses the project bindings only.
#include "engine/content/MonoInstaller.h"

class MenuSceneInstaller : public Engine::MonoInstaller {
public:
    void InstallBindings() override {}
};
