#include "app/lib/Game.h"

#include "engine/core/MainLoop.h"
#include "engine/io/Application.h"
#include "engine/io/Preferences.h"
#include "engine/io/SystemInfo.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"

#include <string>

namespace Vantor {

int RunGame(const Options& options) {
    Engine::Debug::SetConsoleVerbose(options.verbose);
    Engine::Application::SetPersistentDataPath(options.dataFolder);
    Engine::SystemInfo::SetDeviceUniqueIdentifier(options.deviceId);
    Engine::Random::InitState(options.seed);

    Engine::MainLoop loop;
    Engine::Debug::Log("[Vantor] headless run, data folder " + options.dataFolder);

    constexpr double frameDelta = 1.0 / 60.0;
    if (options.seconds)
        loop.RunFor(*options.seconds, frameDelta);
    else
        loop.RunFrames(options.frames, frameDelta);

    loop.Quit();
    Engine::Preferences::Save();
    return 0;
}

} // namespace Vantor
