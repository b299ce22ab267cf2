#pragma once
#include "app/lib/Options.h"

namespace Vantor {

// Plays the game headlessly with the given options; returns the process exit code.
int RunGame(const Options& options);

} // namespace Vantor
