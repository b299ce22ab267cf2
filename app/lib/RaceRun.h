#pragma once
// `vantor race`: from the garage, starts one level as the mode and level screens do, lets the
// autopilot drive the player's car, follows the race to its post-race pages and back to the
// garage, and prints the grid, the lap times, the final positions and the rewards.
#include <functional>
#include <string>

#include "app/lib/Options.h"

namespace Engine {
class ContentRegistry;
class DiContainer;
} // namespace Engine

namespace Vantor {

struct RaceRunContext {
    Engine::ContentRegistry* Registry = nullptr; // not owned
    Engine::DiContainer* Services = nullptr;     // the project container; not owned
    std::string ContentRoot;
    // Runs one frame and returns the game seconds it took; the caller's loop and player.
    std::function<double()> Step;
    // True while the garage is loaded and no scene change runs.
    std::function<bool()> InGarage;
    double TimeLimit = 600.0;
};

// The process exit code: 0 after a race that ended back in the garage, 1 when the road is missing
// or the time limit was reached, 2 for a mode or level the catalogue does not have.
int RunRace(const RaceRequest& request, const RaceRunContext& context);

} // namespace Vantor
