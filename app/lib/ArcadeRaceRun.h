#pragma once
// `vantor arcade drive --ai N --laps L`: the player's car (held by a scripted driver) and N computer
// drivers start from the grid of an arcade test track and race L laps on the arcade car physics;
// prints the grid, lap times, standings every 15 s, the finish order and each driver's respawns.
#include <string>

namespace Vantor {

int RunArcadeRace(const std::string& contentRoot, const std::string& track, int computerDrivers, int laps, double timeLimitSeconds,
                  int players = 1);

} // namespace Vantor
