#pragma once
// The reduced project installer: only the car catalogue, the session and the scene loader, each
// bound exactly as the full project installer binds it.
#include "engine/content/ServiceInstaller.h"

class ProjectMainInstaller : public Engine::ServiceInstaller {
public:
    void InstallBindings() override;
};
