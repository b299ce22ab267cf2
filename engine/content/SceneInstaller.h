#pragma once
// An installer that lives on a scene object: when the scene loads, the scene manager builds the
// scene's container from every SceneInstaller of the scene (inactive ones included), in hierarchy
// order, before the scene's components are created. The installer itself is injected from the
// parent containers first, so InstallBindings may use project services.
#include "engine/content/Installer.h"
#include "engine/core/Component.h"

namespace Engine {

class SceneInstaller : public Component, public Installer {};

} // namespace Engine
