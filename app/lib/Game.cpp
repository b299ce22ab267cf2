#include "app/lib/Game.h"

#include "engine/log/Debug.h"

namespace Vantor {

int RunGame(const Options& options) {
    Engine::Debug::SetConsoleVerbose(options.verbose);
    Engine::Debug::Log("[Vantor] headless run, data folder " + options.dataFolder);
    return 0;
}

} // namespace Vantor
