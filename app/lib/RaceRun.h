#pragma once
// `vantor race`: from the garage, starts one level through the mode and level screens, lets the
// autopilot drive the player's car, watches every competitor to the finish, follows the post-race
// pages back to the garage, and prints the grid, the lap times, the final positions with the finish
// times, whether each computer driver stayed on the road, and the rewards. A parking level goes
// through the mode screen into the parking scene instead (see ParkingRun.h).
#include <functional>
#include <string>

#include "app/lib/Options.h"

namespace Engine {
class ContentRegistry;
class InjectionContainer;
} // namespace Engine

namespace Vantor {

struct RaceRunContext {
    Engine::ContentRegistry* Registry = nullptr; // not owned
    Engine::InjectionContainer* Services = nullptr;     // the project container; not owned
    std::string ContentRoot;
    // Runs one frame and returns the game seconds it took; the caller's loop and player.
    std::function<double()> Step;
    // True while the garage is loaded and no scene change runs.
    std::function<bool()> InGarage;
    // Holds the headless player (true) or lets it go on (false): while held it only watches and
    // answers nothing, so the pages after the race stay up. May be empty.
    std::function<void(bool)> HoldPlayer;
    double TimeLimit = 600.0;
};

// Game seconds the run keeps watching the computer drivers after the player's finish before it
// lets the post-race pages go on without them.
inline constexpr double kWatchAfterPlayerSeconds = 120.0;

// The process exit code: 0 after a race (or a parking level) that ended back in the garage, 1 when
// the road is missing, the level screen shows no open tile for the level (parking levels are shown
// locked and go on) or the time limit was reached, 2 for a mode or level the catalogue does not
// have.
int RunRace(const RaceRequest& request, const RaceRunContext& context);

} // namespace Vantor
