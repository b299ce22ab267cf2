#pragma once
// `vantor arcade select`: the arcade main menu booted, then its selection pages read as a player
// reads them: the track, category and championship slide shows, the gauges of the cars, the
// car selection and the language chooser.
#include <string>

namespace Vantor {

// The data folder and the preferences are already set up; 0 when every page was walked.
int RunArcadeSelect(const std::string& contentRoot, double timeLimitSeconds);

} // namespace Vantor
