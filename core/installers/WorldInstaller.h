#pragma once
// The world scene's installer: the scene uses the project bindings only.
#include "engine/content/MonoInstaller.h"

class WorldInstaller : public Engine::MonoInstaller {
public:
    void InstallBindings() override {}
};
