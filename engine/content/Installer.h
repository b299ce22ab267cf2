#pragma once
// An installer that is a plain object (the project's installers).
#include "engine/content/InstallerBase.h"

namespace Engine {

class Installer : public InstallerBase {};

} // namespace Engine
