#pragma once
// `vantor arcade garage`: the arcade main menu booted, coins earned, then the garage walked as a
// player walks it: browsing the cars, buying one, customising its colour and buying an engine
// level, then picking it on the car selection (both players with two).
#include <string>

namespace Vantor {

// The data folder and the preferences are already set up; 0 when every page was walked.
int RunArcadeGarage(const std::string& contentRoot, int players, double timeLimitSeconds);

} // namespace Vantor
