#pragma once
// A scripted walk through the overlay's settings window on the loaded garage: each quality preset,
// auto-optimise from the measured frame rate, the custom level with its values, the control modes,
// the four volumes with their on/off rows and the language. After each step it logs the stored
// keys and the engine's values, so a second run shows what the first one stored.
//
//   SettingsScriptResult result = SettingsScript::Run(loop);
#include <string>
#include <vector>

namespace Engine {
class MainLoop;
}

struct SettingsScriptResult {
    bool Ok = false;
    std::vector<std::string> Failures;
    std::vector<std::string> Reports; // one line per step, as logged
};

class SettingsScript {
public:
    static SettingsScriptResult Run(Engine::MainLoop& loop, double frameSeconds = 1.0 / 60.0);
    // Opens the overlay's statistics window on its statistics tab and logs the list's rows in their
    // order under the list, with the owned cars and reputation the list took from the session.
    // False when the window or the list is missing.
    static bool RunStatistics(Engine::MainLoop& loop, double frameSeconds = 1.0 / 60.0);
    // The stored keys and the engine's values as one line.
    static std::string StateLine();
};
