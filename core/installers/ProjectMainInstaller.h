#pragma once
// The reduced project installer: only the car catalogue, the session and the scene loader, each
// bound exactly as the full project installer binds it.
#include "engine/content/Installer.h"

class ProjectMainInstaller : public Engine::Installer {
public:
    void InstallBindings() override;
};
