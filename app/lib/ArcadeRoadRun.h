#pragma once
// `vantor arcade --mode M --players N --track NAME --car N`: the whole arcade road. The main menu
// boots; solo or versus, the mode, the track on the slide show and the car on the selection page
// are picked as a player would; the race scene loads and runs its mode's sequence (grid,
// countdown, laps against the computer drivers, end of race, result) with the players' cars held
// by a scripted driver; the main menu loads again on the page the race remembers.
#include <string>

namespace Vantor {

struct ArcadeRoad {
    int players = 1;
    int mode = 0; // 0 arcade, 1 time trial, 2 championship
    std::string track = "ArcadeCircuit";
    int car = 0;
    int laps = 0; // 0: the track's own count
    bool verbose = false; // the whole log, not only what the player reads
};

int RunArcadeRoad(const std::string& contentRoot, const ArcadeRoad& road, double timeLimitSeconds);

} // namespace Vantor
