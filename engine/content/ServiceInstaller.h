#pragma once
// An installer that is a plain object (the project's installers).
#include "engine/content/Installer.h"

namespace Engine {

class ServiceInstaller : public Installer {};

} // namespace Engine
