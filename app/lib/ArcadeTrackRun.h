#pragma once
// `vantor arcade track`: a test track of the arcade framework with scripted cars on its grid,
// driven toward their path targets, printing the grid, line crossings, laps and standings.
#include <string>

namespace Vantor {

// 0 when every car finished before the time limit.
int RunArcadeTrack(const std::string& contentRoot, const std::string& track, double timeLimitSeconds);

} // namespace Vantor
